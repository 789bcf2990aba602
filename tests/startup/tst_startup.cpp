// The real start with several files on the command line, protected ones among them: they open
// one after another from the event loop, each password prompt answered before the next file
// is looked at, and a missing one is named. A request that comes while a dialog is open waits
// for it to close; one taken before the window closes opens all the same.
#include "ExpectedDialog.h"
#include "StartupFixture.h"

#include "register/RegisterState.h"
#include "register/frmEditPWu.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
const QString kIncorrect = QStringLiteral("QMessageBox: Incorrect Password!");
const QStringList kRightPasswords = {"one", "two"};
const QString kUntitledPrompt = QStringLiteral("QMessageBox: The file Untitled has changed.\n"
                                               "Do you wish to save the changes?");

// Answers the password prompt, noting its caption first.
ModalAnswers::Answer NotingCaption(QStringList &captions, ModalAnswers::Answer answer)
{
    return [&captions, answer](QWidget &prompt) {
        captions << prompt.windowTitle();
        answer(prompt);
    };
}
} // namespace

class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void commandLineFiles_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("prompts"); // a password, "<close>" or "<esc>"
        QTest::addColumn<QString>("shown");       // the file shown; "" for none
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("payees");

        // p1.pnl has the password "one", p2.pnl "two"; a.pnl is plain.
        // clang-format off
        QTest::newRow("right, then wrong") << QStringList{"a.pnl", "p1.pnl", "p2.pnl"}
            << QStringList{"one", "wrong"} << "p1.pnl" << "one" << QStringList{"P1"};
        QTest::newRow("right, then closed") << QStringList{"./p1.pnl", "p2.pnl"}
            << QStringList{"one", "<close>"} << "p1.pnl" << "one" << QStringList{"P1"};
        QTest::newRow("right, then Esc") << QStringList{"p1.pnl", "p2.pnl"}
            << QStringList{"one", "<esc>"} << "p1.pnl" << "one" << QStringList{"P1"};
        QTest::newRow("both right") << QStringList{"p1.pnl", "p2.pnl"}
            << QStringList{"one", "two"} << "p2.pnl" << "two" << QStringList{"P2"};
        QTest::newRow("closed, then right") << QStringList{"p2.pnl", "p1.pnl"}
            << QStringList{"<close>", "one"} << "p1.pnl" << "one" << QStringList{"P1"};
        QTest::newRow("wrong, then plain") << QStringList{"p1.pnl", "sub/../a.pnl"}
            << QStringList{"One"} << "a.pnl" << "" << QStringList{"A1"};
        QTest::newRow("none accepted") << QStringList{"p1.pnl", "p2.pnl"}
            << QStringList{"one ", "<esc>"} << "" << "" << QStringList();
        // clang-format on
    }

    // Handled inside the first prompt's modal loop, a second file opened in the middle of the
    // first one: the wrong file shown, or a password put back over another register's, so that
    // the next Save wrote it unprotected or under the wrong password. Relative paths must show
    // as full paths in the caption, and each prompt must name its own file (users typed the
    // first file's password into the second's nameless prompt).
    void commandLineFiles()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, prompts);
        QFETCH(QString, shown);
        QFETCH(QString, password);
        QFETCH(QStringList, payees);

        StartupFixture f;
        QDir(f.home.path()).mkdir(QStringLiteral("sub"));
        WriteRegisterFile(f.path("a.pnl"), {"A1"});
        WriteRegisterFile(f.path("p1.pnl"), {"P1"}, QStringLiteral("one"));
        WriteRegisterFile(f.path("p2.pnl"), {"P2"}, QStringLiteral("two"));
        QStringList dialogs;
        QStringList captions;
        for (const QString &prompt : prompts) {
            dialogs << QStringLiteral("TfrmPW");
            ModalAnswers::Answer answer = ModalAnswers::typePassword(prompt);
            if (prompt == "<close>")
                answer = ModalAnswers::closeBox();
            else if (prompt == "<esc>")
                answer = ModalAnswers::pressEscape();
            f.answers.answers << NotingCaption(captions, answer);
            if (!kRightPasswords.contains(prompt)) {
                dialogs << kIncorrect;
                f.answers.answers << ModalAnswers::click(QMessageBox::Ok);
            }
        }

        QVERIFY(f.launch(files));
        f.handleFileRequests();

        QCOMPARE(f.answers.shown, dialogs);
        QVERIFY(!f.answers.nested);
        QCOMPARE(f.answers.unanswered, 0);
        QStringList asked; // p1.pnl and p2.pnl are the protected files, each asked for once
        for (const QString &file : files) {
            if (QFileInfo(file).fileName().startsWith(QLatin1Char('p')))
                asked << "Password - " + QFileInfo(file).fileName();
        }
        QCOMPARE(captions, asked);
        const QString fileName = shown.isEmpty() ? UntitledFileName : f.path(shown);
        QCOMPARE(RegisterFileName, fileName);
        QCOMPARE(f.window().windowTitle(), "Pennyloft - " + fileName);
        QCOMPARE(RegisterPassword, password);
        QCOMPARE(PayeesOf(*f.window().tblRegister), payees);
        if (shown.isEmpty())
            return;

        // The next Save writes the register shown under its own password, and nothing else
        // opens it.
        f.window().actSave->trigger();
        QFile saved(fileName);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QCOMPARE(bytes.contains("Pay Type"), password.isEmpty());
        QCOMPARE(bytes.contains(payees.first().toUtf8()), password.isEmpty());
        f.window().actNew->trigger();
        f.answers.shown.clear();
        if (!password.isEmpty())
            f.answers.answers << ModalAnswers::typePassword(password);
        f.window().ApplicationDelegate().RequestFileOpen({fileName});
        f.handleFileRequests();
        QCOMPARE(f.answers.shown, password.isEmpty() ? QStringList() : QStringList{"TfrmPW"});
        QCOMPARE(PayeesOf(*f.window().tblRegister), payees);
        QCOMPARE(RegisterPassword, password);
    }

    // A missing file on the command line started "Untitled" without a word. It is named, the
    // register shown stays, and the next file still opens.
    void missingFileOnCommandLine()
    {
        StartupFixture f;
        WriteRegisterFile(f.path("a.pnl"), {"A1"});
        WriteRegisterFile(f.path("b.pnl"), {"B1"});
        QString shownDuringError;
        f.answers.answers << [&shownDuringError](QWidget &box) {
            shownDuringError = RegisterFileName;
            ModalAnswers::click(QMessageBox::Ok)(box);
        };

        QVERIFY(f.launch({"a.pnl", "gone.pnl", "b.pnl"}));
        f.handleFileRequests();

        QCOMPARE(f.answers.shown, QStringList{"QMessageBox: Cannot open \"" + f.path("gone.pnl")
                                              + "\": no such file."});
        QCOMPARE(shownDuringError, f.path("a.pnl"));
        QCOMPARE(RegisterFileName, f.path("b.pnl"));
        QCOMPARE(PayeesOf(*f.window().tblRegister), QStringList{"B1"});
    }

    // A file opened inside another command's dialog would replace the register under that
    // command: here the Edit Password dialog, whose password must stay with the register it
    // was set for and not pass to the file opened after it.
    void requestWaitsForOpenDialog()
    {
        StartupFixture f;
        const QString b = WriteRegisterFile(f.path("b.pnl"), {"B1"});
        QVERIFY(f.launch({}));
        QString openWhileDialogOpen;
        QString passwordAtPrompt;
        f.answers.answers << [&b, &openWhileDialogOpen](QWidget &dialog) {
            QFileOpenEvent request(b);
            QCoreApplication::sendEvent(qApp, &request);
            QTest::qWait(0);
            openWhileDialogOpen = RegisterFileName;
            auto *passwordDialog = ExpectDialog<TfrmEditPW>(dialog);
            QVERIFY(passwordDialog);
            passwordDialog->edtPW1->setText(QStringLiteral("kept"));
            passwordDialog->edtPW2->setText(QStringLiteral("kept"));
            QTest::mouseClick(passwordDialog->btnOk, Qt::LeftButton);
        };
        f.answers.answers << [&passwordAtPrompt](QWidget &prompt) {
            passwordAtPrompt = RegisterPassword;
            ModalAnswers::click(QMessageBox::No)(prompt);
        };

        f.window().btnPasswordAction->trigger();
        f.handleFileRequests();

        QCOMPARE(f.answers.shown, QStringList({"TfrmEditPW", kUntitledPrompt}));
        QCOMPARE(openWhileDialogOpen, UntitledFileName);
        QCOMPARE(passwordAtPrompt, QStringLiteral("kept"));
        QCOMPARE(RegisterFileName, b);
        QCOMPARE(RegisterPassword, QString());
    }

    void requestTakenBeforeWindowCloses_data()
    {
        QTest::addColumn<bool>("duringPrompt");
        QTest::newRow("before the close") << false;
        QTest::newRow("while its prompt is open") << true;
    }

    // A request taken by the program was dropped when the window closed after it: a second
    // start had been told its file would open. The window stays for it instead, and it opens
    // (with its own save-changes prompt, since the register still has changes).
    void requestTakenBeforeWindowCloses()
    {
        QFETCH(bool, duringPrompt);
        StartupFixture f;
        const QString b = WriteRegisterFile(f.path("b.pnl"), {"B1"});
        QVERIFY(f.launch({}));
        TfrmMain &w = f.window();
        RegisterModified = true;
        QStringList prompts{kUntitledPrompt};
        if (duringPrompt) {
            prompts << kUntitledPrompt;
            f.answers.answers << [&w, &b](QWidget &prompt) {
                w.ApplicationDelegate().RequestFileOpen({b});
                ModalAnswers::click(QMessageBox::No)(prompt);
            };
        } else {
            w.ApplicationDelegate().RequestFileOpen({b});
        }
        f.answers.answers << ModalAnswers::click(QMessageBox::No);

        QVERIFY(!w.close());
        f.handleFileRequests();

        QCOMPARE(f.answers.shown, prompts);
        QCOMPARE(f.answers.unanswered, 0);
        QVERIFY(w.isVisible());
        QCOMPARE(RegisterFileName, b);
        QCOMPARE(PayeesOf(*w.tblRegister), QStringList{"B1"});
    }
};

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
