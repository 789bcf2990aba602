// The password prompt shown while a protected register file is opened: one masked box and Ok,
// under a caption that names the file ("Password - B.pnl"), since several files may ask in
// turn. Closing it any other way than Ok gives no password.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmPW : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPW(const QString &path, QWidget *parent = nullptr);

    // The text typed, exactly as typed, once Ok closed the prompt.
    QString Password() const { return m_password; }

    QLineEdit *edtPW = nullptr;
    QPushButton *btnOk = nullptr;

public slots:
    void accept() override;

private:
    QString m_password;
};
