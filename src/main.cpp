// Start-up and shut-down: the application, the program's Interaction, the start (which hands
// the files to a program already running or creates the main window) and the event loop.
#include "ui/ProgramStart.h"
#include "ui/QtInteraction.h"

#include <QApplication>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

int main(int argc, char *argv[])
{
#ifdef Q_OS_UNIX
    // Past the user's file-size limit a write then fails with an error that the save reports,
    // instead of the signal ending the program and the unsaved register with it.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pennyloft"));
    QApplication::setDesktopFileName(QStringLiteral("pennyloft"));

    QtInteraction interaction;
    Interaction::install(&interaction);
    int result = 0;
    {
        ProgramStart start(QApplication::arguments().mid(1), SingleInstance::DefaultServerName());
        result = start.ExitCode() ? *start.ExitCode() : QApplication::exec();
    }
    Interaction::install(nullptr);
    return result;
}
