// The file commands of the main window: New, Open, Save, Save As, Export, opening a file given
// by the system or dropped on the window, and the save-changes prompt in front of them.
#include "frmMainu.h"

#include "RegisterSnapshot.h"
#include "platform/Interaction.h"
#include "platform/PennyloftError.h"
#include "register/MemTable.h"
#include "register/Utility.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScopeGuard>

namespace {
const QString kRegisterFilter = QStringLiteral("Pennyloft Files (*.pnl)");
const QString kRegisterSuffix = QStringLiteral("pnl");
const QString kCsvFilter = QStringLiteral("Comma Separated Values File (*.csv)");
const QString kCsvSuffix = QStringLiteral("csv");

// A name has an extension when the last component of its path holds a dot.
bool HasExtension(const QString &name)
{
    return QFileInfo(name).fileName().contains(QLatin1Char('.'));
}

QString WithRegisterExtension(const QString &name)
{
    return HasExtension(name) ? name : name + QLatin1Char('.') + kRegisterSuffix;
}

// A path from the command line, a second start or a drop may name no file, which the open
// dialog never returns.
void RequireExistingFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        throw PennyloftError(QStringLiteral("Cannot open \"%1\": no such file.").arg(path));
}

QStringList LocalFiles(const QMimeData *data)
{
    QStringList paths;
    if (data == nullptr)
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}
} // namespace

// --- The save-changes prompt -------------------------------------------------------------------

bool TfrmMain::SaveChangesPrompt()
{
    if (!RegisterModified)
        return true;
    const QString question = QStringLiteral("The file ") + RegisterFileName
        + QStringLiteral(" has changed.\r\nDo you wish to save the changes?");
    // Only No drops the changes; Esc and the prompt's close box cancel the command.
    const std::optional<bool> save = Interaction::current().confirmOrCancel(question);
    if (!save)
        return false;
    if (!*save)
        return true;
    if (RegisterFileName == UntitledFileName)
        return SaveUnderNewName();
    Save(RegisterFileName);
    RegisterModified = false;
    return true;
}

std::optional<QString> TfrmMain::ShowSaveDialog(const FileDialogRequest &request)
{
    const std::optional<QString> chosen = Interaction::current().saveFileName(request);
    if (chosen)
        FSaveDialogFileName = *chosen;
    return chosen;
}

bool TfrmMain::SaveUnderNewName()
{
    const std::optional<QString> chosen =
        ShowSaveDialog({FSaveDialogFileName, kRegisterFilter, kRegisterSuffix});
    if (!chosen)
        return false;
    const QString name = WithRegisterExtension(*chosen);
    Save(name);
    RegisterFileName = name;
    RegisterModified = false;
    UpdateCaption();
    return true;
}

// --- Commands ----------------------------------------------------------------------------------

void TfrmMain::actNewExecute()
{
    if (!SaveChangesPrompt())
        return;
    GridUpdateGuard update(*this);
    tblRegister->EmptyDataSet();
    RegisterFileName = UntitledFileName;
    FSaveDialogFileName.clear();
    FOpenDialogFileName.clear();
    RegisterModified = false;
    GetAmounts();
    UpdateCaption();
    RegisterPassword.clear();
}

void TfrmMain::actOpenExecute()
{
    GridUpdateGuard update(*this);
    if (!SaveChangesPrompt())
        return;
    const std::optional<QString> chosen = Interaction::current().openFileName(
        {FOpenDialogFileName, kRegisterFilter, kRegisterSuffix});
    if (!chosen)
        return;
    FOpenDialogFileName = *chosen;
    OpenRegister(*chosen);
}

bool TfrmMain::OpenFile(const QString &path)
{
    GridUpdateGuard update(*this);
    // No question about saving for a file that cannot open; and the prompt may take a while.
    RequireExistingFile(path);
    if (!SaveChangesPrompt())
        return false;
    RequireExistingFile(path);
    OpenRegister(path);
    return true;
}

void TfrmMain::OpenRegister(const QString &path)
{
    RegisterSnapshot before(*tblRegister);
    try {
        RegisterPassword.clear();
        if (!CheckPassword(path)) {
            before.RestorePassword();
            return;
        }
        before.KeepRowsAside();
        Load(path);
        try {
            GetAmounts();
        } catch (const PennyloftError &error) {
            // Every amount was readable but their sums cannot be held: name the file.
            throw PennyloftError(
                QStringLiteral("Cannot open \"%1\". %2").arg(path, error.message()));
        }
    } catch (...) {
        // A damaged file must not leave a half-read register behind under the old file name,
        // where the next Save would write it over the previous register's file.
        before.Restore();
        throw;
    }
    RegisterFileName = path;
    RegisterModified = false;
    UpdateCaption();
}

void TfrmMain::actSaveExecute()
{
    GridUpdateGuard update(*this);
    if (RegisterFileName == UntitledFileName) {
        SaveUnderNewName();
        return;
    }
    Save(RegisterFileName);
    RegisterModified = false;
}

void TfrmMain::miSaveAsClick()
{
    GridUpdateGuard update(*this);
    if (!HasExtension(RegisterFileName))
        FSaveDialogFileName = RegisterFileName + QLatin1Char('.') + kRegisterSuffix;
    const std::optional<QString> chosen =
        ShowSaveDialog({FSaveDialogFileName, kRegisterFilter, kRegisterSuffix});
    if (!chosen)
        return;
    Save(*chosen);
    RegisterFileName = *chosen;
    RegisterModified = false;
    UpdateCaption();
}

void TfrmMain::miExportClick()
{
    // The save dialog goes back to register files with no proposal after every export.
    FSaveDialogFileName.clear();
    const auto backToRegisterFiles = qScopeGuard([this] { FSaveDialogFileName.clear(); });
    GridUpdateGuard update(*this);
    const QString proposed = HasExtension(RegisterFileName)
        ? QString()
        : RegisterFileName + QLatin1Char('.') + kCsvSuffix;
    const std::optional<QString> chosen =
        Interaction::current().saveFileName({proposed, kCsvFilter, kCsvSuffix});
    if (chosen)
        SaveCSV(*chosen);
}

// --- Files dropped on the window ---------------------------------------------------------------

void TfrmMain::dragEnterEvent(QDragEnterEvent *event)
{
    FHandleDragDirectly = !LocalFiles(event->mimeData()).isEmpty();
    if (FHandleDragDirectly)
        event->acceptProposedAction();
    else
        QMainWindow::dragEnterEvent(event);
}

void TfrmMain::dragMoveEvent(QDragMoveEvent *event)
{
    if (FHandleDragDirectly)
        event->acceptProposedAction();
    else
        QMainWindow::dragMoveEvent(event);
}

void TfrmMain::dropEvent(QDropEvent *event)
{
    if (!FHandleDragDirectly) {
        QMainWindow::dropEvent(event);
        return;
    }
    FHandleDragDirectly = false;
    event->acceptProposedAction();
    // One request of the file-open queue: the files open once the drop has finished, one after
    // another, and a failure or a cancelled save-changes prompt stops the ones after it.
    FApplicationDelegate->RequestFileOpen(LocalFiles(event->mimeData()));
}
