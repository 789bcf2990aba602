// The print wizard: its pages and buttons, the choices it reads from and writes to section
// "Print", and Finish on the report branch.
#include "ScriptedInteraction.h"
#include "TestRegisterContext.h"

#include "printing/PrintSettings.h"
#include "printing/frmReportDlgu.h"
#include "printing/report/ReportPreview.h"
#include "register/MemTable.h"
#include "register/RegisterState.h"
#include "settings/PrefsIniFile.h"
#include "ui/frmMainu.h"
#include "widgets/ColorComboBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

class tst_Wizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstStartDefaults();
    void storedChoices_data();
    void storedChoices();
    void emptyRegisterAllowsOnlyChecks();
    void captionsShowWholeText();
    void pageGraph();
    void finishShowsReportEachTime();
    void typedDatesAreTheRange_data();
    void typedDatesAreTheRange();
    void previewsCarryDocumentNames_data();
    void previewsCarryDocumentNames();
    void settingsRoundTrip();
    void lastClosedWizardWins();
    void printCommandOfMainWindow();

private:
    TCustomIniFile &ini() { return context->Settings(); }
    // A wizard for the main window; closing it writes the settings.
    std::unique_ptr<TfrmReportDlg> newWizard()
    {
        return std::make_unique<TfrmReportDlg>(&mainWindow);
    }

    // Answers the next preview, adding the texts of its first page to shown.
    void answerPreview(QStringList &shown)
    {
        interaction->dialogAnswers.enqueue([&shown](QDialog &dialog) {
            const TPreparedReport &prepared =
                qobject_cast<TReportPreviewDialog *>(&dialog)->Report().PreparedPages();
            for (const TPreparedObject &object : prepared.Pages.value(0).Objects)
                shown.append(object.Text);
            return int(QDialog::Accepted);
        });
    }

    std::unique_ptr<TestRegisterContext> context;
    std::unique_ptr<ScriptedInteraction> interaction;
    QWidget mainWindow;
};

void tst_Wizard::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    mainWindow.setWindowTitle("Pennyloft - /Users/a/Documents/home.pnl");
}

void tst_Wizard::init()
{
    context = std::make_unique<TestRegisterContext>();
    interaction = std::make_unique<ScriptedInteraction>();
    ini().EraseSection(PrintSection);
}

void tst_Wizard::cleanup()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY2(interaction->log.isEmpty() || !interaction->log.first().startsWith("error"),
             qPrintable(interaction->log.join('\n')));
    interaction.reset();
    context.reset();
}

// Catches a wrong default for any control on a first start without settings.
void tst_Wizard::firstStartDefaults()
{
    auto wizard = newWizard();
    QCOMPARE(wizard->windowTitle(), QString("Print"));
    QCOMPARE(wizard->tabsPrint->currentWidget(), wizard->tabChoose);
    QVERIFY(wizard->btnBack->isHidden());
    QCOMPARE(wizard->btnNext->text(), QString("Next"));
    QVERIFY(wizard->rbChecks->isChecked());
    QVERIFY(wizard->rbTransactionsListReport->isChecked());
    QVERIFY(wizard->rbBusiness1PerPageTop->isChecked());
    QVERIFY(!wizard->chkPrintCheckNumber->isChecked());
    QVERIFY(!wizard->chkLabels->isChecked());
    QVERIFY(!wizard->chkLines->isChecked());
    QVERIFY(!wizard->chkPrintBlankChecks->isChecked());
    QCOMPARE(wizard->edtCurrencySymbol->text(), QString("$"));
    QCOMPARE(wizard->edtCurrencyWord->text(), QString("Dollars"));
    QCOMPARE(wizard->edtTopMargin->text(), QString("0"));
    QCOMPARE(wizard->edtStartingCheckNo->text(), QString("1"));
    QCOMPARE(wizard->edtNumberofChecks->text(), QString("1"));
    QVERIFY(wizard->edtRoutingNumber->text().isEmpty());
    QVERIFY(wizard->edtPersonalInfo->toPlainText().isEmpty());
    QCOMPARE(wizard->edtBeginDate->date(), QDate::currentDate());
    QCOMPARE(wizard->edtEndDate->date(), QDate::currentDate());
    QCOMPARE(wizard->cboCheckColor->color(), 0xFFFFFFFFu);
    QCOMPARE(wizard->cboBorderColor->color(), 0xFFFFFFFFu);
    // Dates show four-digit years even where the locale's short format has two.
    QVERIFY(wizard->edtBeginDate->text().endsWith(QString::number(QDate::currentDate().year())));
}

void tst_Wizard::storedChoices_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("written");

    QTest::newRow("choose 0") << "Choose" << 0 << "rbChecks" << 0;
    QTest::newRow("choose 1") << "Choose" << 1 << "rbReports" << 1;
    QTest::newRow("choose 7") << "Choose" << 7 << "rbReports" << 1;
    QTest::newRow("choose -1") << "Choose" << -1 << "rbReports" << 1;
    QTest::newRow("report 3") << "Reports" << 3 << "rbMemoIncomeReport" << 3;
    QTest::newRow("report 5") << "Reports" << 5 << "rbTransactionsListReport" << 0;
    QTest::newRow("checks 2") << "Checks" << 2 << "rbBusiness1PerPageMiddle" << 2;
    QTest::newRow("checks -1") << "Checks" << -1 << "rbBusiness1PerPageTop" << 0;
    // The wallet layout is never shown, yet a stored 4 chooses it and is stored again.
    QTest::newRow("wallet") << "Checks" << 4 << "rbWallet3PerPage" << 4;
}

// Catches the "Choose" rule read the wrong way round, out-of-range positions taken as a choice,
// and the hidden wallet layout lost on the way through.
void tst_Wizard::storedChoices()
{
    QFETCH(QString, key);
    QFETCH(int, stored);
    QFETCH(QString, checked);
    QFETCH(int, written);

    ini().WriteInteger(PrintSection, key, stored);
    auto wizard = newWizard();
    auto *button = wizard->findChild<QRadioButton *>(checked);
    QVERIFY(button);
    QVERIFY(button->isChecked());
    QCOMPARE(button->isHidden(), checked == "rbWallet3PerPage");
    wizard->close();
    QCOMPARE(ini().ReadInteger(PrintSection, key, -99), written);
}

// Catches captions cut short by their width, or moved away from the control they name.
void tst_Wizard::captionsShowWholeText()
{
    auto wizard = newWizard();
    const QList<QLabel *> labels = wizard->findChildren<QLabel *>();
    QVERIFY(!labels.isEmpty());
    for (const QLabel *label : labels)
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));

    const auto *begin = wizard->tabDateRange->findChild<QLabel *>("lblDate");
    const auto *end = wizard->tabDateRange->findChild<QLabel *>("Label11");
    QVERIFY(begin && end);
    QCOMPARE(begin->text(), QString("Begin Date"));
    QCOMPARE(end->text(), QString("End Date"));
    QCOMPARE(begin->geometry().right() + 1, 128);
    QCOMPARE(end->geometry().right() + 1, 124);
    QCOMPARE(begin->y(), 80);
    QCOMPARE(end->y(), 112);
    QCOMPARE(begin->buddy(), wizard->edtBeginDate);
    QCOMPARE(end->buddy(), wizard->edtEndDate);
}

// Catches a Print command on an empty register that still offers the reports.
void tst_Wizard::emptyRegisterAllowsOnlyChecks()
{
    ini().WriteInteger(PrintSection, "Choose", 1);
    QPointer<TfrmReportDlg> wizard = OpenReportDlg(&mainWindow, true);
    QCOMPARE(frmReportDlg, wizard);
    QVERIFY(wizard->isVisible());
    QVERIFY(wizard->parent() == nullptr);
    QVERIFY(!wizard->rbReports->isEnabled());
    QVERIFY(wizard->rbChecks->isChecked());
    wizard->close();
    QVERIFY(wizard); // closing hides the wizard, it is not freed
    QCOMPARE(ini().ReadInteger(PrintSection, "Choose", -99), 0);
    delete wizard;

    context->appendRow({{"Date", QDate(2026, 3, 1)}, {"Payee", "A"}, {"Income", 1.0}});
    std::unique_ptr<TfrmReportDlg> second(OpenReportDlg(&mainWindow, false));
    QVERIFY(second->rbReports->isEnabled());
    QVERIFY(second->rbChecks->isChecked()); // "Choose" 0 from the wizard closed before
}

// Catches a wrong page, Back shown on the first page or hidden elsewhere, and a wrong caption
// on Next, along both branches.
void tst_Wizard::pageGraph()
{
    auto wizard = newWizard();
    TfrmReportDlg *w = wizard.get();
    struct Step
    {
        QPushButton *button;
        QWidget *page;
        bool backVisible;
        const char *nextText;
    };
    const auto walk = [w](const QList<Step> &steps) {
        for (const Step &step : steps) {
            step.button->click();
            QCOMPARE(w->tabsPrint->currentWidget(), step.page);
            QCOMPARE(!w->btnBack->isHidden(), step.backVisible);
            QCOMPARE(w->btnNext->text(), QString(step.nextText));
        }
    };
    QPushButton *next = w->btnNext;
    QPushButton *back = w->btnBack;

    w->rbReports->setChecked(true);
    walk({{next, w->tabReports, true, "Next"},
          {next, w->tabDateRange, true, "Finish"},
          {back, w->tabReports, true, "Next"},
          {back, w->tabChoose, false, "Next"}});

    w->rbChecks->setChecked(true);
    walk({{next, w->tabChecks, true, "Next"},
          {next, w->tabCheckDetails, true, "Next"},
          {next, w->tabChooseChecks, true, "Finish"},
          {next, w->tabChooseChecks, true, "Finish"},
          {back, w->tabCheckDetails, true, "Next"},
          {back, w->tabChecks, true, "Next"},
          {back, w->tabChoose, false, "Next"}});
    // Finish on an empty check list says that the register has no checks, and shows nothing.
    QCOMPARE(interaction->log.size(), 1);
    QVERIFY(interaction->log.first().startsWith("error: The register has no checks to print."));
    interaction->log.clear();
}

// Catches a Finish that leaves the date-range page, runs a report other than the one chosen,
// or prints the checks' table after a check preview.
void tst_Wizard::finishShowsReportEachTime()
{
    context->appendRow({{"Date", QDate(2026, 3, 1)}, {"Payee", "Alice"}, {"Income", 12.5}});
    context->appendRow({{"Date", QDate(2026, 3, 2)}, {"Payee", "Bob"}, {"Income", 10.0}});
    auto wizard = newWizard();
    wizard->rbReports->setChecked(true);
    wizard->rbPayeeIncomeReport->setChecked(true);
    wizard->edtBeginDate->setDate(QDate(2026, 3, 1));
    wizard->edtEndDate->setDate(QDate(2026, 3, 1));
    wizard->btnNext->click();
    wizard->btnNext->click();
    wizard->frxDBDataset1 = wizard->tblCheck; // as a check preview leaves it

    QStringList shown;
    for (int i = 0; i < 2; ++i) {
        answerPreview(shown);
        wizard->btnNext->click();
        QCOMPARE(wizard->tabsPrint->currentWidget(), wizard->tabDateRange);
        QCOMPARE(wizard->btnNext->text(), QString("Finish"));
    }
    QCOMPARE(interaction->log,
             QStringList({"dialog: TReportPreviewDialog", "dialog: TReportPreviewDialog"}));
    QCOMPARE(shown.count("Payee Income Report"), 2);
    QCOMPARE(shown.count("Alice"), 2);
    QCOMPARE(shown.count("Bob"), 0);
    QCOMPARE(shown.count("3/1/2026"), 4); // begin and end date as the wizard shows them
    QCOMPARE(shown.count("home.pnl"), 2);
    QCOMPARE(wizard->frxDBDataset1, wizard->tblRegister);
}

// Catches a report over another range than the dates typed, with or without separators and
// with a two-digit year: the wizard's date fields take typing as the transaction dialog's do.
void tst_Wizard::typedDatesAreTheRange_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("beginKeys");
    QTest::addColumn<QString>("endKeys");
    QTest::addColumn<QString>("range"); // begin and end as the report shows them

    QTest::newRow("en_US") << "en_US" << "3/1/2026" << "03022026" << "3/1/2026 3/2/2026";
    QTest::newRow("de_DE") << "de_DE" << "1.3.2026" << "02.03.26" << "01.03.2026 02.03.2026";
    QTest::newRow("fr_FR") << "fr_FR" << "01/03/2026" << "2/3/2026" << "01/03/2026 02/03/2026";
}

void tst_Wizard::typedDatesAreTheRange()
{
    QFETCH(QString, locale);
    QFETCH(QString, beginKeys);
    QFETCH(QString, endKeys);
    QFETCH(QString, range);
    QLocale::setDefault(QLocale(locale));
    for (int day = 1; day <= 3; ++day)
        context->appendRow({{"Date", QDate(2026, 3, day)}, {"Payee", "P"}, {"Income", 1.0}});
    auto wizard = newWizard();
    wizard->rbReports->setChecked(true);
    wizard->btnNext->click();
    wizard->btnNext->click();
    wizard->show();
    QVERIFY(QTest::qWaitForWindowActive(wizard.get()));

    // Tabbed into the begin date, typed, then on to the end date with Tab, and Finish clicked.
    wizard->edtBeginDate->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), beginKeys);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), wizard->edtEndDate);
    QTest::keyClicks(QApplication::focusWidget(), endKeys);
    QStringList shown;
    answerPreview(shown);
    QTest::mouseClick(wizard->btnNext, Qt::LeftButton);

    QCOMPARE(wizard->edtBeginDate->date(), QDate(2026, 3, 1));
    QCOMPARE(wizard->edtEndDate->date(), QDate(2026, 3, 2));
    const QStringList dates = range.split(' ');
    QCOMPARE(shown.count(dates[0]), 2); // in the report's range and on its first row
    QCOMPARE(shown.count(dates[1]), 2);
}

// Catches a key written from the wrong control or in the wrong form: invalid check numbers are
// stored as 1, texts exactly as typed, memo lines each ending with a line break, colours as
// signed integers; and a next wizard that does not show what was stored.
void tst_Wizard::previewsCarryDocumentNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("checks");
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("expected");
    const QString home = "/Users/a/Documents/home.pnl";
    QTest::newRow("transactions list") << home << false << 0 << "Transactions List - home.pnl";
    QTest::newRow("memo expense") << home << false << 4 << "Memo Expense - home.pnl";
    QTest::newRow("untitled") << UntitledFileName << false << 0 << "Transactions List - Untitled";
    QTest::newRow("checks") << home << true << 0 << "Checks - home.pnl";
}

// Catches print jobs and PDF files without a name, which PDF printers then call "job_N".
void tst_Wizard::previewsCarryDocumentNames()
{
    QFETCH(QString, fileName);
    QFETCH(bool, checks);
    QFETCH(int, report);
    const QString savedName = RegisterFileName;
    RegisterFileName = fileName;
    context->appendRow({{"Date", QDate::currentDate()}, {"Pay Type", "101"}, {"Payee", "Ann"},
                        {"Expense", 5.0}});
    auto wizard = newWizard();
    if (checks) {
        wizard->rbChecks->setChecked(true);
        wizard->tabsPrint->setCurrentWidget(wizard->tabCheckDetails);
        wizard->btnNext->click();
        wizard->miCheckAllPrintClick();
    } else {
        wizard->rbReports->setChecked(true);
        wizard->grpReports->button(report)->setChecked(true);
        wizard->tabsPrint->setCurrentWidget(wizard->tabDateRange);
    }
    QString jobName;
    interaction->dialogAnswers.enqueue([&jobName](QDialog &dialog) {
        jobName = qobject_cast<TReportPreviewDialog *>(&dialog)->Printer().docName();
        return int(QDialog::Accepted);
    });
    wizard->btnNext->click();
    RegisterFileName = savedName;
    QTEST(jobName, "expected");
}

void tst_Wizard::settingsRoundTrip()
{
    auto wizard = newWizard();
    wizard->rbReports->setChecked(true);
    wizard->rbMemoExpenseReport->setChecked(true);
    wizard->rbBusiness3PerPage->setChecked(true);
    wizard->chkPrintCheckNumber->setChecked(true);
    wizard->edtRoutingNumber->setText(" 111 ");
    wizard->edtAccountNumber->setText("222");
    wizard->cboCheckColor->setColor(0xFF00FF00);
    wizard->cboBorderColor->setColor(0x80000080);
    wizard->chkLabels->setChecked(true);
    wizard->edtCurrencySymbol->setText("€");
    wizard->edtCurrencyWord->setText("Euros");
    wizard->chkLines->setChecked(true);
    wizard->chkPrintBlankChecks->setChecked(true);
    wizard->edtStartingCheckNo->setText("abc");
    wizard->edtNumberofChecks->setText("-2");
    wizard->edtPersonalInfo->setPlainText("Jane Doe\n1 Main St\nSpringfield");
    wizard->edtBankingInfo->setPlainText("");
    wizard->edtTopMargin->setText("12.5mm");
    wizard->edtBeginDate->setDate(QDate(2026, 1, 2));
    wizard->edtEndDate->setDate(QDate(2026, 12, 31));
    wizard->close();

    const QString &s = PrintSection;
    QCOMPARE(ini().ReadInteger(s, "Choose", -99), 1);
    QCOMPARE(ini().ReadInteger(s, "Reports", -99), 4);
    QCOMPARE(ini().ReadInteger(s, "Checks", -99), 3);
    QCOMPARE(ini().ReadInteger(s, "CheckColor", 0), qint32(0xFF00FF00));
    QCOMPARE(ini().ReadInteger(s, "BorderColor", 0), qint32(0x80000080));
    QCOMPARE(ini().ReadInteger(s, "StartingCheckNo", -99), 1);
    QCOMPARE(ini().ReadInteger(s, "NumberofChecks", -99), -2);
    QCOMPARE(ini().ReadString(s, "RoutingNumber", {}), QString(" 111 "));
    QCOMPARE(ini().ReadString(s, "PersonalInfo", {}),
             QString("Jane Doe\n1 Main St\nSpringfield\n"));
    QCOMPARE(ini().ReadString(s, "BankingInfo", "x"), QString());
    QCOMPARE(ini().ReadString(s, "TopMargin", {}), QString("12.5mm"));
    QCOMPARE(ini().ReadDate(s, "EndDate", {}), QDate(2026, 12, 31));

    auto again = newWizard();
    QVERIFY(again->rbReports->isChecked());
    QVERIFY(again->rbMemoExpenseReport->isChecked());
    QVERIFY(again->rbBusiness3PerPage->isChecked());
    QVERIFY(again->chkPrintCheckNumber->isChecked());
    QCOMPARE(again->edtRoutingNumber->text(), QString(" 111 "));
    QCOMPARE(again->edtAccountNumber->text(), QString("222"));
    QCOMPARE(again->cboCheckColor->color(), 0xFF00FF00u);
    QCOMPARE(again->cboBorderColor->color(), 0x80000080u);
    QVERIFY(again->chkLabels->isChecked());
    QCOMPARE(again->edtCurrencySymbol->text(), QString("€"));
    QCOMPARE(again->edtCurrencyWord->text(), QString("Euros"));
    QVERIFY(again->chkLines->isChecked());
    QVERIFY(again->chkPrintBlankChecks->isChecked());
    QCOMPARE(again->edtStartingCheckNo->text(), QString("1"));
    QCOMPARE(again->edtNumberofChecks->text(), QString("-2"));
    QCOMPARE(again->edtPersonalInfo->toPlainText(), QString("Jane Doe\n1 Main St\nSpringfield"));
    QVERIFY(again->edtBankingInfo->toPlainText().isEmpty());
    QCOMPARE(again->edtTopMargin->text(), QString("12.5mm"));
    QCOMPARE(again->edtBeginDate->date(), QDate(2026, 1, 2));
    QCOMPARE(again->edtEndDate->date(), QDate(2026, 12, 31));
}

// Catches settings written at creation or at Next instead of at close.
void tst_Wizard::lastClosedWizardWins()
{
    auto first = newWizard();
    auto second = newWizard();
    first->rbPayeeIncomeReport->setChecked(true);
    second->rbMemoIncomeReport->setChecked(true);
    second->close();
    QCOMPARE(ini().ReadInteger(PrintSection, "Reports", -99), 3);
    first->close();
    QCOMPARE(ini().ReadInteger(PrintSection, "Reports", -99), 1);
}

// Catches a Print command that reuses or parents its wizard, ignores an empty register, or
// reports on something other than the main window's register and caption.
void tst_Wizard::printCommandOfMainWindow()
{
    context.reset(); // the main window is the register context here
    TfrmMain main;
    main.actPrint->trigger();
    std::unique_ptr<TfrmReportDlg> first(frmReportDlg.data());
    QVERIFY(first && first->isVisible() && first->parent() == nullptr);
    QVERIFY(!first->rbReports->isEnabled());

    main.tblRegister->Append();
    main.tblRegister->SetValue("Date", QDate::currentDate());
    main.tblRegister->SetValue("Payee", "Carol");
    main.tblRegister->SetValue("Income", 7.0);
    main.tblRegister->Post();
    main.actPrint->trigger();
    std::unique_ptr<TfrmReportDlg> second(frmReportDlg.data());
    QVERIFY(second && second != first);
    QVERIFY(second->rbReports->isEnabled());

    second->rbReports->setChecked(true);
    second->btnNext->click();
    second->btnNext->click();
    QStringList shown;
    answerPreview(shown);
    second->btnNext->click();
    QVERIFY(shown.contains("Transactions List Report"));
    QVERIFY(shown.contains("Carol"));
    QVERIFY(shown.contains(main.windowTitle())); // an untitled register prints the whole caption
}

QTEST_MAIN(tst_Wizard)
#include "tst_wizard.moc"
