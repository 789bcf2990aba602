#include "ProgramStart.h"

#include "frmMainu.h"
#include "platform/ApplicationDelegate.h"
#include "platform/Interaction.h"

#include <QDir>

namespace {
// The running program may have another working folder, and the caption shows the full path.
QStringList AbsolutePaths(const QStringList &paths)
{
    QStringList absolute;
    for (const QString &path : paths)
        absolute << QDir::cleanPath(QDir::current().absoluteFilePath(path));
    return absolute;
}

void Activate(QWidget &window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

// Each file is a request of its own, as the system sends one file-open event per file: one
// that fails or is cancelled leaves the others to open.
void RequestEach(TfrmMain &window, const QStringList &paths)
{
    for (const QString &path : paths)
        window.ApplicationDelegate().RequestFileOpen({path});
}
} // namespace

ProgramStart::ProgramStart(const QStringList &files, const QString &serverName)
    : m_instance(serverName)
{
    const QStringList paths = AbsolutePaths(files);
    switch (m_instance.Start(paths)) {
    case SingleInstance::Role::HandedOver:
        m_exitCode = 0;
        return;
    case SingleInstance::Role::Unanswered:
        // Started from the file manager, the program has no terminal to write to.
        Interaction::current().showError(
            QStringLiteral("Pennyloft is running but does not answer; try again later."));
        m_exitCode = 1;
        return;
    case SingleInstance::Role::Serving:
    case SingleInstance::Role::Alone:
        break;
    }
    m_window = std::make_unique<TfrmMain>();
    m_window->show();
    TfrmMain *window = m_window.get();
    QObject::connect(&m_instance, &SingleInstance::filesHandedOver, window,
                     [window](const QStringList &handed) {
                         Activate(*window);
                         RequestEach(*window, handed);
                     });
    const TApplicationDelegate2 *delegate = &window->ApplicationDelegate();
    QObject::connect(delegate, &TApplicationDelegate2::closingBegun, &m_instance,
                     &SingleInstance::PauseConfirmations);
    QObject::connect(delegate, &TApplicationDelegate2::closingCancelled, &m_instance,
                     &SingleInstance::ResumeConfirmations);
    QObject::connect(delegate, &TApplicationDelegate2::closed, &m_instance,
                     &SingleInstance::StopServing);
    RequestEach(*window, paths);
}

ProgramStart::~ProgramStart() = default;
