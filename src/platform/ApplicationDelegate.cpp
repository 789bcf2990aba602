#include "ApplicationDelegate.h"

#include "ApplicationErrors.h"

#include <QCoreApplication>
#include <QFileOpenEvent>
#include <QObject>
#include <memory>
#include <stdexcept>

namespace {

class TApplicationDelegate2 : public QObject
{
public:
    explicit TApplicationDelegate2(TOpenFileEvent onOpenFile)
        : FOnOpenFile(std::move(onOpenFile))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FileOpen)
            return QObject::eventFilter(watched, event);
        const QString path = static_cast<QFileOpenEvent *>(event)->file();
        if (FOnOpenFile)
            RunGuarded([&] { FOnOpenFile(path); });
        return true;
    }

private:
    const TOpenFileEvent FOnOpenFile;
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
