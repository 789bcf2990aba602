// The main window on a large register shaped like a real one (RealisticRegister.h): starting the
// program on the file until its rows are painted, and the commands a user runs on it, each
// timed until the grid has repainted. Runs offscreen.
#include "PrivateHome.h"
#include "RealisticRegister.h"
#include "ScriptedInteraction.h"
#include "register/MemTable.h"
#include "register/Utility.h"
#include "ui/PickLists.h"
#include "ui/RegisterGrid.h"
#include "ui/frmMainu.h"
#include "ui/frmTransactionu.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int largeRegister = 100000;

// A shown main window with the large register opened through the program's own OpenFile, and
// the user's pick lists filled as a year of use fills them.
class OpenWindow
{
public:
    static OpenWindow &instance()
    {
        if (!s_instance)
            s_instance.reset(new OpenWindow);
        return *s_instance;
    }
    // The window goes before the application object does.
    static void release() { s_instance.reset(); }

    TfrmMain &window() { return *m_window; }
    TMemTable &table() { return *m_window->tblRegister; }
    ScriptedInteraction &interaction() { return m_interaction; }
    QString file() const { return m_dir.filePath(QStringLiteral("big.pnl")); }

    // Lets the window repaint what the command changed, as the event loop would next.
    static void Repaint() { QApplication::processEvents(); }

    // The natural order, a row in the middle current and shown.
    void reset()
    {
        table().SetIndexFieldNames(QStringLiteral("ID"));
        GetAmounts();
        m_window->LocateID(table().RecordCount() / 2);
        Repaint();
    }

private:
    OpenWindow() : m_window(std::make_unique<TfrmMain>())
    {
        WriteRealisticRegister(file(), largeRegister);
        SavePickList(PickList::Payees, {RealisticPayees()});
        m_window->resize(1024, 768);
        m_window->show();
        m_window->OpenFile(file());
        Repaint();
    }

    static inline std::unique_ptr<OpenWindow> s_instance;
    PrivateHome m_home;
    QTemporaryDir m_dir;
    ScriptedInteraction m_interaction;
    std::unique_ptr<TfrmMain> m_window;
};

// From starting the program on the file to the first paint of its rows, in a process of its
// own as a user starts it; the counters are that process's highest resident set and the part
// of the time from the start of main().
void BM_StartToFirstPaint(benchmark::State &state)
{
    const QString file = OpenWindow::instance().file();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    double peak = 0;
    double sinceMain = 0;
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        program.start(QStringLiteral(PENNYLOFT_FIRSTPAINT), {file});
        while (!program.canReadLine() && program.waitForReadyRead(60000)) {
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        const QString line = QString::fromUtf8(program.readLine());
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("first paint (\\d+) ms, peak resident (\\d+) MB"))
                .match(line);
        if (!match.hasMatch()) {
            state.SkipWithError("the program painted no rows");
            break;
        }
        sinceMain = match.captured(1).toDouble();
        peak = match.captured(2).toDouble();
        program.waitForFinished();
    }
    state.counters["rss_peak_MB"] = peak;
    state.counters["from_main_ms"] = sinceMain;
}

// Add and Edit answer the transaction dialog with a payee from the list and a new amount each
// time.
void AnswerTransaction(OpenWindow &open)
{
    static int cents = 100;
    const QString amount = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10,
                                                                          QLatin1Char('0'));
    ++cents;
    open.interaction().dialogAnswers.enqueue([amount](QDialog &shown) {
        auto &dialog = dynamic_cast<TfrmTransaction &>(shown);
        dialog.cboPayee->setEditText(QStringLiteral("Riverside Bakery"));
        dialog.edtAmount->setText(amount);
        dialog.btnOk->click();
        return dialog.result();
    });
}

// Runs a command once per iteration, in the natural order or under a title sort as the user
// left the grid, until the grid has repainted.
template <typename Command>
void TimeCommand(benchmark::State &state, const char *sortField, Command command)
{
    OpenWindow &open = OpenWindow::instance();
    open.reset();
    if (sortField != nullptr)
        open.window().gridRegisterTitleButtonClick(QString::fromLatin1(sortField));
    OpenWindow::Repaint();
    for (auto _ : state) {
        command(open);
        OpenWindow::Repaint();
    }
}

void BM_Add(benchmark::State &state, const char *sortField)
{
    TimeCommand(state, sortField, [](OpenWindow &open) {
        AnswerTransaction(open);
        open.window().actAddExecute();
    });
}

void BM_Edit(benchmark::State &state, const char *sortField)
{
    TimeCommand(state, sortField, [](OpenWindow &open) {
        AnswerTransaction(open);
        open.window().actEditExecute();
    });
}

// Deletes the current row each time; a few hundred fewer rows change nothing measurable.
void BM_Delete(benchmark::State &state, const char *sortField)
{
    TimeCommand(state, sortField, [](OpenWindow &open) {
        open.interaction().confirmAnswers.enqueue(true);
        open.window().actDeleteExecute();
    });
}

void BM_MarkCleared(benchmark::State &state, const char *sortField)
{
    TimeCommand(state, sortField, [](OpenWindow &open) { open.window().miClearedClick(); });
}

// A click on the title: ascending, then descending on the next click, and so on.
void BM_TitleSort(benchmark::State &state, const char *field)
{
    OpenWindow &open = OpenWindow::instance();
    open.reset();
    for (auto _ : state) {
        open.window().gridRegisterTitleButtonClick(QString::fromLatin1(field));
        OpenWindow::Repaint();
    }
    open.reset();
}

} // namespace

BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Add, Natural, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Add, ByPayee, "Payee")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Edit, Natural, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Edit, ByPayee, "Payee")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Delete, Natural, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Delete, ByPayee, "Payee")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MarkCleared, Natural, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MarkCleared, ByBalance, "Balance")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TitleSort, Date, "Date")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TitleSort, Payee, "Payee")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TitleSort, Memo, "Memo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TitleSort, Expense, "Expense")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TitleSort, Balance, "Balance")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    OpenWindow::release();
    return 0;
}
