#include "ModalAnswers.h"

#include "ExpectedDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

QString describe(const QWidget &dialog)
{
    const auto *box = qobject_cast<const QMessageBox *>(&dialog);
    return box ? QStringLiteral("QMessageBox: ") + box->text()
               : QString::fromLatin1(dialog.metaObject()->className());
}

// Ends a dialog that an answer could not act on, so the test goes on to report its failure
// instead of waiting on the dialog.
void endDialog(QWidget &dialog)
{
    if (auto *modal = qobject_cast<QDialog *>(&dialog))
        modal->reject();
    else
        dialog.close();
}

} // namespace

ModalAnswers::ModalAnswers()
{
    qApp->installEventFilter(this);
}

ModalAnswers::~ModalAnswers()
{
    qApp->removeEventFilter(this);
}

bool ModalAnswers::eventFilter(QObject *watched, QEvent *event)
{
    auto *dialog = qobject_cast<QWidget *>(watched);
    if (event->type() != QEvent::Show || dialog == nullptr || !dialog->isWindow()
        || !dialog->isModal())
        return false;
    shown << describe(*dialog);
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != dialog && other->isVisible() && other->isModal())
            nested = true;
    }
    Answer answer = closeBox();
    if (answers.isEmpty())
        ++unanswered;
    else
        answer = answers.dequeue();
    // Once the dialog's own event loop runs. A check that fails inside the answer leaves the
    // dialog open and the test waiting in its loop: the dialog is then ended, so the test goes
    // on to report the failure.
    QTimer::singleShot(0, dialog, [answer, dialog] {
        const QPointer<QWidget> shown(dialog);
        answer(*dialog);
        if (QTest::currentTestFailed() && shown && shown->isVisible())
            endDialog(*shown);
    });
    return false;
}

ModalAnswers::Answer ModalAnswers::typePassword(const QString &text)
{
    return [text](QWidget &dialog) {
        auto *box = dialog.findChild<QLineEdit *>();
        auto *ok = dialog.findChild<QPushButton *>();
        if (!box || box->echoMode() != QLineEdit::Password || !ok) {
            endDialog(dialog);
            QFAIL(qPrintable("expected the password prompt, but " + describe(dialog) + " opened"));
        }
        QTest::keyClicks(box, text);
        QTest::mouseClick(ok, Qt::LeftButton);
    };
}

ModalAnswers::Answer ModalAnswers::pressEscape()
{
    return [](QWidget &dialog) {
        QWidget *focus = dialog.focusWidget();
        QTest::keyClick(focus ? focus : &dialog, Qt::Key_Escape);
    };
}

ModalAnswers::Answer ModalAnswers::closeBox()
{
    // As the window system's close button: a close request to the window, which the dialog may
    // refuse.
    return [](QWidget &dialog) { dialog.windowHandle()->close(); };
}

ModalAnswers::Answer ModalAnswers::click(QMessageBox::StandardButton button)
{
    return [button](QWidget &dialog) {
        auto *box = ExpectDialog<QMessageBox>(dialog);
        QAbstractButton *target = box ? box->button(button) : nullptr;
        if (!target || !target->isVisible()) { // a user clicks only what is shown
            endDialog(dialog);
            if (box) {
                const char *name = QMetaEnum::fromType<QMessageBox::StandardButtons>().valueToKey(
                    button);
                QFAIL(qPrintable(QStringLiteral("expected a button %1 in \"%2\"")
                                     .arg(QLatin1String(name), box->text())));
            }
            return;
        }
        QTest::mouseClick(target, Qt::LeftButton);
    };
}

ModalAnswers::Answer ModalAnswers::chooseFile(const QString &path)
{
    return [path](QWidget &dialog) {
        auto *files = ExpectDialog<QFileDialog>(dialog);
        if (!files) {
            endDialog(dialog);
            return;
        }
        files->selectFile(path);
        static_cast<QDialog *>(files)->accept(); // as the dialog's Open button does
    };
}
