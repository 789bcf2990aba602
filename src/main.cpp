// Scaffolding until the main window lands: a plain window with the program's caption.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pennyloft - Untitled"));
    window.resize(900, 600);
    window.show();
    return app.exec();
}
