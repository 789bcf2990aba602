// The application delegate: takes every file-open request (Qt's file-open events, the files
// named on the command line, files dropped on the window, files handed over by a second start)
// and hands the files to the main window's open routine, one request at a time in the order
// they came. The main window owns it for its whole life.
#pragma once

#include <QObject>
#include <QQueue>
#include <QStringList>
#include <functional>
#include <memory>

// The main window's open routine for one file path; false when the user cancelled the command
// (the rest of that request is then dropped).
using TOpenFileEvent = std::function<bool(const QString &)>;

class TApplicationDelegate2 : public QObject
{
    Q_OBJECT

public:
    ~TApplicationDelegate2() override;

    // Queues one request. Its files open one after another; a failure (shown by the error
    // guard) or a cancel drops the files after it, not the requests after it. A request starts
    // only from the event loop, once the one before has ended and no modal dialog is open, so
    // its prompts and messages never mix with those of another request or command. Each of
    // Qt's file-open events is one request.
    void RequestFileOpen(const QStringList &paths);
    // True while a request waits or runs.
    bool RequestsPending() const { return FRunning || !FRequests.isEmpty(); }

    // The main window's close. A request once taken is opened, never dropped: BeginClosing is
    // false (and the window stays) while requests wait; otherwise second starts wait unanswered
    // until EndClosing. EndClosing(true) lets the window go unless requests came meanwhile;
    // its result tells whether the window goes.
    bool BeginClosing();
    bool EndClosing(bool close);

signals:
    void closingBegun();     // second starts must wait
    void closingCancelled(); // second starts are answered again
    void closed();           // second starts are turned away; no request is taken any more

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend std::unique_ptr<TApplicationDelegate2> InstallApplicationDelegate2(TOpenFileEvent);
    explicit TApplicationDelegate2(TOpenFileEvent onOpenFile);

    void ScheduleNext();
    void RunNext();

    const TOpenFileEvent FOnOpenFile;
    QQueue<QStringList> FRequests;
    bool FRunning = false;
    bool FScheduled = false;
    bool FClosed = false;
};

// Creates the delegate with the main window's open routine and installs it on the application;
// the caller owns it. Called once, as the first step of creating the main window; a second
// call while one is installed is a programming error (std::logic_error).
std::unique_ptr<TApplicationDelegate2> InstallApplicationDelegate2(TOpenFileEvent AOnOpenFile);
