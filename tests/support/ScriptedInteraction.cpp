/*
 * Each question is first appended to log, then answered from its own queue through take. When that
 * queue is empty, take fails the running test. Messages and errors need no answer and are only
 * logged. File requests are also kept whole in fileRequests, so a test can inspect every field of
 * them and not just the proposed name.
 */
#include "ScriptedInteraction.h"

#include <QMetaObject>
#include <QTest>
#include <stdexcept>

namespace {
// Dequeues the next answer. On an empty queue it records the failure and then throws, so the
// command under test stops rather than going on without an answer.
template <typename T>
T take(QQueue<T> &queue, const QString &what)
{
    if (queue.isEmpty()) {
        // The program's error guard would catch the exception and show it as an error box, and
        // a test could pass without the command having run: fail the test function here.
        const QByteArray text = ("ScriptedInteraction: no answer queued for " + what).toUtf8();
        QTest::qFail(text.constData(), __FILE__, __LINE__);
        throw std::logic_error(text.toStdString());
    }
    return queue.dequeue();
}
} // namespace

// Keeps only message and error entries and strips their prefixes: 9 and 7 are the lengths of
// "message: " and "error: ", so "error: Disk full" yields "Disk full".
QStringList ScriptedInteraction::messages() const
{
    QStringList texts;
    for (const QString &entry : log) {
        if (entry.startsWith(QLatin1String("message: ")))
            texts << entry.mid(9);
        else if (entry.startsWith(QLatin1String("error: ")))
            texts << entry.mid(7);
    }
    return texts;
}

void ScriptedInteraction::showMessage(const QString &text)
{
    log << "message: " + text;
}

void ScriptedInteraction::showError(const QString &text)
{
    log << "error: " + text;
}

bool ScriptedInteraction::confirm(const QString &text)
{
    // Esc on a plain Yes/No confirmation answers No.
    return confirmOrCancel(text).value_or(false);
}

std::optional<bool> ScriptedInteraction::confirmOrCancel(const QString &text)
{
    // Logged before take, so the question is in the log even when no answer was queued and the
    // test fails.
    log << "confirm: " + text;
    return take(confirmAnswers, "confirm: " + text);
}

std::optional<QString> ScriptedInteraction::openFileName(const FileDialogRequest &request)
{
    log << "open: " + request.proposedName;
    fileRequests << request;
    return take(openAnswers, QStringLiteral("an open dialog"));
}

std::optional<QString> ScriptedInteraction::saveFileName(const FileDialogRequest &request)
{
    log << "save: " + request.proposedName;
    fileRequests << request;
    return take(saveAnswers, QStringLiteral("a save dialog"));
}

std::optional<QString> ScriptedInteraction::promptPassword(const QString &)
{
    log << QStringLiteral("password");
    return take(passwordAnswers, QStringLiteral("the password prompt"));
}

int ScriptedInteraction::execDialog(QDialog &dialog)
{
    const QString name = QString::fromLatin1(dialog.metaObject()->className());
    log << "dialog: " + name;
    // The queued function gets the dialog object itself, named by its meta-object class name, and
    // whatever it returns is passed back as the dialog's result.
    return take(dialogAnswers, "dialog " + name)(dialog);
}
