// The program's Interaction: Qt message boxes and file dialogs, the password prompt TfrmPW and
// QDialog::exec(), each shown over the active window.
#pragma once

#include "platform/Interaction.h"

class QtInteraction : public Interaction
{
public:
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    bool confirm(const QString &text) override;
    std::optional<bool> confirmOrCancel(const QString &text) override;
    std::optional<QString> openFileName(const FileDialogRequest &request) override;
    std::optional<QString> saveFileName(const FileDialogRequest &request) override;
    std::optional<QString> promptPassword(const QString &path) override;
    int execDialog(QDialog &dialog) override;
};
