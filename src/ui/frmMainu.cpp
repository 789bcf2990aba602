/*
 * Builds the main window around one register: a memory table, the model over it and the grid that
 * shows it, along with the commands, menus, toolbar and status bar. The window installs itself as
 * the register context, answering with its table, its balance labels and its settings store.
 * Window size, column widths and grid style are read from the settings store at start and written
 * back on a close that goes ahead. Closing is coordinated with the application delegate's
 * file-open queue and the save-changes prompt. The helpers for current ID, locating a row and
 * cancelling or restoring a title sort serve the command files.
 */
#include "frmMainu.h"

#include "GetAmountsOrUndo.h"
#include "PreferencesSettings.h"
#include "RegisterGrid.h"
#include "RegisterTableModel.h"
#include "frmAboutu.h"
#include "platform/ApplicationErrors.h"
#include "platform/Interaction.h"
#include "register/MemTable.h"
#include "register/Utility.h"
#include "register/frmEditPWu.h"
#include "settings/IniRange.h"
#include "settings/PrefsIniFile.h"
#include "widgets/ScreenPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

// Set by the constructor and cleared by the destructor only while it still points at that window.
TfrmMain *frmMain = nullptr;

namespace {
// Each name is both a grid field and its key in the Columns section of the settings.
const QStringList kColumnFields = {
    QStringLiteral("Date"),   QStringLiteral("Pay Type"), QStringLiteral("Payee"),
    QStringLiteral("Memo"),   QStringLiteral("Income"),   QStringLiteral("Expense"),
    QStringLiteral("Balance"), QStringLiteral("Cleared"),
};
const QString kGeneral = QStringLiteral("General");
const QString kPreferences = QStringLiteral("Preferences");
const QString kColumns = QStringLiteral("Columns");
const QString kFontSize = QStringLiteral("FontSize");
// Sizes a damaged or hand-edited settings file may not push the window and columns beyond: no
// screen is larger, and anything smaller shows nothing.
constexpr qint64 kSmallestWindowSide = 100;
constexpr qint64 kSmallestColumnWidth = 10;
constexpr qint64 kLargestSide = 16384;

// The tutorial page ships beside the program: <prefix>/share/pennyloft/tutorial.html, where
// the program is <prefix>/bin/pennyloft (the build tree mirrors that layout).
QUrl TutorialAddress()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    return QUrl::fromLocalFile(
        programDir.absoluteFilePath(QStringLiteral("../share/pennyloft/tutorial.html")));
}

} // namespace

// The delegate's callback is OpenFile, so files handed over by the system go through the same
// existence check and save-changes prompt as dropped files.
TfrmMain::TfrmMain(QWidget *parent)
    : QMainWindow(parent),
      FApplicationDelegate(
          InstallApplicationDelegate2([this](const QString &path) { return OpenFile(path); }))
{
    frmMain = this;
    RegisterContext::install(this);

    // The table comes first because the model wraps it and the grid shows the model.
    tblRegister = CreateRegisterTable(this);
    registerModel = new RegisterTableModel(*tblRegister, this);
    gridRegister = new TRegisterGrid(*registerModel, this);
    gridRegister->setAccessibleName(QStringLiteral("Register"));
    setCentralWidget(gridRegister);
    CreateCommands();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    setWindowIcon(QIcon(QStringLiteral(":/icons/cheque.png")));
    setAcceptDrops(true);

    RegisterFileName = UntitledFileName;
    RegisterModified = false;
    UpdateCaption();
    // These texts stand for the empty register until the first GetAmounts fills the labels.
    lblActual->setText(QStringLiteral(" Actual Balance:  .00"));
    lblBank->setText(QStringLiteral(" Bank Balance:  .00"));
    RegisterPassword.clear();
    FIniFile = CreateUserPreferencesIniFile();
    // RestoreSettings needs both the settings store and the grid, so it comes after creating them.
    // CentreOnScreen follows it so centring uses the restored size.
    RestoreSettings();
    CentreOnScreen(*this);
}

TfrmMain::~TfrmMain()
{
    // Freeing the store synchronises it once more.
    FIniFile.reset();
    // Each global registration is undone only if it still names this window, so a later window's
    // registration survives.
    if (&RegisterContext::current() == this)
        RegisterContext::install(nullptr);
    if (frmMain == this)
        frmMain = nullptr;
}

// --- Register context --------------------------------------------------------------------------

TMemTable &TfrmMain::Table()
{
    // These members answer RegisterContext calls with this window's table, balance labels and
    // settings store.
    return *tblRegister;
}

void TfrmMain::BeginUpdate()
{
    tblRegister->BeginUpdate();
}

void TfrmMain::EndUpdate()
{
    tblRegister->EndUpdate();
}

void TfrmMain::SetActualText(const QString &text)
{
    lblActual->setText(text);
}

void TfrmMain::SetBankText(const QString &text)
{
    lblBank->setText(text);
}

QString TfrmMain::ActualText() const
{
    return lblActual->text();
}

QString TfrmMain::BankText() const
{
    return lblBank->text();
}

TCustomIniFile &TfrmMain::Settings()
{
    return *FIniFile;
}

// --- Settings ----------------------------------------------------------------------------------

void TfrmMain::RestoreSettings()
{
    TCustomIniFile &store = *FIniFile;
    // Window sides stay between 100 and 16384 with defaults 900 by 600. Columns stay between 10
    // and 16384 with a default of 100.
    const auto windowSide = [&store](const QString &key, qint32 Default) {
        return ReadIntegerWithin(store, kGeneral, key, Default, kSmallestWindowSide, kLargestSide);
    };
    resize(windowSide(QStringLiteral("Width"), 900), windowSide(QStringLiteral("Height"), 600));
    for (const QString &field : kColumnFields)
        gridRegister->SetColumnWidth(field, ReadIntegerWithin(store, kColumns, field, 100,
                                                              kSmallestColumnWidth, kLargestSide));
    // The grid's colours and font size, as the preferences dialog keeps them.
    TPreferences::Read(store).ApplyToGrid();
    // The style is applied after ApplyToGrid so the grid shows the colours and font size just
    // read.
    ApplyGridStyle();
}

void TfrmMain::StoreSettings()
{
    TCustomIniFile &store = *FIniFile;
    store.WriteInteger(kGeneral, QStringLiteral("Height"), height());
    store.WriteInteger(kGeneral, QStringLiteral("Width"), width());
    // The font size is written under Preferences, the same section the preferences dialog uses.
    store.WriteInteger(kPreferences, kFontSize, GridFontSize);
    for (const QString &field : kColumnFields)
        store.WriteInteger(kColumns, field, gridRegister->ColumnWidth(field));
    // The writes above reach the file only through UpdateFile.
    store.UpdateFile();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // Files taken before the close, or while its prompt was open, open first: the window stays
    // for them. A failed or cancelled save in the prompt keeps the window open too.
    if (!FApplicationDelegate->BeginClosing()) {
        event->ignore();
        return;
    }
    // goOn is true when nothing changed, or when the prompt saved or dropped the changes. Settings
    // are stored only then.
    bool goOn = false;
    const bool ranToEnd = RunGuarded([&] {
        goOn = !RegisterModified || SaveChangesPrompt();
        if (goOn)
            StoreSettings();
    });
    // ranToEnd is false when the guarded block did not finish, so a failed save or settings write
    // also keeps the window open.
    if (FApplicationDelegate->EndClosing(ranToEnd && goOn))
        event->accept();
    else
        event->ignore();
}

// --- Helpers for the commands ------------------------------------------------------------------

int TfrmMain::CurrentID() const
{
    // An empty register gives 0, the "no row" ID that ReturnToRow ignores.
    return tblRegister->IsEmpty() ? 0 : tblRegister->AsInteger(QStringLiteral("ID"));
}

bool TfrmMain::LocateID(int id)
{
    const bool found = tblRegister->Locate(QStringLiteral("ID"), id);
    // The grid is moved to the table's cursor whether or not the ID was found.
    gridRegister->FollowTableCursor();
    return found;
}

void TfrmMain::CancelTitleSort()
{
    gridRegister->SetTitleSortOptions(false);
    // An empty index field list gives the natural order that IsTitleSort treats as unsorted.
    tblRegister->SetIndexFieldNames(QString());
    gridRegister->ShowSortIndicator();
}

void TfrmMain::RestoreTitleSort(const QString &indexFieldNames, bool options)
{
    gridRegister->SetTitleSortOptions(options);
    tblRegister->SetIndexFieldNames(indexFieldNames);
    gridRegister->ShowSortIndicator();
}

bool TfrmMain::TitleSortOptions() const
{
    return gridRegister->TitleSortOptions();
}

void TfrmMain::ApplyGridStyle()
{
    gridRegister->ApplyStyle();
}

void TfrmMain::UpdateCaption()
{
    setWindowTitle(QStringLiteral("Pennyloft - ") + RegisterFileName);
}

// --- Grid handlers -----------------------------------------------------------------------------

void TfrmMain::gridRegisterTitleButtonClick(const QString &AFieldName)
{
    const QString order = tblRegister->IndexFieldNames();
    const bool options = TitleSortOptions();
    const int id = CurrentID();
    gridRegister->SetTitleSortOptions(true);
    // Clicking the same field toggles direction. "Payee:AN" becomes "Payee:DN"; any other order,
    // such as "Payee:DN" or "Date:AN", becomes "Payee:AN".
    const bool ascending = order.contains(AFieldName + QStringLiteral(":AN"));
    tblRegister->SetIndexFieldNames(AFieldName + (ascending ? QStringLiteral(":DN")
                                                            : QStringLiteral(":AN")));
    // A new order changes the running balances. If the recomputation fails, the previous order and
    // options come back.
    GetAmountsOrUndo(*this, id, [&] { RestoreTitleSort(order, options); });
    // A title sort counts as a change to the register.
    RegisterModified = true;
    gridRegister->ShowSortIndicator();
    gridRegister->FollowTableCursor();
}

void TfrmMain::PopupMenu1Popup()
{
    // The item is re-enabled on every popup and disabled again only for an empty register. Its
    // text follows the current row's Cleared flag.
    miCleared->setEnabled(true);
    if (tblRegister->IsEmpty()) {
        miCleared->setText(QStringLiteral("Mark Cleared"));
        miCleared->setEnabled(false);
        return;
    }
    miCleared->setText(tblRegister->AsBoolean(QStringLiteral("Cleared"))
                           ? QStringLiteral("Mark Uncleared")
                           : QStringLiteral("Mark Cleared"));
}

// --- Window commands ---------------------------------------------------------------------------

void TfrmMain::btnPasswordClick()
{
    TfrmEditPW dialog(this);
    dialog.SetPassword(RegisterPassword);
    if (Interaction::current().execDialog(dialog) == QDialog::Accepted) {
        // A changed password marks the register modified, so the next save writes it. A cancel
        // leaves both untouched.
        RegisterPassword = dialog.Password();
        RegisterModified = true;
    }
}

void TfrmMain::miAboutClick()
{
    // Each click opens another About window, parented to the main window.
    auto *frmAbout = new TfrmAbout(this);
    frmAbout->show();
}

void TfrmMain::miQuitClick()
{
    close();
}

void TfrmMain::MenuItem1Click()
{
    // The tutorial's address is handed to the desktop to open.
    TMisc::Open(TutorialAddress());
}

void TMisc::Open(const QUrl &address)
{
    QDesktopServices::openUrl(address);
}
