// The program started inside a test as main() starts it: with a private HOME and runtime folder
// (so no other test's program takes its files), the working folder in HOME, and the program's
// real Interaction, whose dialogs ModalAnswers answers.
#pragma once

#include "ModalAnswers.h"
#include "PrivateHome.h"
#include "RegisterFiles.h"
#include "WindowTimeout.h"
#include "ui/ProgramStart.h"
#include "ui/QtInteraction.h"
#include "ui/frmMainu.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class StartupFixture
{
public:
    StartupFixture() : m_oldRuntime(qgetenv("XDG_RUNTIME_DIR")), m_oldFolder(QDir::currentPath())
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QDir::setCurrent(home.path());
        Interaction::install(&real);
    }
    ~StartupFixture()
    {
        start.reset();
        Interaction::install(nullptr);
        QDir::setCurrent(m_oldFolder);
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }
    StartupFixture(const StartupFixture &) = delete;
    StartupFixture &operator=(const StartupFixture &) = delete;

    // Starts the program with these command-line files; true when the start made the main
    // window (tests check it before they reach the window).
    [[nodiscard]] bool launch(const QStringList &files)
    {
        start = std::make_unique<ProgramStart>(files, SingleInstance::DefaultServerName());
        return start->Window() != nullptr;
    }
    // Only once launch() has made one.
    TfrmMain &window() const { return *start->Window(); }

    QString path(const QString &name) const { return home.path() + QLatin1Char('/') + name; }

    // Runs the event loop until every queued file-open request has been handled.
    void handleFileRequests() const
    {
        QTRY_VERIFY_WITH_TIMEOUT(!window().ApplicationDelegate().RequestsPending(),
                                 WindowTimeoutMs);
    }

    PrivateHome home;
    QTemporaryDir runtime;
    QtInteraction real;
    ModalAnswers answers;
    std::unique_ptr<ProgramStart> start;

private:
    QByteArray m_oldRuntime;
    QString m_oldFolder;
};
