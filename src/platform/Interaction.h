// Every user interaction that blocks (message boxes, file dialogs, the password prompt, our own
// modal dialogs) goes through this interface, so a test can answer it. The program installs a
// Qt implementation at start; tests install a scripted one.
#pragma once

#include <QString>
#include <optional>

class QDialog;

struct FileDialogRequest
{
    QString proposedName;    // path or file name shown when the dialog opens; may be empty
    QString filter;          // Qt form: "Pennyloft Files (*.pnl)"
    QString defaultSuffix;   // without the dot: "pnl"
};

class Interaction
{
public:
    virtual ~Interaction() = default;

    // A plain message box with the single button OK.
    virtual void showMessage(const QString &text) = 0;
    // An error box with the single button OK.
    virtual void showError(const QString &text) = 0;
    // A confirmation with the buttons Yes and No; true for Yes.
    virtual bool confirm(const QString &text) = 0;
    // A confirmation with the buttons Yes and No whose Esc key and close box cancel: true for
    // Yes, false for No, nullopt when cancelled.
    virtual std::optional<bool> confirmOrCancel(const QString &text) = 0;
    // An open dialog for an existing file; nullopt when cancelled.
    virtual std::optional<QString> openFileName(const FileDialogRequest &request) = 0;
    // A save dialog that asks before replacing a file; nullopt when cancelled.
    virtual std::optional<QString> saveFileName(const FileDialogRequest &request) = 0;
    // The masked password prompt for the register file at path; the typed text on OK, nullopt
    // when closed any other way.
    virtual std::optional<QString> promptPassword(const QString &path) = 0;
    // Runs one of the program's modal dialogs; returns QDialog::Accepted or Rejected.
    virtual int execDialog(QDialog &dialog) = 0;

    // The installed implementation; installing nullptr restores none.
    static Interaction &current();
    static void install(Interaction *interaction);
};
