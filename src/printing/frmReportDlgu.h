// The print wizard: a modeless window whose pages lead, with Back and Next, either to one of the
// five reports over a date range or through the check layouts and details to a list of checks.
// Each last page runs its preview on Finish. The choices live in section "Print" of the
// settings store, read at creation and written when the window closes.
#pragma once

#include "printing/report/Report.h"

#include <QPointer>
#include <QWidget>

class ColorComboBox;
class QAction;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class TMemTable;
struct TPrintSettings;
enum class TReportKind;

class TfrmReportDlg : public QWidget
{
    Q_OBJECT

public:
    // mainWindow gives the caption whose file name the reports print; the register table and
    // the settings store come from the register context.
    explicit TfrmReportDlg(QWidget *mainWindow, QWidget *parent = nullptr);
    ~TfrmReportDlg() override;

    // The controls, named as the rest of the program refers to them.
    QStackedWidget *tabsPrint = nullptr;
    QWidget *tabChoose = nullptr;
    QWidget *tabReports = nullptr;
    QWidget *tabChecks = nullptr;
    QWidget *tabCheckDetails = nullptr;
    QWidget *tabChooseChecks = nullptr;
    QWidget *tabDateRange = nullptr;
    QPushButton *btnBack = nullptr;
    QPushButton *btnNext = nullptr;

    QRadioButton *rbChecks = nullptr;
    QRadioButton *rbReports = nullptr;

    QButtonGroup *grpReports = nullptr; // ids are the positions 0 to 4
    QRadioButton *rbTransactionsListReport = nullptr;
    QRadioButton *rbPayeeIncomeReport = nullptr;
    QRadioButton *rbPayeeExpenseReport = nullptr;
    QRadioButton *rbMemoIncomeReport = nullptr;
    QRadioButton *rbMemoExpenseReport = nullptr;

    QDateEdit *edtBeginDate = nullptr;
    QDateEdit *edtEndDate = nullptr;

    QButtonGroup *grpChecks = nullptr; // ids are the positions 0 to 4
    QRadioButton *rbBusiness1PerPageTop = nullptr;
    QRadioButton *rbBusiness1PerPageTopwith2Stubs = nullptr;
    QRadioButton *rbBusiness1PerPageMiddle = nullptr;
    QRadioButton *rbBusiness3PerPage = nullptr;
    QRadioButton *rbWallet3PerPage = nullptr; // never shown

    QCheckBox *chkPrintCheckNumber = nullptr;
    QLineEdit *edtRoutingNumber = nullptr;
    QLineEdit *edtAccountNumber = nullptr;
    QPlainTextEdit *edtPersonalInfo = nullptr;
    QPlainTextEdit *edtBankingInfo = nullptr;
    QLineEdit *edtTopMargin = nullptr;
    QCheckBox *chkLabels = nullptr;
    QLineEdit *edtCurrencySymbol = nullptr;
    QLineEdit *edtCurrencyWord = nullptr;
    QCheckBox *chkLines = nullptr;
    ColorComboBox *cboCheckColor = nullptr;
    ColorComboBox *cboBorderColor = nullptr;
    QCheckBox *chkPrintBlankChecks = nullptr;
    QLineEdit *edtStartingCheckNo = nullptr;
    QLineEdit *edtNumberofChecks = nullptr;

    // The check list of tabChooseChecks and its context menu.
    QTableView *gridRegister = nullptr;
    QAction *miCheckAllPrint = nullptr;
    QAction *miUncheckAllPrint = nullptr;

    // The wizard's own tables: report rows or the check list, and the checks of a preview.
    TMemTable *tblRegister = nullptr;
    TMemTable *tblCheck = nullptr;
    // The table the report being built reads: tblRegister for reports, tblCheck for checks.
    TMemTable *frxDBDataset1 = nullptr;
    TReport frxReport1;

    void btnNextClick();
    void btnBackClick();

    // The five reports over the date range.
    void PreviewTransactionsListReport();
    void PreviewPayeeIncomeReport();
    void PreviewPayeeExpenseReport();
    void PreviewMemoIncomeReport();
    void PreviewMemoExpenseReport();

    // The check branch (frmReportDlgChecks.cpp): the grid's model and menu, the check list
    // that Next builds on tabCheckDetails, and the previews that Finish runs on tabChooseChecks.
    void SetupCheckList();
    void PopulateCheckTable();
    void miCheckAllPrintClick();
    void miUncheckAllPrintClick();
    void PreviewBusiness();
    void PreviewWallet();

protected:
    // Writes the settings; the window is only hidden and lives until the program ends.
    void closeEvent(QCloseEvent *event) override;
    // Return presses Next (Finish), Esc closes the wizard.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void BuildChoosePage();
    void BuildReportsPage();
    void BuildDateRangePage();
    void BuildChecksPage();
    void BuildCheckDetailsPage();
    void BuildChooseChecksPage();
    void ApplySettings(const TPrintSettings &settings);
    TPrintSettings CollectSettings() const;
    void RunReport(TReportKind kind);

    QPointer<QWidget> m_mainWindow;
};

// "<what> - <register file name>", as "Transactions List - home.pnl": the name that the
// wizard's print jobs and PDF files carry.
QString PrintDocumentName(const QString &what);

// Opens a new wizard for the Print command and makes it frmReportDlg. With an empty register
// only checks can be chosen, whatever the settings say.
TfrmReportDlg *OpenReportDlg(QWidget *mainWindow, bool registerEmpty);

// The wizard most recently opened by the Print command.
extern QPointer<TfrmReportDlg> frmReportDlg;
