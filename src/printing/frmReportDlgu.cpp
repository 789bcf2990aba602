// The print wizard's window, its page graph and its settings.
#include "frmReportDlgu.h"

#include "platform/ApplicationErrors.h"
#include "printing/PrintSettings.h"
#include "printing/Reports.h"
#include "printing/WizardTables.h"
#include "printing/report/ReportPreview.h"
#include "register/MemTable.h"
#include "register/RegisterContext.h"
#include "register/RegisterState.h"
#include "widgets/CalendarEdit.h"
#include "widgets/ColorComboBox.h"
#include "widgets/ControlLabels.h"
#include "widgets/ItemViewKeyboard.h"
#include "widgets/RadioGroupTabStop.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>

// A guarded pointer: OpenReportDlg sets it to each new wizard, and it reads as null once that
// wizard has been deleted at program exit.
QPointer<TfrmReportDlg> frmReportDlg;

namespace {

// Sets absolute pixel geometry and hands back the same pointer with its own type, so a new widget
// can be created, placed and stored in a typed member in one expression.
template<typename W>
W *place(W *widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

// Pages are appended in call order, so the stack's order follows the Build calls in the
// constructor; navigation always switches by page pointer, never by index.
QWidget *addPage(QStackedWidget *pages, const QString &name)
{
    auto *page = new QWidget(pages);
    page->setObjectName(name);
    pages->addWidget(page);
    return page;
}

// Every page's heading sits at the same spot, Left 40 Top 32, so the pages line up as the wizard
// steps through them.
QLabel *addHeading(QWidget *page, const QString &text)
{
    return place(new QLabel(text, page), 40, 32, 400, 17);
}

// A caption right-aligned against the control it names. It sizes itself to its text: a wider
// text grows it to the left, so the caption stays whole and keeps to its control.
QLabel *addCaption(QWidget *page, const QString &text, int left, int top, int width,
                   QWidget *buddy, int height = 22)
{
    auto *label = place(new QLabel(text, page), left, top, width, height);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    NameControl(label, buddy);
    // Worked example: a caption given left 465 and width 120 whose text needs 140 pixels is moved
    // to left 445 with width 140, so its right edge stays at 585, just short of its control at
    // 592.
    const int needed = label->sizeHint().width();
    if (needed > width)
        label->setGeometry(left + width - needed, top, needed, height);
    return label;
}

// name becomes the button's object name; text is the label the user sees.
struct TChoice
{
    QString name;
    QString text;
};

// A page with a heading and one group of radio buttons, one below the other at Left 40 from
// Top 64, 28 apart, the first checked; the group's ids are the positions.
QList<QRadioButton *> addChoicePage(QStackedWidget *pages, QWidget *&page, QButtonGroup *&group,
                                    const QString &name, const QString &heading,
                                    const QList<TChoice> &choices)
{
    page = addPage(pages, name);
    addHeading(page, heading);
    group = new QButtonGroup(page);
    QList<QRadioButton *> buttons;
    // Ids equal positions, so checkedId can index the preview table in btnNextClick and is also
    // the value stored in the settings.
    for (int position = 0; position < choices.size(); ++position) {
        auto *button = place(new QRadioButton(choices[position].text, page), 40,
                             64 + 28 * position, 400, 19);
        button->setObjectName(choices[position].name);
        group->addButton(button, position);
        buttons.append(button);
    }
    // choices must not be empty, since first() is taken without a check.
    buttons.first()->setChecked(true);
    return buttons;
}

// CalendarEdit is handed back as a QDateEdit; the date page uses only the QDateEdit interface.
QDateEdit *addDateEdit(QWidget *page, int top)
{
    return place(new CalendarEdit(page), 136, top, 115, 22);
}

QPlainTextEdit *addMemo(QWidget *page, int top)
{
    auto *memo = place(new QPlainTextEdit(page), 168, top, 250, 81);
    // Tab moves on to the next control instead of inserting a tab character, so the memo keeps to
    // the page's tab chain.
    memo->setTabChangesFocus(true);
    return memo;
}

// An empty memo gives an empty list, not one empty line. Otherwise every line break splits and
// empty parts are kept, so "a\nb" gives two entries and "a\n" gives "a" and "". ApplySettings
// joins them back with '\n', so the text round-trips.
QStringList memoLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace

TfrmReportDlg::TfrmReportDlg(QWidget *mainWindow, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmReportDlg"));
    setWindowTitle(QStringLiteral("Print"));
    // An open wizard does not keep the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The stack takes the top 385 pixels and the Back and Next buttons sit below it at 408.
    setFixedSize(764, 470);
    QFont controlsFont = font();
    controlsFont.setPixelSize(14);
    setFont(controlsFont);

    // The tables are created before any page, and the report source starts out on tblRegister.
    tblRegister = CreateWizardRegisterTable(this);
    tblCheck = CreateCheckTable(this);
    frxDBDataset1 = tblRegister;

    // The stack is sized before the pages are built, because BuildChooseChecksPage sizes its grid
    // from the stack's width and height.
    tabsPrint = place(new QStackedWidget(this), 0, 0, 764, 385);
    btnBack = place(new QPushButton(QStringLiteral("Back"), this), 544, 408, 80, 22);
    btnNext = place(new QPushButton(QStringLiteral("Next"), this), 656, 408, 80, 22);
    // As in Qt's dialogs and wizards: Return presses Next (or Finish), or Back while Back has
    // the focus, which then shows as the default button in Next's place.
    btnNext->setDefault(true);
    btnBack->setAutoDefault(true);
    btnBack->installEventFilter(this);
    // This order fixes the stack's page order: choose, reports, checks, check details, choose
    // checks, date range.
    BuildChoosePage();
    BuildReportsPage();
    BuildChecksPage();
    BuildCheckDetailsPage();
    BuildChooseChecksPage();
    BuildDateRangePage();
    // Tab runs from Next into the current page and then to Back.
    setTabOrder(btnNext, tabsPrint);
    setTabOrder(tabsPrint, btnBack);

    connect(btnNext, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnNextClick(); }); });
    connect(btnBack, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnBackClick(); }); });
    // SetupCheckList needs gridRegister, which BuildChooseChecksPage has just created. FormCreate
    // comes last so that ApplySettings finds every control already built.
    SetupCheckList();
    FormCreate();
}

TfrmReportDlg::~TfrmReportDlg() = default;

TfrmReportDlg *OpenReportDlg(QWidget *mainWindow, bool registerEmpty)
{
    // A window of its own, not a child of the main window: it stays open beside it and lives,
    // hidden once closed, until the program ends.
    auto *wizard = new TfrmReportDlg(mainWindow);
    // The wizard is deleted only when the application is about to quit, which also clears
    // frmReportDlg.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, wizard, [wizard] { delete wizard; });
    frmReportDlg = wizard;
    // This runs after the constructor has applied the saved settings, so an empty register
    // overrides a saved choice of Reports.
    if (registerEmpty) {
        wizard->rbReports->setEnabled(false);
        wizard->rbChecks->setChecked(true);
    }
    // Centres the wizard in the available area of its screen, and leaves it where it is if it has
    // no screen.
    if (const QScreen *screen = wizard->screen())
        wizard->move(screen->availableGeometry().center() - wizard->rect().center());
    wizard->show();
    return wizard;
}

void TfrmReportDlg::BuildChoosePage()
{
    tabChoose = addPage(tabsPrint, QStringLiteral("tabChoose"));
    place(new QLabel(QStringLiteral("What do you want to print?"), tabChoose), 40, 32, 400, 17);
    rbChecks = place(new QRadioButton(QStringLiteral("Checks"), tabChoose), 40, 64, 209, 19);
    rbReports = place(new QRadioButton(QStringLiteral("Reports"), tabChoose), 40, 92, 209, 19);
    rbChecks->setObjectName(QStringLiteral("rbChecks"));
    rbReports->setObjectName(QStringLiteral("rbReports"));
    auto *group = new QButtonGroup(tabChoose);
    group->addButton(rbChecks);
    group->addButton(rbReports);
    // Reports is the default here; ApplySettings switches to Checks only when the settings say so.
    // The group has no explicit ids because these two buttons are read directly, never through
    // checkedId.
    rbReports->setChecked(true);
    KeepTabStopOnChecked(*group);
}

void TfrmReportDlg::BuildReportsPage()
{
    const QList<QRadioButton *> buttons = addChoicePage(
        tabsPrint, tabReports, grpReports, QStringLiteral("tabReports"),
        QStringLiteral("Choose the report you want to print"),
        {{QStringLiteral("rbTransactionsListReport"), QStringLiteral("Transactions List Report")},
         {QStringLiteral("rbPayeeIncomeReport"), QStringLiteral("Payee Income Report")},
         {QStringLiteral("rbPayeeExpenseReport"), QStringLiteral("Payee Expense Report")},
         {QStringLiteral("rbMemoIncomeReport"), QStringLiteral("Memo Income Report")},
         {QStringLiteral("rbMemoExpenseReport"), QStringLiteral("Memo Expense Report")}});
    rbTransactionsListReport = buttons[0];
    rbPayeeIncomeReport = buttons[1];
    rbPayeeExpenseReport = buttons[2];
    rbMemoIncomeReport = buttons[3];
    rbMemoExpenseReport = buttons[4];
    KeepTabStopOnChecked(*grpReports);
}

void TfrmReportDlg::BuildDateRangePage()
{
    tabDateRange = addPage(tabsPrint, QStringLiteral("tabDateRange"));
    edtBeginDate = addDateEdit(tabDateRange, 80);
    edtEndDate = addDateEdit(tabDateRange, 112);
    // The date edits are created before their captions, because addCaption binds each caption to a
    // control that must already exist.
    addCaption(tabDateRange, QStringLiteral("Begin Date"), 56, 80, 72, edtBeginDate, 23)
        ->setObjectName(QStringLiteral("lblDate"));
    addCaption(tabDateRange, QStringLiteral("End Date"), 64, 112, 60, edtEndDate, 23)
        ->setObjectName(QStringLiteral("Label11"));
    setTabOrder(edtBeginDate, edtEndDate);
}

void TfrmReportDlg::BuildChecksPage()
{
    const QList<QRadioButton *> buttons = addChoicePage(
        tabsPrint, tabChecks, grpChecks, QStringLiteral("tabChecks"),
        QStringLiteral("What type of check do you want to print?"),
        {{QStringLiteral("rbBusiness1PerPageTop"), QStringLiteral("Business 1 Per Page Top")},
         {QStringLiteral("rbBusiness1PerPageTopwith2Stubs"),
          QStringLiteral("Business 1 Per Page Top with 2 Stubs")},
         {QStringLiteral("rbBusiness1PerPageMiddle"),
          QStringLiteral("Business 1 Per Page Middle")},
         {QStringLiteral("rbBusiness3PerPage"), QStringLiteral("Business 3 Per Page")},
         {QStringLiteral("rbWallet3PerPage"), QStringLiteral("Wallet 3 Per Page")}});
    rbBusiness1PerPageTop = buttons[0];
    rbBusiness1PerPageTopwith2Stubs = buttons[1];
    rbBusiness1PerPageMiddle = buttons[2];
    rbBusiness3PerPage = buttons[3];
    rbWallet3PerPage = buttons[4];
    // The wallet layout stays in the group as id 4 although hidden, so saved settings can still
    // check it and btnNextClick can still act on it.
    rbWallet3PerPage->setVisible(false);
    KeepTabStopOnChecked(*grpChecks);
}

void TfrmReportDlg::BuildCheckDetailsPage()
{
    // All controls are created before their captions, since each caption needs its buddy.
    QWidget *page = tabCheckDetails = addPage(tabsPrint, QStringLiteral("tabCheckDetails"));
    addHeading(page, QStringLiteral("What information do you want on the checks?"));

    chkPrintCheckNumber = place(new QCheckBox(page), 168, 72, 177, 19);
    edtRoutingNumber = place(new QLineEdit(page), 168, 104, 161, 22);
    edtAccountNumber = place(new QLineEdit(page), 168, 136, 161, 22);
    edtPersonalInfo = addMemo(page, 184);
    edtBankingInfo = addMemo(page, 272);
    // The top margin starts as "0" until ApplySettings replaces it with the stored text.
    edtTopMargin = place(new QLineEdit(QStringLiteral("0"), page), 592, 32, 49, 22);
    chkLabels = place(new QCheckBox(page), 592, 64, 100, 19);
    edtCurrencySymbol = place(new QLineEdit(page), 592, 88, 49, 22);
    edtCurrencyWord = place(new QLineEdit(page), 592, 120, 161, 22);
    chkLines = place(new QCheckBox(page), 592, 144, 100, 19);
    cboCheckColor = place(new ColorComboBox(page), 592, 176, 161, 25);
    cboBorderColor = place(new ColorComboBox(page), 592, 208, 161, 25);
    chkPrintBlankChecks = place(new QCheckBox(page), 592, 264, 100, 19);
    edtStartingCheckNo = place(new QLineEdit(page), 592, 296, 113, 22);
    edtNumberofChecks = place(new QLineEdit(page), 592, 328, 113, 22);
    cboCheckColor->setColor(0xFFFFFFFF);
    cboBorderColor->setColor(0xFFFFFFFF);

    addCaption(page, QStringLiteral("Print Check Number"), 8, 70, 153, chkPrintCheckNumber);
    addCaption(page, QStringLiteral("Routing Number"), 41, 104, 120, edtRoutingNumber);
    addCaption(page, QStringLiteral("Account Number"), 41, 136, 120, edtAccountNumber);
    addCaption(page, QStringLiteral("Personal Info"), 63, 184, 98, edtPersonalInfo);
    addCaption(page, QStringLiteral("Banking Info"), 63, 272, 98, edtBankingInfo);
    addCaption(page, QStringLiteral("Top Margin (Pixels)"), 465, 32, 120, edtTopMargin);
    addCaption(page, QStringLiteral("Labels"), 456, 62, 129, chkLabels);
    addCaption(page, QStringLiteral("Currency Symbol"), 465, 88, 120, edtCurrencySymbol);
    addCaption(page, QStringLiteral("Currency Word"), 465, 120, 120, edtCurrencyWord);
    addCaption(page, QStringLiteral("Lines"), 456, 142, 129, chkLines);
    addCaption(page, QStringLiteral("Check Color"), 488, 177, 97, cboCheckColor);
    addCaption(page, QStringLiteral("Border Color"), 488, 209, 97, cboBorderColor);
    addCaption(page, QStringLiteral("Print Blank Checks"), 435, 262, 150, chkPrintBlankChecks);
    addCaption(page, QStringLiteral("Starting Check No."), 435, 296, 150, edtStartingCheckNo);
    addCaption(page, QStringLiteral("Number of Checks"), 435, 328, 150, edtNumberofChecks);

    // The tab order follows this list, not the screen layout: check colour and top margin come
    // last, after the number of checks.
    const QList<QWidget *> tabOrder{chkPrintCheckNumber, edtRoutingNumber, edtAccountNumber,
                                    edtPersonalInfo,     edtBankingInfo,   chkLabels,
                                    edtCurrencySymbol,   edtCurrencyWord,  chkLines,
                                    cboBorderColor,      chkPrintBlankChecks,
                                    edtStartingCheckNo,  edtNumberofChecks, cboCheckColor,
                                    edtTopMargin};
    // Links each control to the one after it, starting from the second entry so that every
    // consecutive pair is chained once.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TfrmReportDlg::BuildChooseChecksPage()
{
    tabChooseChecks = addPage(tabsPrint, QStringLiteral("tabChooseChecks"));
    gridRegister = new QTableView(tabChooseChecks);
    gridRegister->setObjectName(QStringLiteral("gridRegister"));
    gridRegister->setAccessibleName(QStringLiteral("Checks"));
    // Fills the whole page with the grid, using the stack's size set in the constructor.
    gridRegister->setGeometry(0, 0, tabsPrint->width(), tabsPrint->height());
    gridRegister->verticalHeader()->hide();
    gridRegister->horizontalHeader()->setSectionsMovable(true);
    // Every title would turn bold with the selected row, which spans them all, and outgrow its
    // column.
    gridRegister->horizontalHeader()->setHighlightSections(false);
    gridRegister->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridRegister->setWordWrap(false);
    gridRegister->setTextElideMode(Qt::ElideRight);
    gridRegister->setAlternatingRowColors(true);
    gridRegister->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    gridRegister->setStyleSheet(QStringLiteral("QTableView { gridline-color: slategray; }"));
    // With this policy the right-click menu is exactly the actions added to the grid below, so the
    // two print actions make up the whole menu.
    gridRegister->setContextMenuPolicy(Qt::ActionsContextMenu);
    FrameCurrentCell(*gridRegister);
    OpenContextMenuFromKeyboard(*gridRegister);
    miCheckAllPrint = new QAction(QStringLiteral("Check All Print"), gridRegister);
    miUncheckAllPrint = new QAction(QStringLiteral("Uncheck All Print"), gridRegister);
    gridRegister->addActions({miCheckAllPrint, miUncheckAllPrint});
    connect(miCheckAllPrint, &QAction::triggered, this,
            [this] { RunGuarded([this] { miCheckAllPrintClick(); }); });
    connect(miUncheckAllPrint, &QAction::triggered, this,
            [this] { RunGuarded([this] { miUncheckAllPrintClick(); }); });
}

void TfrmReportDlg::FormCreate()
{
    // Settings are read from the register context's store, with today's date passed along for
    // ReadPrintSettings to use.
    ApplySettings(ReadPrintSettings(RegisterContext::current().Settings(),
                                    QDate::currentDate()));
    // Whatever the settings hold, the wizard opens on the first page with Back hidden.
    tabsPrint->setCurrentWidget(tabChoose);
    btnBack->setVisible(false);
}

void TfrmReportDlg::closeEvent(QCloseEvent *event)
{
    RunGuarded([this] { FormClose(); });
    // Accepting only hides this top-level window; it is deleted at program exit, so a later show
    // would still have its controls and state.
    event->accept();
}

// Return and Enter come here when the focused control has no use of its own for them (a line
// edit, a radio button, the check list); the info memos keep them for their line breaks.
void TfrmReportDlg::keyPressEvent(QKeyEvent *event)
{
    // Plain means no modifier at all, or keypad Enter whose only modifier is the keypad flag.
    // Shift+Return, for example, goes to the base class.
    const bool plainEnter = !event->modifiers()
                            || (event->modifiers() == Qt::KeypadModifier
                                && event->key() == Qt::Key_Enter);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plainEnter) {
        // Return and Enter are consumed even when Next is hidden or disabled, so they never reach
        // the base handler.
        if (btnNext->isVisible() && btnNext->isEnabled())
            btnNext->click();
        return;
    }
    // Esc closes the wizard as its close box does, storing the settings.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TfrmReportDlg::eventFilter(QObject *watched, QEvent *event)
{
    // While Back has focus, Next gives up its default state so that auto-default Back shows as the
    // default; when Back loses focus, Next takes it back.
    if (watched == btnBack
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        btnNext->setDefault(event->type() == QEvent::FocusOut);
    return QWidget::eventFilter(watched, event);
}

void TfrmReportDlg::FormClose()
{
    // Every close writes the current state of all the controls, whichever page is showing.
    WritePrintSettings(RegisterContext::current().Settings(), CollectSettings());
}

void TfrmReportDlg::ApplySettings(const TPrintSettings &s)
{
    if (s.ChooseChecks)
        rbChecks->setChecked(true);
    // The stored numbers are used as button ids, which works because the ids are the positions set
    // by addChoicePage.
    grpReports->button(s.Reports)->setChecked(true);
    grpChecks->button(s.Checks)->setChecked(true);
    chkPrintCheckNumber->setChecked(s.PrintCheckNumber);
    edtRoutingNumber->setText(s.RoutingNumber);
    edtAccountNumber->setText(s.AccountNumber);
    // The stored signed value is reinterpreted as unsigned here and cast back in CollectSettings,
    // so the bit pattern round-trips, for example -1 and 0xFFFFFFFF.
    cboCheckColor->setColor(static_cast<quint32>(s.CheckColor));
    cboBorderColor->setColor(static_cast<quint32>(s.BorderColor));
    chkLabels->setChecked(s.Labels);
    edtCurrencySymbol->setText(s.CurrencySymbol);
    edtCurrencyWord->setText(s.CurrencyWord);
    chkLines->setChecked(s.Lines);
    chkPrintBlankChecks->setChecked(s.PrintBlankChecks);
    // Numbers are shown as decimal text; CollectSettings reads them back through
    // CheckNumberFromText.
    edtStartingCheckNo->setText(QString::number(s.StartingCheckNo));
    edtNumberofChecks->setText(QString::number(s.NumberofChecks));
    edtPersonalInfo->setPlainText(s.PersonalInfo.join(QLatin1Char('\n')));
    edtBankingInfo->setPlainText(s.BankingInfo.join(QLatin1Char('\n')));
    edtTopMargin->setText(s.TopMargin);
    edtBeginDate->setDate(s.BeginDate);
    edtEndDate->setDate(s.EndDate);
}

TPrintSettings TfrmReportDlg::CollectSettings() const
{
    TPrintSettings s;
    s.ChooseChecks = rbChecks->isChecked();
    // checkedId gives -1 when no button in the group is checked.
    s.Reports = grpReports->checkedId();
    s.Checks = grpChecks->checkedId();
    s.PrintCheckNumber = chkPrintCheckNumber->isChecked();
    s.RoutingNumber = edtRoutingNumber->text();
    s.AccountNumber = edtAccountNumber->text();
    s.CheckColor = static_cast<qint32>(cboCheckColor->color());
    s.BorderColor = static_cast<qint32>(cboBorderColor->color());
    s.Labels = chkLabels->isChecked();
    s.CurrencySymbol = edtCurrencySymbol->text();
    s.CurrencyWord = edtCurrencyWord->text();
    s.Lines = chkLines->isChecked();
    s.PrintBlankChecks = chkPrintBlankChecks->isChecked();
    s.StartingCheckNo = CheckNumberFromText(edtStartingCheckNo->text());
    s.NumberofChecks = CheckNumberFromText(edtNumberofChecks->text());
    s.PersonalInfo = memoLines(edtPersonalInfo);
    s.BankingInfo = memoLines(edtBankingInfo);
    s.TopMargin = edtTopMargin->text();
    s.BeginDate = edtBeginDate->date();
    s.EndDate = edtEndDate->date();
    return s;
}

void TfrmReportDlg::btnNextClick()
{
    // The caption is reset first, and only the branches that land on or stay on a last page set it
    // to Finish.
    btnNext->setText(QStringLiteral("Next"));
    QWidget *page = tabsPrint->currentWidget();
    if (page == tabChoose) {
        // If neither choice is checked, the wizard stays on the first page.
        if (rbReports->isChecked())
            tabsPrint->setCurrentWidget(tabReports);
        else if (rbChecks->isChecked())
            tabsPrint->setCurrentWidget(tabChecks);
    } else if (page == tabReports) {
        tabsPrint->setCurrentWidget(tabDateRange);
        btnNext->setText(QStringLiteral("Finish"));
    } else if (page == tabDateRange) {
        btnNext->setText(QStringLiteral("Finish"));
        // Indexed by grpReports' id, so the order must match the button order in BuildReportsPage.
        static constexpr void (TfrmReportDlg::*previews[])() = {
            &TfrmReportDlg::PreviewTransactionsListReport,
            &TfrmReportDlg::PreviewPayeeIncomeReport,
            &TfrmReportDlg::PreviewPayeeExpenseReport,
            &TfrmReportDlg::PreviewMemoIncomeReport,
            &TfrmReportDlg::PreviewMemoExpenseReport,
        };
        const int position = grpReports->checkedId();
        // With no report checked the id is -1, and no preview runs.
        if (position >= 0)
            (this->*previews[position])();
    } else if (page == tabChecks) {
        tabsPrint->setCurrentWidget(tabCheckDetails);
    } else if (page == tabCheckDetails) {
        // The check list is built from the details before the grid page is shown.
        PopulateCheckTable();
        tabsPrint->setCurrentWidget(tabChooseChecks);
        btnNext->setText(QStringLiteral("Finish"));
    } else if (page == tabChooseChecks) {
        btnNext->setText(QStringLiteral("Finish"));
        // Wallet is tested first because it is also id 4 in grpChecks, so the checkedId test below
        // would otherwise send it to PreviewBusiness.
        if (rbWallet3PerPage->isChecked())
            PreviewWallet();
        else if (grpChecks->checkedId() >= 0)
            PreviewBusiness();
    }
    // Back is shown after every Next, including one that stayed on the same page.
    btnBack->setVisible(true);
}

void TfrmReportDlg::btnBackClick()
{
    // No page that Back can reach is a last page, so the caption always goes back to Next.
    btnNext->setText(QStringLiteral("Next"));
    QWidget *page = tabsPrint->currentWidget();
    if (page == tabReports || page == tabChecks)
        tabsPrint->setCurrentWidget(tabChoose);
    else if (page == tabCheckDetails)
        tabsPrint->setCurrentWidget(tabChecks);
    else if (page == tabChooseChecks)
        tabsPrint->setCurrentWidget(tabCheckDetails);
    else if (page == tabDateRange)
        tabsPrint->setCurrentWidget(tabReports);
    // Back hides itself only on the first page.
    btnBack->setVisible(tabsPrint->currentWidget() != tabChoose);
}

void TfrmReportDlg::RunReport(TReportKind kind)
{
    // Fills tblRegister with the report's rows for the chosen range from the register table, and
    // keeps the returned total text for the report.
    const QString total = FillReportRows(kind, RegisterContext::current().Table(),
                                         edtBeginDate->date(), edtEndDate->date(), *tblRegister);
    // Points the report source back at tblRegister, whatever table it held before, so reports
    // always read the rows just filled.
    frxDBDataset1 = tblRegister;
    // If the main window is gone, the guarded pointer is null and the caption is left empty.
    const QString caption = m_mainWindow ? m_mainWindow->windowTitle() : QString();
    // The header gets the date edits' displayed text rather than the QDate values.
    BuildReport(frxReport1, kind, *frxDBDataset1,
                {edtBeginDate->text(), edtEndDate->text(), caption}, total);
    frxReport1.DocumentName = PrintDocumentName(ReportName(kind));
    ShowReport(frxReport1, this);
}

QString PrintDocumentName(const QString &what)
{
    // Only the file-name part of RegisterFileName is kept: what "X" with "/docs/acct.pnl" gives "X
    // - acct.pnl".
    return what + QStringLiteral(" - ") + QFileInfo(RegisterFileName).fileName();
}

void TfrmReportDlg::PreviewTransactionsListReport()
{
    // Each of the five preview methods just picks its TReportKind for RunReport.
    RunReport(TReportKind::TransactionsList);
}

void TfrmReportDlg::PreviewPayeeIncomeReport()
{
    RunReport(TReportKind::PayeeIncome);
}

void TfrmReportDlg::PreviewPayeeExpenseReport()
{
    RunReport(TReportKind::PayeeExpense);
}

void TfrmReportDlg::PreviewMemoIncomeReport()
{
    RunReport(TReportKind::MemoIncome);
}

void TfrmReportDlg::PreviewMemoExpenseReport()
{
    RunReport(TReportKind::MemoExpense);
}
