// The command table of the main window: actions with their shortcuts, the menu bar, the toolbar,
// the grid's popup menu and the status bar. Every command runs inside the error guard.
#include "frmMainu.h"

#include "RegisterGrid.h"
#include "platform/ApplicationErrors.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The toolbar buttons' height and text size, and the status bar's text size.
constexpr int ToolButtonHeight = 61;
constexpr int ToolButtonFontPixelSize = 13;
constexpr int StatusFontPixelSize = 14;

// Qt::CTRL is the Command key on macOS, so Cmd(Qt::Key_S) is Cmd+S there and Ctrl+S elsewhere.
QKeySequence Cmd(int key)
{
    return QKeySequence(Qt::CTRL | key);
}

QFont FontOfPixelSize(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

} // namespace

// Resources of a static library are registered by hand.
static void InitResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this helper sits at file scope rather
    // than in the anonymous namespace above.
    Q_INIT_RESOURCE(pennyloft);
}

// Each command is an action owned by the window whose trigger runs the given member function
// inside RunGuarded. Menus, toolbar buttons and shortcuts therefore all run the same guarded code.
QAction *TfrmMain::AddCommand(const QString &text, QKeySequence shortcut,
                              void (TfrmMain::*handler)())
{
    auto *action = new QAction(text, this);
    action->setShortcut(shortcut);
    // Cmd+C, V, X, Z and A are register commands: the window's shortcuts win over the grid's.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, handler] {
        RunGuarded([this, handler] { (this->*handler)(); });
    });
    // Adding the action to the window keeps its shortcut working even when it sits in no menu, as
    // with Mark Cleared, which appears only in the popup.
    addAction(action);
    return action;
}

void TfrmMain::CreateCommands()
{
    actNew = AddCommand(QStringLiteral("New"), Cmd(Qt::Key_N), &TfrmMain::actNewExecute);
    actNew->setToolTip(QStringLiteral("New File"));
    actOpen = AddCommand(QStringLiteral("Open..."), Cmd(Qt::Key_O), &TfrmMain::actOpenExecute);
    actSave = AddCommand(QStringLiteral("Save"), Cmd(Qt::Key_S), &TfrmMain::actSaveExecute);
    miSaveAs = AddCommand(QStringLiteral("Save As..."), Cmd(Qt::Key_V), &TfrmMain::miSaveAsClick);
    miExport = AddCommand(QStringLiteral("Export..."), Cmd(Qt::Key_T), &TfrmMain::miExportClick);
    actPrint = AddCommand(QStringLiteral("Print..."), Cmd(Qt::Key_P), &TfrmMain::actPrintExecute);
    actUp = AddCommand(QStringLiteral("Move Up"), Cmd(Qt::Key_U), &TfrmMain::actUpExecute);
    actDown = AddCommand(QStringLiteral("Move Down"), Cmd(Qt::Key_D), &TfrmMain::actDownExecute);
    actAdd = AddCommand(QStringLiteral("Add..."), Cmd(Qt::Key_A), &TfrmMain::actAddExecute);
    actEdit = AddCommand(QStringLiteral("Edit..."), Cmd(Qt::Key_E), &TfrmMain::actEditExecute);
    actDelete = AddCommand(QStringLiteral("Delete..."), Cmd(Qt::Key_Z),
                           &TfrmMain::actDeleteExecute);
    actFind = AddCommand(QStringLiteral("Find..."), Cmd(Qt::Key_F), &TfrmMain::actFindExecute);
    actCopy = AddCommand(QStringLiteral("Copy..."), Cmd(Qt::Key_C), &TfrmMain::actCopyExecute);
    // An empty key sequence means no shortcut, so Password is reached only through its toolbar
    // button.
    btnPasswordAction = AddCommand(QStringLiteral("Password"), QKeySequence(),
                                   &TfrmMain::btnPasswordClick);
    miCleared = AddCommand(QStringLiteral("Mark Cleared"), Cmd(Qt::Key_X),
                           &TfrmMain::miClearedClick);
    miAbout = AddCommand(QStringLiteral("About Pennyloft..."), QKeySequence(),
                         &TfrmMain::miAboutClick);
    // The About, Preferences and Quit roles let Qt place these items in the application menu on
    // macOS.
    miAbout->setMenuRole(QAction::AboutRole);
    miPreferences = AddCommand(QStringLiteral("Preferences..."), Cmd(Qt::Key_Comma),
                               &TfrmMain::miPreferencesClick);
    miPreferences->setMenuRole(QAction::PreferencesRole);
    miQuit = AddCommand(QStringLiteral("Quit Pennyloft"), Cmd(Qt::Key_Q), &TfrmMain::miQuitClick);
    miQuit->setMenuRole(QAction::QuitRole);
    MenuItem1 = AddCommand(QStringLiteral("Pennyloft Tutorial"), QKeySequence(),
                           &TfrmMain::MenuItem1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(miCleared);
    // The popup greys the item out over an empty register; its Cmd+X must work again once
    // the register has rows, without waiting for the next popup.
    connect(PopupMenu1, &QMenu::aboutToHide, miCleared, [this] { miCleared->setEnabled(true); });
    // For a scroll area the position arrives in viewport coordinates, hence the mapping through
    // the viewport. The popup opens only when RunGuarded returns true for PopupMenu1Popup.
    connect(gridRegister, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (RunGuarded([this] { PopupMenu1Popup(); }))
            PopupMenu1->popup(gridRegister->viewport()->mapToGlobal(at));
    });
    connect(gridRegister, &TRegisterGrid::titleClicked, this, [this](const QString &field) {
        RunGuarded([this, &field] { gridRegisterTitleButtonClick(field); });
    });
    // A double click goes through actEdit's trigger, so it runs the same guarded Edit command as
    // the menu.
    connect(gridRegister, &TRegisterGrid::rowDoubleClicked, actEdit, &QAction::trigger);
}

void TfrmMain::CreateMenus()
{
    QMenu *miPennyloft = menuBar()->addMenu(QStringLiteral("Pennyloft"));
    miPennyloft->addAction(miAbout);
    miPennyloft->addSeparator();
    miPennyloft->addAction(miPreferences);
    miPennyloft->addSeparator();
    miPennyloft->addAction(miQuit);

    QMenu *miFile = menuBar()->addMenu(QStringLiteral("File"));
    // Mark Cleared and Password are not in the File menu; they are reached only by the popup, the
    // toolbar or their shortcut.
    miFile->addActions({actNew, actOpen, actSave, miSaveAs, miExport, actPrint, actUp, actDown,
                        actAdd, actEdit, actDelete, actFind, actCopy});

    QMenu *miHelp = menuBar()->addMenu(QStringLiteral("Help"));
    miHelp->addAction(MenuItem1);
}

void TfrmMain::CreateToolBar()
{
    // Must come before any icon is loaded from the ":/icons" resources below.
    InitResources();
    struct Button
    {
        QAction *action;
        const char *label;
        const char *icon;
        int width; // enough for the label in the usual fonts
    };
    const Button buttons[] = {
        {actNew, "New", "new", 55},          {actOpen, "Open", "open", 55},
        {actSave, "Save", "save", 55},       {actPrint, "Print", "print", 55},
        {actUp, "Up", "up", 55},             {actDown, "Down", "down", 55},
        {actAdd, "Add", "add", 55},          {actEdit, "Edit", "edit", 55},
        {actDelete, "Delete", "delete", 55}, {actFind, "Find", "find", 55},
        {actCopy, "Copy", "copy", 55},       {btnPasswordAction, "Password", "password", 61},
    };

    QToolBar *ToolBar1 = addToolBar(QStringLiteral("Commands"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    // Hiding the toggle action keeps the toolbar from being switched off through a context menu.
    ToolBar1->toggleViewAction()->setVisible(false);
    ToolBar1->setFixedHeight(70);
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->layout()->setSpacing(5);
    ToolBar1->layout()->setContentsMargins(5, 4, 5, 4);

    for (const Button &button : buttons) {
        auto *toolButton = new QToolButton(ToolBar1);
        // Object names come from the labels, for example "btnNew" and "btnPassword".
        toolButton->setObjectName(QStringLiteral("btn") + QLatin1String(button.label));
        toolButton->setText(QLatin1String(button.label));
        // For example, the Print button loads ":/icons/print.png".
        toolButton->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(button.icon)));
        toolButton->setIconSize(QSize(32, 32));
        toolButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        toolButton->setAutoRaise(true);
        toolButton->setFont(FontOfPixelSize(ToolButtonFontPixelSize));
        // Another font can make the label wider: the button widens with it.
        toolButton->setFixedSize(qMax(button.width, toolButton->sizeHint().width()),
                                 ToolButtonHeight);
        // Only the New button shows a hint.
        if (button.action == actNew)
            toolButton->setToolTip(actNew->toolTip());
        // A button click triggers its action, so it runs the same guarded command as the shortcut.
        connect(toolButton, &QToolButton::clicked, button.action, &QAction::trigger);
        ToolBar1->addWidget(toolButton);
        // toolButtons keeps every button in toolbar order.
        toolButtons << toolButton;
    }
}

void TfrmMain::CreateStatusBar()
{
    QStatusBar *StatusBar1 = statusBar();
    StatusBar1->setSizeGripEnabled(true);
    StatusBar1->setFixedHeight(22);
    lblActual = new QLabel(StatusBar1);
    lblActual->setFixedWidth(300);
    lblBank = new QLabel(StatusBar1);
    for (QLabel *label : {lblActual, lblBank}) {
        label->setFont(FontOfPixelSize(StatusFontPixelSize));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(false);
    }
    StatusBar1->addWidget(lblActual);
    // lblActual stays 300 pixels wide, while lblBank's stretch of 1 gives it the rest of the bar.
    StatusBar1->addWidget(lblBank, 1);
}
