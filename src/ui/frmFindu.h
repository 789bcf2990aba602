// The modeless find window: searches the register's text columns and makes the matching row
// current. Several can be open at once; each keeps its options in the settings section "Find".
#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmFind : public QWidget
{
    Q_OBJECT

public:
    // Reads the options from the register context's settings store.
    explicit TfrmFind(QWidget *parent = nullptr);

    QLineEdit *edtFind = nullptr;
    QCheckBox *chkCase = nullptr;
    QCheckBox *chkPartial = nullptr;
    QRadioButton *rbBeginning = nullptr;
    QRadioButton *rbCurrent = nullptr;
    QPushButton *btnOk = nullptr;

    // Runs one search with the options shown; the window stays open whatever it finds.
    void btnOkClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Closes the window when Escape is released, whichever control has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void readSettings();
    void writeSettings();
};

// The find window opened last.
extern QPointer<TfrmFind> frmFind;
