// Times the program's start on a register file, offscreen: the window starts as `pennyloft FILE`
// starts it, the file arrives as the launcher's file-open request, and the clock stops once the
// grid has painted the register's rows.
//   QT_QPA_PLATFORM=offscreen pennyloft_firstpaint big.pnl
// Prints "first paint <ms since main> ms, peak resident <MB> MB" and exits; runs under a
// temporary HOME, so the user's settings and lists are neither read nor written.
#include "register/MemTable.h"
#include "ui/QtInteraction.h"
#include "ui/RegisterGrid.h"
#include "ui/frmMainu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileOpenEvent>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <fstream>
#include <string>

namespace {

// The highest resident set of this process so far, in megabytes.
double PeakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    double kilobytes = 0;
    while (status >> key) {
        if (key == "VmHWM:" && status >> kilobytes)
            return kilobytes / 1024;
        status.ignore(4096, '\n');
    }
    return 0;
}

// Stops the clock after the first paint of the grid that shows rows, once that paint is done.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(TfrmMain &window, const QElapsedTimer &clock)
        : m_window(window), m_clock(clock)
    {
        m_window.gridRegister->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && !m_window.tblRegister->IsEmpty()) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] {
                QTextStream(stdout) << "first paint " << m_clock.elapsed() << " ms, peak resident "
                                    << qRound(PeakResidentMegabytes()) << " MB" << Qt::endl;
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TfrmMain &m_window;
    const QElapsedTimer &m_clock;
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: pennyloft_firstpaint <register.pnl>\n";
        return 2;
    }

    QtInteraction interaction;
    Interaction::install(&interaction);
    int result = 0;
    {
        TfrmMain window;
        FirstPaintWatch watch(window, clock);
        window.show();
        QCoreApplication::postEvent(&app, new QFileOpenEvent(arguments.at(1)));
        // A file that does not open shows an error box and never paints rows.
        QTimer::singleShot(60000, &app, [&result] {
            QTextStream(stderr) << "no rows painted within a minute\n";
            result = 1;
            QCoreApplication::exit(1);
        });
        QApplication::exec();
    }
    Interaction::install(nullptr);
    return result;
}
