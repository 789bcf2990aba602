// Start-up and shut-down: the application, the program's Interaction, the main window (which
// installs the file-open handler and the register context) and the event loop.
#include "platform/ApplicationDelegate.h"
#include "ui/QtInteraction.h"
#include "ui/frmMainu.h"

#include <QApplication>
#include <QDir>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pennyloft"));
    QApplication::setDesktopFileName(QStringLiteral("pennyloft"));

    QtInteraction interaction;
    Interaction::install(&interaction);
    auto window = std::make_unique<TfrmMain>();
    window->show();

    // The desktop launcher passes the register files double-clicked in a file manager as
    // arguments; each is a file-open request of its own, as the system sends them, opened once
    // the event loop runs.
    for (const QString &path : QApplication::arguments().mid(1))
        RequestFileOpen({QDir::cleanPath(QDir::current().absoluteFilePath(path))});

    const int result = QApplication::exec();
    window.reset();
    Interaction::install(nullptr);
    return result;
}
