// The print wizard and its preview from the keyboard, through the shown and active windows:
// Return and Esc, Tab into a group of radio buttons, and a preview whose tool bar shows every
// button.
#include "ScriptedInteraction.h"
#include "TestRegisterContext.h"

#include "printing/PrintSettings.h"
#include "printing/frmReportDlgu.h"
#include "printing/report/ReportPreview.h"
#include "settings/PrefsIniFile.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// A key pressed where the user's focus is.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace

class tst_WizardKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void returnWalksReportBranch();
    void returnOnCheckBranch();
    void escClosesAndStores();
    void tabEntersGroupOnTickedButton_data();
    void tabEntersGroupOnTickedButton();
    void previewToolBarShowsEveryButton();

private:
    // A wizard opened as the Print command opens it, shown and active, the focus where it
    // starts (on Next).
    TfrmReportDlg *openWizard()
    {
        wizard.reset(OpenReportDlg(&mainWindow, false));
        wizard->activateWindow();
        if (!QTest::qWaitForWindowActive(wizard.get()))
            return nullptr;
        return wizard.get();
    }
    void addRows(int count)
    {
        for (int i = 0; i < count; ++i) {
            context->appendRow({{"Date", QDate::currentDate()},
                                {"Pay Type", QString::number(101 + i)},
                                {"Payee", QString("Payee %1").arg(i)},
                                {"Expense", 5.0}});
        }
    }

    std::unique_ptr<TestRegisterContext> context;
    std::unique_ptr<ScriptedInteraction> interaction;
    std::unique_ptr<TfrmReportDlg> wizard;
    QWidget mainWindow;
};

void tst_WizardKeys::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TReportPage::SetDefaultPaperSize(QPageSize(QPageSize::Letter));
}

void tst_WizardKeys::init()
{
    context = std::make_unique<TestRegisterContext>();
    interaction = std::make_unique<ScriptedInteraction>();
    context->Settings().EraseSection(PrintSection);
    addRows(3);
}

void tst_WizardKeys::cleanup()
{
    wizard.reset();
    interaction.reset();
    context.reset();
}

// Catches a Return that does nothing on a page, on a button or in a date field, and Next's
// default look lost or kept while Back has the focus.
void tst_WizardKeys::returnWalksReportBranch()
{
    context->Settings().WriteInteger(PrintSection, "Choose", 1);
    TfrmReportDlg *w = openWizard();
    QVERIFY(w);
    QVERIFY(w->btnNext->isDefault());
    QCOMPARE(QApplication::focusWidget(), w->btnNext);

    press(Qt::Key_Return); // on Next itself
    QCOMPARE(w->tabsPrint->currentWidget(), w->tabReports);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("rbTransactionsListReport"));
    press(Qt::Key_Return); // on a radio button
    QCOMPARE(w->tabsPrint->currentWidget(), w->tabDateRange);
    QCOMPARE(w->btnNext->text(), QString("Finish"));

    // Back takes Return while it has the focus, and the default look with it.
    w->btnBack->setFocus(Qt::TabFocusReason);
    QVERIFY(!w->btnNext->isDefault());
    press(Qt::Key_Return);
    QCOMPARE(w->tabsPrint->currentWidget(), w->tabReports);
    press(Qt::Key_Tab);
    QVERIFY(w->btnNext->isDefault());
    press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w->tabsPrint->currentWidget(), w->tabDateRange);

    w->edtBeginDate->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w->edtBeginDate);
    interaction->dialogAnswers.enqueue([](QDialog &) { return int(QDialog::Accepted); });
    press(Qt::Key_Return);
    QCOMPARE(interaction->log, QStringList{"dialog: TReportPreviewDialog"});
    QCOMPARE(w->tabsPrint->currentWidget(), w->tabDateRange);
}

// Catches a Return that the info memos lose to Next, or one that line edits and the check
// list keep from it.
void tst_WizardKeys::returnOnCheckBranch()
{
    TfrmReportDlg *w = openWizard();
    QVERIFY(w);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(w->tabsPrint->currentWidget(), w->tabCheckDetails);

    w->edtPersonalInfo->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->edtPersonalInfo, "Jane");
    press(Qt::Key_Return);
    QTest::keyClicks(w->edtPersonalInfo, "Main St");
    QCOMPARE(w->edtPersonalInfo->toPlainText(), QString("Jane\nMain St"));
    QCOMPARE(w->tabsPrint->currentWidget(), w->tabCheckDetails);

    w->edtAccountNumber->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    QCOMPARE(w->tabsPrint->currentWidget(), w->tabChooseChecks);
    QCOMPARE(w->gridRegister->model()->rowCount(), 3);

    // Return on the list is Finish.
    w->gridRegister->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    QCOMPARE(interaction->log, QStringList{"error: You must check at least one Print checkbox."});
}

// Catches an Esc that leaves the wizard open, or one that closes it without storing the
// choices as the close box does.
void tst_WizardKeys::escClosesAndStores()
{
    context->Settings().WriteInteger(PrintSection, "Choose", 1);
    TfrmReportDlg *w = openWizard();
    QVERIFY(w);
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    press(Qt::Key_Down); // the arrow keys tick the next report
    QVERIFY(w->rbPayeeIncomeReport->isChecked());
    press(Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(context->Settings().ReadInteger(PrintSection, "Reports", -1), 1);
    QCOMPARE(context->Settings().ReadInteger(PrintSection, "Choose", -1), 1);
}

void tst_WizardKeys::tabEntersGroupOnTickedButton_data()
{
    QTest::addColumn<int>("choose");
    QTest::addColumn<int>("checks");
    QTest::addColumn<int>("nexts"); // presses of Next from the first page
    QTest::addColumn<QString>("entered");

    QTest::newRow("reports chosen") << 1 << 0 << 0 << "rbReports";
    QTest::newRow("checks chosen") << 0 << 0 << 0 << "rbChecks";
    QTest::newRow("third report") << 1 << 0 << 1 << "rbPayeeExpenseReport";
    QTest::newRow("business 3 per page") << 0 << 3 << 1 << "rbBusiness3PerPage";
    // The wallet layout is never shown: the group is entered on its first shown layout.
    QTest::newRow("wallet") << 0 << 4 << 1 << "rbBusiness1PerPageTop";
}

// Catches Tab or Shift+Tab landing on an unticked radio button, where a Space then changes the
// choice unseen, and a group that Tab cannot enter or leave.
void tst_WizardKeys::tabEntersGroupOnTickedButton()
{
    QFETCH(int, choose);
    QFETCH(int, checks);
    QFETCH(int, nexts);
    QFETCH(QString, entered);
    TCustomIniFile &settings = context->Settings();
    settings.WriteInteger(PrintSection, "Choose", choose);
    settings.WriteInteger(PrintSection, "Reports", 2);
    settings.WriteInteger(PrintSection, "Checks", checks);
    TfrmReportDlg *w = openWizard();
    QVERIFY(w);
    for (int i = 0; i < nexts; ++i)
        press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->btnNext);

    press(Qt::Key_Tab);
    QCOMPARE(focusName(), entered);
    auto *button = qobject_cast<QRadioButton *>(QApplication::focusWidget());
    QCOMPARE(button->isChecked(), checks != 4 || nexts == 0);
    press(Qt::Key_Space);
    QVERIFY(button->isChecked());

    press(Qt::Key_Tab); // out of the group
    QVERIFY(!qobject_cast<QRadioButton *>(QApplication::focusWidget()));
    // Backwards from Next: past Back, where it shows, into the group.
    w->btnNext->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Backtab);
    if (nexts > 0) {
        QCOMPARE(QApplication::focusWidget(), w->btnBack);
        press(Qt::Key_Backtab);
    }
    QCOMPARE(focusName(), entered);
}

// Catches a preview that opens narrower than its tool bar, hiding Last Page and the buttons
// after it behind the overflow arrow, or a page number that outgrows it while paging, also
// after Page Setup lays the report out on paper that takes more pages.
void tst_WizardKeys::previewToolBarShowsEveryButton()
{
    addRows(1200); // pages into two digits, and three on small paper
    context->Settings().WriteInteger(PrintSection, "Choose", 1);
    TfrmReportDlg *w = openWizard();
    QVERIFY(w);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QStringList hidden;
    int pageCount = 0;
    int pageCountOnOtherPaper = 0;
    interaction->dialogAnswers.enqueue([&](QDialog &dialog) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return int(QDialog::Rejected);
        auto *preview = qobject_cast<TReportPreviewDialog *>(&dialog);
        auto *toolBar = dialog.findChild<QToolBar *>();
        const auto collectHidden = [&] {
            for (QAction *action : toolBar->actions()) {
                const QWidget *shown = toolBar->widgetForAction(action);
                if (!shown || !shown->isVisible())
                    hidden << action->objectName();
            }
            const auto *extension = toolBar->findChild<QToolButton *>("qt_toolbar_ext_button");
            if (extension && extension->isVisible())
                hidden << "overflow arrow";
            const auto *pageNumber = toolBar->findChild<QLabel *>("lblPageNumber");
            if (pageNumber->width() < pageNumber->sizeHint().width())
                hidden << pageNumber->text();
        };
        collectHidden();
        dialog.findChild<QAction *>("actLastPage")->trigger();
        pageCount = preview->Pages().pageCount();
        collectHidden();
        // Narrowed to its tool bar, then laid out on paper that takes a digit more of pages.
        dialog.resize(dialog.layout()->sizeHint().width(), dialog.height());
        QApplication::processEvents();
        collectHidden();
        interaction->dialogAnswers.enqueue([preview](QDialog &) {
            preview->Printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A10),
                                                         QPageLayout::Landscape, QMarginsF()));
            return int(QDialog::Accepted);
        });
        dialog.findChild<QAction *>("actPageSetup")->trigger();
        dialog.findChild<QAction *>("actLastPage")->trigger();
        QApplication::processEvents();
        pageCountOnOtherPaper = preview->Pages().pageCount();
        collectHidden();
        return int(QDialog::Accepted);
    });
    press(Qt::Key_Return);
    QCOMPARE(interaction->log,
             QStringList({"dialog: TReportPreviewDialog", "dialog: QPageSetupDialog"}));
    QVERIFY2(pageCount >= 10 && pageCount < 100, qPrintable(QString::number(pageCount)));
    QVERIFY2(pageCountOnOtherPaper >= 100, qPrintable(QString::number(pageCountOnOtherPaper)));
    QCOMPARE(hidden.join(u','), QString());
}

QTEST_MAIN(tst_WizardKeys)
#include "tst_wizardkeys.moc"
