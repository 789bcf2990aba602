#include "ApplicationDelegate.h"

#include "FileOpenQueue.h"

#include <QCoreApplication>
#include <QFileOpenEvent>
#include <memory>
#include <stdexcept>

namespace {

class TApplicationDelegate2 : public QObject
{
public:
    explicit TApplicationDelegate2(TOpenFileEvent onOpenFile) : FRequests(std::move(onOpenFile))
    {
    }

    FileOpenQueue &Requests() { return FRequests; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FileOpen)
            return QObject::eventFilter(watched, event);
        FRequests.Enqueue({static_cast<QFileOpenEvent *>(event)->file()});
        return true;
    }

private:
    FileOpenQueue FRequests;
};

std::unique_ptr<TApplicationDelegate2> InstalledDelegate;

} // namespace

void InstallApplicationDelegate2(TOpenFileEvent AOnOpenFile)
{
    if (InstalledDelegate)
        throw std::logic_error("Assertion failure (ApplicationDelegate: installed twice)");
    InstalledDelegate = std::make_unique<TApplicationDelegate2>(std::move(AOnOpenFile));
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(InstalledDelegate.get());
}

void ReleaseApplicationDelegate2()
{
    InstalledDelegate.reset();
}

void RequestFileOpen(const QStringList &paths)
{
    if (InstalledDelegate)
        InstalledDelegate->Requests().Enqueue(paths);
}

bool FileOpenRequestsPending()
{
    return InstalledDelegate && InstalledDelegate->Requests().Pending();
}

void CloseFileOpenRequests()
{
    if (InstalledDelegate)
        InstalledDelegate->Requests().Close();
}
