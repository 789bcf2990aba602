// Hands the file-open requests to the main window: Qt's file-open events (a document
// double-clicked in the file manager, dropped on the program's icon), the files named on the
// command line, files dropped on the window and files handed over by a second start. All of
// them wait in one queue (FileOpenQueue.h) and open one at a time, in the order they came.
#pragma once

#include <QStringList>
#include <functional>

// The main window's open routine for one file path; false when the user cancelled the command
// (the rest of that request is then dropped).
using TOpenFileEvent = std::function<bool(const QString &)>;

// Installs the handler on the application. Called once, as the first step of creating the main
// window; a second call while one is installed is a programming error (std::logic_error).
// Each file opens inside the application's error guard: a failure is shown and the program
// goes on with the next request.
void InstallApplicationDelegate2(TOpenFileEvent AOnOpenFile);
// Removes the handler, and the requests still waiting, when the main window goes away.
void ReleaseApplicationDelegate2();

// Queues one request for the installed handler; its files open one after another and a failure
// or a cancel drops the ones after it. Each of the system's file-open events is one request.
// Ignored while no handler is installed.
void RequestFileOpen(const QStringList &paths);
// True while a request waits or runs.
bool FileOpenRequestsPending();
// Called when the main window has closed: the requests still waiting are dropped and later ones
// ignored, so that none opens in a window the program is ending with.
void CloseFileOpenRequests();
