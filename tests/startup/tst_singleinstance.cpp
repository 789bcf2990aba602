// One running program per user session, with the real program as a second process: a second
// start hands its files to the running window and ends; a socket left by a crash does not block
// the next start.
#include "StartupFixture.h"

#include "register/RegisterState.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr int kProcessMs = 30000;
const QString kPrompt = QStringLiteral(" has changed.\nDo you wish to save the changes?");

// Starts the program from folder with these arguments.
void StartProgram(QProcess &program, const QString &folder, const QStringList &arguments)
{
    program.setWorkingDirectory(folder);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(PENNYLOFT_PROGRAM), arguments);
}

// Runs a second start to its end while this test's event loop runs (this test may be the
// program that has to answer it); it must end at once with success, having handed over.
void RunSecondStart(const QString &folder, const QStringList &arguments)
{
    QProcess second;
    StartProgram(second, folder, arguments);
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, kProcessMs);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
}

bool Listening(const QString &serverName)
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    return probe.waitForConnected(1000);
}

// Starts the program without files; once it listens, a second start hands it a file and ends
// while it runs on.
void StartRunningProgram(QProcess &program, const QString &folder, const QString &serverName)
{
    StartProgram(program, folder, {});
    QTRY_VERIFY_WITH_TIMEOUT(Listening(serverName), kProcessMs);
    RunSecondStart(folder, {QStringLiteral("a.pnl")});
    QCOMPARE(program.state(), QProcess::Running);
}

// A program that takes one start's request on the socket and hangs up without an answer, as
// one that stopped responding does once the wait runs out.
class SilentProgram
{
public:
    explicit SilentProgram(const QString &serverName)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(serverName).constData(),
                 sizeof address.sun_path);
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_socket, 1);
        m_thread = std::thread([this] {
            const int peer = ::accept(m_socket, nullptr, nullptr);
            if (peer < 0)
                return;
            char request[256];
            [[maybe_unused]] const ssize_t got = ::read(peer, request, sizeof request);
            ::close(peer);
        });
    }
    ~SilentProgram()
    {
        ::shutdown(m_socket, SHUT_RDWR); // a start that never came must not hang the test
        m_thread.join();
        ::close(m_socket);
    }
    SilentProgram(const SilentProgram &) = delete;
    SilentProgram &operator=(const SilentProgram &) = delete;

private:
    int m_socket = -1;
    std::thread m_thread;
};
} // namespace

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private slots:
    // A second start that opened its own window would let two programs edit one file and
    // never offer the running register for saving; a relative path must reach the running
    // program as the full path.
    void handsFilesToRunningWindow()
    {
        StartupFixture f;
        WriteRegisterFile(f.path("b.pnl"), {"B1"});
        f.launch({});
        TfrmMain &w = f.window();
        w.tblRegister->Append();
        w.tblRegister->Post();
        RegisterModified = true;
        f.answers.answers << ModalAnswers::click(QMessageBox::No);

        RunSecondStart(f.home.path(), {QStringLiteral("b.pnl")});
        f.handleFileRequests();

        QCOMPARE(f.answers.shown, QStringList{"QMessageBox: The file Untitled" + kPrompt});
        QCOMPARE(RegisterFileName, f.path("b.pnl"));
        QCOMPARE(w.windowTitle(), "Pennyloft - " + f.path("b.pnl"));
        QCOMPARE(PayeesOf(*w.tblRegister), QStringList{"B1"});
    }

    // A start without files only brings the running window to the front.
    void startWithoutFilesActivates()
    {
        StartupFixture f;
        f.launch({});
        TfrmMain &w = f.window();
        w.showMinimized();
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));

        RunSecondStart(f.home.path(), {});
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        QVERIFY(!w.isMinimized());
        QVERIFY(f.answers.shown.isEmpty());
        QCOMPARE(RegisterFileName, UntitledFileName);
    }

    // Files handed over while a password prompt is open wait for it: no second prompt in its
    // modal loop, and the file handed over opens after the protected one, under no password.
    void handOverWaitsForOpenPrompt()
    {
        StartupFixture f;
        WriteRegisterFile(f.path("p1.pnl"), {"P1"}, QStringLiteral("one"));
        WriteRegisterFile(f.path("b.pnl"), {"B1"});
        const QString folder = f.home.path();
        f.answers.answers << [folder](QWidget &prompt) {
            RunSecondStart(folder, {QStringLiteral("b.pnl")});
            ModalAnswers::typePassword(QStringLiteral("one"))(prompt);
        };

        f.launch({QStringLiteral("p1.pnl")});
        f.handleFileRequests();

        QCOMPARE(f.answers.shown, QStringList{"TfrmPW"});
        QVERIFY(!f.answers.nested);
        QCOMPARE(RegisterFileName, f.path("b.pnl"));
        QCOMPARE(PayeesOf(*f.window().tblRegister), QStringList{"B1"});
        QCOMPARE(RegisterPassword, QString());
    }

    // A start whose files the running program does not take ended with a line on standard
    // error, which nobody sees who opened a register from the file manager.
    void unansweredStartSaysSo()
    {
        StartupFixture f;
        SilentProgram running(SingleInstance::DefaultServerName());

        f.launch({QStringLiteral("a.pnl")});

        QCOMPARE(f.start->ExitCode(), std::optional<int>(1));
        QCOMPARE(f.start->Window(), nullptr);
        QCOMPARE(f.answers.shown, QStringList{"QMessageBox: Pennyloft is running but does not "
                                              "answer; try again later."});
    }

    // Two real programs: the second hands over and ends while the first runs on. After the
    // first crashed, its socket is left behind; the next start must become the running
    // program all the same, and take the files of the start after it.
    void staleSocketAfterCrash()
    {
        StartupFixture f;
        const QString serverName = SingleInstance::DefaultServerName();
        WriteRegisterFile(f.path("a.pnl"), {"A1"});
        QProcess first;
        StartRunningProgram(first, f.home.path(), serverName);
        first.kill();
        QVERIFY(first.waitForFinished(kProcessMs));
        QVERIFY(QFileInfo::exists(serverName));
        QVERIFY(!Listening(serverName));

        QProcess next;
        StartRunningProgram(next, f.home.path(), serverName);
        next.kill();
        QVERIFY(next.waitForFinished(kProcessMs));
    }
};

QTEST_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
