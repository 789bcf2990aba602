// The program's own Interaction: the real dialogs, answered by a timer the way a user would.
#include "platform/ApplicationErrors.h"
#include "register/frmPWu.h"
#include "ui/QtInteraction.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <new>

namespace {
// Runs answer against the modal dialog once it is shown. A check that fails in there only
// leaves answer, so the dialog is then closed here: the test goes on to report the failure
// instead of waiting for the dialog until it times out.
void WhenShown(std::function<void(QDialog &)> answer)
{
    QTimer::singleShot(0, [answer] {
        const QPointer dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY2(dialog, "no modal dialog is shown");
        answer(*dialog);
        if (QTest::currentTestFailed() && dialog && dialog->isVisible())
            dialog->reject();
    });
}
} // namespace

class tst_QtInteraction : public QObject
{
    Q_OBJECT

private:
    QtInteraction interaction;

private slots:
    // The prompt must name the file it asks for, give the typed text on Ok and nothing when
    // closed any other way.
    void passwordPrompt()
    {
        const QString path = QStringLiteral("/registers/B.pnl");
        WhenShown([](QDialog &dialog) {
            auto *prompt = qobject_cast<TfrmPW *>(&dialog);
            QVERIFY(prompt);
            QCOMPARE(prompt->windowTitle(), QStringLiteral("Password - B.pnl"));
            prompt->edtPW->setText(QStringLiteral("open sesame "));
            prompt->btnOk->click();
        });
        QCOMPARE(interaction.promptPassword(path), std::optional<QString>("open sesame "));

        WhenShown([](QDialog &dialog) { dialog.close(); });
        QCOMPARE(interaction.promptPassword(path), std::nullopt);
    }

    // Yes and No must map to true and false, and CR LF must show as one line break.
    void confirmation()
    {
        QString shown;
        WhenShown([&shown](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            QVERIFY(box);
            shown = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(interaction.confirm(QStringLiteral("first\r\nsecond")));
        QCOMPARE(shown, QStringLiteral("first\nsecond"));

        WhenShown([](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            QVERIFY(box);
            box->button(QMessageBox::No)->click();
        });
        QVERIFY(!interaction.confirm(QStringLiteral("again?")));
    }

    // A command that runs out of memory shows an error box in words, not "std::bad_alloc".
    void memoryErrorInWords()
    {
        Interaction::install(&interaction);
        QStringList shown;
        WhenShown([&shown](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            QVERIFY(box);
            shown << box->windowTitle() << box->text();
            QCOMPARE(box->icon(), QMessageBox::Critical);
            box->accept();
        });
        QVERIFY(!RunGuarded([] { throw std::bad_alloc(); }));
        Interaction::install(nullptr);
        QCOMPARE(shown, (QStringList{QStringLiteral("Error"),
                                     "There was not enough memory to finish the command."}));
    }
};

QTEST_MAIN(tst_QtInteraction)
#include "tst_qtinteraction.moc"
