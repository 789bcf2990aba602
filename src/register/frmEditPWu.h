// The set-password dialog of the Password command: the password typed twice in plain text.
// Ok checks that both boxes agree (blanks at either end do not count); an empty password
// removes the protection. The command reads the result through Password().
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmEditPW : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEditPW(QWidget *parent = nullptr);

    // Puts the current password into both boxes.
    void SetPassword(const QString &password);
    // The accepted password, trimmed.
    QString Password() const { return m_password; }

    QLabel *lblDate = nullptr;
    QLineEdit *edtPW1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *edtPW2 = nullptr;
    QPushButton *btnOk = nullptr;

public slots:
    // Stays open with an error message when the boxes differ or the password holds a character
    // the register cipher cannot carry.
    void accept() override;

private:
    QString m_password;
};
