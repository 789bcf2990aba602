// The transaction dialog: date, pay type (a check number or a word from the pay-type list),
// payee, memo, amount and cleared mark of one transaction. The Add and Edit commands preset its
// controls, show it and read it back; the dialog itself never touches the register.
#pragma once

#include "PickLists.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmTransaction : public QDialog
{
    Q_OBJECT

public:
    // FormCreate: the creation state (Expense, check-number group shown) and the pick lists.
    explicit TfrmTransaction(QWidget *parent = nullptr);

    // --- Read-back, without control characters ------------------------------------------------
    QDate date() const; // invalid while the date edit shows no date
    void setDate(const QDate &date); // an invalid date leaves the date edit blank
    QString checkNumberText() const;
    QString payTypeText() const;
    QString payeeText() const;
    QString memoText() const;
    QString amountText() const;
    // The pick list in the combo box (with the encoding of the file it came from).
    PickListData pickList(PickList list) const;

    // The controls, which the commands preset directly. Ticking chkCheck or selecting an
    // option from code runs the same handlers as a user's click, when the state changes.
    QLabel *const lblIncome;
    QRadioButton *const rbIncome;
    QLabel *const lblExpense;
    QRadioButton *const rbExpense;
    QLabel *const lblDate;
    QDateEdit *const edtDate;
    QLabel *const lblCheckNo;
    QLineEdit *const edtCheckNo;
    QLabel *const lblPayType;
    QComboBox *const cboPayType;
    QPushButton *const btnPayType;
    QLabel *const lblCheck;
    QCheckBox *const chkCheck;
    QLabel *const lblVoid;
    QCheckBox *const chkVoid;
    QLabel *const lblPayee;
    QComboBox *const cboPayee;
    QPushButton *const btnPayee;
    QLabel *const lblMemo;
    QComboBox *const cboMemo;
    QPushButton *const btnMemo;
    QLabel *const lblAmount;
    QLineEdit *const edtAmount;
    QLabel *const lblCleared;
    QCheckBox *const chkCleared;
    QPushButton *const btnOk;
    QPushButton *const btnCancel;

public slots:
    // btnOkClick: refuses an incomplete pay-type area, a date that is no date or an amount that
    // is none (or too large to hold).
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    // Labels become their controls' buddies and names (ControlLabels.h).
    void nameControls();
    void setTabOrders();
    void loadPickLists();
    QComboBox *combo(PickList list) const;

    void setPayTypeGroupVisible(bool visible);
    void setCheckNumberGroupVisible(bool visible);
    void setCheckAndVoidGroupsVisible(bool visible);

    void chkCheckChange(bool ticked);
    void rbIncomeChange(bool selected);
    void rbExpenseClick();
    void comboExit(QComboBox *combo);
    // The message that keeps the dialog open on Ok; empty when the entries pass. A date or an
    // amount the dialog cannot read is an error; the pay-type rules give plain messages.
    struct Refusal
    {
        QString text;
        bool error = false;
    };
    Refusal okRefusal() const;
    // btnPayTypeClick, btnPayeeClick, btnMemoClick.
    void editPickList(PickList list);

    QStringConverter::Encoding m_encodings[3] = {QStringConverter::Utf8, QStringConverter::Utf8,
                                                 QStringConverter::Utf8};
};
