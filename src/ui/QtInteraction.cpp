/*
 * Implements Interaction with modal Qt dialogs parented to the active window, which is null when
 * no window of the program is active. Each message text has its CR LF breaks turned into LF first.
 * Each call blocks until its dialog closes, and returns std::nullopt where the user cancelled.
 */
#include "QtInteraction.h"

#include "register/frmPWu.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
QWidget *DialogParent()
{
    return QApplication::activeWindow();
}

// Texts may carry CR LF line breaks; a label wants plain LF.
QString DisplayText(const QString &text)
{
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::optional<QString> RunFileDialog(const FileDialogRequest &request,
                                     QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(DialogParent());
    dialog.setAcceptMode(mode);
    // Opening accepts only an existing file. Saving accepts any name, and setDefaultSuffix adds
    // the suffix when the typed name has none.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    // A rejected dialog and an accepted one with no selection both give nullopt; otherwise the
    // first selected file is the answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
} // namespace

void QtInteraction::showMessage(const QString &text)
{
    QMessageBox::information(DialogParent(), QStringLiteral("Pennyloft"), DisplayText(text));
}

void QtInteraction::showError(const QString &text)
{
    QMessageBox::critical(DialogParent(), QStringLiteral("Error"), DisplayText(text));
}

bool QtInteraction::confirm(const QString &text)
{
    return QMessageBox::question(DialogParent(), QStringLiteral("Confirm"), DisplayText(text),
                                 QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

std::optional<bool> QtInteraction::confirmOrCancel(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), DisplayText(text),
                    QMessageBox::Yes | QMessageBox::No, DialogParent());
    // Without a button of its own for them, Esc and the close box would answer No. A hidden
    // Cancel takes them, so only a click on No (or its key) answers No.
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    cancel->hide();
    box.setEscapeButton(cancel);
    box.exec();
    // After Esc or the close box, clickedButton is the hidden Cancel, which matches neither Yes
    // nor No and so gives nullopt.
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return true;
    if (box.clickedButton() == box.button(QMessageBox::No))
        return false;
    return std::nullopt;
}

std::optional<QString> QtInteraction::openFileName(const FileDialogRequest &request)
{
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtInteraction::saveFileName(const FileDialogRequest &request)
{
    return RunFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<QString> QtInteraction::promptPassword(const QString &path)
{
    TfrmPW prompt(path, DialogParent());
    if (prompt.exec() != QDialog::Accepted)
        return std::nullopt;
    // The password is read only after the prompt is accepted; a cancelled prompt gives nullopt,
    // never an empty password.
    return prompt.Password();
}

int QtInteraction::execDialog(QDialog &dialog)
{
    // Returns the dialog's own result code, such as QDialog::Accepted, unchanged.
    return dialog.exec();
}
