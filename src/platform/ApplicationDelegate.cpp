/*
 * Runs file-open requests one at a time. Each request is a list of paths, kept in order in
 * FRequests. RunNext starts a request only through a queued call from the event loop. It opens the
 * request's paths in turn through FOnOpenFile inside RunGuarded. FScheduled keeps at most one
 * RunNext queued, and FRunning marks a request in progress. While a modal window is open, the
 * request waits until the WindowUnblocked event seen by the filter schedules it again. Once
 * EndClosing(true) has let the window go, FClosed makes RequestFileOpen ignore new requests.
 */
#include "ApplicationDelegate.h"

#include "ApplicationErrors.h"

#include <QFileOpenEvent>
#include <QGuiApplication>
#include <stdexcept>

namespace {
// The delegate installed on the application; it belongs to the main window.
TApplicationDelegate2 *InstalledDelegate = nullptr;
} // namespace

std::unique_ptr<TApplicationDelegate2> InstallApplicationDelegate2(TOpenFileEvent AOnOpenFile)
{
    // InstalledDelegate is cleared only by the destructor, so a new delegate can be installed only
    // after the previous one is destroyed.
    if (InstalledDelegate != nullptr)
        throw std::logic_error("Assertion failure (ApplicationDelegate: installed twice)");
    std::unique_ptr<TApplicationDelegate2> delegate(
        new TApplicationDelegate2(std::move(AOnOpenFile)));
    InstalledDelegate = delegate.get();
    return delegate;
}

TApplicationDelegate2::TApplicationDelegate2(TOpenFileEvent onOpenFile)
    : FOnOpenFile(std::move(onOpenFile))
{
    // Without an application object the filter is not installed, and no FileOpen or
    // WindowUnblocked event reaches the delegate.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TApplicationDelegate2::~TApplicationDelegate2()
{
    if (InstalledDelegate == this)
        InstalledDelegate = nullptr;
}

bool TApplicationDelegate2::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FileOpen:
        // Returning true consumes the event, so it goes no further than this delegate.
        RequestFileOpen({static_cast<QFileOpenEvent *>(event)->file()});
        return true;
    case QEvent::WindowUnblocked:
        // A modal dialog has closed: the moment a waiting request may start.
        ScheduleNext();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TApplicationDelegate2::RequestFileOpen(const QStringList &paths)
{
    // An empty list is ignored, as is anything requested after the close.
    if (FClosed || paths.isEmpty())
        return;
    FRequests.enqueue(paths);
    ScheduleNext();
}

bool TApplicationDelegate2::BeginClosing()
{
    // closingBegun is emitted before the check, so a request still waiting is followed by
    // closingCancelled.
    emit closingBegun();
    if (!RequestsPending())
        return true;
    emit closingCancelled();
    return false;
}

bool TApplicationDelegate2::EndClosing(bool close)
{
    if (close && !RequestsPending()) {
        FClosed = true;
        emit closed();
        return true;
    }
    emit closingCancelled();
    return false;
}

void TApplicationDelegate2::ScheduleNext()
{
    if (FScheduled || FRunning || FRequests.isEmpty())
        return;
    FScheduled = true;
    // The queued call makes RunNext run later from the event loop, never inside the caller's own
    // stack, such as this filter or a prompt.
    QMetaObject::invokeMethod(this, &TApplicationDelegate2::RunNext, Qt::QueuedConnection);
}

void TApplicationDelegate2::RunNext()
{
    // The flag is cleared first, so a later ScheduleNext can queue again even when this call
    // returns at once.
    FScheduled = false;
    // Inside the modal loop of a prompt, of this request or of a command, nothing starts: the
    // request waits for the loop's dialog to close.
    if (FRunning || FRequests.isEmpty() || QGuiApplication::modalWindow() != nullptr)
        return;
    FRunning = true;
    const QStringList paths = FRequests.dequeue();
    for (const QString &path : paths) {
        bool goOn = false;
        // A thrown error (RunGuarded gives false) or a cancel (goOn stays false) drops the rest of
        // this request's paths.
        if (!RunGuarded([&] { goOn = FOnOpenFile(path); }) || !goOn)
            break;
    }
    FRunning = false;
    // This picks up the next waiting request, or one that came in while this one ran.
    ScheduleNext();
}
