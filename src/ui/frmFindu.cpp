/*
 * Builds the modeless find window, loads its options from the Find settings section, and passes
 * the typed text and options to FindInRegister on the register context's table. Each Find click or
 * Return in the edit runs one search. The window stays on top and stays open. Closing it, whether
 * by its close button or by Escape caught in the event filter, writes the three options back and
 * flushes the settings file.
 */
#include "frmFindu.h"

#include "RegisterFind.h"
#include "register/RegisterContext.h"
#include "settings/PrefsIniFile.h"
#include "widgets/ControlLabels.h"
#include "widgets/ScreenPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The QPointer turns null by itself once the window it points to is destroyed.
QPointer<TfrmFind> frmFind;

namespace {
const QString findSection = QStringLiteral("Find");
const QString caseKey = QStringLiteral("CaseSensitive");
const QString partialKey = QStringLiteral("Partial");
const QString positionKey = QStringLiteral("Position");

// The window's text size, and the gap between a label's text and the control it names.
constexpr int FontPixelSize = 14;
constexpr int LabelGap = 12;
} // namespace

TfrmFind::TfrmFind(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Find"));
    QFont windowFont = font();
    windowFont.setPixelSize(FontPixelSize);
    setFont(windowFont);
    buildLayout();
    setFixedSize(444, 182);
    CentreOnScreen(*this);
    // readSettings sets controls that buildLayout creates, so it must run after it.
    readSettings();
    // The edit box takes its key releases for itself, so Escape is caught before any control.
    installEventFilter(this);
    // The filter goes on every child that exists at this point, which means every control
    // buildLayout made.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
}

void TfrmFind::buildLayout()
{
    edtFind = new QLineEdit(this);
    edtFind->setFixedWidth(265);
    chkCase = new QCheckBox(this);
    chkPartial = new QCheckBox(this);
    rbBeginning = new QRadioButton(this);
    // Both radio buttons have the window as parent, so Qt keeps them exclusive and one of them is
    // always on.
    rbBeginning->setChecked(true);
    rbCurrent = new QRadioButton(this);
    btnOk = new QPushButton(tr("Find"), this);
    btnOk->setFixedWidth(80);
    btnOk->setAutoDefault(false);

    auto *findRow = new QHBoxLayout;
    findRow->setSpacing(LabelGap);
    findRow->addStretch();
    auto *lblFind = new QLabel(tr("Find"), this);
    NameControl(lblFind, edtFind);
    findRow->addWidget(lblFind);
    findRow->addWidget(edtFind);
    findRow->addStretch();

    auto *options = new QGridLayout;
    // Each option takes two grid cells: its label right-aligned in the given column and the
    // control in the next one. The grid therefore runs label, box, label, button.
    const auto addOption = [&](int row, int column, const QString &text, QWidget *control) {
        auto *label = new QLabel(text, this);
        NameControl(label, control);
        options->addWidget(label, row, column, Qt::AlignRight);
        options->addWidget(control, row, column + 1);
    };
    addOption(0, 0, tr("Case Sensitive"), chkCase);
    addOption(1, 0, tr("Partial Match"), chkPartial);
    addOption(0, 2, tr("From Beginning"), rbBeginning);
    addOption(1, 2, tr("From Current"), rbCurrent);
    options->setHorizontalSpacing(LabelGap);
    // Stretching column 1 pushes the From Beginning and From Current pair to the right.
    options->setColumnStretch(1, 1);
    options->setContentsMargins(12, 0, 12, 0);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addLayout(options);
    layout->addWidget(btnOk, 0, Qt::AlignHCenter);

    setTabOrder(edtFind, chkCase);
    setTabOrder(chkCase, chkPartial);
    setTabOrder(chkPartial, rbBeginning);
    setTabOrder(rbBeginning, rbCurrent);
    setTabOrder(rbCurrent, btnOk);

    connect(btnOk, &QPushButton::clicked, this, &TfrmFind::btnOkClick);
    connect(edtFind, &QLineEdit::returnPressed, this, &TfrmFind::btnOkClick);
}

void TfrmFind::readSettings()
{
    TCustomIniFile &settings = RegisterContext::current().Settings();
    chkCase->setChecked(settings.ReadBool(findSection, caseKey, false));
    chkPartial->setChecked(settings.ReadBool(findSection, partialKey, false));
    // true means From Beginning, which is also the default when the key is missing.
    if (settings.ReadBool(findSection, positionKey, true))
        rbBeginning->setChecked(true);
    else
        rbCurrent->setChecked(true);
}

void TfrmFind::writeSettings()
{
    TCustomIniFile &settings = RegisterContext::current().Settings();
    settings.WriteBool(findSection, caseKey, chkCase->isChecked());
    settings.WriteBool(findSection, partialKey, chkPartial->isChecked());
    settings.WriteBool(findSection, positionKey, rbBeginning->isChecked());
    // UpdateFile writes the store out now, not only when the program ends.
    settings.UpdateFile();
}

void TfrmFind::btnOkClick()
{
    FindOptions options;
    options.caseSensitive = chkCase->isChecked();
    options.partialMatch = chkPartial->isChecked();
    options.fromBeginning = rbBeginning->isChecked();
    // The result is not used: a miss leaves the current row where it was and the window as it is.
    FindInRegister(RegisterContext::current().Table(), edtFind->text(), options);
}

void TfrmFind::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The edit takes the focus each time the window is shown, so typing can start at once.
    edtFind->setFocus();
}

void TfrmFind::closeEvent(QCloseEvent *event)
{
    writeSettings();
    QWidget::closeEvent(event);
}

bool TfrmFind::eventFilter(QObject *watched, QEvent *event)
{
    // Only the release of Escape closes the window. The press passes through, and returning true
    // stops the release from going further.
    if (event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
