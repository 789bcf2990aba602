/*
 * Builds the fixed-size preferences dialog and moves a TPreferences value in and out of its
 * controls. The constructor must call buildLayout before load, because load writes into the
 * controls that buildLayout creates. load shows each stored value and preferences() reads the
 * controls back into a fresh TPreferences. A stored font size or check-number rule that matches no
 * item leaves its box with no current item. The box then shows its placeholder, and preferences()
 * returns that placeholder's value, so an unknown stored value comes back as the default.
 */
#include "frmPreferencesu.h"

#include "widgets/ColorComboBox.h"
#include "widgets/ControlLabels.h"
#include "widgets/ScreenPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// What the two boxes show while none of their items is chosen (the stored value is none they
// offer), and what the dialog then returns: the grid's default font size and rule.
const QString FontSizeWithoutChoice = QString::number(GridDefaults::FontSize);
// Only shown as placeholder text; preferences() gets the same outcome by mapping every index other
// than ncnLast to ncnHighest.
const QString CheckNumbersWithoutChoice = QStringLiteral("Highest");

// The labels' text size, and the gap between a label's text and the control it names.
constexpr int LabelFontPixelSize = 14;
constexpr int LabelGap = 9;

} // namespace

TfrmPreferences::TfrmPreferences(const TPreferences &stored, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Preferences"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    buildLayout();
    // The size is set before CentreOnScreen, so the dialog is centred at its final size.
    setFixedSize(478, 383);
    CentreOnScreen(*this);
    load(stored);
}

void TfrmPreferences::buildLayout()
{
    QFont labelFont = font();
    labelFont.setPixelSize(LabelFontPixelSize);

    cboBackgroundColor = new ColorComboBox(this);
    cboFontColor = new ColorComboBox(this);
    cboNegativeColor = new ColorComboBox(this);
    cboAlternatingColor = new ColorComboBox(this);
    cboSelectedColor = new ColorComboBox(this);
    cboFontSize = new QComboBox(this);
    cboFontSize->setFont(labelFont);
    // One item per whole size, so a stored size is found by its text. A size outside this range,
    // or one not stored as a whole number, matches no item.
    for (int size = kSmallestFontSize; size <= kLargestFontSize; ++size)
        cboFontSize->addItem(QString::number(size));
    cboFontSize->setPlaceholderText(FontSizeWithoutChoice);
    chkNewIncomeCleared = new QCheckBox(this);
    cboNewCheckNumbers = new QComboBox(this);
    // load uses ncnLast and ncnHighest directly as indexes into these items, and preferences()
    // compares the index with ncnLast, so the order of the items must follow those enum values.
    cboNewCheckNumbers->addItems({tr("Last"), tr("Highest")});
    cboNewCheckNumbers->setPlaceholderText(CheckNumbersWithoutChoice);

    auto *form = new QFormLayout;
    form->setContentsMargins(0, 16, 0, 0);
    form->setVerticalSpacing(8);
    form->setHorizontalSpacing(LabelGap);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const auto addRow = [&](const QString &text, QWidget *control) {
        auto *label = new QLabel(text, this);
        label->setFont(labelFont);
        NameControl(label, control);
        // The check box keeps its natural width; every other control gets the same width, so the
        // fields line up in one column.
        if (control != chkNewIncomeCleared)
            control->setFixedWidth(161);
        form->addRow(label, control);
    };
    addRow(tr("Background"), cboBackgroundColor);
    addRow(tr("Font"), cboFontColor);
    addRow(tr("Negative"), cboNegativeColor);
    addRow(tr("Alternating"), cboAlternatingColor);
    addRow(tr("Selected"), cboSelectedColor);
    addRow(tr("Font Size"), cboFontSize);
    addRow(tr("New Income Cleared"), chkNewIncomeCleared);
    addRow(tr("New Check Numbers"), cboNewCheckNumbers);

    btnOk = new QPushButton(tr("Ok"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    for (QPushButton *button : {btnOk, btnCancel})
        button->setFixedWidth(80);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addStretch();

    // The form stands in the middle, its labels ending a little left of the centre.
    auto *centred = new QHBoxLayout;
    centred->addStretch(2);
    centred->addLayout(form);
    centred->addStretch(3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(centred);
    layout->addStretch();
    layout->addLayout(buttons);

    QWidget *tabOrder[] = {cboBackgroundColor, cboFontColor, cboNegativeColor,
                           cboAlternatingColor, cboSelectedColor, cboFontSize,
                           chkNewIncomeCleared, cboNewCheckNumbers, btnOk, btnCancel};
    // Starts at 1 so that each control is chained to the one before it, giving focus the order of
    // the form from top to bottom and then the two buttons.
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    cboBackgroundColor->setFocus();
}

void TfrmPreferences::load(const TPreferences &stored)
{
    // An index of no item leaves the box showing CheckNumbersWithoutChoice, as an unknown size
    // leaves its box showing FontSizeWithoutChoice.
    cboNewCheckNumbers->setCurrentIndex(
        stored.newCheckNumbers == ncnLast || stored.newCheckNumbers == ncnHighest
            ? stored.newCheckNumbers
            : -1);
    chkNewIncomeCleared->setChecked(stored.newIncomeCleared);
    cboBackgroundColor->setColor(stored.backgroundColor);
    cboFontColor->setColor(stored.fontColor);
    cboNegativeColor->setColor(stored.negativeColor);
    cboSelectedColor->setColor(stored.selectedColor);
    cboAlternatingColor->setColor(stored.alternatingColor);
    // findText gives -1 for a size the list lacks, which clears the choice and shows
    // FontSizeWithoutChoice.
    cboFontSize->setCurrentIndex(cboFontSize->findText(QString::number(stored.fontSize)));
}

TPreferences TfrmPreferences::preferences() const
{
    // Every field is filled from a control, so no field keeps the value it was built with.
    TPreferences chosen;
    // The box shows "Highest" when no item is selected, and that is the rule kept.
    chosen.newCheckNumbers =
        cboNewCheckNumbers->currentIndex() == ncnLast ? ncnLast : ncnHighest;
    chosen.newIncomeCleared = chkNewIncomeCleared->isChecked();
    chosen.backgroundColor = cboBackgroundColor->color();
    chosen.fontColor = cboFontColor->color();
    chosen.negativeColor = cboNegativeColor->color();
    chosen.selectedColor = cboSelectedColor->color();
    chosen.alternatingColor = cboAlternatingColor->color();
    // With no item chosen the placeholder's number is used. For example, a stored size of 40 loads
    // as index -1, and the dialog returns GridDefaults::FontSize unless the user picks a size.
    const QString sizeText =
        cboFontSize->currentIndex() < 0 ? FontSizeWithoutChoice : cboFontSize->currentText();
    chosen.fontSize = sizeText.toInt();
    return chosen;
}
