// The file commands of the main window: what each leaves behind, the save-changes prompt,
// dialog proposals, dropped files and failed opens.
#include "FileSizeLimit.h"
#include "MainWindowFixture.h"

#include "register/Utility.h"
#include "ui/RegisterGrid.h"
#include "ui/RegisterSnapshot.h"
#include "ui/frmTransactionu.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Marker for "queue nothing": stateTable then leaves that dialog's answer queue untouched. It is
// not the same as kCancel, which queues an empty answer.
const QString kNone = QStringLiteral("-");          // no answer queued
const QString kCancel = QStringLiteral("<cancel>"); // the dialog is cancelled
// Tail of the save-changes question. Tests prefix "confirm: The file " and the register's name
// ("Untitled" for a new one) to match the log entry exactly, including the CR LF.
const QString kPrompt = QStringLiteral(" has changed.\r\nDo you wish to save the changes?");

// Turns a table's file answer into what the scripted dialog returns. kCancel becomes an empty
// optional, as if the dialog were cancelled. A text starting with '/' is kept as an absolute path.
// Any other text names a file in the private HOME, so "b.pnl" becomes the home path plus "/b.pnl".
std::optional<QString> Answer(const QString &text, const MainWindowFixture &fixture)
{
    if (text == kCancel)
        return std::nullopt;
    return text.startsWith(QLatin1Char('/')) ? text : fixture.path(text);
}
} // namespace

// Every check reads the register state the window's commands set (RegisterFileName,
// RegisterModified, RegisterPassword) right after triggering a command, together with the answers
// and messages logged by the fixture's ScriptedInteraction.
class tst_FileCommands : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init and destroyed by cleanup, so each test function and each data row starts
    // with a new window, a new private HOME and empty answer queues.
    std::unique_ptr<MainWindowFixture> f;

    // Opens through OpenFile with no queued answers. It therefore suits only a register with no
    // password while nothing is pending; the compare stops the test at once if the open did not
    // take effect.
    void openStartFile(const QString &name)
    {
        f->window->OpenFile(f->path(name));
        QCOMPARE(RegisterFileName, f->path(name));
    }

    // A drop is only queued on the window. Waiting for the file requests lets the assertions that
    // follow see the files as opened.
    void dropFiles(const QStringList &paths)
    {
        f->dropFiles(paths);
        f->handleFileRequests();
    }

private slots:
    // The default locale is set to C before the window exists, so amounts in the files written
    // below use a point decimal. Three registers are prepared: a.pnl with two payees, b.pnl with
    // one, and p.pnl protected by "secret".
    void init()
    {
        QLocale::setDefault(QLocale::c());
        f = std::make_unique<MainWindowFixture>();
        f->writeRegister(QStringLiteral("a.pnl"), {"A1", "A2"});
        f->writeRegister(QStringLiteral("b.pnl"), {"B1"});
        f->writeRegister(QStringLiteral("p.pnl"), {"P1"}, QStringLiteral("secret"));
    }

    void cleanup()
    {
        f.reset();
        // amountWithAPointReadsAsTyped switches the default locale per row. Resetting it after the
        // fixture is gone keeps the next test from inheriting a locale such as de_DE.
        QLocale::setDefault(QLocale::c());
    }

    // What each command leaves in file name, modified flag, password, caption and rows, for
    // every outcome of its dialogs. "%" stands for the test's folder.
    void stateTable_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("startFile");  // empty: a new register
        QTest::addColumn<bool>("startModified"); // a No is queued for the prompt
        QTest::addColumn<QString>("fileAnswer");
        QTest::addColumn<QString>("passwordAnswer");
        // Expected file name. A "%" is replaced by the home path; "Untitled" is compared as it
        // stands.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("rows");

        // The rows a.pnl holds: expected whenever a command leaves the start register in place.
        const QStringList a = {"A1", "A2"};
        // clang-format off
        QTest::newRow("New") << "new" << "a.pnl" << true << kNone << kNone
                             << "Untitled" << false << "" << QStringList();
        // The register is unmodified, so no prompt answer is queued. The open dialog answers
        // b.pnl, and the expected password "" shows that the open replaced the "old" one set in
        // stateTable.
        QTest::newRow("Open plain") << "open" << "a.pnl" << false << "b.pnl" << kNone
                                    << "%/b.pnl" << false << "" << QStringList{"B1"};
        QTest::newRow("Open protected") << "open" << "a.pnl" << false << "p.pnl" << "secret"
                                        << "%/p.pnl" << false << "secret" << QStringList{"P1"};
        // The start register is modified, so a No is queued for the prompt. The open dialog is
        // then cancelled, and a.pnl stays, still modified, with its "old" password.
        QTest::newRow("Open cancelled") << "open" << "a.pnl" << true << kCancel << kNone
                                        << "%/a.pnl" << true << "old" << a;
        // "Secret" differs from the real password only in case. The open is refused and a.pnl
        // stays as it was.
        QTest::newRow("Open wrong password") << "open" << "a.pnl" << false << "p.pnl" << "Secret"
                                             << "%/a.pnl" << false << "old" << a;
        QTest::newRow("Open password cancelled") << "open" << "a.pnl" << true << "p.pnl"
                                                 << kCancel << "%/a.pnl" << true << "old" << a;
        // gone.pnl is never written. The final message check in stateTable requires that this row
        // shows no message at all.
        QTest::newRow("Open missing file") << "open" << "a.pnl" << false << "gone.pnl" << kNone
                                           << "%/a.pnl" << false << "old" << a;
        QTest::newRow("OpenFile plain") << "openfile:b.pnl" << "a.pnl" << true << kNone << kNone
                                        << "%/b.pnl" << false << "" << QStringList{"B1"};
        // Starts from a new register, so no "old" password is set; the password typed at the
        // prompt becomes the register's password.
        QTest::newRow("OpenFile protected") << "openfile:p.pnl" << "" << false << kNone
                                            << "secret" << "%/p.pnl" << false << "secret"
                                            << QStringList{"P1"};
        // The trailing space makes the answer differ from "secret". The row expects a refusal, so
        // a password must match exactly.
        QTest::newRow("OpenFile wrong password") << "openfile:p.pnl" << "a.pnl" << false << kNone
                                                 << "secret " << "%/a.pnl" << false << "old" << a;
        // "fresh" is expected back as fresh.pnl, while the next row keeps its own .reg extension.
        QTest::newRow("Save new, no extension") << "save" << "" << true << "fresh" << kNone
                                                << "%/fresh.pnl" << false << "" << QStringList();
        QTest::newRow("Save new, extension") << "save" << "" << true << "fresh.reg" << kNone
                                             << "%/fresh.reg" << false << "" << QStringList();
        // No save answer is queued: a register that already has a name is written in place without
        // a dialog.
        QTest::newRow("Save named") << "save" << "a.pnl" << true << kNone << kNone
                                    << "%/a.pnl" << false << "old" << a;
        QTest::newRow("Save new, cancelled") << "save" << "" << true << kCancel << kNone
                                             << "Untitled" << true << "" << QStringList();
        // Unlike Save on a new register, the "copy" answer is expected as the file name unchanged,
        // with no extension added.
        QTest::newRow("Save As, no extension") << "saveas" << "a.pnl" << true << "copy" << kNone
                                               << "%/copy" << false << "old" << a;
        QTest::newRow("Save As, cancelled") << "saveas" << "a.pnl" << true << kCancel << kNone
                                            << "%/a.pnl" << true << "old" << a;
        // Export writes "out" but must leave the register's name, modified flag and password as
        // they were.
        QTest::newRow("Export") << "export" << "a.pnl" << true << "out" << kNone
                                << "%/a.pnl" << true << "old" << a;
        QTest::newRow("Export cancelled") << "export" << "a.pnl" << true << kCancel << kNone
                                          << "%/a.pnl" << true << "old" << a;
        // clang-format on
    }

    // A command that leaves the wrong state (or writes when cancelled) breaks its row.
    void stateTable()
    {
        QFETCH(QString, command);
        QFETCH(QString, startFile);
        QFETCH(bool, startModified);
        QFETCH(QString, fileAnswer);
        QFETCH(QString, passwordAnswer);
        QFETCH(QString, fileName);
        QFETCH(bool, modified);
        QFETCH(QString, password);
        QFETCH(QStringList, rows);

        // After the start file is open, the password is forced to "old". Each row can then tell
        // whether a command replaced, cleared or kept it.
        if (!startFile.isEmpty()) {
            openStartFile(startFile);
            RegisterPassword = QStringLiteral("old");
        }
        // Set after opening the start file, so that open cannot reset the flag the row asks for.
        RegisterModified = startModified;
        // Only commands that replace the register ask to save changes. Queuing the No only for
        // them keeps the empty-queue check valid for the save and export rows.
        const bool prompts =
            command == "new" || command == "open" || command.startsWith("openfile");
        if (startModified && prompts)
            f->interaction.confirmAnswers << false;
        // The Open command's dialog takes its answer from openAnswers; every other file dialog
        // here (Save, Save As, Export) takes it from saveAnswers.
        const bool opens = command == "open";
        if (fileAnswer != kNone)
            (opens ? f->interaction.openAnswers : f->interaction.saveAnswers)
                << Answer(fileAnswer, *f);
        // kCancel queues an empty optional, as if the password prompt were cancelled; any other
        // text is queued as the typed password.
        if (passwordAnswer != kNone)
            f->interaction.passwordAnswers
                << (passwordAnswer == kCancel ? std::nullopt : std::optional(passwordAnswer));

        TfrmMain &w = *f->window;
        if (command == "new")
            w.actNew->trigger();
        else if (command == "open")
            w.actOpen->trigger();
        else if (command.startsWith("openfile:"))
            w.OpenFile(f->path(command.mid(9)));
        else if (command == "save")
            w.actSave->trigger();
        else if (command == "saveas")
            w.miSaveAs->trigger();
        else if (command == "export")
            w.miExport->trigger();

        // For example, "%/b.pnl" becomes the private HOME path followed by "/b.pnl".
        const QString expectedName = QString(fileName).replace("%", f->home.path());
        QCOMPARE(RegisterFileName, expectedName);
        QCOMPARE(RegisterModified, modified);
        QCOMPARE(RegisterPassword, password);
        // The caption is a fixed prefix followed by the file name, including "Untitled" for a new
        // register.
        QCOMPARE(w.windowTitle(), "Pennyloft - " + expectedName);
        QCOMPARE(f->payees(), rows);
        // Every queue must be empty afterwards. A left-over answer means a dialog the row counted
        // on was never shown.
        QVERIFY(f->interaction.confirmAnswers.isEmpty() && f->interaction.openAnswers.isEmpty()
                && f->interaction.saveAnswers.isEmpty()
                && f->interaction.passwordAnswers.isEmpty());
        // True for rows that answered a password prompt yet kept the "old" password. That includes
        // the cancelled-prompt row, and those rows expect exactly one "Incorrect Password!"
        // message; every other row expects none.
        const bool wrongPassword = passwordAnswer != kNone && password == "old";
        QCOMPARE(f->interaction.messages(),
                 wrongPassword ? QStringList{"Incorrect Password!"} : QStringList());
        // A save that was not cancelled must have written the expected file, for example
        // "%/fresh.pnl" with its added extension.
        if (command.startsWith("save") && fileAnswer != kCancel)
            QVERIFY(QFile::exists(expectedName));
        // Export writes to the answered name, path("out"), because the register's own name is
        // unchanged.
        if (command == "export" && fileAnswer != kCancel)
            QVERIFY(QFile::exists(f->path(fileAnswer)));
    }

    // The prompt names the register; Yes saves a named register before the open dialog shows.
    void promptSavesBeforeOpenDialog()
    {
        openStartFile(QStringLiteral("a.pnl"));
        // Appends a third row with payee A3, so the save can be seen later on disk.
        f->window->tblRegister->Append();
        f->window->tblRegister->SetValue(QStringLiteral("Payee"), QStringLiteral("A3"));
        f->window->tblRegister->Post();
        RegisterModified = true;
        f->interaction.confirmAnswers << true;
        // The open dialog is cancelled, so the log ends at it and a.pnl stays on screen.
        f->interaction.openAnswers << std::nullopt;
        f->window->actOpen->trigger();

        // The log order shows the save happened between the question and the open dialog. No save
        // dialog appears because the register already has a name.
        QCOMPARE(f->interaction.log,
                 QStringList({"confirm: The file " + f->path("a.pnl") + kPrompt,
                              QStringLiteral("open: ")}));
        QCOMPARE(RegisterModified, false);
        // New needs no answer because the save cleared the modified flag. Reopening a.pnl then
        // reads the rows back from disk.
        f->window->actNew->trigger();
        f->window->OpenFile(f->path("a.pnl"));
        QCOMPARE(f->payees(), QStringList({"A1", "A2", "A3"}));
    }

    void promptCancelledSaveStopsCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("New") << "new";
        QTest::newRow("Open") << "open";
        QTest::newRow("OpenFile") << "openfile";
        QTest::newRow("Close") << "close";
    }

    // Yes and then a cancelled save dialog must not drop the unsaved register.
    void promptCancelledSaveStopsCommand()
    {
        QFETCH(QString, command);
        TfrmMain &w = *f->window;
        // Shown so that close() is a real close attempt and isVisible can show it was refused.
        w.show();
        w.tblRegister->Append();
        w.tblRegister->SetValue(QStringLiteral("Payee"), QStringLiteral("unsaved"));
        w.tblRegister->Post();
        RegisterModified = true;
        // Yes to the prompt, then a cancelled save dialog: a new register has no name, so saving
        // needs the dialog.
        f->interaction.confirmAnswers << true;
        f->interaction.saveAnswers << std::nullopt;

        if (command == "new")
            w.actNew->trigger();
        else if (command == "open")
            w.actOpen->trigger();
        else if (command == "openfile")
            w.OpenFile(f->path("b.pnl"));
        else
            w.close();

        // The log stops at the save dialog: no open dialog follows and nothing else is asked.
        QCOMPARE(f->interaction.log,
                 QStringList({"confirm: The file Untitled" + kPrompt, "save: "}));
        QCOMPARE(f->payees(), QStringList{"unsaved"});
        QCOMPARE(RegisterModified, true);
        QCOMPARE(RegisterFileName, UntitledFileName);
        // For the close row, the window must still be open after the refused save.
        QVERIFY(w.isVisible());
    }

    // No drops the changes once the new file is open; a cancelled open keeps them on screen.
    void promptNo()
    {
        openStartFile(QStringLiteral("a.pnl"));
        RegisterModified = true;
        // Two Noes are queued because the first open is cancelled and leaves the register
        // modified, so the second open asks again.
        f->interaction.confirmAnswers << false << false;
        f->interaction.openAnswers << std::nullopt << f->path("b.pnl");
        f->window->actOpen->trigger();
        // The first open was cancelled, so the changes are still on screen and still marked.
        QCOMPARE(f->payees(), QStringList({"A1", "A2"}));
        QCOMPARE(RegisterModified, true);
        f->window->actOpen->trigger();
        QCOMPARE(f->payees(), QStringList{"B1"});
        QCOMPARE(RegisterModified, false);
    }

    // Save As and Export propose "Untitled" with their extension for a new register, Export
    // nothing for a named one; after an export the save dialog is back to register files with
    // no proposal; New clears the open dialog's proposal.
    void dialogProposals()
    {
        // Nine file dialogs are expected. Save As and Export on the new register propose
        // "Untitled" names. After a.pnl opens, Export proposes nothing and writes out.csv. Three
        // Save As follow: cancelled, then named.pnl, then cancelled with named.pnl proposed. Two
        // opens follow: b.pnl, then cancelled with b.pnl proposed. After New, the last open
        // proposes nothing.
        ScriptedInteraction &i = f->interaction;
        i.saveAnswers << std::nullopt << std::nullopt;
        f->window->miSaveAs->trigger();
        f->window->miExport->trigger();
        openStartFile(QStringLiteral("a.pnl"));
        i.saveAnswers << f->path("out.csv") << std::nullopt << f->path("named.pnl")
                      << std::nullopt;
        f->window->miExport->trigger();
        f->window->miSaveAs->trigger();
        f->window->miSaveAs->trigger(); // confirmed: the dialog keeps that name
        f->window->miSaveAs->trigger();
        i.openAnswers << f->path("b.pnl") << std::nullopt << std::nullopt;
        f->window->actOpen->trigger();
        f->window->actOpen->trigger();
        f->window->actNew->trigger();
        f->window->actOpen->trigger();

        const QList<FileDialogRequest> &asked = i.fileRequests;
        // One request for each file dialog shown; opening a.pnl and New add none.
        QCOMPARE(asked.size(), 9);
        const QString pnl = QStringLiteral("Pennyloft Files (*.pnl)");
        const QString csv = QStringLiteral("Comma Separated Values File (*.csv)");
        const QList<std::tuple<QString, QString, QString>> expected = {
            {"Untitled.pnl", pnl, "pnl"}, {"Untitled.csv", csv, "csv"}, {"", csv, "csv"},
            {"", pnl, "pnl"}, {"", pnl, "pnl"}, {f->path("named.pnl"), pnl, "pnl"},
            {"", pnl, "pnl"}, {f->path("b.pnl"), pnl, "pnl"}, {"", pnl, "pnl"},
        };
        for (int n = 0; n < expected.size(); ++n) {
            QCOMPARE(asked[n].proposedName, std::get<0>(expected[n]));
            QCOMPARE(asked[n].filter, std::get<1>(expected[n]));
            QCOMPARE(asked[n].defaultSuffix, std::get<2>(expected[n]));
        }
        // The answered export did write its file.
        QVERIFY(QFile::exists(f->path("out.csv")));
    }

    // Three files dropped at once open one after another; only the first can be prompted for.
    void threeFilesDropped()
    {
        // c.pnl, the last file dropped, is the one left on screen.
        f->writeRegister(QStringLiteral("c.pnl"), {"C1", "C2", "C3"});
        RegisterModified = true;
        // Only one No is queued: the first dropped file replaces the modified register, and the
        // later ones replace unmodified registers.
        f->interaction.confirmAnswers << false;
        // The password answer for p.pnl, the second file dropped.
        f->interaction.passwordAnswers << QStringLiteral("secret");
        dropFiles({f->path("b.pnl"), f->path("p.pnl"), f->path("c.pnl")});
        QCOMPARE(f->interaction.log,
                 QStringList({"confirm: The file Untitled" + kPrompt, "password"}));
        QCOMPARE(RegisterFileName, f->path("c.pnl"));
        QCOMPARE(f->payees(), QStringList({"C1", "C2", "C3"}));
        // c.pnl has no password, so the password given for p.pnl does not carry over.
        QCOMPARE(RegisterPassword, QString());
    }

    // Esc at the save-changes prompt cancels the whole drop: no file of it opens and no second
    // prompt asks again.
    void cancelledPromptStopsDrop()
    {
        RegisterModified = true;
        // An empty answer to the question stands for Esc.
        f->interaction.confirmAnswers << std::nullopt;
        dropFiles({f->path("b.pnl"), f->path("a.pnl")});
        // Only one question is logged even though two files were dropped.
        QCOMPARE(f->interaction.log, QStringList{"confirm: The file Untitled" + kPrompt});
        QCOMPARE(RegisterFileName, UntitledFileName);
        QVERIFY(RegisterModified);
    }

    void dropStopsAtFailure_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("message"); // "%" stands for its path; "" for any naming it
        // notes.txt is written by the test. An empty message means the check is only that the one
        // message names the file's path.
        QTest::newRow("another kind of file") << "notes.txt" << "";
        QTest::newRow("missing file") << "gone.pnl" << "Cannot open \"%\": no such file.";
    }

    // A failing file in a drop is shown, and the files after it are not opened. A missing
    // one said nothing at all.
    void dropStopsAtFailure()
    {
        QFETCH(QString, failing);
        QFETCH(QString, message);
        f->writeText(QStringLiteral("notes.txt"), QStringLiteral("just some notes\n"));
        // b.pnl opens, the failing file is second, and a.pnl after it must not open.
        dropFiles({f->path("b.pnl"), f->path(failing), f->path("a.pnl")});
        const QStringList messages = f->interaction.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(f->path(failing)), qPrintable(messages.first()));
        if (!message.isEmpty())
            QCOMPARE(messages.first(), message.replace("%", f->path(failing)));
        // The register is the one opened before the failure.
        QCOMPARE(RegisterFileName, f->path("b.pnl"));
        QCOMPARE(f->payees(), QStringList{"B1"});
    }

    void failedOpenKeepsRegister_data()
    {
        QTest::addColumn<QString>("content");
        const QString header = QStringLiteral("Date\aPay Type\aPayee\aMemo\aIncome\aExpense\a"
                                              "Balance\aCleared\a\n");
        QTest::newRow("bad amount in line 3")
            << header + "\a\aok\a\a1\a\a1\ao\a\n\a\abad\a\aten\a\a1\ao\a\n";
        // A date whose month name cannot be read.
        QTest::newRow("bad date") << header + "31 Foo 2026\a\ax\a\a1\a\a1\ao\a\n";
        // INF in the Income field.
        QTest::newRow("infinite amount") << header + "\a\ainf\a\aINF\a\a1\ao\a\n";
        // Each line holds 6000000000000 in Income. The row is named for their sum of
        // 12000000000000.
        const QString large = QStringLiteral("\a\alarge\a\a6000000000000\a\a\ao\a\n");
        QTest::newRow("sums beyond what a register holds") << header + large + large;
        // The line ends after the Payee field, with fewer fields than the header.
        QTest::newRow("short line") << header + "\a\ashort\a\n";
        QTest::newRow("another kind of file") << QStringLiteral("just some notes\n");
        QTest::newRow("empty file") << QString();
    }

    // A damaged file, opened by the Open command or by a file-open request of the system, must
    // be reported and leave rows, order, current row, file name, password and modified flag as
    // they were; a later Save must write the old register, not a partly read one.
    void failedOpenKeepsRegister()
    {
        QFETCH(QString, content);
        openStartFile(QStringLiteral("a.pnl"));
        TfrmMain &w = *f->window;
        // Two clicks on the Payee title sort descending, giving the index "Payee:DN" checked
        // below.
        w.gridRegisterTitleButtonClick(QStringLiteral("Payee"));
        w.gridRegisterTitleButtonClick(QStringLiteral("Payee")); // descending: A2, A1
        // Makes ID 2 the current row, which must still be current after both failures.
        QVERIFY(w.LocateID(2));
        RegisterPassword = QStringLiteral("old");
        const QString damaged = f->writeText(QStringLiteral("damaged.pnl"), content);
        // The label texts are kept to show that a failed load does not leave other totals behind.
        const QString aActual = w.lblActual->text();
        const QString aBank = w.lblBank->text();

        // The title sort changed the register: both opens first ask to save it (No).
        f->interaction.confirmAnswers << false << false;
        // Only the Open command needs an answer; the system request already names the file.
        f->interaction.openAnswers << damaged;
        w.actOpen->trigger();
        // A file-open event sent to the application stands for the system asking to open a file.
        // It is handled from the event loop, hence the wait that follows.
        QFileOpenEvent request(damaged);
        QCoreApplication::sendEvent(qApp, &request);
        f->handleFileRequests();

        // One report for each of the two attempts, each naming the damaged file.
        QCOMPARE(f->interaction.messages().size(), 2);
        for (const QString &message : f->interaction.messages())
            QVERIFY2(message.contains(damaged), qPrintable(message));
        QCOMPARE(f->payees(), QStringList({"A2", "A1"}));
        QCOMPARE(w.tblRegister->IndexFieldNames(), QStringLiteral("Payee:DN"));
        QCOMPARE(w.CurrentID(), 2);
        QCOMPARE(RegisterFileName, f->path("a.pnl"));
        QCOMPARE(w.windowTitle(), "Pennyloft - " + f->path("a.pnl"));
        QCOMPARE(RegisterPassword, QStringLiteral("old"));
        QCOMPARE(RegisterModified, true);
        QCOMPARE(w.lblActual->text(), aActual);
        QCOMPARE(w.lblBank->text(), aBank);

        // The password is cleared so the save writes an unprotected file that OpenFile can reopen
        // without a prompt.
        RegisterPassword.clear();
        w.actSave->trigger();
        w.actNew->trigger();
        w.OpenFile(f->path("a.pnl"));
        // The reread rows must be the kept register's; none of the damaged file's rows may appear.
        QCOMPARE(f->payees(), QStringList({"A2", "A1"}));
    }

    void amountWithAPointReadsAsTyped_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("value");    // the expense read from the file
        QTest::addColumn<QString>("refusal"); // empty: read
        const QString could = QStringLiteral("line 2: '%1' could mean %2 or %3 in field 'Expense'");
        // In de_DE '.' groups digits and ',' is the decimal mark. "1.234" could be 1234 or, from a
        // point locale's file, 1.234, so it is refused.
        QTest::newRow("de_DE 1.234") << "de_DE" << "1.234" << 0.0
                                     << could.arg("1.234", "1234", "1,234");
        QTest::newRow("de_DE 1.000") << "de_DE" << "1.000" << 0.0
                                     << could.arg("1.000", "1000", "1,000");
        // The leading space is read past: the message quotes "12.345".
        QTest::newRow("de_DE 12.345") << "de_DE" << " 12.345" << 0.0
                                      << could.arg("12.345", "12345", "12,345");
        // A point that cannot group is a decimal point, as from a point locale's file.
        QTest::newRow("de_DE 12.5") << "de_DE" << "12.5" << 12.5 << "";
        QTest::newRow("de_DE 1234.5") << "de_DE" << "1234.5" << 1234.5 << "";
        QTest::newRow("de_DE 0.125") << "de_DE" << "0.125" << 0.125 << "";
        // A comma is the decimal mark in de_DE, so this reads as 1.234.
        QTest::newRow("de_DE 1,234") << "de_DE" << "1,234" << 1.234 << "";
        QTest::newRow("en_US 1.234") << "en_US" << "1.234" << 1.234 << "";
        // fr_FR does not group with a point, so the point is a decimal one.
        QTest::newRow("fr_FR 1.234") << "fr_FR" << "1.234" << 1.234 << "";
    }

    // An amount that could mean two things must not be read as one of them from a file while
    // the transaction dialog refuses it; one that reads one way must read in both.
    void amountWithAPointReadsAsTyped()
    {
        QFETCH(QString, locale);
        QFETCH(QString, amount);
        QFETCH(double, value);
        QFETCH(QString, refusal);
        // The same locale applies both to reading the file and to the dialog's parsing of the
        // typed amount.
        QLocale::setDefault(QLocale(locale));
        TfrmMain &w = *f->window;
        const QString file = f->writeText(
            QStringLiteral("amount.pnl"),
            QStringLiteral("Date\aPay Type\aPayee\aMemo\aIncome\aExpense\aBalance\aCleared\a\n"
                           "\a\aShop\a\a\a%1\a\ao\a\n").arg(amount));
        f->interaction.openAnswers << file;
        w.actOpen->trigger();
        if (refusal.isEmpty()) {
            QCOMPARE(f->interaction.messages(), QStringList());
            QCOMPARE(w.tblRegister->AsFloat(QStringLiteral("Expense")), value);
        } else {
            QCOMPARE(f->interaction.messages(),
                     QStringList{QStringLiteral("Cannot read \"%1\": %2.").arg(file, refusal)});
            // A refused file leaves the new register's name.
            QCOMPARE(RegisterFileName, UntitledFileName);
        }

        // Fills the transaction dialog with the same amount and presses OK; the callback returns
        // the dialog's result.
        f->interaction.dialogAnswers.enqueue([&](QDialog &shown) {
            auto &d = dynamic_cast<TfrmTransaction &>(shown);
            d.cboPayType->setEditText(QStringLiteral("ATM"));
            d.edtAmount->setText(amount);
            d.btnOk->click();
            return d.result();
        });
        w.actAddExecute();
        // For a refused amount the dialog must also report one message, making two with the
        // file's; an amount that reads one way gives none.
        QCOMPARE(f->interaction.messages().size(), refusal.isEmpty() ? 0 : 2);
    }

    void failedSaveKeepsModified_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target"); // the file the command writes
        QTest::newRow("Save") << "save" << "a.pnl";
        QTest::newRow("Save As") << "saveas" << "b.pnl";
        QTest::newRow("Export") << "export" << "b.pnl";
        // New with Yes to the prompt saves a.pnl, so the failing write is the save before New.
        QTest::newRow("New, saving changes") << "new" << "a.pnl";
    }

    // A save cut short by a full disk (here a file-size limit) must be reported, keep the
    // register marked modified under its old name, and leave the file it wrote over intact.
    void failedSaveKeepsModified()
    {
        QFETCH(QString, command);
        QFETCH(QString, target);
        openStartFile(QStringLiteral("a.pnl"));
        TfrmMain &w = *f->window;
        // Two hundred extra rows make the written file larger than the limit set below.
        for (int row = 0; row < 200; ++row) {
            w.tblRegister->Append();
            w.tblRegister->SetValue(QStringLiteral("Payee"), QStringLiteral("Row %1").arg(row));
            w.tblRegister->Post();
        }
        RegisterModified = true;
        const QStringList shown = f->payees();
        // The target's bytes are read before the command so the file can be shown untouched
        // afterwards.
        QFile file(f->path(target));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // New queues Yes to its prompt. Save needs no dialog for a named register. Save As and
        // Export answer their dialog with the target.
        if (command == "new")
            f->interaction.confirmAnswers << true;
        else if (command != "save")
            f->interaction.saveAnswers << f->path(target);

        {
            // The limit lasts only for this block, so the file can be read again afterwards. isSet
            // checks the limit took effect; otherwise the write would not fail and the test would
            // prove nothing.
            const FileSizeLimit limit(1000);
            QVERIFY(limit.isSet());
            if (command == "save")
                w.actSave->trigger();
            else if (command == "saveas")
                w.miSaveAs->trigger();
            else if (command == "export")
                w.miExport->trigger();
            else
                w.actNew->trigger();
        }

        const QStringList messages = f->interaction.messages();
        QCOMPARE(messages.size(), 1);
        // The report starts with the quoted path of the file being written.
        QVERIFY2(messages.first().startsWith("Cannot write \"" + f->path(target) + "\""),
                 qPrintable(messages.first()));
        QVERIFY(messages.first().contains("File too large"));
        QVERIFY(RegisterModified);
        // Even after Save As to b.pnl, the register keeps its old name and caption.
        QCOMPARE(RegisterFileName, f->path("a.pnl"));
        QCOMPARE(w.windowTitle(), "Pennyloft - " + f->path("a.pnl"));
        QCOMPARE(f->payees(), shown);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The target file still holds what it held before; for Save As and Export that is b.pnl's
        // own register.
        QCOMPARE(file.readAll(), before);
    }

    // The rows kept aside during an open must come back with their IDs, the sort order, the
    // current row and the open-register state, whatever a failed load left in the table.
    void snapshotRestoresRegister()
    {
        openStartFile(QStringLiteral("a.pnl"));
        TMemTable &table = *f->window->tblRegister;
        // The index is set directly instead of by title clicks; the restore must bring this exact
        // value back.
        table.SetIndexFieldNames(QStringLiteral("Payee:DN"));
        QVERIFY(f->window->LocateID(1));
        RegisterPassword = QStringLiteral("old");
        RegisterModified = true;
        const QString actual = f->window->lblActual->text();
        // The snapshot is taken of the table as it stands. KeepRowsAside then empties the table,
        // as the check below shows.
        RegisterSnapshot before(table);
        before.KeepRowsAside();
        QVERIFY(table.IsEmpty());

        // What follows plays a failed load: the sort is cleared, a partial row is added, and the
        // file name, password, modified flag and label are changed.
        table.SetIndexFieldNames(QString());
        table.Append();
        table.SetValue(QStringLiteral("Payee"), QStringLiteral("partial"));
        table.Post();
        RegisterFileName = QStringLiteral("elsewhere");
        RegisterPassword.clear();
        RegisterModified = false;
        f->window->SetActualText(QStringLiteral("partial"));
        before.Restore();

        QCOMPARE(f->payees(), QStringList({"A2", "A1"}));
        QCOMPARE(table.IndexFieldNames(), QStringLiteral("Payee:DN"));
        QCOMPARE(f->window->CurrentID(), 1);
        // The Balance of the restored current row must read 1.0.
        QCOMPARE(table.AsFloat(QStringLiteral("Balance")), 1.0);
        // ID 2 must also be found after the restore, so every row comes back with its ID. Locate
        // moves the current row, so this check comes after the current-row check.
        QVERIFY(table.Locate(QStringLiteral("ID"), 2));
        QCOMPARE(RegisterFileName, f->path("a.pnl"));
        QCOMPARE(RegisterPassword, QStringLiteral("old"));
        QVERIFY(RegisterModified);
        QCOMPARE(f->window->lblActual->text(), actual);
    }
};

// Creates the application that the widgets and event loop need, and runs each private slot with
// init before it and cleanup after it.
QTEST_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
