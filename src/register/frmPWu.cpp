/*
 * Builds the masked password prompt with Ok at fixed positions, captioned with the name of the
 * file being opened. accept copies the box text untrimmed and then closes, so Password() stays
 * empty unless Ok was pressed.
 */
#include "frmPWu.h"

#include "widgets/ScreenPlacement.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

TfrmPW::TfrmPW(const QString &path, QWidget *parent) : QDialog(parent)
{
    // fileName drops the folders, so a path ending in "/b/B.pnl" gives "Password - B.pnl".
    setWindowTitle(QStringLiteral("Password - ") + QFileInfo(path).fileName());
    setFixedSize(400, 174);

    edtPW = new QLineEdit(this);
    edtPW->setEchoMode(QLineEdit::Password);
    edtPW->setAccessibleName(QStringLiteral("Password")); // the prompt has no label
    edtPW->setGeometry(60, 48, 281, 22);
    QFont boxFont = edtPW->font();
    boxFont.setPixelSize(14);
    edtPW->setFont(boxFont);

    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setGeometry(160, 120, 80, 22);
    QFont buttonFont = btnOk->font();
    buttonFont.setPixelSize(13);
    btnOk->setFont(buttonFont);
    connect(btnOk, &QPushButton::clicked, this, &TfrmPW::accept);

    CentreOnScreen(*this);

    setTabOrder(edtPW, btnOk);
    edtPW->setFocus();
}

void TfrmPW::accept()
{
    m_password = edtPW->text();
    QDialog::accept();
}
