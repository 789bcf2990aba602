// The main window: toolbar, register grid and status bar, the menus and the command table. It
// owns the register table and the settings store for the whole run and is the program's register
// context (RegisterContext.h), installed at creation.
//
// Every command handler runs inside the application's error guard (ApplicationErrors.h) when it
// is reached through its action, menu item, toolbar button or shortcut; the handlers themselves
// let exceptions pass. Handlers of the later commands live in files of their own:
//   frmMainFileCommands.cpp     New, Open, Save, Save As, Export, OpenFile, drops, save prompt
//   frmMainEditCommands.cpp     Add, Edit
//   frmMainRowCommands.cpp      Move Up, Move Down, Delete, Copy, Mark Cleared
//   frmMainFindPreferences.cpp  Find, Preferences
//   frmMainPrint.cpp            Print
#pragma once

#include "platform/ApplicationDelegate.h"
#include "register/RegisterContext.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QUrl>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class TCustomIniFile;
class TMemTable;
class TRegisterGrid;
class RegisterTableModel;
struct FileDialogRequest;

class TfrmMain : public QMainWindow, public RegisterContext
{
    Q_OBJECT

public:
    // FormCreate: installs the application delegate and the register context, resets the
    // open-register state and restores the window and grid settings from the settings store.
    explicit TfrmMain(QWidget *parent = nullptr);
    // FormDestroy: frees the settings store and, after it, the application delegate.
    ~TfrmMain() override;

    // Where every file-open request from outside waits for OpenFile.
    TApplicationDelegate2 &ApplicationDelegate() const { return *FApplicationDelegate; }

    // --- RegisterContext --------------------------------------------------------------------
    TMemTable &Table() override;
    void BeginUpdate() override; // the grid's update bracket: one repaint at the outermost end
    void EndUpdate() override;
    void SetActualText(const QString &text) override;
    void SetBankText(const QString &text) override;
    QString ActualText() const override;
    QString BankText() const override;
    TCustomIniFile &Settings() override;

    // --- What the commands reach ------------------------------------------------------------
    TMemTable *tblRegister = nullptr;        // the open register
    TRegisterGrid *gridRegister = nullptr;   // the view of tblRegister
    RegisterTableModel *registerModel = nullptr;
    QLabel *lblActual = nullptr;
    QLabel *lblBank = nullptr;
    std::unique_ptr<TCustomIniFile> FIniFile; // the program's one settings store

    // ID of the current row; 0 when the register is empty.
    int CurrentID() const;
    // Makes the row with this ID current in the table and in the grid; false when there is none.
    bool LocateID(int id);
    // Cancels a title sort: hides the sort indicator, turns the title-sort options off and puts
    // the table in its natural order (IndexFieldNames empty). Move Up and Move Down use it.
    void CancelTitleSort();
    // Puts an order and the title-sort options back as they were before CancelTitleSort or a
    // title click: a refused command leaves the order as it found it.
    void RestoreTitleSort(const QString &indexFieldNames, bool options);
    // True while title clicks sort (on at start, off after CancelTitleSort, on after a click).
    bool TitleSortOptions() const;
    // Re-applies GridSelectedColor, GridFontSize (title font) and the row heights to the grid.
    void ApplyGridStyle();
    // Caption := "Pennyloft - " + RegisterFileName.
    void UpdateCaption();

    // Opens a register file by its path (a file given by the system or dropped on the window):
    // the save-changes prompt, the password check, the load. A failed open leaves the register,
    // its file name, password and modified flag as they were, and lets the error pass. False
    // when the user cancelled the save-changes prompt.
    bool OpenFile(const QString &path);

    // --- Command handlers (the command table) -----------------------------------------------
    void actNewExecute();
    void actOpenExecute();
    void actSaveExecute();
    void miSaveAsClick();
    void miExportClick();
    void actPrintExecute();
    void actUpExecute();
    void actDownExecute();
    void actAddExecute();
    void actEditExecute();
    void actDeleteExecute();
    void actFindExecute();
    void actCopyExecute();
    void btnPasswordClick();
    void miClearedClick();
    void miAboutClick();
    void miPreferencesClick();
    void miQuitClick();
    void MenuItem1Click(); // the tutorial
    // Grid handlers.
    void gridRegisterTitleButtonClick(const QString &AFieldName);
    void PopupMenu1Popup();

    // --- Actions, menu items and toolbar buttons --------------------------------------------
    QAction *actNew = nullptr;
    QAction *actOpen = nullptr;
    QAction *actSave = nullptr;
    QAction *miSaveAs = nullptr;
    QAction *miExport = nullptr;
    QAction *actPrint = nullptr;
    QAction *actUp = nullptr;
    QAction *actDown = nullptr;
    QAction *actAdd = nullptr;
    QAction *actEdit = nullptr;
    QAction *actDelete = nullptr;
    QAction *actFind = nullptr;
    QAction *actCopy = nullptr;
    QAction *btnPasswordAction = nullptr; // the toolbar's Password button
    QAction *miAbout = nullptr;
    QAction *miPreferences = nullptr;
    QAction *miQuit = nullptr;
    QAction *MenuItem1 = nullptr;
    QAction *miCleared = nullptr;         // in PopupMenu1
    QMenu *PopupMenu1 = nullptr;
    QList<QToolButton *> toolButtons;     // btnNew ... btnPassword, left to right

protected:
    void closeEvent(QCloseEvent *event) override; // FormClose
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void CreateCommands();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void RestoreSettings();
    void StoreSettings();
    QAction *AddCommand(const QString &text, QKeySequence shortcut, void (TfrmMain::*handler)());

    // The save-changes prompt. False when the user cancelled it (Esc, its close box) or chose
    // to save and then cancelled the save dialog: the command that asked must not go on.
    bool SaveChangesPrompt();
    // Saves to a name chosen in the register save dialog (".pnl" appended when it has none);
    // false when the dialog was cancelled.
    bool SaveUnderNewName();
    // The open step shared by Open and OpenFile, after the save-changes prompt.
    void OpenRegister(const QString &path);
    std::optional<QString> ShowSaveDialog(const FileDialogRequest &request);

    const std::unique_ptr<TApplicationDelegate2> FApplicationDelegate;
    QString FOpenDialogFileName;  // what the open dialog proposes next time
    QString FSaveDialogFileName;  // what the save dialog proposes next time
    bool FHandleDragDirectly = false;
};

// The main window, once created.
extern TfrmMain *frmMain;

// Hands a web address to the system's browser.
class TMisc
{
public:
    static void Open(const QUrl &address);
};
