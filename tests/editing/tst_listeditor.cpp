// The list editor: adding, changing and deleting entries of a sorted pick list.
#include "ScriptedInteraction.h"
#include "ui/frmEditu.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class ListEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void addPlacesTrimmedTextInOrder_data();
    void addPlacesTrimmedTextInOrder();
    void doubleClickTakesEntryBackForEditing();
    void deleteSelectedAsksFirst_data();
    void deleteSelectedAsksFirst();
    void escapeAndReturn();
};

// Catches untrimmed or blank entries, a lost duplicate, control characters kept, or an entry
// appended instead of sorted.
void ListEditorTest::addPlacesTrimmedTextInOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("editAfter");

    QTest::newRow("sorted in") << "  bank\t" << QStringList{"Acme", "bank", "zed"} << "";
    QTest::newRow("blanks only") << "   " << QStringList{"Acme", "zed"} << "   ";
    QTest::newRow("duplicate kept") << "Acme" << QStringList{"Acme", "Acme", "zed"} << "";
    QTest::newRow("control characters") << "Gas\aCo" << QStringList{"Acme", "GasCo", "zed"}
                                        << "";
}

void ListEditorTest::addPlacesTrimmedTextInOrder()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, entries);
    QFETCH(QString, editAfter);
    TfrmEdit editor;
    editor.setEntries({"zed", "Acme"});
    editor.edtItem->setText(typed);
    editor.btnAdd->click();
    QCOMPARE(editor.entries(), entries);
    QCOMPARE(editor.edtItem->text(), editAfter);
}

// Catches a change that loses the entry or leaves it in the list as well as in the edit.
void ListEditorTest::doubleClickTakesEntryBackForEditing()
{
    TfrmEdit editor;
    editor.show();
    const auto doubleClick = [&](int row) {
        QListWidgetItem *item = editor.lbItems->item(row);
        const QRect rect = editor.lbItems->visualItemRect(item);
        QTest::mouseClick(editor.lbItems->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(editor.lbItems->viewport(), Qt::LeftButton, {}, rect.center());
    };
    editor.setEntries({"zed", "Acme"});
    editor.edtItem->setText("old text");
    doubleClick(1);
    QCOMPARE(editor.edtItem->text(), QString("zed"));
    QCOMPARE(editor.entries(), QStringList{"Acme"});

    editor.edtItem->setText("Bank");
    editor.btnAdd->click();
    QCOMPARE(editor.entries(), (QStringList{"Acme", "Bank"}));
}

// Catches a deletion without the question, on No, or a question with nothing to delete.
void ListEditorTest::deleteSelectedAsksFirst_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selectRow"); // -1: none
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("yes") << QStringList{"a", "b"} << 0 << QList<bool>{true} << QStringList{"b"};
    QTest::newRow("no") << QStringList{"a", "b"} << 0 << QList<bool>{false}
                        << QStringList{"a", "b"};
    QTest::newRow("empty list") << QStringList{} << -1 << QList<bool>{} << QStringList{};
    QTest::newRow("nothing selected") << QStringList{"a"} << -1 << QList<bool>{}
                                      << QStringList{"a"};
}

void ListEditorTest::deleteSelectedAsksFirst()
{
    QFETCH(QStringList, entries);
    QFETCH(int, selectRow);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, after);
    ScriptedInteraction interaction;
    for (bool answer : answers)
        interaction.confirmAnswers.enqueue(answer);
    TfrmEdit editor;
    editor.setEntries(entries);
    editor.lbItems->setCurrentRow(selectRow);
    editor.miDeleteSelected->trigger();
    QCOMPARE(editor.entries(), after);
    QCOMPARE(interaction.log.size(), answers.size());
    if (!answers.isEmpty())
        QCOMPARE(interaction.log.first(), QString("confirm: Delete selected item?"));
}

// Catches Esc closing with OK, or Return in the edit closing the editor instead of adding.
void ListEditorTest::escapeAndReturn()
{
    TfrmEdit editor;
    editor.show();
    editor.edtItem->setText("Bank");
    QTest::keyClick(editor.edtItem, Qt::Key_Return);
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.entries(), QStringList{"Bank"});
    QTest::keyClick(&editor, Qt::Key_Escape);
    QVERIFY(!editor.isVisible());
    QCOMPARE(editor.result(), int(QDialog::Rejected));
}

QTEST_MAIN(ListEditorTest)
#include "tst_listeditor.moc"
