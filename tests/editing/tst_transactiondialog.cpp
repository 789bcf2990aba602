// The transaction dialog on its own: its layout states and transitions, its tab orders, the Ok
// checks, the growth of the combo lists and the Edit buttons' list editing.
#include "ExpectedDialog.h"
#include "ScriptedInteraction.h"
#include "TestRegisterContext.h"
#include "WindowTimeout.h"
#include "settings/PrefsIniFile.h"
#include "ui/PickLists.h"
#include "ui/frmEditu.h"
#include "ui/frmTransactionu.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

namespace {

// Names of the shown controls of the pay-type row, then the two boxes' states.
QString describe(const TfrmTransaction &d)
{
    QStringList shown;
    const QList<std::pair<QWidget *, const char *>> row{
        {d.lblPayType, "lblPayType"}, {d.cboPayType, "cboPayType"}, {d.btnPayType, "btnPayType"},
        {d.lblCheckNo, "lblCheckNo"}, {d.edtCheckNo, "edtCheckNo"}, {d.lblCheck, "lblCheck"},
        {d.chkCheck, "chkCheck"},     {d.lblVoid, "lblVoid"},       {d.chkVoid, "chkVoid"}};
    for (const auto &[widget, name] : row) {
        if (!widget->isHidden())
            shown << QString::fromLatin1(name);
    }
    return shown.join(' ') + (d.chkCheck->isChecked() ? " | check" : " | -")
           + (d.chkVoid->isChecked() ? " void" : " -")
           + (d.chkVoid->isEnabled() ? " enabled" : " disabled");
}

// Runs user actions by name: "preset" is what the Add command does before showing the dialog.
void perform(TfrmTransaction &d, const QString &steps)
{
    for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
        if (step == "preset") {
            d.chkCheck->setChecked(true);
            d.chkCheck->setChecked(false);
        } else if (step == "check") {
            d.chkCheck->click();
        } else if (step == "void") {
            d.chkVoid->click();
        } else if (step == "income") {
            d.rbIncome->click();
        } else if (step == "expense") {
            d.rbExpense->click();
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

const QString PayTypeMode =
    "lblPayType cboPayType btnPayType lblCheck chkCheck lblVoid chkVoid | - - disabled";
const QString CheckMode =
    "lblCheckNo edtCheckNo lblCheck chkCheck lblVoid chkVoid | check - enabled";

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

class TransactionDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutStates_data();
    void layoutStates();
    void controlsKeepTheirPlaces();
    void labelsNameTheirControls();
    void incomeMayTickCleared_data();
    void incomeMayTickCleared();
    void tabOrderFollowsTheMode_data();
    void tabOrderFollowsTheMode();
    void okChecks_data();
    void okChecks();
    void okRefusesADateThatIsNoDate();
    void okRefusesAnAmountItCannotHold_data();
    void okRefusesAnAmountItCannotHold();
    void escapeCancels();
    void returnDoesNotAccept();
    void combosLoadTheirFiles();
    void comboExitAddsNewTexts();
    void comboExitWaitsWhileAnotherWindowIsActive();
    void editButtonRewritesFileAndCombo();
    void editButtonCancelledChangesNothing();
    void editButtonWriteFailureKeepsCombo();

private:
    std::unique_ptr<ScriptedInteraction> m_interaction;
    std::unique_ptr<TestRegisterContext> m_context;
};

void TransactionDialogTest::init()
{
    QDir(QDir::homePath() + "/Library").removeRecursively();
    QFile::remove(QDir::homePath() + "/Library");
    m_interaction = std::make_unique<ScriptedInteraction>();
    m_context = std::make_unique<TestRegisterContext>();
    m_context->Settings().WriteBool("Preferences", "NewIncomeCleared", false);
}

void TransactionDialogTest::cleanup()
{
    m_context.reset();
    m_interaction.reset();
}

// Catches a transition that lands in the wrong state, a handler that does not run for a state
// set by code, or Void left ticked or enabled in pay-type mode.
void TransactionDialogTest::layoutStates_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("state");

    QTest::newRow("creation") << ""
                              << "btnPayType lblCheckNo edtCheckNo lblCheck chkCheck lblVoid "
                                 "chkVoid | - - enabled";
    QTest::newRow("pay-type mode") << "preset" << PayTypeMode;
    QTest::newRow("check mode") << "preset check" << CheckMode;
    QTest::newRow("void ticked") << "preset check void"
                                 << QString(CheckMode).replace("check -", "check void");
    QTest::newRow("unticking Check unticks Void") << "preset check void check" << PayTypeMode;
    QTest::newRow("Void cannot be ticked in pay-type mode") << "preset void" << PayTypeMode;
    QTest::newRow("income") << "preset income" << " | - - disabled";
    QTest::newRow("income from check mode") << "preset check income" << " | check - enabled";
    QTest::newRow("expense after income lands in check mode") << "preset income expense"
                                                              << CheckMode;
    QTest::newRow("expense after income from check mode") << "preset check income expense"
                                                          << CheckMode;
    QTest::newRow("Expense clicked while selected") << "preset expense" << PayTypeMode;
    QTest::newRow("Expense clicked in check mode") << "preset check expense" << CheckMode;
}

void TransactionDialogTest::layoutStates()
{
    QFETCH(QString, steps);
    QFETCH(QString, state);
    TfrmTransaction dialog;
    perform(dialog, steps);
    QCOMPARE(describe(dialog), state);
}

// Catches a layout that closes the gap of the hidden pay-type row in the income state, so the
// payee, memo, amount and buttons jump up, or a check-number edit not in the pay type's place.
void TransactionDialogTest::controlsKeepTheirPlaces()
{
    TfrmTransaction dialog;
    dialog.show();
    // Lays the dialog and the pay-type row (a layout of its own) out now.
    const auto places = [&] {
        for (int pass = 0; pass < 2; ++pass) {
            dialog.layout()->activate();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        return QList<QPoint>{dialog.edtDate->pos(), dialog.cboPayee->pos(),
                             dialog.cboMemo->pos(), dialog.edtAmount->pos(),
                             dialog.btnOk->pos(), dialog.btnCancel->pos()};
    };
    perform(dialog, "preset");
    const QList<QPoint> payTypeMode = places();
    const QPoint payTypePlace = dialog.cboPayType->mapTo(&dialog, QPoint());
    perform(dialog, "check");
    QCOMPARE(places(), payTypeMode);
    QCOMPARE(dialog.edtCheckNo->mapTo(&dialog, QPoint()), payTypePlace);
    perform(dialog, "income");
    QCOMPARE(places(), payTypeMode);
}

// Catches a label that is not its control's buddy or name (a screen reader would read nothing),
// a click on "Income", "Expense", "Check", "Void" or "Cleared" that does not act on its control,
// or a label moved away from its box.
void TransactionDialogTest::labelsNameTheirControls()
{
    TfrmTransaction d;
    perform(d, "preset check");
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d, WindowTimeoutMs));
    const QList<std::pair<QLabel *, QWidget *>> named{
        {d.lblIncome, d.rbIncome},   {d.lblExpense, d.rbExpense}, {d.lblDate, d.edtDate},
        {d.lblCheckNo, d.edtCheckNo}, {d.lblPayType, d.cboPayType}, {d.lblCheck, d.chkCheck},
        {d.lblVoid, d.chkVoid},       {d.lblPayee, d.cboPayee},     {d.lblMemo, d.cboMemo},
        {d.lblAmount, d.edtAmount},   {d.lblCleared, d.chkCleared}};
    for (const auto &[label, control] : named) {
        QCOMPARE(label->buddy(), control);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), label->text());
    }

    // Each box stands 9 to 13 pixels after the end of its label's text.
    for (const auto &[label, box] : QList<std::pair<QLabel *, QWidget *>>{
             {d.lblIncome, d.rbIncome},
             {d.lblExpense, d.rbExpense},
             {d.lblCheck, d.chkCheck},
             {d.lblVoid, d.chkVoid},
             {d.lblCleared, d.chkCleared}}) {
        const QRect text = QStyle::alignedRect(
            label->layoutDirection(), label->alignment(),
            QSize(label->fontMetrics().horizontalAdvance(label->text()), label->height()),
            label->contentsRect());
        const int gap = box->mapTo(&d, QPoint()).x() - label->mapTo(&d, text.topRight()).x() - 1;
        QVERIFY2(gap >= 9 && gap <= 13, qPrintable(label->text() + ": " + QString::number(gap)));
    }

    const auto click = [](QLabel *label) { QTest::mouseClick(label, Qt::LeftButton); };
    click(d.lblVoid);
    QVERIFY(d.chkVoid->isChecked());
    click(d.lblCleared);
    QVERIFY(d.chkCleared->isChecked());
    click(d.lblCheck);
    QVERIFY(!d.chkCheck->isChecked());
    QVERIFY(!d.chkVoid->isChecked());
    click(d.lblIncome);
    QVERIFY(d.rbIncome->isChecked());
    click(d.lblExpense);
    QCOMPARE(describe(d), CheckMode);
    click(d.lblAmount);
    QCOMPARE(QApplication::focusWidget(), d.edtAmount);
}

// Catches the income setting being ignored, or Cleared unticked when the setting is off or
// when the dialog goes back to Expense.
void TransactionDialogTest::incomeMayTickCleared_data()
{
    QTest::addColumn<bool>("newIncomeCleared");
    QTest::addColumn<bool>("clearedBefore");
    QTest::addColumn<bool>("clearedAfter");

    QTest::newRow("setting on") << true << false << true;
    QTest::newRow("setting off, unticked") << false << false << false;
    QTest::newRow("setting off, ticked stays") << false << true << true;
}

void TransactionDialogTest::incomeMayTickCleared()
{
    QFETCH(bool, newIncomeCleared);
    QFETCH(bool, clearedBefore);
    QFETCH(bool, clearedAfter);
    m_context->Settings().WriteBool("Preferences", "NewIncomeCleared", newIncomeCleared);
    TfrmTransaction dialog;
    perform(dialog, "preset");
    dialog.chkCleared->setChecked(clearedBefore);
    perform(dialog, "income");
    QCOMPARE(dialog.chkCleared->isChecked(), clearedAfter);
    perform(dialog, "expense");
    QCOMPARE(dialog.chkCleared->isChecked(), clearedAfter);
}

// Catches a tab order that reaches a hidden control or misses the edit of the current mode.
void TransactionDialogTest::tabOrderFollowsTheMode_data()
{
    QTest::addColumn<bool>("checkMode");
    QTest::newRow("pay-type mode") << false;
    QTest::newRow("check mode") << true;
}

void TransactionDialogTest::tabOrderFollowsTheMode()
{
    QFETCH(bool, checkMode);
    TfrmTransaction d;
    perform(d, checkMode ? "preset check" : "preset");
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d, WindowTimeoutMs));

    // The two options form one tab stop.
    const QHash<QWidget *, QString> names{
        {d.edtDate, "date"},       {d.edtCheckNo, "checkNo"},   {d.cboPayType, "payType"},
        {d.cboPayee, "payee"},     {d.cboMemo, "memo"},         {d.edtAmount, "amount"},
        {d.chkCleared, "cleared"}, {d.btnOk, "ok"},             {d.btnCancel, "cancel"},
        {d.rbIncome, "options"},   {d.rbExpense, "options"},    {d.btnPayType, "editPayType"},
        {d.btnPayee, "editPayee"}, {d.btnMemo, "editMemo"},     {d.chkCheck, "check"},
        {d.chkVoid, "void"}};
    const QStringList expected =
        checkMode ? QStringList{"date", "checkNo", "payee", "memo", "amount", "cleared", "ok",
                                "cancel", "options", "editPayee", "editMemo", "check", "void",
                                "date"}
                  : QStringList{"date", "payType", "payee", "memo", "amount", "cleared", "ok",
                                "cancel", "options", "editPayType", "editPayee", "editMemo",
                                "check", "date"};
    d.edtDate->setFocus();
    // Tab walks the date's sections before it leaves the date edit.
    d.edtDate->setCurrentSectionIndex(d.edtDate->sectionCount() - 1);
    QStringList visited;
    while (visited.size() < expected.size()) {
        visited << names.value(QApplication::focusWidget(), "?");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == d.edtDate)
            d.edtDate->setCurrentSectionIndex(d.edtDate->sectionCount() - 1);
    }
    QCOMPARE(visited, expected);
}

// Catches an incomplete pay-type area let through, or a valid one refused.
void TransactionDialogTest::okChecks_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("text"); // the pay type or the check number
    QTest::addColumn<QString>("message"); // empty: the dialog closes with OK

    QTest::newRow("pay type blanks only") << "preset" << "   " << "Pay Type cannot be blank";
    QTest::newRow("pay type empty") << "preset" << "" << "Pay Type cannot be blank";
    QTest::newRow("pay type word") << "preset" << "ATM" << "";
    QTest::newRow("check 0") << "preset check" << "0" << "Invalid Check Number";
    QTest::newRow("check negative") << "preset check" << "-4" << "Invalid Check Number";
    QTest::newRow("check no number") << "preset check" << "abc" << "Invalid Check Number";
    QTest::newRow("check trailing blank") << "preset check" << "12 " << "Invalid Check Number";
    QTest::newRow("check empty") << "preset check" << "" << "Invalid Check Number";
    QTest::newRow("check leading blanks") << "preset check" << "  12" << "";
    QTest::newRow("income, nothing entered") << "preset income" << "" << "";
}

void TransactionDialogTest::okChecks()
{
    QFETCH(QString, steps);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TfrmTransaction dialog;
    dialog.setDate(QDate(2026, 3, 1));
    perform(dialog, steps);
    dialog.cboPayType->setEditText(text);
    dialog.edtCheckNo->setText(text);
    dialog.show();
    dialog.btnOk->click();

    QCOMPARE(m_interaction->messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : 0);
    QCOMPARE(dialog.isVisible(), !message.isEmpty()); // a refused dialog stays open...
    if (!message.isEmpty()) // ...as the user left it
        QCOMPARE(dialog.edtCheckNo->text(), text);
}

// Catches a date edit left blank or half typed being accepted (it would leave a row without
// a date).
void TransactionDialogTest::okRefusesADateThatIsNoDate()
{
    TfrmTransaction dialog;
    perform(dialog, "preset income");
    dialog.setDate(QDate());
    QVERIFY(!dialog.date().isValid());
    dialog.btnOk->click();
    QCOMPARE(dialog.result(), 0);

    dialog.setDate(QDate(2026, 3, 1));
    QCOMPARE(dialog.date(), QDate(2026, 3, 1));
    QTest::keyClick(dialog.edtDate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(dialog.edtDate, Qt::Key_Backspace);
    dialog.btnOk->click();
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(m_interaction->messages(), (QStringList{"Invalid Date", "Invalid Date"}));
}

// Catches an amount the dialog cannot read or hold let through (it would be stored as .00, or as
// another amount), a refusal that closes the dialog or changes what was typed, or one shown
// otherwise than as an error (once a plain message box titled "Pennyloft").
void TransactionDialogTest::okRefusesAnAmountItCannotHold_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message"); // empty: the dialog closes with OK

    const QString invalid = "Invalid Amount: type a number such as 1234.56";
    QTest::newRow("word") << "abc" << invalid;
    QTest::newRow("currency symbol of another locale") << "$25.00" << invalid;
    QTest::newRow("two decimal points") << "12.5.3" << invalid;
    QTest::newRow("too large") << "99999999999999999999"
                               << "Amount too large: the largest amount is 9999999999999.99";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("grouped, with blanks") << " 1,234.50 " << "";
}

void TransactionDialogTest::okRefusesAnAmountItCannotHold()
{
    QFETCH(QString, amount);
    QFETCH(QString, message);
    TfrmTransaction dialog;
    perform(dialog, "preset income");
    dialog.edtAmount->setText(amount);
    dialog.show();
    dialog.btnOk->click();

    QCOMPARE(m_interaction->log,
             message.isEmpty() ? QStringList{} : QStringList{"error: " + message});
    QCOMPARE(dialog.isVisible(), !message.isEmpty());
    QCOMPARE(dialog.edtAmount->text(), amount);
}

// Catches Esc doing anything but Cancel.
void TransactionDialogTest::escapeCancels()
{
    TfrmTransaction dialog;
    perform(dialog, "preset");
    dialog.cboPayType->setEditText("ATM");
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

// Catches Return (or Enter) storing a half-filled transaction from any control, Ok included.
void TransactionDialogTest::returnDoesNotAccept()
{
    TfrmTransaction d;
    perform(d, "preset");
    d.cboPayType->setEditText("ATM");
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d, WindowTimeoutMs));
    for (QWidget *control : QList<QWidget *>{d.edtDate, d.cboPayType, d.cboPayee, d.cboMemo,
                                             d.edtAmount, d.chkCleared, d.btnOk, d.rbExpense}) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY2(d.isVisible(), control->metaObject()->className());
    }
    QCOMPARE(d.result(), 0);
    QVERIFY(m_interaction->log.isEmpty());
}

// Catches lists not loaded, loaded out of file order, or a combo that starts with a text.
void TransactionDialogTest::combosLoadTheirFiles()
{
    SavePickList(PickList::Payees, {{"Zed", "Acme", ""}, QStringConverter::Utf8});
    SavePickList(PickList::PayTypes, {{"ATM"}, QStringConverter::Utf16LE});
    TfrmTransaction dialog;
    QCOMPARE(comboItems(dialog.cboPayee), (QStringList{"Zed", "Acme", ""}));
    QCOMPARE(comboItems(dialog.cboPayType), QStringList{"ATM"});
    QCOMPARE(comboItems(dialog.cboMemo), QStringList{});
    QCOMPARE(dialog.cboPayee->currentText(), QString());
    QCOMPARE(int(dialog.pickList(PickList::PayTypes).encoding), int(QStringConverter::Utf16LE));
}

// Catches a duplicate that differs in case being added, a typed text trimmed or not added,
// a blank one added, or control characters kept.
void TransactionDialogTest::comboExitAddsNewTexts()
{
    SavePickList(PickList::Payees, {{"Acme"}, QStringConverter::Utf8});
    TfrmTransaction dialog;
    perform(dialog, "preset");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, WindowTimeoutMs));

    const auto typeAndLeave = [&](const QString &text) {
        dialog.cboPayee->setFocus();
        dialog.cboPayee->setEditText(text);
        dialog.cboMemo->setFocus();
    };
    typeAndLeave("ACME");
    typeAndLeave("   ");
    typeAndLeave("Bank ");
    typeAndLeave("Gas\r\nCo");
    QCOMPARE(comboItems(dialog.cboPayee), (QStringList{"Acme", "Bank ", "GasCo"}));

    // Ok adds the text of the combo the user typed into last.
    dialog.cboMemo->setEditText("Rent");
    dialog.cboPayType->setEditText("ATM");
    dialog.btnOk->click();
    QCOMPARE(comboItems(dialog.cboMemo), QStringList{"Rent"});
    QCOMPARE(comboItems(dialog.cboPayType), QStringList{"ATM"});
}

// Catches the exit rule run when another window takes the activation: "Ac" would be added on
// the way out and "Acme" when the typing is finished.
void TransactionDialogTest::comboExitWaitsWhileAnotherWindowIsActive()
{
    TfrmTransaction dialog;
    perform(dialog, "preset");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, WindowTimeoutMs));
    dialog.cboPayee->setFocus();
    QTest::keyClicks(dialog.cboPayee, "Ac");

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other, WindowTimeoutMs));
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, WindowTimeoutMs));
    QCOMPARE(QApplication::focusWidget(), dialog.cboPayee);
    QTest::keyClicks(dialog.cboPayee, "me");
    QTest::keyClick(dialog.cboPayee, Qt::Key_Tab);

    QCOMPARE(comboItems(dialog.cboPayee), QStringList{"Acme"});
}

// Catches the editor starting from the combo instead of the file, an unsorted write, or the
// combo not taking the sorted list.
void TransactionDialogTest::editButtonRewritesFileAndCombo()
{
    SavePickList(PickList::Payees, {{"zed", "Acme"}, QStringConverter::Utf8});
    TfrmTransaction dialog;
    dialog.cboPayee->setEditText("Typed");
    dialog.cboPayee->addItem("Typed"); // as the exit rule would
    QStringList editorStart;
    m_interaction->dialogAnswers.enqueue([&](QDialog &shown) {
        auto *editor = ExpectDialog<TfrmEdit>(shown);
        if (!editor)
            return int(QDialog::Rejected);
        editorStart = editor->entries();
        editor->edtItem->setText("bank");
        editor->btnAdd->click();
        return int(QDialog::Accepted);
    });
    dialog.btnPayee->click();

    QCOMPARE(editorStart, (QStringList{"Acme", "zed"}));
    QCOMPARE(fileBytes(PickListFileName(PickList::Payees)),
             QByteArray("\xEF\xBB\xBF" "Acme\nbank\nzed\n"));
    QCOMPARE(comboItems(dialog.cboPayee), (QStringList{"Acme", "bank", "zed"}));
    QCOMPARE(dialog.cboPayee->currentText(), QString("Typed"));
}

// Catches a cancelled editor that still writes the file or touches the combo.
void TransactionDialogTest::editButtonCancelledChangesNothing()
{
    SavePickList(PickList::Memos, {{"zed", "Acme"}, QStringConverter::Utf8});
    const QByteArray before = fileBytes(PickListFileName(PickList::Memos));
    TfrmTransaction dialog;
    m_interaction->dialogAnswers.enqueue([](QDialog &shown) {
        if (auto *editor = ExpectDialog<TfrmEdit>(shown)) {
            editor->edtItem->setText("bank");
            editor->btnAdd->click();
        }
        return int(QDialog::Rejected);
    });
    dialog.btnMemo->click();
    QCOMPARE(fileBytes(PickListFileName(PickList::Memos)), before);
    QCOMPARE(comboItems(dialog.cboMemo), (QStringList{"zed", "Acme"}));
}

// Catches a write failure that escapes the button or still replaces the combo's list.
void TransactionDialogTest::editButtonWriteFailureKeepsCombo()
{
    TfrmTransaction dialog;
    dialog.cboPayType->addItem("ATM");
    QFile blocker(QDir::homePath() + "/Library"); // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_interaction->dialogAnswers.enqueue([](QDialog &) { return int(QDialog::Accepted); });
    dialog.btnPayType->click();
    QVERIFY2(!m_interaction->log.isEmpty() && m_interaction->log.last().startsWith("error: "),
             qPrintable("no error was shown; asked: " + m_interaction->log.join(" | ")));
    QCOMPARE(comboItems(dialog.cboPayType), QStringList{"ATM"});
    blocker.remove();
}

QTEST_MAIN(TransactionDialogTest)
#include "tst_transactiondialog.moc"
