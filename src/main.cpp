// Start-up and shut-down: the application, the program's Interaction, the main window (which
// installs the file-open handler and the register context) and the event loop.
#include "ui/QtInteraction.h"
#include "ui/frmMainu.h"

#include <QApplication>
#include <QFileOpenEvent>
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
    // arguments; they arrive like the system's file-open requests, one by one, once the event
    // loop runs and the main window exists.
    const QStringList files = QApplication::arguments().mid(1);
    for (const QString &path : files)
        QCoreApplication::postEvent(&app, new QFileOpenEvent(path));

    const int result = QApplication::exec();
    window.reset();
    Interaction::install(nullptr);
    return result;
}
