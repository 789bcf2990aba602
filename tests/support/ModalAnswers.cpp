#include "ModalAnswers.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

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
    const auto *box = qobject_cast<QMessageBox *>(dialog);
    shown << (box ? QStringLiteral("QMessageBox: ") + box->text()
                  : QString::fromLatin1(dialog->metaObject()->className()));
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != dialog && other->isVisible() && other->isModal())
            nested = true;
    }
    Answer answer = closeBox();
    if (answers.isEmpty())
        ++unanswered;
    else
        answer = answers.dequeue();
    // Once the dialog's own event loop runs.
    QTimer::singleShot(0, dialog, [answer, dialog] { answer(*dialog); });
    return false;
}

ModalAnswers::Answer ModalAnswers::typePassword(const QString &text)
{
    return [text](QWidget &dialog) {
        auto *box = dialog.findChild<QLineEdit *>();
        auto *ok = dialog.findChild<QPushButton *>();
        if (!box || box->echoMode() != QLineEdit::Password || !ok) {
            dialog.close(); // not the password prompt: the test goes on to fail, not to hang
            QFAIL("expected the password prompt");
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
        QTest::mouseClick(dynamic_cast<QMessageBox &>(dialog).button(button), Qt::LeftButton);
    };
}

ModalAnswers::Answer ModalAnswers::chooseFile(const QString &path)
{
    return [path](QWidget &dialog) {
        auto &files = dynamic_cast<QFileDialog &>(dialog);
        files.selectFile(path);
        static_cast<QDialog &>(files).accept(); // as the dialog's Open button does
    };
}
