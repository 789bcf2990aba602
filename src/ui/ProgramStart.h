// The program's start: one running program per user session (SingleInstance.h), the main
// window, and the files named on the command line, queued to open once the event loop runs.
// Files that later starts hand over are queued the same way, and the window's close decides
// whether those starts are answered, kept waiting or turned away.
#pragma once

#include "platform/SingleInstance.h"

#include <QStringList>
#include <memory>
#include <optional>

class TfrmMain;

class ProgramStart
{
public:
    // files: the command line's paths, relative ones taken from the working folder.
    ProgramStart(const QStringList &files, const QString &serverName);
    ~ProgramStart();
    ProgramStart(const ProgramStart &) = delete;
    ProgramStart &operator=(const ProgramStart &) = delete;

    // Set when the program ends at once: 0 when the program already running took the files,
    // 1 when it did not answer, which an error box tells the user.
    std::optional<int> ExitCode() const { return m_exitCode; }
    // The main window; null when the program ends at once.
    TfrmMain *Window() const { return m_window.get(); }

private:
    std::unique_ptr<TfrmMain> m_window;
    // Goes before the window: no start is told its files were taken once the window has gone.
    SingleInstance m_instance;
    std::optional<int> m_exitCode;
};
