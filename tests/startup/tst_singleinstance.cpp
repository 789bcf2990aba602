// One running program per user session, with the real program as other processes: a second
// start hands its files to the running window and ends; it says it did only when the running
// program has them, and a start that gave up has its files opened by nobody, also when the
// running program was frozen or its window was closing. Many starts at once make one program,
// and a socket left by a crash does not block the next start.
#include "OpenedFiles.h"
#include "StartupFixture.h"

#include "platform/HandOverProtocol.h"
#include "register/RegisterState.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <memory>

namespace {
constexpr int kProcessMs = 30000;
const QString kPrompt = QStringLiteral(" has changed.\nDo you wish to save the changes?");
const QString kUnanswered =
    QStringLiteral("QMessageBox: Pennyloft is running but does not answer; try again later.");

// Starts the program from folder with these arguments.
void StartProgram(QProcess &program, const QString &folder, const QStringList &arguments)
{
    program.setWorkingDirectory(folder);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(PENNYLOFT_PROGRAM), arguments);
}

// Checks that a start has ended with success, having handed its files over.
void VerifyHandedOver(const QProcess &start)
{
    QCOMPARE(start.state(), QProcess::NotRunning);
    QCOMPARE(start.exitStatus(), QProcess::NormalExit);
    QCOMPARE(start.exitCode(), 0);
}

// Runs a second start to its end while this test's event loop runs (this test may be the
// program that has to answer it); it must end at once with success, having handed over.
void RunSecondStart(const QString &folder, const QStringList &arguments)
{
    QProcess second;
    StartProgram(second, folder, arguments);
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, kProcessMs);
    VerifyHandedOver(second);
}

bool Listening(const QString &serverName)
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    return probe.waitForConnected(1000);
}

// Connections made to the program's socket, taken by the program or still waiting for it to
// take them (a frozen program takes none); not the listening socket itself. The kernel shows
// the path the socket was bound to, which Qt picks inside the socket's folder: in a test's
// private runtime folder, only the program's.
int ConnectionsTo(const QString &serverName)
{
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray folder = ' ' + QFile::encodeName(QFileInfo(serverName).path()) + '/';
    constexpr QByteArrayView kListening = "00010000";
    int connections = 0;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (line.contains(folder) && fields.size() > 3 && fields.at(3) != kListening)
            ++connections;
    }
    return connections;
}

// Ends a program this test started and still runs.
void Stop(QProcess &program)
{
    program.kill();
    program.waitForFinished(kProcessMs);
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

// A start speaking for itself on the socket, to hold the hand-over at one of its steps.
class ScriptedStart
{
public:
    explicit ScriptedStart(const QString &serverName)
    {
        m_socket.connectToServer(serverName);
        m_socket.waitForConnected(kProcessMs);
    }
    bool connected() const { return m_socket.state() == QLocalSocket::ConnectedState; }
    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    // Whether the program has confirmed the request; the test's event loop must run for it.
    bool confirmed()
    {
        return m_socket.bytesAvailable() > 0 && m_socket.peek(1) == QByteArray(1, HandOverProtocol::kConfirm);
    }
    // True when the commit reached the program, as the real start decides.
    bool commit()
    {
        return m_socket.putChar(HandOverProtocol::kCommit) && m_socket.flush()
            && m_socket.bytesToWrite() == 0;
    }
    QLocalSocket &socket() { return m_socket; }

private:
    QLocalSocket m_socket;
};
} // namespace

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private slots:
    // A second start that opened its own window would let two programs edit one file and
    // never offer the running register for saving; a relative path must reach the running
    // program as the full path. A missing file among them only raised the window: it is named,
    // and the next file still opens.
    void handsFilesToRunningWindow()
    {
        StartupFixture f;
        WriteRegisterFile(f.path("b.pnl"), {"B1"});
        QVERIFY(f.launch({}));
        TfrmMain &w = f.window();
        w.tblRegister->Append();
        w.tblRegister->Post();
        RegisterModified = true;
        f.answers.answers << ModalAnswers::click(QMessageBox::Ok)
                          << ModalAnswers::click(QMessageBox::No);

        RunSecondStart(f.home.path(), {QStringLiteral("gone.pnl"), QStringLiteral("b.pnl")});
        f.handleFileRequests();

        QCOMPARE(f.answers.shown,
                 QStringList({"QMessageBox: Cannot open \"" + f.path("gone.pnl")
                                  + "\": no such file.",
                              "QMessageBox: The file Untitled" + kPrompt}));
        QCOMPARE(RegisterFileName, f.path("b.pnl"));
        QCOMPARE(w.windowTitle(), "Pennyloft - " + f.path("b.pnl"));
        QCOMPARE(PayeesOf(*w.tblRegister), QStringList{"B1"});
    }

    // A start without files only brings the running window to the front.
    void startWithoutFilesActivates()
    {
        StartupFixture f;
        QVERIFY(f.launch({}));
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

        QVERIFY(f.launch({QStringLiteral("p1.pnl")}));
        f.handleFileRequests();

        QCOMPARE(f.answers.shown, QStringList{"TfrmPW"});
        QVERIFY(!f.answers.nested);
        QCOMPARE(RegisterFileName, f.path("b.pnl"));
        QCOMPARE(PayeesOf(*f.window().tblRegister), QStringList{"B1"});
        QCOMPARE(RegisterPassword, QString());
    }

    // A frozen program answered nobody, and the start said so and ended; once the program
    // went on it opened the file anyway, so a user who tried again got it twice. Neither the
    // start that gave up nor one the user ended while it waited may have its file opened;
    // the next start's file opens.
    void frozenProgramOpensNothingGivenUp()
    {
        StartupFixture f;
        const QString serverName = SingleInstance::DefaultServerName();
        const QStringList files = {WriteRegisterFile(f.path("a.pnl"), {"A1"}),
                                   WriteRegisterFile(f.path("b.pnl"), {"B1"}),
                                   WriteRegisterFile(f.path("c.pnl"), {"C1"})};
        QProcess first;
        StartProgram(first, f.home.path(), {});
        QTRY_VERIFY_WITH_TIMEOUT(Listening(serverName), kProcessMs);
        OpenedFiles opened(files);
        QVERIFY(opened.watching());
        QCOMPARE(::kill(first.processId(), SIGSTOP), 0);
        const auto resume = qScopeGuard([&first] {
            if (first.state() != QProcess::NotRunning)
                ::kill(first.processId(), SIGCONT);
        });

        const int connections = ConnectionsTo(serverName);
        QProcess ended;
        StartProgram(ended, f.home.path(), {QStringLiteral("c.pnl")});
        QTRY_VERIFY_WITH_TIMEOUT(ConnectionsTo(serverName) > connections, kProcessMs);
        QTest::qWait(200); // its request follows the connection at once
        Stop(ended);

        f.answers.answers << ModalAnswers::click(QMessageBox::Ok);
        QVERIFY(!f.launch({QStringLiteral("a.pnl")}));
        QCOMPARE(f.start->ExitCode(), std::optional<int>(1));
        QCOMPARE(f.answers.shown, QStringList{kUnanswered});

        QCOMPARE(::kill(first.processId(), SIGCONT), 0);
        RunSecondStart(f.home.path(), {QStringLiteral("b.pnl")});
        QTRY_VERIFY_WITH_TIMEOUT(opened.files().contains(files.at(1)), kProcessMs);
        // Taken in the order they came, a or c would have opened before b.
        QCOMPARE(opened.files(), QStringList{files.at(1)});
        QCOMPARE(first.state(), QProcess::Running);
        Stop(first);
    }

    // A start waited for the lock as long as another start held it, then ran as a second
    // program beside the first, without a socket. It ends saying so instead.
    void lockHeldTooLongSaysSo()
    {
        StartupFixture f;
        QLockFile held(SingleInstance::DefaultServerName() + QStringLiteral(".lock"));
        QVERIFY(held.tryLock(0));
        f.answers.answers << ModalAnswers::click(QMessageBox::Ok);

        QVERIFY(!f.launch({QStringLiteral("a.pnl")}));

        QCOMPARE(f.start->ExitCode(), std::optional<int>(1));
        QCOMPARE(f.answers.shown, QStringList{kUnanswered});
    }

    // A program whose queue of connections is full (it is busy and many starts wait) does not
    // accept in time, which Qt reports as an unknown error rather than a time-out: the start
    // took that for no program, removed the live program's socket and ran beside it.
    void fullConnectionQueueIsAProgram()
    {
        StartupFixture f;
        const QString name = SingleInstance::DefaultServerName();
        const int busy = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(busy >= 0);
        const auto closeBusy = qScopeGuard([busy] { ::close(busy); });
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(name);
        QVERIFY(size_t(path.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        QVERIFY(::bind(busy, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
        QVERIFY(::listen(busy, 0) == 0);
        // Connections that nobody accepts, until the kernel queues no more.
        std::vector<int> waiting;
        const auto closeWaiting = qScopeGuard([&waiting] {
            for (int fd : waiting)
                ::close(fd);
        });
        for (;;) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            QVERIFY(fd >= 0);
            waiting.push_back(fd);
            if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
                break;
            QVERIFY(waiting.size() < 1000);
        }
        f.answers.answers << ModalAnswers::click(QMessageBox::Ok);

        QVERIFY(!f.launch({QStringLiteral("a.pnl")}));

        QCOMPARE(f.start->ExitCode(), std::optional<int>(1));
        QCOMPARE(f.answers.shown, QStringList{kUnanswered});
        QVERIFY2(QFileInfo::exists(name), "the busy program's socket was removed");
    }

    // Starts at the same moment with no program running: one becomes the running program and
    // opens every file; the others hand theirs over and end.
    void startsAtOnceMakeOneProgram()
    {
        StartupFixture f;
        QStringList names;
        QStringList files;
        for (const char *name : {"w.pnl", "x.pnl", "y.pnl", "z.pnl"}) {
            names << QString::fromLatin1(name);
            files << WriteRegisterFile(f.path(names.last()), {names.last()});
        }
        OpenedFiles opened(files);
        QVERIFY(opened.watching());
        std::vector<std::unique_ptr<QProcess>> starts;
        for (const QString &name : std::as_const(names)) {
            starts.push_back(std::make_unique<QProcess>());
            StartProgram(*starts.back(), f.home.path(), {name});
        }
        const auto running = [&starts] {
            return std::count_if(starts.begin(), starts.end(), [](const auto &start) {
                return start->state() != QProcess::NotRunning;
            });
        };

        QTRY_COMPARE_WITH_TIMEOUT(running(), 1, kProcessMs);
        QTRY_COMPARE_WITH_TIMEOUT(opened.files().size(), files.size(), kProcessMs);
        QCOMPARE(running(), 1);
        for (const auto &start : starts) {
            if (start->state() == QProcess::NotRunning)
                VerifyHandedOver(*start);
            else
                Stop(*start);
        }
    }

    void secondStartWhileWindowCloses_data()
    {
        QTest::addColumn<bool>("closeCancelled");
        QTest::newRow("close cancelled") << true;
        QTest::newRow("window closes") << false;
    }

    // A start whose files came while the closing window asked to save was told they were
    // taken, and they were dropped with the window. Now it waits: when the close is cancelled
    // they open in that window; when the window closes, the start becomes the running program
    // and opens them itself.
    void secondStartWhileWindowCloses()
    {
        QFETCH(bool, closeCancelled);
        StartupFixture f;
        const QString serverName = SingleInstance::DefaultServerName();
        const QString b = WriteRegisterFile(f.path("b.pnl"), {"B1"});
        QVERIFY(f.launch({}));
        TfrmMain &w = f.window();
        RegisterModified = true;
        OpenedFiles opened({b});
        QVERIFY(opened.watching());
        QProcess second;
        const auto stopSecond = qScopeGuard([&second] { Stop(second); });
        const int connections = ConnectionsTo(serverName);
        f.answers.answers << [&](QWidget &prompt) {
            StartProgram(second, f.home.path(), {QStringLiteral("b.pnl")});
            QTRY_VERIFY_WITH_TIMEOUT(ConnectionsTo(serverName) > connections, kProcessMs);
            QTest::qWait(200); // its request follows the connection at once
            QCOMPARE(second.state(), QProcess::Running);
            if (closeCancelled)
                ModalAnswers::pressEscape()(prompt);
            else
                ModalAnswers::click(QMessageBox::No)(prompt);
        };
        if (closeCancelled) // the register still has changes when b opens
            f.answers.answers << ModalAnswers::click(QMessageBox::No);

        QCOMPARE(w.close(), !closeCancelled);

        if (closeCancelled) {
            QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, kProcessMs);
            VerifyHandedOver(second);
            f.handleFileRequests();
            QCOMPARE(RegisterFileName, b);
            QCOMPARE(f.answers.shown, QStringList(2, "QMessageBox: The file Untitled" + kPrompt));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(opened.files().contains(b), kProcessMs);
            QCOMPARE(second.state(), QProcess::Running);
            QVERIFY(Listening(serverName));
            QCOMPARE(RegisterFileName, UntitledFileName);
        }
        QCOMPARE(f.answers.unanswered, 0);
    }

    void confirmedStartWhenWindowCloses_data()
    {
        QTest::addColumn<bool>("committedFirst");
        QTest::newRow("committed before the close") << true;
        QTest::newRow("committing after the close") << false;
    }

    // A start the program had confirmed, closing in the short time before it commits: a
    // commit already sent, though not yet read, opens its files and keeps the window; one
    // sent after fails, so that start knows its files were not taken.
    void confirmedStartWhenWindowCloses()
    {
        QFETCH(bool, committedFirst);
        StartupFixture f;
        const QString b = WriteRegisterFile(f.path("b.pnl"), {"B1"});
        QVERIFY(f.launch({}));
        TfrmMain &w = f.window();
        ScriptedStart start(SingleInstance::DefaultServerName());
        QVERIFY(start.connected());
        start.send(HandOverProtocol::EncodeRequest({b}));
        QTRY_VERIFY_WITH_TIMEOUT(start.confirmed(), kProcessMs);
        if (committedFirst)
            QVERIFY(start.commit());

        QCOMPARE(w.close(), !committedFirst);

        if (!committedFirst)
            QVERIFY(!start.commit());
        f.handleFileRequests();
        QCOMPARE(RegisterFileName, committedFirst ? b : UntitledFileName);
        QVERIFY(f.answers.shown.isEmpty());
    }

    void unfinishedHandOverIsCutOff_data()
    {
        QTest::addColumn<bool>("wholeRequest");
        QTest::newRow("request without its end") << false;
        QTest::newRow("confirmed, never committed") << true;
    }

    // A connection that never finished its request was kept for as long as the program ran.
    void unfinishedHandOverIsCutOff()
    {
        QFETCH(bool, wholeRequest);
        StartupFixture f;
        const QString a = WriteRegisterFile(f.path("a.pnl"), {"A1"});
        QVERIFY(f.launch({}));
        ScriptedStart start(SingleInstance::DefaultServerName());
        QVERIFY(start.connected());
        const QByteArray request = HandOverProtocol::EncodeRequest({a});
        start.send(wholeRequest ? request : request.left(request.size() - 2));

        QTRY_COMPARE_WITH_TIMEOUT(start.socket().state(), QLocalSocket::UnconnectedState,
                                  kProcessMs);
        QCOMPARE(start.confirmed(), wholeRequest);
        QCOMPARE(RegisterFileName, UntitledFileName);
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
