// The main window: start-up and stored sizes, menus and shortcuts, the grid's title sort,
// popup and cursor, the password dialogs, the about box, the error guard and the file-open
// requests of the system.
#include "MainWindowFixture.h"

#include "platform/ApplicationDelegate.h"
#include "register/frmEditPWu.h"
#include "register/Utility.h"
#include "register/frmPWu.h"
#include "settings/PrefsIniFileApple.h"
#include "ui/RegisterGrid.h"
#include "ui/RegisterTableModel.h"
#include "ui/frmAboutu.h"
#include "ui/frmEditu.h"
#include "ui/frmPreferencesu.h"
#include "ui/frmTransactionu.h"

#include <QAction>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {
const QStringList kColumns = {"Date",    "Pay Type", "Payee",   "Memo",
                              "Income", "Expense",  "Balance", "Cleared"};

QStringList ActionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}
} // namespace

// Receives the addresses the program hands to the desktop services.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &address) { opened << address; }
};

class tst_MainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> f;

    void addRow(const QString &payee, double income, double expense, bool cleared = false)
    {
        TMemTable &table = *f->window->tblRegister;
        table.Append();
        table.SetValue(QStringLiteral("Payee"), payee);
        if (income != 0)
            table.SetValue(QStringLiteral("Income"), income);
        if (expense != 0)
            table.SetValue(QStringLiteral("Expense"), expense);
        table.SetValue(QStringLiteral("Cleared"), cleared);
        table.Post();
    }

    QStringList balances() const
    {
        QStringList shown;
        const RegisterTableModel &model = *f->window->registerModel;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.index(row, RegisterTableModel::ColBalance).data().toString();
        return shown;
    }

    static void verifyCentredOnScreen(const QWidget &window)
    {
        const QPoint offCentre =
            window.frameGeometry().center() - window.screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 4,
                 qPrintable(window.windowTitle() + QStringLiteral(" is off centre")));
    }

    void clickTitle(const QString &field)
    {
        QHeaderView *header = f->window->gridRegister->horizontalHeader();
        const int section = RegisterTableModel::ColumnOfField(field);
        const QPoint at(header->sectionViewportPosition(section) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale::c());
        f = std::make_unique<MainWindowFixture>();
    }

    void cleanup() { f.reset(); }

    // A first start without settings must give the default sizes, all columns 100 wide.
    void firstStart()
    {
        TfrmMain &w = *f->window;
        QCOMPARE(w.size(), QSize(900, 600));
        for (const QString &column : kColumns)
            QCOMPARE(w.gridRegister->ColumnWidth(column), 100);
        QCOMPARE(w.windowTitle(), QStringLiteral("Pennyloft - Untitled"));
        QCOMPARE(w.lblActual->text(), QStringLiteral(" Actual Balance:  .00"));
        QCOMPARE(w.lblBank->text(), QStringLiteral(" Bank Balance:  .00"));
        QCOMPARE(GridFontSize, 14);
        QCOMPARE(w.gridRegister->verticalHeader()->defaultSectionSize(), 22);
        QCOMPARE(w.gridRegister->horizontalHeader()->height(), 22);
        QCOMPARE(GridSelectedColor, 0xFF87CEEBu);
        QCOMPARE(GridAlternatingColor, 0xFFD3D3D3u);
        QCOMPARE(RegisterFileName, UntitledFileName);
        QVERIFY(!RegisterModified);
        QVERIFY(RegisterPassword.isEmpty());
        QVERIFY(w.tblRegister->IsEmpty());
        QCOMPARE(&RegisterContext::current(), static_cast<RegisterContext *>(&w));
    }

    // Sizes changed by the user must come back on the next start; quitting with no changes
    // asks nothing, with changes it asks and ends after No.
    void sizesStoredOnCloseAndRestored()
    {
        TfrmMain &w = *f->window;
        w.show();
        w.resize(1000, 700);
        w.gridRegister->SetColumnWidth(QStringLiteral("Payee"), 210);
        w.gridRegister->SetColumnWidth(QStringLiteral("Cleared"), 44);
        RegisterModified = true;
        f->interaction.confirmAnswers << false;
        w.miQuit->trigger();
        QVERIFY(!w.isVisible());
        QCOMPARE(f->interaction.log.size(), 1);

        f->restart();
        QCOMPARE(f->window->size(), QSize(1000, 700));
        QCOMPARE(f->window->gridRegister->ColumnWidth(QStringLiteral("Payee")), 210);
        QCOMPARE(f->window->gridRegister->ColumnWidth(QStringLiteral("Cleared")), 44);
        QCOMPARE(f->window->gridRegister->ColumnWidth(QStringLiteral("Memo")), 100);
        f->window->show();
        f->window->close();
        QCOMPARE(f->interaction.log.size(), 1);
    }

    // Stored font size and colours must be applied: rows and titles font size + 8 high.
    void storedPreferencesApplied()
    {
        f->window->FIniFile->WriteInteger(QStringLiteral("Preferences"),
                                          QStringLiteral("FontSize"), 20);
        f->window->FIniFile->WriteInteger(QStringLiteral("Preferences"),
                                          QStringLiteral("NegativeColor"), -16776961);
        f->window->FIniFile->UpdateFile();
        f->restart();
        QCOMPARE(GridFontSize, 20);
        QCOMPARE(f->window->gridRegister->verticalHeader()->defaultSectionSize(), 28);
        QCOMPARE(f->window->gridRegister->horizontalHeader()->height(), 28);
        QCOMPARE(GridNegativeColor, 0xFF0000FFu);
    }

    void storedSizesOutOfRange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");
        const auto row = [](const char *name, const char *key, const QVariant &stored,
                            int shown) { QTest::newRow(name) << key << stored << shown; };
        row("font size negative", "Preferences:FontSize", -20, 14);
        row("font size above the list", "Preferences:FontSize", 25, 14);
        row("font size a fraction", "Preferences:FontSize", 12.5, 14);
        row("smallest font size", "Preferences:FontSize", 10, 10);
        row("font size as text", "Preferences:FontSize", "24", 24);
        row("width zero", "General:Width", 0, 900);
        row("width beyond any screen", "General:Width", 100000, 900);
        row("height negative", "General:Height", -600, 600);
        row("height as text", "General:Height", "700", 700);
        row("column zero", "Columns:Payee", 0, 100);
        row("colour beyond 32 bits", "Preferences:NegativeColor", qlonglong(1) << 40, -65536);
        row("colour as a huge real", "Preferences:NegativeColor", 1e20, -65536);
        row("colour in unsigned form", "Preferences:NegativeColor", qlonglong(0xFF0000FF),
            qint32(0xFF0000FF));
    }

    // A hand-edited or damaged settings file (font size -20 once made the title row vanish)
    // must not shrink or blow up the window, its columns, rows or colours: a value out of range
    // gives the default the Preferences dialog shows.
    void storedSizesOutOfRange()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        {
            TApplePreferencesIniFile ini(QString{});
            if (stored.typeId() == QMetaType::QString)
                ini.WriteValue(key, PlistValue(stored.toString()));
            else if (stored.typeId() == QMetaType::Double)
                ini.WriteValue(key, PlistValue(stored.toDouble()));
            else
                ini.WriteValue(key, PlistValue(qint64(stored.toLongLong())));
            ini.UpdateFile();
        }
        f->restart();
        TfrmMain &w = *f->window;
        const QString ident = key.section(u':', 1);
        if (key.startsWith(u"General:"))
            QCOMPARE(ident == u"Width" ? w.width() : w.height(), shown);
        else if (key.startsWith(u"Columns:"))
            QCOMPARE(w.gridRegister->ColumnWidth(ident), shown);
        else if (ident == u"NegativeColor")
            QCOMPARE(qint32(GridNegativeColor), shown);
        else {
            QCOMPARE(GridFontSize, shown);
            QCOMPARE(w.gridRegister->verticalHeader()->defaultSectionSize(), shown + 8);
            QCOMPARE(w.gridRegister->horizontalHeader()->height(), shown + 8);
        }
    }

    // The menus and the toolbar must carry the command table in its order.
    void menusAndToolbar()
    {
        const QList<QAction *> menus = f->window->menuBar()->actions();
        QCOMPARE(ActionTexts(menus), QStringList({"Pennyloft", "File", "Help"}));
        QCOMPARE(ActionTexts(menus[0]->menu()->actions()),
                 QStringList({"About Pennyloft...", "-", "Preferences...", "-",
                              "Quit Pennyloft"}));
        QCOMPARE(ActionTexts(menus[1]->menu()->actions()),
                 QStringList({"New", "Open...", "Save", "Save As...", "Export...", "Print...",
                              "Move Up", "Move Down", "Add...", "Edit...", "Delete...",
                              "Find...", "Copy..."}));
        QCOMPARE(ActionTexts(menus[2]->menu()->actions()), QStringList{"Pennyloft Tutorial"});
        QStringList labels;
        for (const QToolButton *button : f->window->toolButtons) {
            labels << button->text();
            QVERIFY(!button->icon().isNull());
        }
        QCOMPARE(labels, QStringList({"New", "Open", "Save", "Print", "Up", "Down", "Add",
                                      "Edit", "Delete", "Find", "Copy", "Password"}));
        QCOMPARE(f->window->toolButtons.first()->toolTip(), QStringLiteral("New File"));
        QVERIFY(f->window->toolButtons.at(1)->toolTip().isEmpty());
    }

    void shortcuts_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QKeySequence>("keys");
        const auto cmd = [](int key) { return QKeySequence(Qt::CTRL | key); };
        QTest::newRow("New") << "New" << cmd(Qt::Key_N);
        QTest::newRow("Open") << "Open..." << cmd(Qt::Key_O);
        QTest::newRow("Save") << "Save" << cmd(Qt::Key_S);
        QTest::newRow("Save As") << "Save As..." << cmd(Qt::Key_V);
        QTest::newRow("Export") << "Export..." << cmd(Qt::Key_T);
        QTest::newRow("Print") << "Print..." << cmd(Qt::Key_P);
        QTest::newRow("Move Up") << "Move Up" << cmd(Qt::Key_U);
        QTest::newRow("Move Down") << "Move Down" << cmd(Qt::Key_D);
        QTest::newRow("Add") << "Add..." << cmd(Qt::Key_A);
        QTest::newRow("Edit") << "Edit..." << cmd(Qt::Key_E);
        QTest::newRow("Delete") << "Delete..." << cmd(Qt::Key_Z);
        QTest::newRow("Find") << "Find..." << cmd(Qt::Key_F);
        QTest::newRow("Copy") << "Copy..." << cmd(Qt::Key_C);
        QTest::newRow("Mark Cleared") << "Mark Cleared" << cmd(Qt::Key_X);
        QTest::newRow("Preferences") << "Preferences..." << cmd(Qt::Key_Comma);
        QTest::newRow("Quit") << "Quit Pennyloft" << cmd(Qt::Key_Q);
        QTest::newRow("Password") << "Password" << QKeySequence();
        QTest::newRow("About") << "About Pennyloft..." << QKeySequence();
    }

    // Each command must carry its shortcut, reachable while the grid has the focus.
    void shortcuts()
    {
        QFETCH(QString, command);
        QFETCH(QKeySequence, keys);
        QAction *found = nullptr;
        for (QAction *action : f->window->actions()) {
            if (action->text() == command)
                found = action;
        }
        QVERIFY(found);
        QCOMPARE(found->shortcut(), keys);
        QCOMPARE(found->shortcutContext(), Qt::WindowShortcut);
    }

    void registerKeysWinOverGrid_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("rows");
        QTest::newRow("Cmd+V is Save As") << int(Qt::Key_V) << "save: Untitled.pnl" << 1;
        QTest::newRow("Cmd+C is Copy") << int(Qt::Key_C) << "" << 2;
        QTest::newRow("Cmd+A is Add") << int(Qt::Key_A) << "dialog: TfrmTransaction" << 1;
    }

    // Keys the grid would take for paste, copy and select all run the register's commands.
    void registerKeysWinOverGrid()
    {
        QFETCH(int, key);
        QFETCH(QString, asked);
        QFETCH(int, rows);
        TfrmMain &w = *f->window;
        addRow("a", 1, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w, WindowTimeoutMs));
        w.gridRegister->setFocus();
        f->interaction.saveAnswers << std::nullopt;
        f->interaction.dialogAnswers << [](QDialog &) { return int(QDialog::Rejected); };
        QTest::keyClick(w.gridRegister, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(f->interaction.log, asked.isEmpty() ? QStringList() : QStringList{asked});
        QCOMPARE(w.tblRegister->RecordCount(), rows);
    }

    // Title clicks: ascending, descending, ascending; another column starts ascending; the
    // balances run in the new order, the last row is current and the register is modified.
    void titleSortThreeClicks()
    {
        TfrmMain &w = *f->window;
        w.show();
        addRow("b", 10, 0);
        addRow("C", 0, 4);
        addRow("a", 1, 0);
        RegisterModified = false;
        QHeaderView *header = w.gridRegister->horizontalHeader();

        clickTitle("Payee");
        QCOMPARE(w.tblRegister->IndexFieldNames(), QStringLiteral("Payee:AN"));
        QCOMPARE(f->payees(), QStringList({"a", "b", "C"}));
        QCOMPARE(balances(), QStringList({"1.00", "11.00", "7.00"}));
        QCOMPARE(w.tblRegister->RecNo(), 3);
        QCOMPARE(w.gridRegister->currentIndex().row(), 2);
        QVERIFY(RegisterModified);
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), 2);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

        clickTitle("Payee");
        QCOMPARE(w.tblRegister->IndexFieldNames(), QStringLiteral("Payee:DN"));
        QCOMPARE(f->payees(), QStringList({"C", "b", "a"}));
        QCOMPARE(balances(), QStringList({"-4.00", "6.00", "7.00"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

        clickTitle("Payee");
        QCOMPARE(w.tblRegister->IndexFieldNames(), QStringLiteral("Payee:AN"));
        clickTitle("Payee");
        clickTitle("Income");
        QCOMPARE(w.tblRegister->IndexFieldNames(), QStringLiteral("Income:AN"));
        QCOMPARE(header->sortIndicatorSection(), 4);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

        w.CancelTitleSort();
        QVERIFY(!w.TitleSortOptions());
        QVERIFY(!header->isSortIndicatorShown());
        QVERIFY(w.tblRegister->IndexFieldNames().isEmpty());
        QCOMPARE(f->payees(), QStringList({"b", "C", "a"}));
        clickTitle("Payee");
        QVERIFY(w.TitleSortOptions());
        QVERIFY(header->isSortIndicatorShown());
    }

    // A title click on an empty register still counts as a change.
    void titleSortOnEmptyRegister()
    {
        f->window->gridRegisterTitleButtonClick(QStringLiteral("Date"));
        QVERIFY(RegisterModified);
        QCOMPARE(f->window->lblActual->text(), QStringLiteral(" Actual Balance:  .00"));
    }

    // The popup offers Mark Cleared greyed out on an empty register, Mark Uncleared on a
    // cleared row.
    void popupText()
    {
        TfrmMain &w = *f->window;
        w.PopupMenu1Popup();
        QCOMPARE(w.miCleared->text(), QStringLiteral("Mark Cleared"));
        QVERIFY(!w.miCleared->isEnabled());
        addRow("x", 1, 0, true);
        addRow("y", 1, 0, false);
        QVERIFY(w.LocateID(1));
        w.PopupMenu1Popup();
        QCOMPARE(w.miCleared->text(), QStringLiteral("Mark Uncleared"));
        QVERIFY(w.miCleared->isEnabled());
        QVERIFY(w.LocateID(2));
        w.PopupMenu1Popup();
        QCOMPARE(w.miCleared->text(), QStringLiteral("Mark Cleared"));
    }

    // The popup greys Mark Cleared out over an empty register; once it closes and rows come,
    // Cmd+X must mark the current row again.
    void markClearedKeyAfterEmptyPopup()
    {
        TfrmMain &w = *f->window;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w, WindowTimeoutMs));
        emit w.gridRegister->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(!w.miCleared->isEnabled());
        w.PopupMenu1->hide();
        addRow("a", 1, 0, false);
        w.gridRegister->setFocus();
        QTest::keyClick(w.gridRegister, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(w.tblRegister->AsBoolean(QStringLiteral("Cleared")));
    }

    // The grid's current row and the table's cursor must follow each other; a double click
    // edits the row.
    void gridFollowsTableCursor()
    {
        TfrmMain &w = *f->window;
        w.show();
        for (const char *payee : {"a", "b", "c"})
            addRow(payee, 1, 0);
        QVERIFY(w.LocateID(2));
        QCOMPARE(w.gridRegister->currentIndex().row(), 1);
        QVERIFY(w.gridRegister->selectionModel()->isRowSelected(1));
        const QRect third = w.gridRegister->visualRect(w.registerModel->index(2, 3));
        QTest::mouseClick(w.gridRegister->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(w.tblRegister->RecNo(), 3);
        QCOMPARE(w.CurrentID(), 3);

        // A double click runs Edit on that row.
        f->interaction.dialogAnswers << [](QDialog &) { return int(QDialog::Rejected); };
        QTest::mouseDClick(w.gridRegister->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(f->interaction.log.size(), 1);
        QVERIFY(f->interaction.log.first().startsWith(QStringLiteral("dialog: ")));
    }

    // Catches a change passed to the grid as a reset, which drops the selection and throws the
    // view back to the top: Mark Cleared on a row in the middle of a long register, and a row
    // inserted above the rows shown, keep the rows the user sees where they are.
    void gridKeepsScrollPosition()
    {
        TfrmMain &w = *f->window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, WindowTimeoutMs));
        for (int i = 0; i < 200; ++i)
            addRow(QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0')), 1, 0);
        GetAmounts();
        QScrollBar &scroll = *w.gridRegister->verticalScrollBar();
        scroll.setValue(scroll.maximum() / 2);
        const QRect middle = w.gridRegister->viewport()->rect();
        const QModelIndex shown = w.gridRegister->indexAt(middle.center());
        QTest::mouseClick(w.gridRegister->viewport(), Qt::LeftButton, {},
                          w.gridRegister->visualRect(shown).center());
        const int top = scroll.value();
        const int id = w.CurrentID();

        w.miCleared->trigger();
        QVERIFY(w.tblRegister->AsBoolean(QStringLiteral("Cleared")));
        QCOMPARE(scroll.value(), top);
        QCOMPARE(w.gridRegister->currentIndex().row(), shown.row());
        QCOMPARE(w.CurrentID(), id);

        // A row inserted above: what the view holds (a persistent index) moves down with its
        // transaction; a reset would drop it.
        w.tblRegister->SetIndexFieldNames(QStringLiteral("Payee:AN"));
        const QPersistentModelIndex held = w.gridRegister->currentIndex();
        const QString heldPayee = held.data().toString();
        const int heldRow = held.row();
        w.tblRegister->Append();
        w.tblRegister->SetValue(QStringLiteral("Payee"), QStringLiteral("a"));
        w.tblRegister->Post();
        QCOMPARE(held.row(), heldRow + 1);
        QCOMPARE(held.data().toString(), heldPayee);
        QCOMPARE(w.gridRegister->currentIndex().row(), 0); // the new row, made current
    }

    // A click beside the rows or a Ctrl+click on the current row must not leave the grid
    // without a selected row while the commands still work on the table's current row.
    void selectionStaysOnCurrentRow()
    {
        TfrmMain &w = *f->window;
        w.show();
        addRow("a", 1, 0);
        addRow("b", 1, 0);
        QVERIFY(w.LocateID(1));
        QWidget *viewport = w.gridRegister->viewport();
        const QRect first = w.gridRegister->visualRect(w.registerModel->index(0, 2));
        const QList<std::pair<QPoint, Qt::KeyboardModifiers>> clicks{
            {QPoint(10, viewport->height() - 5), {}}, {first.center(), Qt::ControlModifier}};
        for (const auto &[at, modifiers] : clicks) {
            QTest::mouseClick(viewport, Qt::LeftButton, modifiers, at);
            QCOMPARE(w.gridRegister->selectionModel()->selectedRows().size(), 1);
            QVERIFY(w.gridRegister->selectionModel()->isRowSelected(0));
            QCOMPARE(w.CurrentID(), 1);
        }
    }

    void setPasswordDialog_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("error");
        const QString mismatch =
            QStringLiteral("Values in the two text boxes do not match.  Try again.");
        QTest::newRow("set") << "" << "secret" << "secret" << true << "secret" << true << "";
        QTest::newRow("blanks trimmed") << "" << "  secret\t" << "secret" << true << "secret"
                                        << true << "";
        QTest::newRow("case differs") << "" << "Secret" << "secret" << true << "" << false
                                      << mismatch;
        QTest::newRow("removed") << "old" << " " << "" << true << "" << true << "";
        QTest::newRow("unchanged, Ok") << "old" << "old" << "old" << true << "old" << true << "";
        QTest::newRow("window closed") << "old" << "new" << "new" << false << "old" << false
                                       << "";
        QTest::newRow("beyond Latin-1")
            << "" << QString::fromUtf8("z\U0001F600") << "z\U0001F600" << true << "" << false
            << QStringLiteral("The password holds '\U0001F600' (U+1F600), which the password "
                              "protection cannot use: it takes only digits, common signs and the "
                              "letters of Western European languages, but not \u20AC or "
                              "\u0153.  Try again.");
    }

    // The Password button's dialog: both boxes must agree after trimming; a mismatch keeps
    // the dialog open and changes nothing; closing it by the window changes nothing.
    void setPasswordDialog()
    {
        QFETCH(QString, before);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, ok);
        QFETCH(QString, after);
        QFETCH(bool, modified);
        QFETCH(QString, error);
        RegisterPassword = before;
        QStringList shown;
        f->interaction.dialogAnswers << [&](QDialog &dialog) -> int {
            auto &edit = static_cast<TfrmEditPW &>(dialog);
            shown << edit.edtPW1->text() << edit.edtPW2->text();
            if (edit.edtPW1->echoMode() != QLineEdit::Normal)
                shown << QStringLiteral("masked");
            edit.edtPW1->setText(first);
            edit.edtPW2->setText(second);
            if (!ok)
                return int(QDialog::Rejected);
            edit.btnOk->click();
            return edit.result();
        };
        f->window->toolButtons.last()->click();

        QCOMPARE(shown, QStringList({before, before}));
        QCOMPARE(RegisterPassword, after);
        QCOMPARE(RegisterModified, modified);
        const QStringList messages = f->interaction.messages();
        QCOMPARE(messages.size(), error.isEmpty() ? 0 : 1);
        if (!error.isEmpty())
            QVERIFY(messages.first().contains(error));
    }

    // After a mismatch the dialog stays open with both boxes as typed and can still succeed.
    void setPasswordDialogStaysOpen()
    {
        TfrmEditPW dialog;
        dialog.edtPW1->setText(QStringLiteral("one"));
        dialog.edtPW2->setText(QStringLiteral("One"));
        dialog.btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.edtPW2->text(), QStringLiteral("One"));
        dialog.edtPW2->setText(QStringLiteral("one"));
        dialog.btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Password(), QStringLiteral("one"));
    }

    // The prompt masks its box and gives the text exactly as typed, blanks included; its
    // caption names the file it asks for, without the folder.
    void passwordPrompt()
    {
        TfrmPW prompt(QStringLiteral("/some/folder/B.pnl"));
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Password - B.pnl"));
        QCOMPARE(prompt.edtPW->echoMode(), QLineEdit::Password);
        prompt.edtPW->setText(QStringLiteral(" secret "));
        prompt.btnOk->click();
        QCOMPARE(prompt.result(), int(QDialog::Accepted));
        QCOMPARE(prompt.Password(), QStringLiteral(" secret "));
    }

    // Each About click opens another box; Ok closes only its own.
    void aboutBoxes()
    {
        f->window->miAbout->trigger();
        f->window->miAbout->trigger();
        const QList<TfrmAbout *> boxes = f->window->findChildren<TfrmAbout *>();
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes[0]->isVisible() && boxes[1]->isVisible());
        boxes[0]->Button1->click();
        QVERIFY(!boxes[0]->isVisible());
        QVERIFY(boxes[1]->isVisible());
        QCOMPARE(boxes[1]->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("Version 2.2.1"));
        // Centred on the screen, not left where the window system puts a new window.
        verifyCentredOnScreen(*boxes[1]);
    }

    // The dialogs open in the middle of the screen, not over a main window moved aside.
    void dialogsCentredOnScreen()
    {
        TfrmMain &w = *f->window;
        w.move(0, 0);
        w.show();
        TfrmTransaction transaction(&w);
        TfrmEdit listEditor(&w);
        TfrmPreferences preferences(TPreferences(), &w);
        TfrmPW passwordPrompt(QStringLiteral("b.pnl"), &w);
        TfrmEditPW passwordDialog(&w);
        for (QDialog *dialog : std::initializer_list<QDialog *>{
                 &transaction, &listEditor, &preferences, &passwordPrompt, &passwordDialog}) {
            dialog->show();
            verifyCentredOnScreen(*dialog);
            dialog->hide();
        }
    }

    // The tutorial is the page shipped beside the program, handed to the desktop services.
    void tutorialOpensShippedPage()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        f->window->MenuItem1->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.opened.size(), 1);
        QVERIFY(catcher.opened.first().isLocalFile());
        QVERIFY(catcher.opened.first().path().endsWith(
            QStringLiteral("/share/pennyloft/tutorial.html")));
    }

    // An exception escaping a command is shown and the program goes on.
    void commandErrorsAreShown()
    {
        RegisterFileName = f->path(QStringLiteral("missing-folder/register.pnl"));
        RegisterModified = true;
        f->window->actSave->trigger();
        QCOMPARE(f->interaction.messages().size(), 1);
        QVERIFY(f->interaction.log.first().startsWith(QStringLiteral("error: ")));
        QVERIFY(RegisterModified);
        f->interaction.confirmAnswers << false;
        f->window->actNew->trigger(); // still working
        QCOMPARE(RegisterFileName, UntitledFileName);
        QVERIFY(!RegisterModified);
    }

    // File-open requests of the system reach OpenFile one by one; a failing one is shown and
    // the next still opens.
    void fileOpenRequests()
    {
        const QString bad = f->writeText(QStringLiteral("bad.pnl"), QStringLiteral("x\n"));
        const QString good = f->writeRegister(QStringLiteral("good.pnl"), {"G1"});
        QFileOpenEvent first(bad);
        QFileOpenEvent second(good);
        QCoreApplication::sendEvent(qApp, &first);
        QCoreApplication::sendEvent(qApp, &second);
        f->handleFileRequests();
        QCOMPARE(f->interaction.messages().size(), 1);
        QCOMPARE(RegisterFileName, good);
        QCOMPARE(f->payees(), QStringList{"G1"});
    }

    // Installing the handler a second time is a programming error.
    void handlerInstalledOnce()
    {
        QVERIFY_THROWS_EXCEPTION(std::logic_error, InstallApplicationDelegate2({}));
    }
};

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
