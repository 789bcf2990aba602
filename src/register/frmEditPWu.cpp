/*
 * Builds the set-password dialog at fixed pixel positions: two plain-text boxes with right-aligned
 * labels, and an Ok button wired to accept. SetPassword fills both boxes before the dialog is
 * shown. accept compares the trimmed texts and rejects a password holding a character that
 * FirstBeyondCipher reports. Only when both checks pass does it store the password for Password()
 * and close.
 */
#include "frmEditPWu.h"

#include "platform/Interaction.h"
#include "register/Encryp.h"
#include "register/Utility.h"
#include "widgets/ControlLabels.h"
#include "widgets/ScreenPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Works on a copy, so only the pixel size changes and the rest of the widget's own font is kept.
QFont PixelFont(const QFont &base, int pixels)
{
    QFont font = base;
    font.setPixelSize(pixels);
    return font;
}
} // namespace

TfrmEditPW::TfrmEditPW(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edit Password"));
    setFixedSize(476, 228);

    lblDate = new QLabel(QStringLiteral("Enter Password"), this);
    lblDate->setGeometry(16, 40, 128, 23);
    edtPW1 = new QLineEdit(this);
    edtPW1->setGeometry(160, 40, 281, 22);
    Label1 = new QLabel(QStringLiteral("Retype Password"), this);
    Label1->setGeometry(16, 88, 128, 23);
    edtPW2 = new QLineEdit(this);
    edtPW2->setGeometry(160, 88, 281, 22);
    // The casts give the initializer list one element type; a list mixing QLabel and QLineEdit
    // pointers could not be deduced.
    for (QWidget *widget : {static_cast<QWidget *>(lblDate), static_cast<QWidget *>(edtPW1),
                            static_cast<QWidget *>(Label1), static_cast<QWidget *>(edtPW2)})
        widget->setFont(PixelFont(widget->font(), 14));
    lblDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    NameControl(lblDate, edtPW1);
    NameControl(Label1, edtPW2);

    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setGeometry(198, 168, 80, 22);
    btnOk->setFont(PixelFont(btnOk->font(), 13));
    connect(btnOk, &QPushButton::clicked, this, &TfrmEditPW::accept);

    CentreOnScreen(*this);

    // Tabbing runs first box, second box, Ok, and typing starts in the first box.
    setTabOrder(edtPW1, edtPW2);
    setTabOrder(edtPW2, btnOk);
    edtPW1->setFocus();
}

void TfrmEditPW::SetPassword(const QString &password)
{
    edtPW1->setText(password);
    edtPW2->setText(password);
}

void TfrmEditPW::accept()
{
    // The trimmed text is both what is compared and what is kept, so "abc " and "abc" match and
    // "abc" is stored.
    const QString first = TrimText(edtPW1->text());
    if (first != TrimText(edtPW2->text())) {
        Interaction::current().showError(
            QStringLiteral("Values in the two text boxes do not match.  Try again."));
        return;
    }
    // A non-negative result is the position of the first character the cipher cannot take;
    // CharacterName uses it to name that character in the message.
    if (const qsizetype beyond = FirstBeyondCipher(first); beyond >= 0) {
        Interaction::current().showError(
            QStringLiteral("The password holds %1, which the password protection cannot use: it "
                           "takes only digits, common signs and the letters of Western European "
                           "languages, but not \u20AC or \u0153.  Try again.")
                .arg(CharacterName(first, beyond)));
        return;
    }
    // Set only here, after both checks, so Password() stays empty when the dialog closes any other
    // way.
    m_password = first;
    QDialog::accept();
}
