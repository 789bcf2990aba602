// The save-changes prompt through the program's real message box, answered with the keyboard,
// the mouse and the window's close button: only No drops the changes.
#include "MainWindowFixture.h"
#include "ExpectedDialog.h"
#include "ModalAnswers.h"

#include "register/Utility.h"
#include "ui/QtInteraction.h"

#include <QAbstractButton>
#include <QAction>
#include <QtTest>

namespace {
// The payee added before each prompt; finding its bytes in a.pnl afterwards shows whether the
// changes were saved.
const QString kUnsaved = QStringLiteral("unsaved");
}

class tst_SaveChangesPrompt : public QObject
{
    Q_OBJECT

private:
    // Made anew in init and dropped in cleanup, so each data row starts with fresh register files
    // and a fresh window.
    std::unique_ptr<MainWindowFixture> f;
    // Installed in init so the prompt is the program's own message box, which ModalAnswers then
    // answers like a user.
    QtInteraction real;

    QByteArray fileBytes(const QString &name) const
    {
        QFile file(f->path(name));
        // An unreadable file gives an empty array, so the content checks below fail instead of
        // throwing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        f = std::make_unique<MainWindowFixture>();
        Interaction::install(&real);
        f->writeRegister(QStringLiteral("a.pnl"), {"A1", "A2"});
        f->writeRegister(QStringLiteral("b.pnl"), {"B1"});
        f->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f->window.get(), WindowTimeoutMs));
    }

    void cleanup() { f.reset(); }

    void prompt_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        // Sixteen rows: each of the four commands crossed with each of the four answers.
        for (const char *command : {"close", "new", "open", "drop"}) {
            for (const char *answer : {"escape", "close box", "no", "yes"})
                QTest::addRow("%s, %s", command, answer) << command << answer;
        }
    }

    // Esc or the close box taken as No would drop the changes (and end the program on
    // closing); No must drop them and Yes save them, each letting the command go on.
    void prompt()
    {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        TfrmMain &w = *f->window;
        w.OpenFile(f->path("a.pnl"));
        w.tblRegister->Append();
        w.tblRegister->SetValue(QStringLiteral("Payee"), kUnsaved);
        w.tblRegister->Post();
        RegisterModified = true;
        // Kept to prove that every answer but Yes leaves the file byte for byte as it was.
        const QByteArray before = fileBytes("a.pnl");

        ModalAnswers answers;
        // Esc and the close box must both cancel: the command stops and the changes stay.
        const bool cancels = answer == "escape" || answer == "close box";
        const ModalAnswers::Answer reply = answer == "escape" ? ModalAnswers::pressEscape()
            : answer == "close box"                            ? ModalAnswers::closeBox()
            : answer == "no" ? ModalAnswers::click(QMessageBox::No)
                             : ModalAnswers::click(QMessageBox::Yes);
        answers.answers << [reply](QWidget &dialog) {
            // The prompt shows Yes and No only.
            QList<QMessageBox::StandardButton> shown;
            // The visible buttons are read before reply closes the box.
            if (auto *box = ExpectDialog<QMessageBox>(dialog)) {
                for (QAbstractButton *button : box->buttons()) {
                    if (button->isVisible())
                        shown << box->standardButton(button);
                }
            }
            reply(dialog);
            // Checked only after reply, so a failing comparison still leaves the box answered
            // instead of open.
            QCOMPARE(shown, QList({QMessageBox::Yes, QMessageBox::No}));
        };
        // Only an open that goes on shows a file dialog next; a cancelled open must show none,
        // which the count of shown dialogs checks.
        if (command == "open" && !cancels)
            answers.answers << ModalAnswers::chooseFile(f->path("b.pnl"));

        if (command == "close")
            w.close();
        else if (command == "new")
            w.actNew->trigger();
        else if (command == "open")
            w.actOpen->trigger();
        else
            f->dropFiles({f->path("b.pnl")});
        f->handleFileRequests();

        QVERIFY2(!answers.shown.isEmpty(), "the save-changes prompt did not open");
        QCOMPARE(answers.shown.first(), "QMessageBox: The file " + f->path("a.pnl")
                                            + " has changed.\nDo you wish to save the changes?");
        // An open that goes on shows two dialogs, the prompt and then the file chooser; every
        // other case shows the prompt alone.
        QCOMPARE(answers.shown.size(), command == "open" && !cancels ? 2 : 1);
        // Every queued answer was used and no dialog was left without one.
        QVERIFY(answers.answers.isEmpty());
        QCOMPARE(answers.unanswered, 0);
        QCOMPARE(fileBytes("a.pnl").contains(kUnsaved.toUtf8()), answer == "yes");
        if (answer != "yes")
            QCOMPARE(fileBytes("a.pnl"), before);
        // A cancel keeps the window, the open file, its rows and the modified flag as they were.
        if (cancels) {
            QVERIFY(w.isVisible());
            QCOMPARE(RegisterFileName, f->path("a.pnl"));
            QCOMPARE(f->payees(), QStringList({"A1", "A2", kUnsaved}));
            QVERIFY(RegisterModified);
        } else if (command == "close") {
            QVERIFY(!w.isVisible());
        } else if (command == "new") {
            QCOMPARE(RegisterFileName, UntitledFileName);
            QCOMPARE(f->payees(), QStringList());
        } else {
            QCOMPARE(RegisterFileName, f->path("b.pnl"));
            QCOMPARE(f->payees(), QStringList{"B1"});
        }
    }
};

QTEST_MAIN(tst_SaveChangesPrompt)
#include "tst_savechangesprompt.moc"
