// The check branch of the print wizard: the list Next builds, the choose-checks grid and its
// menu, and Finish with the check previews and their failures.
#include "ScriptedInteraction.h"
#include "TestRegisterContext.h"
#include "WindowTimeout.h"

#include "printing/CheckListModel.h"
#include "printing/PrintSettings.h"
#include "printing/frmReportDlgu.h"
#include "printing/report/ReportPreview.h"
#include "register/MemTable.h"
#include "settings/PrefsIniFile.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOption>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>
#include <memory>

class tst_CheckWizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void registerListOnNext();
    void noMarkedCheck_data();
    void noMarkedCheck();
    void finishShowsPreview();
    void amountBeyondWords();
    void micrLineLongerThanACheck();
    void blankRunPastLargestNumber();
    void topMarginKeepsChecksOnThePage_data();
    void topMarginKeepsChecksOnThePage();
    void titleClickSorts();
    void titlesShowWhole();
    void gridEdits();
    void editedNumberStaysInView_data();
    void editedNumberStaysInView();
    void keyboardOnList();
    void emptyListSaysWhy_data();
    void emptyListSaysWhy();

private:
    // A wizard on the choose-checks page, its list built by Next.
    std::unique_ptr<TfrmReportDlg> wizardOnCheckList()
    {
        auto wizard = std::make_unique<TfrmReportDlg>(&mainWindow);
        wizard->rbChecks->setChecked(true);
        wizard->tabsPrint->setCurrentWidget(wizard->tabCheckDetails);
        wizard->btnNext->click();
        return wizard;
    }
    // The same, shown and active: the user clicks into the details and presses Return, which
    // builds the list and puts the focus on it.
    std::unique_ptr<TfrmReportDlg> shownWizardOnCheckList()
    {
        auto wizard = std::make_unique<TfrmReportDlg>(&mainWindow);
        wizard->rbChecks->setChecked(true);
        wizard->tabsPrint->setCurrentWidget(wizard->tabCheckDetails);
        wizard->show();
        wizard->activateWindow();
        if (!QTest::qWaitForWindowActive(wizard.get()))
            return nullptr;
        QTest::mouseClick(wizard->edtRoutingNumber, Qt::LeftButton);
        QTest::keyClick(wizard->edtRoutingNumber, Qt::Key_Return);
        if (QApplication::focusWidget() != wizard->gridRegister)
            return nullptr;
        return wizard;
    }
    // Answers the next preview, keeping the number of pages it shows.
    void answerPreview(int &pages)
    {
        interaction->dialogAnswers.enqueue([&pages](QDialog &dialog) {
            pages = qobject_cast<TReportPreviewDialog *>(&dialog)
                        ->Report().PreparedPages().Pages.size();
            return int(QDialog::Accepted);
        });
    }
    void addCheck(const QString &payType, const QString &payee, double expense)
    {
        context->appendRow({{"Date", QDate(2026, 3, 1)}, {"Pay Type", payType},
                            {"Payee", payee}, {"Expense", expense}});
    }

    std::unique_ptr<TestRegisterContext> context;
    std::unique_ptr<ScriptedInteraction> interaction;
    QWidget mainWindow;
};

void tst_CheckWizard::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TReportPage::SetDefaultPaperSize(QPageSize(QPageSize::Letter));
}

void tst_CheckWizard::init()
{
    context = std::make_unique<TestRegisterContext>();
    interaction = std::make_unique<ScriptedInteraction>();
    context->Settings().EraseSection(PrintSection);
}

void tst_CheckWizard::cleanup()
{
    TReportPage::SetDefaultPaperSize(QPageSize(QPageSize::Letter));
    interaction.reset();
    context.reset();
}

// Catches a list that is not the register's checks in number order, a grid with other columns
// or widths, the main register left on another row, and Check All Print moving the selection.
void tst_CheckWizard::registerListOnNext()
{
    addCheck("103", "C", 3);
    addCheck("", "Income", 0);
    addCheck("101", "A", 1);
    addCheck("102", "B", 2);
    context->Table().SetRecNo(2);
    auto wizard = wizardOnCheckList();
    QCOMPARE(wizard->tabsPrint->currentWidget(), wizard->tabChooseChecks);
    QCOMPARE(wizard->btnNext->text(), QString("Finish"));
    QCOMPARE(context->Table().RecNo(), 2);

    QAbstractItemModel *model = wizard->gridRegister->model();
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 3);
    QStringList titles;
    QList<int> widths;
    for (int column = 0; column < model->columnCount(); ++column) {
        titles.append(model->headerData(column, Qt::Horizontal).toString());
        widths.append(wizard->gridRegister->columnWidth(column));
    }
    QCOMPARE(titles, QStringList({"Date", "Check No.", "Payee", "Memo", "Amount", "Cleared",
                                  "Print"}));
    const QList<int> designed{100, 99, 150, 150, 100, 60, 60};
    for (int column = 0; column < designed.size(); ++column)
        QVERIFY2(widths[column] >= designed[column], qPrintable(titles[column]));
    QCOMPARE(model->index(0, 1).data().toString(), QString("101"));
    QCOMPARE(model->index(2, 2).data().toString(), QString("C"));
    QCOMPARE(wizard->gridRegister->currentIndex().row(), 0);

    wizard->gridRegister->setCurrentIndex(model->index(1, 0));
    QCOMPARE(wizard->tblRegister->RecNo(), 2);
    QCOMPARE(wizard->gridRegister->actions(),
             QList<QAction *>({wizard->miCheckAllPrint, wizard->miUncheckAllPrint}));
    wizard->miCheckAllPrint->trigger();
    for (int row = 0; row < 3; ++row)
        QCOMPARE(model->index(row, 6).data(Qt::CheckStateRole), QVariant(Qt::Checked));
    QCOMPARE(wizard->gridRegister->currentIndex().row(), 1);
    wizard->miUncheckAllPrint->trigger();
    QCOMPARE(model->index(2, 6).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    QVERIFY(interaction->log.isEmpty());
}

void tst_CheckWizard::noMarkedCheck_data()
{
    QTest::addColumn<int>("layout");
    for (int layout = 0; layout < TPrintSettings::ChoiceCount; ++layout)
        QTest::addRow("layout %d", layout) << layout;
}

// Catches a preview of nothing, and the wallet layout doing nothing at all when no check is
// marked.
void tst_CheckWizard::noMarkedCheck()
{
    QFETCH(int, layout);
    addCheck("101", "A", 1);
    auto wizard = wizardOnCheckList();
    wizard->grpChecks->button(layout)->setChecked(true);
    wizard->btnNext->click();
    QCOMPARE(interaction->log, QStringList{"error: You must check at least one Print checkbox."});
    QCOMPARE(wizard->tabsPrint->currentWidget(), wizard->tabChooseChecks);
}

// Catches Finish that prints unmarked checks, ignores the layout, or leaves the list on
// another row than the one selected.
void tst_CheckWizard::finishShowsPreview()
{
    for (int i = 1; i <= 4; ++i)
        addCheck(QString::number(100 + i), QString("P%1").arg(i), i);
    auto wizard = wizardOnCheckList();
    QAbstractItemModel *model = wizard->gridRegister->model();
    wizard->miCheckAllPrint->trigger();
    wizard->gridRegister->setCurrentIndex(model->index(2, 0));

    int pages = 0;
    wizard->rbBusiness3PerPage->setChecked(true);
    answerPreview(pages);
    wizard->btnNext->click();
    QCOMPARE(pages, 2);
    QCOMPARE(wizard->frxDBDataset1, wizard->tblCheck);
    QCOMPARE(wizard->gridRegister->currentIndex().row(), 2);

    model->setData(model->index(0, 6), Qt::Unchecked, Qt::CheckStateRole);
    wizard->rbWallet3PerPage->setChecked(true);
    answerPreview(pages);
    wizard->btnNext->click();
    QCOMPARE(pages, 3);
    QCOMPARE(wizard->tblCheck->RecordCount(), 3);
    QCOMPARE(interaction->log, QStringList({"dialog: TReportPreviewDialog",
                                            "dialog: TReportPreviewDialog"}));
}

// Catches an amount the words cannot hold that opens a preview, gives a conversion error, does
// not say which of the marked checks it is, or leaves the wizard unable to print the next time.
void tst_CheckWizard::amountBeyondWords()
{
    addCheck("101", "A", 1);
    addCheck("102", "Huge", 5e9);
    addCheck("103", "C", 3);
    auto wizard = wizardOnCheckList();
    wizard->miCheckAllPrint->trigger();
    wizard->btnNext->click();
    QCOMPARE(interaction->log,
             QStringList{"error: Check 102 to \"Huge\": Can't express more than 999,999,999 in "
                         "words"});
    QCOMPARE(wizard->tabsPrint->currentWidget(), wizard->tabChooseChecks);
    QVERIFY(!wizard->tblRegister->ControlsDisabled());

    QAbstractItemModel *model = wizard->gridRegister->model();
    model->setData(model->index(1, 6), Qt::Unchecked, Qt::CheckStateRole);
    int pages = 0;
    answerPreview(pages);
    wizard->btnNext->click();
    QCOMPARE(pages, 2);
    QCOMPARE(wizard->tblCheck->RecordCount(), 2);
}

// Catches a MICR line printed cut short, its check number or account number missing digits
// that a bank's reader would take as given, instead of a refusal naming the check.
void tst_CheckWizard::micrLineLongerThanACheck()
{
    addCheck("2147483647", "A", 1);
    auto wizard = wizardOnCheckList();
    wizard->miCheckAllPrint->trigger();
    wizard->edtRoutingNumber->setText("123456789");
    wizard->edtAccountNumber->setText("12345678901234567");
    wizard->btnNext->click();
    QCOMPARE(interaction->log.size(), 1);
    QVERIFY2(interaction->log.first().startsWith(
                 "error: The MICR line of check 2147483647 takes 41 characters; a check holds 40"),
             qPrintable(interaction->log.first()));
    QCOMPARE(wizard->tabsPrint->currentWidget(), wizard->tabChooseChecks);

    wizard->edtAccountNumber->setText("1234567890123456");
    int pages = 0;
    answerPreview(pages);
    wizard->btnNext->click();
    QCOMPARE(pages, 1);
    QCOMPARE(wizard->tblCheck->AsString("MICR"),
             QString("A123456789A 1234567890123456C 2147483647"));
}

// Catches blank checks numbered past the 32-bit range instead of a clear refusal, and a
// refusal that leaves the details page.
void tst_CheckWizard::blankRunPastLargestNumber()
{
    auto wizard = std::make_unique<TfrmReportDlg>(&mainWindow);
    wizard->tabsPrint->setCurrentWidget(wizard->tabCheckDetails);
    wizard->chkPrintBlankChecks->setChecked(true);
    wizard->edtStartingCheckNo->setText("2147483647");
    wizard->edtNumberofChecks->setText("2");
    wizard->btnNext->click();
    QCOMPARE(interaction->messages().size(), 1);
    QVERIFY(interaction->messages().first().contains("2147483647"));
    QCOMPARE(wizard->tabsPrint->currentWidget(), wizard->tabCheckDetails);

    wizard->edtNumberofChecks->setText("1");
    wizard->btnNext->click();
    QCOMPARE(wizard->tabsPrint->currentWidget(), wizard->tabChooseChecks);
    QCOMPARE(wizard->gridRegister->model()->rowCount(), 1);
}

void tst_CheckWizard::topMarginKeepsChecksOnThePage_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<bool>("lines");
    QTest::addColumn<QString>("lowest"); // the range the refusal gives, in millimetres
    QTest::addColumn<QString>("highest");
    const QPageSize letter(QPageSize::Letter);
    const QPageSize a4(QPageSize::A4);
    // The check's rectangle starts 20 units down; the lowest object ends a check's height
    // (337 units) less 7 (the rectangle), 12 (the MICR line) or 42 (the memo) below its top.
    QTest::newRow("top") << 0 << letter << true << "-5.29" << "192.08";
    QTest::newRow("top, no lines") << 0 << letter << false << "-7.93" << "193.41";
    QTest::newRow("top with stubs") << 1 << letter << true << "-5.29" << "42.86";
    QTest::newRow("top with stubs, A4") << 1 << a4 << true << "-5.29" << "60.46";
    QTest::newRow("middle") << 2 << letter << true << "-94.45" << "102.92";
    QTest::newRow("three") << 3 << letter << true << "-5.29" << "13.75";
    QTest::newRow("three, A4") << 3 << a4 << true << "-5.29" << "31.35";
    QTest::newRow("wallet") << 4 << letter << true << "-5.29" << "193.41";
    // Narrower than a check: no margin keeps the amount on the paper.
    QTest::newRow("A5") << 0 << QPageSize(QPageSize::A5) << true << "" << "";
}

// Catches a top margin that prints a blank page or puts the check number above the paper with
// no message, a refusal that does not give the margins that fit (which depend on the layout,
// the options that print objects, and the paper), and a margin at the range's end refused or
// printed with part of a check off the page.
void tst_CheckWizard::topMarginKeepsChecksOnThePage()
{
    QFETCH(int, layout);
    QFETCH(QPageSize, paper);
    QFETCH(bool, lines);
    QFETCH(QString, lowest);
    QFETCH(QString, highest);
    TReportPage::SetDefaultPaperSize(paper);
    addCheck("101", "A", 12.5);
    auto wizard = wizardOnCheckList();
    wizard->miCheckAllPrint->trigger();
    wizard->grpChecks->button(layout)->setChecked(true);
    wizard->chkLines->setChecked(lines);
    wizard->chkPrintCheckNumber->setChecked(true);
    wizard->edtRoutingNumber->setText("111");
    wizard->edtAccountNumber->setText("222");
    const auto finish = [&](const QString &margin) {
        interaction->log.clear();
        wizard->edtTopMargin->setText(margin);
        wizard->btnNext->click();
        return interaction->log;
    };
    if (lowest.isEmpty()) {
        QCOMPARE(finish("0"), QStringList{"error: The checks of this layout do not fit on the A5 "
                                          "page at any top margin."});
        return;
    }
    for (const QString &margin : {lowest, highest}) {
        QStringList offPaper;
        interaction->dialogAnswers.enqueue([&offPaper](QDialog &dialog) {
            const TReport &report = qobject_cast<TReportPreviewDialog *>(&dialog)->Report();
            for (const TPreparedPage &page : report.PreparedPages().Pages) {
                for (const TPreparedObject &object : page.Objects) {
                    const QRectF paper(QPointF(0, 0), page.Size);
                    if (!object.Bounds.isNull() && !paper.contains(object.Bounds))
                        offPaper.append(object.Text);
                }
            }
            return int(QDialog::Accepted);
        });
        QCOMPARE(finish(margin), QStringList{"dialog: TReportPreviewDialog"});
        QVERIFY2(offPaper.isEmpty(), qPrintable(offPaper.join(", ")));
    }
    const QString refusal = "error: The top margin %1 mm puts part of the checks off the %2 page; "
                            "a top margin from %3 to %4 mm fits.";
    for (const double beyond : {lowest.toDouble() - 0.01, highest.toDouble() + 0.01}) {
        const QString margin = QString::number(beyond);
        QCOMPARE(finish(margin), QStringList{refusal.arg(margin, paper.name(), lowest, highest)});
    }
    QVERIFY(interaction->dialogAnswers.isEmpty());
}

// Catches a title click that does not sort the list by its column.
void tst_CheckWizard::titleClickSorts()
{
    addCheck("101", "Carol", 1);
    addCheck("102", "alice", 2);
    addCheck("103", "Bob", 3);
    auto wizard = wizardOnCheckList();
    QHeaderView *header = wizard->gridRegister->horizontalHeader();
    emit header->sectionClicked(2);
    QAbstractItemModel *model = wizard->gridRegister->model();
    QCOMPARE(model->index(0, 2).data().toString(), QString("alice"));
    QCOMPARE(model->index(2, 2).data().toString(), QString("Carol"));
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), 2);
}

// Catches a title cut short ("Clearec") at the grid's font, as the header paints it with rows
// selected and the sort arrow beside it.
void tst_CheckWizard::titlesShowWhole()
{
    addCheck("101", "A", 1);
    auto wizard = shownWizardOnCheckList();
    QVERIFY(wizard);
    QTableView *grid = wizard->gridRegister;
    QHeaderView *header = grid->horizontalHeader();
    QVERIFY(grid->selectionModel()->isRowSelected(0));
    QFont font = header->font();
    font.setBold(header->highlightSections()); // titles over the selected row go bold
    const QFontMetrics metrics(font);
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        QStyleOptionHeader title;
        title.initFrom(header);
        title.state |= QStyle::State_Horizontal;
        title.rect = QRect(0, 0, header->sectionSize(column), header->height());
        title.sortIndicator = QStyleOptionHeader::SortDown;
        const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &title, header);
        const QString text = grid->model()->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(metrics.horizontalAdvance(text) <= label.width(), qPrintable(text));
    }
    // The list still fits its page side by side.
    QVERIFY(header->length() <= grid->viewport()->width());
}

// Catches a grid whose edits do not reach the list, or that fails when an edited number moves
// the row to its place while the editor closes.
void tst_CheckWizard::gridEdits()
{
    addCheck("101", "A", 1);
    addCheck("102", "B", 2);
    auto wizard = wizardOnCheckList();
    wizard->show();
    QTableView *grid = wizard->gridRegister;
    QAbstractItemModel *model = grid->model();

    grid->setCurrentIndex(model->index(0, 1));
    grid->edit(model->index(0, 1));
    auto *editor = grid->viewport()->findChild<QSpinBox *>();
    QVERIFY(editor);
    editor->setValue(250);
    QTest::keyClick(editor, Qt::Key_Return); // the delegate commits and closes on the next turn
    QTRY_COMPARE_WITH_TIMEOUT(model->index(1, 1).data().toString(), QString("250"),
                              WindowTimeoutMs);
    QCOMPARE(model->index(1, 2).data().toString(), QString("A"));
    QCOMPARE(grid->currentIndex().row(), 1);

    grid->setCurrentIndex(model->index(0, 6));
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(model->index(0, 6).data(Qt::CheckStateRole), QVariant(Qt::Checked));
    QCOMPARE(model->index(1, 6).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    QVERIFY(interaction->log.isEmpty());
}

void tst_CheckWizard::editedNumberStaysInView_data()
{
    QTest::addColumn<QString>("ending"); // how the edit ends
    QTest::addColumn<QString>("current"); // check number of the row then current
    QTest::newRow("Return") << "Return" << "2103";
    QTest::newRow("Tab") << "Tab" << "2103";
    // A click on another row ends the edit too, and that row is the one the user chose.
    QTest::newRow("click on first row") << "click" << "101";
}

// Catches an edited check number whose row moves to its place in the order out of view, or
// leaves nothing selected; and a click that ends the edit landing on a row scrolled under it.
void tst_CheckWizard::editedNumberStaysInView()
{
    QFETCH(QString, ending);
    QFETCH(QString, current);
    for (int number = 101; number <= 140; ++number)
        addCheck(QString::number(number), QString("P%1").arg(number), 1);
    auto wizard = shownWizardOnCheckList();
    QVERIFY(wizard);
    QTableView *grid = wizard->gridRegister;
    QAbstractItemModel *model = grid->model();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentIndex().data().toString(), QString("103"));
    const QPoint firstRow = grid->visualRect(model->index(0, 2)).center();

    QTest::keyClick(grid, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "2103");
    if (ending == "click")
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, firstRow);
    else
        QTest::keyClick(editor, ending == "Tab" ? Qt::Key_Tab : Qt::Key_Return);

    QTRY_COMPARE(model->index(model->rowCount() - 1, 1).data().toString(), QString("2103"));
    QTest::qWait(0); // the view scrolls once the edit is through
    QApplication::processEvents();
    const QModelIndex at = grid->currentIndex();
    QCOMPARE(model->index(at.row(), 1).data().toString(), current);
    QCOMPARE(grid->selectionModel()->selectedRows(), QModelIndexList{model->index(at.row(), 0)});
    QVERIFY(grid->viewport()->rect().contains(grid->visualRect(at)));
    QCOMPARE(wizard->tblRegister->RecNo(), at.row() + 1);
    QVERIFY(interaction->log.isEmpty()); // Return ended the edit, it did not run Finish
    QVERIFY(wizard->isVisible());
}

// Catches a current cell the user cannot see on the selected row, Right and Space that do not
// tick Print there, a context menu that Shift+F10 or the Menu key do not open, and an Esc in
// the number editor that closes the wizard instead of the editor.
void tst_CheckWizard::keyboardOnList()
{
    addCheck("101", "A", 1);
    addCheck("102", "B", 2);
    auto wizard = shownWizardOnCheckList();
    QVERIFY(wizard);
    QTableView *grid = wizard->gridRegister;
    QAbstractItemModel *model = grid->model();
    QCOMPARE(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Down);
    for (int i = 0; i < CheckListModel::ColPrint; ++i)
        QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentIndex(), model->index(1, CheckListModel::ColPrint));

    // The current cell is framed: its top edge stands out from the same place in the cell
    // beside it, which draws alike (a check box on the selected row). The style's own frame,
    // a shade off the selection, cannot be told from it.
    const QImage shown = grid->viewport()->grab().toImage();
    const QRect print = grid->visualRect(grid->currentIndex());
    const QRect cleared = grid->visualRect(model->index(1, CheckListModel::ColCleared));
    const int dx = print.width() / 2;
    const int contrast = qGray(shown.pixel(print.left() + dx, print.top() + 1))
                         - qGray(shown.pixel(cleared.left() + dx, cleared.top() + 1));
    QVERIFY2(std::abs(contrast) >= 64, qPrintable(QString::number(contrast)));

    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(model->index(1, CheckListModel::ColPrint).data(Qt::CheckStateRole),
             QVariant(Qt::Checked));
    QCOMPARE(model->index(0, CheckListModel::ColPrint).data(Qt::CheckStateRole),
             QVariant(Qt::Unchecked));

    // The menu opens at the current cell (moved only to stay on the screen); Down and Return
    // choose from it.
    const auto chooseFromMenu = [grid](int downs, QRect &openedAt) {
        QTimer::singleShot(0, grid, [downs, &openedAt] {
            QWidget *menu = QApplication::activePopupWidget();
            if (!menu)
                return;
            openedAt = menu->geometry();
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    };
    const QPoint cellCentre = grid->viewport()->mapToGlobal(print.center());
    QRect openedAt;
    chooseFromMenu(1, openedAt);
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(openedAt.contains(cellCentre));
    QCOMPARE(model->index(0, CheckListModel::ColPrint).data(Qt::CheckStateRole),
             QVariant(Qt::Checked));
    openedAt = {};
    chooseFromMenu(2, openedAt);
    QTest::keyClick(grid, Qt::Key_Menu);
    QVERIFY(openedAt.contains(cellCentre));
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(model->index(row, CheckListModel::ColPrint).data(Qt::CheckStateRole),
                 QVariant(Qt::Unchecked));
    }

    // The offscreen platform leaves no window active after a popup; a desktop gives the
    // wizard back its activation.
    wizard->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(wizard.get()));
    QCOMPARE(QApplication::focusWidget(), grid);
    grid->setCurrentIndex(model->index(0, CheckListModel::ColCheckNo));
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid);
    QTest::keyClicks(editor, "9");
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    QVERIFY(wizard->isVisible());
    QCOMPARE(model->index(0, CheckListModel::ColCheckNo).data().toString(), QString("101"));
    QVERIFY(interaction->log.isEmpty());
}

void tst_CheckWizard::emptyListSaysWhy_data()
{
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QString>("message");
    QTest::newRow("register without checks")
        << false
        << "The register has no checks to print. Checks are the transactions whose pay type "
           "is a check number.";
    QTest::newRow("no blank checks")
        << true
        << "There are no blank checks to print. Enter a starting check number and a number of "
           "checks other than 0.";
}

// Catches Finish asking for a tick on a list that has no row to tick.
void tst_CheckWizard::emptyListSaysWhy()
{
    QFETCH(bool, blank);
    QFETCH(QString, message);
    addCheck("", "Income", 0);
    addCheck("ATM", "Cash", 20);
    addCheck("Void 104", "Voided", 0);
    context->Settings().WriteBool(PrintSection, "PrintBlankChecks", blank);
    context->Settings().WriteInteger(PrintSection, "NumberofChecks", 0);
    auto wizard = wizardOnCheckList();
    QCOMPARE(wizard->gridRegister->model()->rowCount(), 0);
    wizard->btnNext->click();
    QCOMPARE(interaction->log, QStringList{"error: " + message});
    QCOMPARE(wizard->tabsPrint->currentWidget(), wizard->tabChooseChecks);
}

QTEST_MAIN(tst_CheckWizard)
#include "tst_checkwizard.moc"
