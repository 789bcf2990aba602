// The real start with several files on the command line, protected ones among them: they open
// one after another from the event loop, each password prompt answered before the next file
// is looked at. A request that comes while a dialog is open waits for it to close.
#include "StartupFixture.h"

#include "register/RegisterState.h"
#include "register/frmEditPWu.h"

#include <QAction>
#include <QFile>
#include <QFileOpenEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
const QString kIncorrect = QStringLiteral("QMessageBox: Incorrect Password!");
const QStringList kRightPasswords = {"one", "two"};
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
        QTest::newRow("right, then missing") << QStringList{"p1.pnl", "gone.pnl"}
            << QStringList{"one"} << "p1.pnl" << "one" << QStringList{"P1"};
        QTest::newRow("none accepted") << QStringList{"p1.pnl", "p2.pnl"}
            << QStringList{"one ", "<esc>"} << "" << "" << QStringList();
        // clang-format on
    }

    // Handled inside the first prompt's modal loop, a second file opened in the middle of the
    // first one: the wrong file shown, or a password put back over another register's, so that
    // the next Save wrote it unprotected or under the wrong password. Relative paths must show
    // as full paths in the caption.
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
        for (const QString &prompt : prompts) {
            dialogs << QStringLiteral("TfrmPW");
            if (prompt == "<close>")
                f.answers.answers << ModalAnswers::closeBox();
            else if (prompt == "<esc>")
                f.answers.answers << ModalAnswers::pressEscape();
            else
                f.answers.answers << ModalAnswers::typePassword(prompt);
            if (!kRightPasswords.contains(prompt)) {
                dialogs << kIncorrect;
                f.answers.answers << ModalAnswers::click(QMessageBox::Ok);
            }
        }

        f.launch(files);
        QVERIFY(!f.start->ExitCode());
        f.handleFileRequests();

        QCOMPARE(f.answers.shown, dialogs);
        QVERIFY(!f.answers.nested);
        QCOMPARE(f.answers.unanswered, 0);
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
        RequestFileOpen({fileName});
        f.handleFileRequests();
        QCOMPARE(f.answers.shown, password.isEmpty() ? QStringList() : QStringList{"TfrmPW"});
        QCOMPARE(PayeesOf(*f.window().tblRegister), payees);
        QCOMPARE(RegisterPassword, password);
    }

    // A file opened inside another command's dialog would replace the register under that
    // command: here the Edit Password dialog, whose password must stay with the register it
    // was set for and not pass to the file opened after it.
    void requestWaitsForOpenDialog()
    {
        StartupFixture f;
        const QString b = WriteRegisterFile(f.path("b.pnl"), {"B1"});
        f.launch({});
        QString openWhileDialogOpen;
        QString passwordAtPrompt;
        f.answers.answers << [&b, &openWhileDialogOpen](QWidget &dialog) {
            QFileOpenEvent request(b);
            QCoreApplication::sendEvent(qApp, &request);
            QTest::qWait(0);
            openWhileDialogOpen = RegisterFileName;
            auto &passwordDialog = dynamic_cast<TfrmEditPW &>(dialog);
            passwordDialog.edtPW1->setText(QStringLiteral("kept"));
            passwordDialog.edtPW2->setText(QStringLiteral("kept"));
            QTest::mouseClick(passwordDialog.btnOk, Qt::LeftButton);
        };
        f.answers.answers << [&passwordAtPrompt](QWidget &prompt) {
            passwordAtPrompt = RegisterPassword;
            ModalAnswers::click(QMessageBox::No)(prompt);
        };

        f.window().btnPasswordAction->trigger();
        f.handleFileRequests();

        QCOMPARE(f.answers.shown,
                 QStringList({"TfrmEditPW", "QMessageBox: The file Untitled has changed.\n"
                                            "Do you wish to save the changes?"}));
        QCOMPARE(openWhileDialogOpen, UntitledFileName);
        QCOMPARE(passwordAtPrompt, QStringLiteral("kept"));
        QCOMPARE(RegisterFileName, b);
        QCOMPARE(RegisterPassword, QString());
    }

    // A file handed over while the save-changes prompt of closing is open waited for it, then
    // opened after the window had closed: its save-changes prompt came again with no window
    // behind it, and the file went into a window the program was ending with.
    void requestWhileClosingIsDropped()
    {
        StartupFixture f;
        const QString b = WriteRegisterFile(f.path("b.pnl"), {"B1"});
        f.launch({});
        TfrmMain &w = f.window();
        RegisterModified = true;
        f.answers.answers << [&b](QWidget &prompt) {
            RequestFileOpen({b});
            ModalAnswers::click(QMessageBox::No)(prompt);
        };

        w.close();
        f.handleFileRequests();

        QCOMPARE(f.answers.shown, QStringList({"QMessageBox: The file Untitled has changed.\n"
                                               "Do you wish to save the changes?"}));
        QCOMPARE(f.answers.unanswered, 0);
        QVERIFY(!w.isVisible());
        QCOMPARE(RegisterFileName, UntitledFileName);
        QCOMPARE(PayeesOf(*w.tblRegister), QStringList());
    }
};

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
