// An Interaction for tests: answers come from queues the test fills, and every question asked is
// recorded. A question with no answer queued fails the test (QFAIL through an exception).
#pragma once

#include "platform/Interaction.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>
#include <functional>

class ScriptedInteraction : public Interaction
{
public:
    ScriptedInteraction() { Interaction::install(this); }
    ~ScriptedInteraction() override { Interaction::install(nullptr); }

    // Answers, used first in, first out.
    QQueue<std::optional<bool>> confirmAnswers;       // Yes = true, nullopt = Esc
    QQueue<std::optional<QString>> openAnswers;       // nullopt = cancelled
    QQueue<std::optional<QString>> saveAnswers;
    QQueue<std::optional<QString>> passwordAnswers;
    // Each runs against the dialog shown and returns its result (QDialog::Accepted/Rejected).
    QQueue<std::function<int(QDialog &)>> dialogAnswers;

    // What was asked, in order: "message: ...", "error: ...", "confirm: ...", "open: <proposed>",
    // "save: <proposed>", "password", "dialog: <class name>".
    QStringList log;
    QList<FileDialogRequest> fileRequests;
    QStringList messages() const; // texts of showMessage and showError, in order

    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    bool confirm(const QString &text) override;
    std::optional<bool> confirmOrCancel(const QString &text) override;
    std::optional<QString> openFileName(const FileDialogRequest &request) override;
    std::optional<QString> saveFileName(const FileDialogRequest &request) override;
    std::optional<QString> promptPassword(const QString &path) override;
    int execDialog(QDialog &dialog) override;
};
