// Hands the file-open requests of the system to the main window: Qt's file-open events (a
// document double-clicked in the file manager, dropped on the program's icon) and the paths the
// desktop launcher passes on the command line, which main() re-posts as file-open events.
#pragma once

#include <QString>
#include <functional>

// The main window's open routine for one file path.
using TOpenFileEvent = std::function<void(const QString &)>;

// Installs the handler on the application. Called once, as the first step of creating the main
// window; a second call while one is installed is a programming error (std::logic_error).
// Each request runs inside the application's error guard: a failure is shown and the program
// goes on with the next request.
void InstallApplicationDelegate2(TOpenFileEvent AOnOpenFile);
// Removes the handler when the main window goes away.
void ReleaseApplicationDelegate2();
