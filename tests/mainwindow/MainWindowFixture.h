// A main window under test: a private HOME (fresh settings), a scripted Interaction answering
// every dialog, and helpers to write register files and to read the register shown.
#pragma once

#include "PrivateHome.h"
#include "RegisterFiles.h"
#include "ScriptedInteraction.h"
#include "WindowTimeout.h"
#include "ui/RegisterGrid.h"
#include "ui/frmMainu.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <memory>

class MainWindowFixture
{
public:
    MainWindowFixture() { start(); }
    ~MainWindowFixture() { window.reset(); }

    void start() { window = std::make_unique<TfrmMain>(); }
    void restart()
    {
        window.reset();
        start();
    }

    // Drops files on the grid, which leaves them to the window; they open from the event loop.
    void dropFiles(const QStringList &paths) const
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        QWidget *target = window->gridRegister->viewport();
        const QPoint at(100, 100);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
    }

    // Runs the event loop until every queued file-open request has been handled.
    void handleFileRequests() const
    {
        QTRY_VERIFY_WITH_TIMEOUT(!window->ApplicationDelegate().RequestsPending(),
                                 WindowTimeoutMs);
    }

    QString path(const QString &name) const { return home.path() + QLatin1Char('/') + name; }

    // A register file in the test's folder (RegisterFiles.h).
    QString writeRegister(const QString &name, const QStringList &payees,
                          const QString &password = QString()) const
    {
        return WriteRegisterFile(path(name), payees, password);
    }

    QString writeText(const QString &name, const QString &text) const
    {
        return WriteTextFile(path(name), text);
    }

    // Payees of the register shown, in the grid's order.
    QStringList payees() const { return PayeesOf(*window->tblRegister); }

    PrivateHome home;
    ScriptedInteraction interaction;
    std::unique_ptr<TfrmMain> window;
};
