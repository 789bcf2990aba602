// The Add and Edit commands: presets of the dialog, what reaches the row, the balances, the
// current row, the modified flag and the pick-list files.
#include "ModalAnswers.h"
#include "RegisterWindow.h"
#include "settings/PrefsIniFile.h"
#include "ui/PickLists.h"
#include "ui/QtInteraction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

QVariant value(TMemTable &table, int row, const QString &field)
{
    return table.ValueAt(row, table.FieldIndex(field));
}

QString payTypeState(const TfrmTransaction &d)
{
    if (d.rbIncome->isChecked())
        return "income";
    if (d.cboPayType->isHidden() && d.edtCheckNo->isHidden())
        return "neither";
    QString state = d.chkCheck->isChecked() ? "check" : "pay type";
    if (d.chkVoid->isChecked())
        state += " void";
    if (!d.cboPayType->isHidden())
        state += " (combo shown)";
    if (!d.edtCheckNo->isHidden())
        state += " (number shown)";
    return state;
}

} // namespace

class EditCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addOnEmptyRegister();
    void addStoresWhatTheDialogHolds_data();
    void addStoresWhatTheDialogHolds();
    void addReadsTheLocalesAmounts();
    void datesAreStoredAsTyped_data();
    void datesAreStoredAsTyped();
    void addCancelledOrRefusedChangesNothing();
    void noNumberProposedAfterTheHighest();
    void addSavesPickListsEditDoesNot();
    void editPresets_data();
    void editPresets();
    void editIncomeKeepsItsOwnCleared();
    void editKeepsRowCurrent();
    void editModifiedFlag();
    void editRowWithoutAmounts();

private:
    const QLocale m_locale; // the locale the tests started in
};

void EditCommandsTest::init()
{
    QDir(QDir::homePath() + "/Library").removeRecursively();
}

void EditCommandsTest::cleanup()
{
    QLocale::setDefault(m_locale);
}

// Catches a wrong first check number, a dialog not in pay-type mode, or an Add that leaves
// the balance, current row or modified flag behind.
void EditCommandsTest::addOnEmptyRegister()
{
    RegisterWindow w;
    QString state;
    QString checkNo;
    QDate date;
    bool voidEnabled = true;
    w.answerDialog([&](TfrmTransaction &d) {
        state = payTypeState(d);
        checkNo = d.edtCheckNo->text();
        date = d.date();
        voidEnabled = d.chkVoid->isEnabled();
        d.cboPayType->setEditText("ATM");
        d.edtAmount->setText("12.5");
    });
    w.window->actAddExecute();

    QCOMPARE(state, QString("pay type (combo shown)"));
    QCOMPARE(checkNo, QString("1"));
    QCOMPARE(date, QDate::currentDate());
    QVERIFY(!voidEnabled);
    QCOMPARE(w.table().RecordCount(), 1);
    QCOMPARE(value(w.table(), 0, "Pay Type"), QVariant("ATM"));
    QCOMPARE(value(w.table(), 0, "Date"), QVariant(QDate::currentDate()));
    QCOMPARE(value(w.table(), 0, "Expense").toDouble(), 12.5);
    QVERIFY(value(w.table(), 0, "Income").isNull());
    QCOMPARE(value(w.table(), 0, "Balance").toDouble(), -12.5);
    QCOMPARE(w.window->lblActual->text(), QString(" Actual Balance:  -12.50"));
    QVERIFY(RegisterModified);
}

// Catches a wrong pay type per mode, a signed or unrounded amount, an amount in the wrong
// field, or a check number trimmed by Add.
void EditCommandsTest::addStoresWhatTheDialogHolds_data()
{
    QTest::addColumn<QString>("mode");   // "check", "void", "pay type" or "income"
    QTest::addColumn<QString>("entered"); // check number or pay type
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("payType");
    QTest::addColumn<QVariant>("income");
    QTest::addColumn<QVariant>("expense");

    const QVariant none;
    QTest::newRow("check") << "check" << "101" << "25.50" << "101" << none << QVariant(25.5);
    QTest::newRow("voided check") << "void" << "102" << "9" << "Void 102" << none
                                  << QVariant(9.0);
    QTest::newRow("check with leading blanks") << "check" << "  12" << "1" << "  12" << none
                                               << QVariant(1.0);
    QTest::newRow("pay type") << "pay type" << "ATM" << "40" << "ATM" << none
                              << QVariant(40.0);
    QTest::newRow("income") << "income" << "" << "100" << "" << QVariant(100.0) << none;
    QTest::newRow("negative amount") << "pay type" << "ATM" << "-7.25" << "ATM" << none
                                     << QVariant(7.25);
    QTest::newRow("largest amount") << "income" << "" << "9999999999999.99" << ""
                                    << QVariant(9999999999999.99) << none;
    QTest::newRow("negative income") << "income" << "" << "-3" << "" << QVariant(3.0) << none;
    QTest::newRow("half to even, down") << "pay type" << "ATM" << "0.125" << "ATM" << none
                                        << QVariant(0.12);
    QTest::newRow("half to even, up") << "pay type" << "ATM" << "0.135" << "ATM" << none
                                      << QVariant(0.14);
    QTest::newRow("empty amount") << "pay type" << "ATM" << "" << "ATM" << none
                                  << QVariant(0.0);
    QTest::newRow("control characters") << "pay type" << "AT\aM" << "5" << "ATM" << none
                                        << QVariant(5.0);
}

void EditCommandsTest::addStoresWhatTheDialogHolds()
{
    QFETCH(QString, mode);
    QFETCH(QString, entered);
    QFETCH(QString, amount);
    QFETCH(QString, payType);
    QFETCH(QVariant, income);
    QFETCH(QVariant, expense);

    RegisterWindow w;
    w.fill({{"100", "Earlier", {}, 10.0}});
    w.answerDialog([&](TfrmTransaction &d) {
        if (mode == "income") {
            d.rbIncome->click();
        } else if (mode == "pay type") {
            d.cboPayType->setEditText(entered);
        } else {
            d.chkCheck->click();
            d.chkVoid->setChecked(mode == "void");
            d.edtCheckNo->setText(entered);
        }
        d.cboPayee->setEditText("Payee");
        d.edtAmount->setText(amount);
    });
    w.window->actAddExecute();

    QCOMPARE(w.table().RecordCount(), 2);
    QCOMPARE(value(w.table(), 1, "Pay Type").toString(), payType);
    QCOMPARE(value(w.table(), 1, "Income"), income);
    QCOMPARE(value(w.table(), 1, "Expense"), expense);
    QCOMPARE(value(w.table(), 1, "Payee"), QVariant("Payee"));
    QCOMPARE(w.table().RecNo(), 2); // the new row is current
}

// Catches an amount read or written with a fixed decimal point instead of the user's.
void EditCommandsTest::addReadsTheLocalesAmounts()
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RegisterWindow w;
    w.answerDialog([](TfrmTransaction &d) {
        d.cboPayType->setEditText("ATM");
        d.edtAmount->setText("0,125");
    });
    w.window->actAddExecute();
    QLocale::setDefault(previous);
    QCOMPARE(value(w.table(), 0, "Expense"), QVariant(0.12));
}

// Catches a date typed whole into the real dialog stored as another date: a separator typed
// after a section that filled itself moving one section too far, a separator in a section not
// yet filled moving too little, a two-digit year taken as a year of the first century or put
// back to the year shown before, or a row without a date that typing cannot give one.
void EditCommandsTest::datesAreStoredAsTyped_data()
{
    QTest::addColumn<QString>("command"); // "add", or "edit" of a row without a date
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("date");

    const QDate dec5(2026, 12, 5);
    const auto add = [](const char *locale, const char *keys, const QDate &date) {
        QTest::addRow("%s %s", locale, keys) << "add" << locale << keys << date;
    };
    for (const char *keys : {"12/5/2026", "12/05/2026", "12052026", "12/5/26"})
        add("en_US", keys, dec5);
    add("en_US", "1/2/2026", QDate(2026, 1, 2));
    add("en_US", "3/4/99", QDate(1999, 3, 4));
    for (const char *keys : {"05.12.2026", "5.12.2026", "05122026", "5.12.26"})
        add("de_DE", keys, dec5);
    add("de_DE", "1.2.2026", QDate(2026, 2, 1));
    for (const char *keys : {"05/12/2026", "5/12/2026", "05122026", "05/12/26"})
        add("fr_FR", keys, dec5);
    add("fr_FR", "1/2/2026", QDate(2026, 2, 1));
    QTest::newRow("de_DE edit without date") << "edit" << "de_DE" << "05.12.2026" << dec5;
}

void EditCommandsTest::datesAreStoredAsTyped()
{
    QFETCH(QString, command);
    QFETCH(QString, locale);
    QFETCH(QString, keys);
    QFETCH(QDate, date);
    QLocale::setDefault(QLocale(locale));
    QtInteraction real;
    RegisterWindow w;
    if (command == "edit")
        w.fill({{"ATM", "A", {}, 1.0, false, QDate()}}, 0);
    Interaction::install(&real);
    ModalAnswers answers;
    bool typedIntoDate = false;
    answers.answers << [&](QWidget &shown) {
        auto &d = dynamic_cast<TfrmTransaction &>(shown);
        typedIntoDate = QTest::qWaitForWindowActive(&d) && QApplication::focusWidget() == d.edtDate;
        QTest::keyClicks(QApplication::focusWidget(), keys);
        d.cboPayType->setEditText("ATM");
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
        if (d.isVisible()) // refused: the test goes on to fail, not to wait
            d.reject();
    };
    if (command == "add")
        w.window->actAddExecute();
    else
        w.window->actEditExecute();

    QVERIFY(typedIntoDate);
    QCOMPARE(answers.shown, QStringList{"TfrmTransaction"}); // no message refused the date
    QCOMPARE(w.table().RecordCount(), 1);
    QCOMPARE(value(w.table(), 0, "Date"), QVariant(date));
}

// Catches a row, a modified flag or list files left by a cancelled or refused dialog.
void EditCommandsTest::addCancelledOrRefusedChangesNothing()
{
    RegisterWindow w;
    w.answerDialog([](TfrmTransaction &d) { d.cboPayee->setEditText("Someone"); }, false);
    w.window->actAddExecute();
    w.answerDialog([](TfrmTransaction &d) {
        d.rbIncome->click();
        d.setDate(QDate()); // a date edit left blank
    });
    w.window->actAddExecute();
    w.answerDialog([](TfrmTransaction &d) {
        d.rbIncome->click();
        d.edtAmount->setText("abc");
    });
    w.window->actAddExecute();

    QVERIFY(w.table().IsEmpty());
    QCOMPARE(w.table().GetState(), TMemTable::State::Browse);
    QVERIFY(!RegisterModified);
    QVERIFY(!QFile::exists(PickListFileName(PickList::Payees)));
    QCOMPARE(w.interaction.messages(),
             (QStringList{"Invalid Date", "Invalid Amount: type a number such as 1234.56"}));
}

// Catches a check number proposed after the highest one, where the count would wrap to a
// negative number the dialog itself refuses.
void EditCommandsTest::noNumberProposedAfterTheHighest()
{
    RegisterWindow w;
    w.fill({{"2147483647", "Last check", {}, 1.0}, {"ATM", "Cash", {}, 2.0}}, 1);
    QStringList proposed;
    const auto readProposal = [&](TfrmTransaction &d) { proposed << d.edtCheckNo->text(); };
    w.answerDialog(readProposal, false);
    w.window->actAddExecute();
    w.answerDialog(readProposal, false);
    w.window->actEditExecute();
    QCOMPARE(proposed, (QStringList{"", ""}));
}

// Catches typed texts lost by Add, lists saved by Edit, or a list file not created.
void EditCommandsTest::addSavesPickListsEditDoesNot()
{
    SavePickList(PickList::Payees, {{"Zed", "Acme"}, QStringConverter::Utf8});
    RegisterWindow w;
    w.answerDialog([](TfrmTransaction &d) {
        d.cboPayType->setEditText("ATM");
        d.cboPayee->setEditText("New Payee");
        d.cboMemo->setEditText("acme"); // not a payee, so a memo of its own
    });
    w.window->actAddExecute();
    const auto read = [](PickList list) { return LoadPickList(list).entries; };
    QCOMPARE(read(PickList::Payees), (QStringList{"Zed", "Acme", "New Payee"}));
    QCOMPARE(read(PickList::Memos), QStringList{"acme"});
    QCOMPARE(read(PickList::PayTypes), QStringList{"ATM"});

    w.answerDialog([](TfrmTransaction &d) {
        d.cboPayee->setEditText("Edited Payee");
        d.cboMemo->setEditText("Edited Memo");
    });
    w.window->actEditExecute();
    QCOMPARE(value(w.table(), 0, "Payee"), QVariant("Edited Payee"));
    QCOMPARE(read(PickList::Payees), (QStringList{"Zed", "Acme", "New Payee"}));
    QCOMPARE(read(PickList::Memos), QStringList{"acme"});
}

// Catches a wrong preset for a pay-type kind, or an unchanged Ok that alters the pay type.
void EditCommandsTest::editPresets_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("checkNo");
    QTest::addColumn<QString>("comboText");
    QTest::addColumn<QString>("afterOk"); // the pay type after Ok without changes
    QTest::addColumn<QString>("message");

    QTest::newRow("check") << "101" << "check (number shown)" << "101" << "" << "101" << "";
    QTest::newRow("check with leading blanks") << "  12" << "check (number shown)" << "  12"
                                               << "" << "12" << "";
    QTest::newRow("voided check") << "Void 102" << "check void (number shown)" << " 102" << ""
                                  << "Void 102" << "";
    QTest::newRow("Void without number")
        << "Void" << "pay type (number shown)" << "" << "" << "Void"
        << "Pay Type cannot be blank";
    QTest::newRow("Void 0") << "Void 0" << "pay type (number shown)" << "" << "" << "Void 0"
                            << "Pay Type cannot be blank";
    QTest::newRow("word") << "ATM" << "pay type (combo shown)" << "103" << "ATM" << "ATM" << "";
    QTest::newRow("blank expense") << "" << "pay type (combo shown)" << "103" << "" << ""
                                   << "Pay Type cannot be blank";
}

void EditCommandsTest::editPresets()
{
    QFETCH(QString, stored);
    QFETCH(QString, state);
    QFETCH(QString, checkNo);
    QFETCH(QString, comboText);
    QFETCH(QString, afterOk);
    QFETCH(QString, message);

    RegisterWindow w;
    w.fill({{"102", "First", {}, 1.0}, {stored, "Second", {}, 2.0}}, 1);
    QString shownState, shownCheckNo, shownCombo, shownAmount;
    w.answerDialog([&](TfrmTransaction &d) {
        shownState = payTypeState(d);
        shownCheckNo = d.edtCheckNo->text();
        shownCombo = d.cboPayType->currentText();
        shownAmount = d.edtAmount->text();
    });
    w.window->actEditExecute();

    QCOMPARE(shownState, state);
    QCOMPARE(shownCheckNo, checkNo);
    QCOMPARE(shownCombo, comboText);
    QCOMPARE(shownAmount, QString("2.00"));
    QCOMPARE(value(w.table(), 1, "Pay Type").toString(), afterOk);
    QCOMPARE(w.interaction.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
}

// Catches Edit of an income letting "NewIncomeCleared" override the row's own mark.
void EditCommandsTest::editIncomeKeepsItsOwnCleared()
{
    RegisterWindow w;
    w.window->FIniFile->WriteBool("Preferences", "NewIncomeCleared", true);
    w.fill({{"", "Salary", 1000.0, {}, false}}, 0);
    QString state;
    bool cleared = true;
    QString amount;
    w.answerDialog([&](TfrmTransaction &d) {
        state = payTypeState(d);
        cleared = d.chkCleared->isChecked();
        amount = d.edtAmount->text();
    }, false);
    w.window->actEditExecute();
    QCOMPARE(state, QString("income"));
    QVERIFY(!cleared);
    QCOMPARE(amount, QString("1000.00"));
}

// Catches Edit leaving the last row current after the balances are recomputed.
void EditCommandsTest::editKeepsRowCurrent()
{
    RegisterWindow w;
    w.fill({{"", "A", 100.0, {}}, {"ATM", "B", {}, 10.0}, {"ATM", "C", {}, 5.0}}, 1);
    w.answerDialog([](TfrmTransaction &d) { d.edtAmount->setText("30"); });
    w.window->actEditExecute();
    QCOMPARE(w.window->CurrentID(), 2);
    QCOMPARE(w.window->gridRegister->currentIndex().row(), 1);
    QCOMPARE(w.column("Balance"), (QStringList{"100", "70", "65"}));
    QCOMPARE(w.window->lblActual->text(), QString(" Actual Balance:  65.00"));
}

// Catches Cancel marking the register changed, or an unchanged Ok not marking it.
void EditCommandsTest::editModifiedFlag()
{
    RegisterWindow w;
    w.fill({{"ATM", "A", {}, 10.0}}, 0);
    w.answerDialog([](TfrmTransaction &d) { d.edtAmount->setText("99"); }, false);
    w.window->actEditExecute();
    QVERIFY(!RegisterModified);
    QCOMPARE(value(w.table(), 0, "Expense"), QVariant(10.0));

    w.answerDialog([](TfrmTransaction &) {});
    w.window->actEditExecute();
    QVERIFY(RegisterModified);
    QCOMPARE(value(w.table(), 0, "Expense"), QVariant(10.0));
}

// Catches a failure on a row with neither amount (such rows can come from a file).
void EditCommandsTest::editRowWithoutAmounts()
{
    RegisterWindow w;
    w.fill({{"ATM", "A", {}, {}}}, 0);
    QString amount = "unset";
    w.answerDialog([&](TfrmTransaction &d) {
        amount = d.edtAmount->text();
        d.edtAmount->setText("4");
    });
    w.window->actEditExecute();
    QCOMPARE(amount, QString());
    QCOMPARE(value(w.table(), 0, "Expense"), QVariant(4.0));
}

QTEST_MAIN(EditCommandsTest)
#include "tst_editcommands.moc"
