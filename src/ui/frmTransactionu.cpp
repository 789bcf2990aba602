#include "frmTransactionu.h"

#include "frmEditu.h"
#include "platform/ApplicationErrors.h"
#include "platform/Interaction.h"
#include "platform/PennyloftError.h"
#include "register/RegisterContext.h"
#include "register/Utility.h"
#include "settings/PrefsIniFile.h"
#include "widgets/CalendarEdit.h"
#include "widgets/ControlLabels.h"
#include "widgets/ScreenPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

constexpr PickList AllPickLists[] = {PickList::PayTypes, PickList::Payees, PickList::Memos};

// The dialog's text size.
constexpr int FontPixelSize = 14;
// Gaps between a label's text and the control it names: in the labels' column on the left and
// beside Cleared, beside the Check and Void boxes, and beside the Income and Expense buttons.
constexpr int LabelGap = 13;
constexpr int CheckBoxLabelGap = 12;
constexpr int RadioLabelGap = 9;
// The gap between each list and its Edit button.
constexpr int ListButtonGap = 5;

QLabel *NewLabel(const QString &text, QWidget *parent, Qt::Alignment alignment = Qt::AlignRight)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QComboBox *NewPickListCombo(int width, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    // New texts reach the list by the exit rule, not by Return.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFixedWidth(width);
    return combo;
}

// A label beside the box it names, gap pixels apart.
QHBoxLayout *LabelledBox(QLabel *label, QWidget *box, int gap)
{
    auto *pair = new QHBoxLayout;
    pair->setSpacing(gap);
    pair->addWidget(label);
    pair->addWidget(box);
    return pair;
}

QPushButton *NewButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedWidth(80);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmTransaction::TfrmTransaction(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      lblIncome(NewLabel(tr("Income"), this)),
      rbIncome(new QRadioButton(this)),
      lblExpense(NewLabel(tr("Expense"), this)),
      rbExpense(new QRadioButton(this)),
      lblDate(NewLabel(tr("Date"), this)),
      edtDate(new CalendarEdit(this)),
      lblCheckNo(NewLabel(tr("Check No."), this)),
      edtCheckNo(new QLineEdit(this)),
      lblPayType(NewLabel(tr("Pay Type"), this)),
      cboPayType(NewPickListCombo(195, this)),
      btnPayType(NewButton(tr("Edit"), this)),
      lblCheck(NewLabel(tr("Check"), this, Qt::AlignHCenter)),
      chkCheck(new QCheckBox(this)),
      lblVoid(NewLabel(tr("Void"), this, Qt::AlignHCenter)),
      chkVoid(new QCheckBox(this)),
      lblPayee(NewLabel(tr("Payee"), this)),
      cboPayee(NewPickListCombo(275, this)),
      btnPayee(NewButton(tr("Edit"), this)),
      lblMemo(NewLabel(tr("Memo"), this)),
      cboMemo(NewPickListCombo(275, this)),
      btnMemo(NewButton(tr("Edit"), this)),
      lblAmount(NewLabel(tr("Amount"), this)),
      edtAmount(new QLineEdit(this)),
      lblCleared(NewLabel(tr("Cleared"), this)),
      chkCleared(new QCheckBox(this)),
      btnOk(NewButton(tr("Ok"), this)),
      btnCancel(NewButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("frmTransaction"));
    setWindowTitle(tr("Transaction"));
    QFont dialogFont = font();
    dialogFont.setPixelSize(FontPixelSize);
    setFont(dialogFont);

    // The earliest date stands for "no date" and shows blank.
    edtDate->setMinimumDate(QDate(100, 1, 1));
    edtDate->setSpecialValueText(QStringLiteral(" "));
    edtDate->setFixedWidth(115);
    edtCheckNo->setFixedWidth(115);
    edtAmount->setFixedWidth(100);
    // No default button: Return in a half-filled transaction must not store it. Only Esc ends
    // the dialog from the keyboard (QDialog's own Cancel).

    buildLayout();
    nameControls();

    // Creation state: Expense, the check-number group shown, the pay-type combo hidden.
    rbExpense->setChecked(true);
    lblPayType->hide();
    cboPayType->hide();

    connect(chkCheck, &QCheckBox::toggled, this, &TfrmTransaction::chkCheckChange);
    connect(rbIncome, &QRadioButton::toggled, this, &TfrmTransaction::rbIncomeChange);
    connect(rbExpense, &QRadioButton::clicked, this, &TfrmTransaction::rbExpenseClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmTransaction::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmTransaction::reject);
    connect(btnPayType, &QPushButton::clicked, this, [this] { editPickList(PickList::PayTypes); });
    connect(btnPayee, &QPushButton::clicked, this, [this] { editPickList(PickList::Payees); });
    connect(btnMemo, &QPushButton::clicked, this, [this] { editPickList(PickList::Memos); });
    for (PickList list : AllPickLists)
        combo(list)->installEventFilter(this);

    setTabOrders();
    loadPickLists();
    edtDate->setFocus();
}

void TfrmTransaction::buildLayout()
{
    auto *kindRow = new QHBoxLayout;
    kindRow->addStretch();
    kindRow->addLayout(LabelledBox(lblIncome, rbIncome, RadioLabelGap));
    kindRow->addSpacing(50);
    kindRow->addLayout(LabelledBox(lblExpense, rbExpense, RadioLabelGap));
    kindRow->addStretch();

    // Check number and pay type share one place; at most one of them is shown. The row keeps
    // its height in the income layout, where all of it is hidden, so nothing below moves.
    auto *payTypeArea = new QWidget(this);
    auto *payTypeRow = new QHBoxLayout(payTypeArea);
    payTypeRow->setContentsMargins(0, 0, 0, 0);
    payTypeRow->addWidget(edtCheckNo);
    payTypeRow->addWidget(cboPayType);
    payTypeRow->addWidget(btnPayType);
    payTypeRow->addStretch();
    payTypeRow->addLayout(LabelledBox(lblCheck, chkCheck, CheckBoxLabelGap));
    payTypeRow->addSpacing(16);
    payTypeRow->addLayout(LabelledBox(lblVoid, chkVoid, CheckBoxLabelGap));

    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(edtAmount);
    amountRow->addSpacing(30);
    amountRow->addLayout(LabelledBox(lblCleared, chkCleared, LabelGap));
    amountRow->addStretch();

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(btnOk);
    buttonRow->addSpacing(100);
    buttonRow->addWidget(btnCancel);
    buttonRow->addStretch();

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 20, 40);
    grid->setVerticalSpacing(18);
    grid->addLayout(kindRow, 0, 0, 1, 3);
    grid->addWidget(lblDate, 1, 0);
    grid->addWidget(edtDate, 1, 1, Qt::AlignLeft);
    grid->addWidget(lblCheckNo, 2, 0);
    grid->addWidget(lblPayType, 2, 0);
    grid->addWidget(payTypeArea, 2, 1, 1, 2);
    grid->addWidget(lblPayee, 3, 0);
    grid->addWidget(cboPayee, 3, 1);
    grid->addWidget(btnPayee, 3, 2, Qt::AlignLeft);
    grid->addWidget(lblMemo, 4, 0);
    grid->addWidget(cboMemo, 4, 1);
    grid->addWidget(btnMemo, 4, 2, Qt::AlignLeft);
    grid->addWidget(lblAmount, 5, 0);
    grid->addLayout(amountRow, 5, 1, 1, 2);
    grid->setRowStretch(6, 1);
    grid->addLayout(buttonRow, 7, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    // The grid's spacing is the gap of each list to its Edit button; the labels' indent makes up
    // the rest of their gap.
    grid->setHorizontalSpacing(ListButtonGap);
    for (QLabel *label : {lblDate, lblCheckNo, lblPayType, lblPayee, lblMemo, lblAmount})
        label->setIndent(LabelGap - ListButtonGap);
    // The labels' column keeps its width when "Check No." gives way to "Pay Type", whichever
    // of the two the font draws wider.
    grid->setColumnMinimumWidth(0, std::max({80, lblCheckNo->sizeHint().width(),
                                             lblPayType->sizeHint().width()}));
    payTypeArea->setMinimumHeight(payTypeRow->sizeHint().height());
    setFixedSize(616, 398);
    CentreOnScreen(*this);
}

void TfrmTransaction::nameControls()
{
    const std::pair<QLabel *, QWidget *> named[] = {
        {lblIncome, rbIncome},     {lblExpense, rbExpense}, {lblDate, edtDate},
        {lblCheckNo, edtCheckNo},  {lblPayType, cboPayType}, {lblCheck, chkCheck},
        {lblVoid, chkVoid},        {lblPayee, cboPayee},     {lblMemo, cboMemo},
        {lblAmount, edtAmount},    {lblCleared, chkCleared}};
    for (const auto &[label, control] : named)
        NameControl(label, control);
    // Three buttons read "Edit": their names say which list each one edits.
    btnPayType->setAccessibleName(tr("Edit Pay Types"));
    btnPayee->setAccessibleName(tr("Edit Payees"));
    btnMemo->setAccessibleName(tr("Edit Memos"));
}

// One chain for every state: Qt skips hidden and disabled controls, so the check-number edit
// or the pay-type combo stands second and Void counts only while it is enabled.
void TfrmTransaction::setTabOrders()
{
    const QList<QWidget *> order{edtDate,  edtCheckNo, cboPayType, cboPayee, cboMemo,
                                 edtAmount, chkCleared, btnOk,     btnCancel, rbIncome,
                                 rbExpense, btnPayType, btnPayee,  btnMemo,   chkCheck,
                                 chkVoid};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QComboBox *TfrmTransaction::combo(PickList list) const
{
    switch (list) {
    case PickList::PayTypes:
        return cboPayType;
    case PickList::Payees:
        return cboPayee;
    case PickList::Memos:
        return cboMemo;
    }
    Q_UNREACHABLE();
}

void TfrmTransaction::loadPickLists()
{
    for (PickList list : AllPickLists) {
        const PickListData data = LoadPickList(list);
        QComboBox *box = combo(list);
        box->addItems(data.entries);
        box->setCurrentIndex(-1); // the combo starts with an empty text
        m_encodings[int(list)] = data.encoding;
    }
}

PickListData TfrmTransaction::pickList(PickList list) const
{
    PickListData data;
    const QComboBox *box = combo(list);
    for (int i = 0; i < box->count(); ++i)
        data.entries << box->itemText(i);
    data.encoding = m_encodings[int(list)];
    return data;
}

QDate TfrmTransaction::date() const
{
    if (!edtDate->hasAcceptableInput() || edtDate->date() == edtDate->minimumDate())
        return {};
    return edtDate->date();
}

void TfrmTransaction::setDate(const QDate &date)
{
    edtDate->setDate(date.isValid() ? date : edtDate->minimumDate());
}

QString TfrmTransaction::checkNumberText() const
{
    return WithoutControlCharacters(edtCheckNo->text());
}

QString TfrmTransaction::payTypeText() const
{
    return WithoutControlCharacters(cboPayType->currentText());
}

QString TfrmTransaction::payeeText() const
{
    return WithoutControlCharacters(cboPayee->currentText());
}

QString TfrmTransaction::memoText() const
{
    return WithoutControlCharacters(cboMemo->currentText());
}

QString TfrmTransaction::amountText() const
{
    return WithoutControlCharacters(edtAmount->text());
}

void TfrmTransaction::setPayTypeGroupVisible(bool visible)
{
    lblPayType->setVisible(visible);
    cboPayType->setVisible(visible);
    btnPayType->setVisible(visible);
}

void TfrmTransaction::setCheckNumberGroupVisible(bool visible)
{
    lblCheckNo->setVisible(visible);
    edtCheckNo->setVisible(visible);
}

void TfrmTransaction::setCheckAndVoidGroupsVisible(bool visible)
{
    lblCheck->setVisible(visible);
    chkCheck->setVisible(visible);
    lblVoid->setVisible(visible);
    chkVoid->setVisible(visible);
}

void TfrmTransaction::chkCheckChange(bool ticked)
{
    setPayTypeGroupVisible(!ticked);
    setCheckNumberGroupVisible(ticked);
    chkVoid->setEnabled(ticked);
    if (!ticked)
        chkVoid->setChecked(false);
}

void TfrmTransaction::rbIncomeChange(bool selected)
{
    setPayTypeGroupVisible(false);
    if (selected) {
        setCheckNumberGroupVisible(false);
        setCheckAndVoidGroupsVisible(false);
        if (RegisterContext::current().Settings().ReadBool(
                QStringLiteral("Preferences"), QStringLiteral("NewIncomeCleared"), false))
            chkCleared->setChecked(true);
        return;
    }
    // Every way back to Expense lands in check mode.
    setCheckNumberGroupVisible(true);
    setCheckAndVoidGroupsVisible(true);
    chkCheck->setChecked(true);
}

void TfrmTransaction::rbExpenseClick()
{
    if (!rbExpense->isChecked())
        return;
    setPayTypeGroupVisible(!chkCheck->isChecked());
    setCheckNumberGroupVisible(chkCheck->isChecked());
    setCheckAndVoidGroupsVisible(true);
}

void TfrmTransaction::comboExit(QComboBox *box)
{
    const QString text = WithoutControlCharacters(box->currentText());
    if (TrimText(text).isEmpty() || box->findText(text, Qt::MatchFixedString) >= 0)
        return;
    box->addItem(text);
    box->setEditText(text);
}

bool TfrmTransaction::eventFilter(QObject *watched, QEvent *event)
{
    // The exit rule runs when the focus goes to another control of the dialog: not when the
    // combo's own list pops up, nor when another window takes the activation, which gives the
    // focus back to the combo with the typing half done.
    const auto reason = [&] { return static_cast<QFocusEvent *>(event)->reason(); };
    if (event->type() == QEvent::FocusOut && reason() != Qt::PopupFocusReason
        && reason() != Qt::ActiveWindowFocusReason) {
        for (PickList list : AllPickLists) {
            if (watched == combo(list))
                comboExit(combo(list));
        }
    }
    return QDialog::eventFilter(watched, event);
}

TfrmTransaction::Refusal TfrmTransaction::okRefusal() const
{
    if (!date().isValid())
        return {tr("Invalid Date"), true};
    try {
        TextToFixed(amountText());
    } catch (const PennyloftError &error) {
        return {error.message(), true};
    }
    if (rbIncome->isChecked())
        return {};
    if (!chkCheck->isChecked())
        return {TrimText(payTypeText()).isEmpty() ? tr("Pay Type cannot be blank") : QString()};
    return {IntegerValue(checkNumberText()) <= 0 ? tr("Invalid Check Number") : QString()};
}

void TfrmTransaction::accept()
{
    // A text typed last reaches its list as when the focus moves to Ok.
    for (PickList list : AllPickLists)
        comboExit(combo(list));
    const Refusal refusal = okRefusal();
    if (refusal.error)
        Interaction::current().showError(refusal.text);
    else if (!refusal.text.isEmpty())
        Interaction::current().showMessage(refusal.text);
    if (!refusal.text.isEmpty())
        return;
    QDialog::accept();
}

void TfrmTransaction::editPickList(PickList list)
{
    RunGuarded([&] {
        PickListData data = LoadPickList(list);
        TfrmEdit editor(this);
        editor.setEntries(data.entries);
        if (Interaction::current().execDialog(editor) != QDialog::Accepted)
            return;
        data.entries = editor.entries();
        SavePickList(list, data);
        m_encodings[int(list)] = data.encoding;
        QComboBox *box = combo(list);
        const QString text = box->currentText();
        box->clear();
        box->addItems(data.entries);
        box->setEditText(text);
    });
}
