// The pick-list files: their bytes, where they live, and the list editor's order.
#include "ChildProcess.h"
#include "platform/PennyloftError.h"
#include "ui/PickLists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class PickListsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEntries_data();
    void readsEntries();
    void brokenUtf16SavesAsRead();
    void writesEveryEntryWithLineFeed_data();
    void writesEveryEntryWithLineFeed();
    void savingCreatesTheLibraryFolder();
    void missingFileIsAnEmptyList();
    void unwritableFileIsReported();
    void failedWriteKeepsOldFile();
    void editorOrder_data();
    void editorOrder();
    void controlCharactersAreRemoved();
};

// Catches a wrong byte-order mark choice, a lost empty entry or an extra entry after the last
// line end.
void PickListsTest::readsEntries_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("encoding");

    const int utf8 = QStringConverter::Utf8;
    QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF" "Acme\nBank\n")
                                << QStringList{"Acme", "Bank"} << utf8;
    QTest::newRow("no mark, no final line end")
        << QByteArray("Caf\xC3\xA9\nBank") << QStringList{QStringLiteral("Café"), "Bank"}
        << utf8;
    QTest::newRow("cr, lf and cr lf") << QByteArray("a\rb\r\nc\n") << QStringList{"a", "b", "c"}
                                      << utf8;
    QTest::newRow("empty lines stay") << QByteArray("a\n\n b \n") << QStringList{"a", "", " b "}
                                      << utf8;
    QTest::newRow("only the mark") << QByteArray("\xEF\xBB\xBF") << QStringList{} << utf8;
    QTest::newRow("one empty line") << QByteArray("\n") << QStringList{""} << utf8;
    QTest::newRow("utf-16 le") << QByteArray("\xFF\xFE" "A\0\n\0B\0\n\0", 10)
                               << QStringList{"A", "B"} << int(QStringConverter::Utf16LE);
    QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF\0A\0\n", 6) << QStringList{"A"}
                               << int(QStringConverter::Utf16BE);
    // A unit of a surrogate pair without its other half is no character: read as U+FFFD, it
    // once made the line split fail and the file one entry of three lines.
    QTest::newRow("utf-16 lone surrogate")
        << QByteArray::fromBase64("//5HAHIAbwBjAGUAcgAKAADYWAAKAFIAZQBuAHQACgA=")
        << QStringList{"Grocer", QStringLiteral("\uFFFDX"), "Rent"}
        << int(QStringConverter::Utf16LE);
    QTest::newRow("utf-16 pair and lone low half")
        << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE\n\0\x00\xDC\n\0", 12)
        << QStringList{QStringLiteral("\U0001F600"), QStringLiteral("\uFFFD")}
        << int(QStringConverter::Utf16LE);
}

// Catches a list that changes at every save: the entries read from a file with a broken unit
// are written back as they were read, and read back the same.
void PickListsTest::brokenUtf16SavesAsRead()
{
    const QByteArray broken =
        QByteArray::fromBase64("//5HAHIAbwBjAGUAcgAKAADYWAAKAFIAZQBuAHQACgA=");
    const PickListData read = PickListFromBytes(broken);
    const QByteArray saved = PickListToBytes(read);
    QCOMPARE(saved, QByteArray(broken).replace(QByteArray("\x00\xD8", 2), "\xFD\xFF"));
    QCOMPARE(PickListFromBytes(saved).entries, read.entries);
    QCOMPARE(PickListToBytes(PickListFromBytes(saved)), saved);
}

void PickListsTest::readsEntries()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QFETCH(int, encoding);
    const PickListData data = PickListFromBytes(bytes);
    QCOMPARE(data.entries, entries);
    QCOMPARE(int(data.encoding), encoding);
}

// Catches a missing mark, a missing line end after the last entry, or UTF-16 written as UTF-8.
void PickListsTest::writesEveryEntryWithLineFeed_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("utf-8") << QStringList{"Acme", "", QStringLiteral("Café")}
                           << int(QStringConverter::Utf8)
                           << QByteArray("\xEF\xBB\xBF" "Acme\n\nCaf\xC3\xA9\n");
    QTest::newRow("empty list") << QStringList{} << int(QStringConverter::Utf8)
                                << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("utf-16 le") << QStringList{"A"} << int(QStringConverter::Utf16LE)
                               << QByteArray("\xFF\xFE" "A\0\n\0", 6);
}

void PickListsTest::writesEveryEntryWithLineFeed()
{
    QFETCH(QStringList, entries);
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    PickListData data{entries, QStringConverter::Encoding(encoding)};
    QCOMPARE(PickListToBytes(data), bytes);
}

// Catches a write that fails on a first start, when the Library folder does not exist yet.
void PickListsTest::savingCreatesTheLibraryFolder()
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8()); // no trailing delimiter: one must be added
    QCOMPARE(PickListFileName(PickList::Payees), home.path() + "/Library/payee.txt");
    QCOMPARE(PickListFileName(PickList::Memos), home.path() + "/Library/memo.txt");
    QCOMPARE(PickListFileName(PickList::PayTypes), home.path() + "/Library/paytype.txt");

    SavePickList(PickList::Payees, {{"Zed", "acme"}, QStringConverter::Utf8});
    QFile file(home.path() + "/Library/payee.txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBFZed\nacme\n"));
    QCOMPARE(LoadPickList(PickList::Payees).entries, (QStringList{"Zed", "acme"}));
}

// Catches a missing file treated as an error instead of an empty list.
void PickListsTest::missingFileIsAnEmptyList()
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8() + "/");
    QVERIFY(LoadPickList(PickList::Memos).entries.isEmpty());
}

// Catches a failed write reported as success, or told without the file and the reason.
void PickListsTest::unwritableFileIsReported()
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QFile blocker(home.path() + "/Library");
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    QString message;
    try {
        SavePickList(PickList::Memos, {});
    } catch (const PennyloftError &error) {
        message = error.message();
    }
    QCOMPARE(message, QStringLiteral("Cannot write \"%1/Library/memo.txt\": the folder "
                                     "\"%1/Library\" cannot be made.")
                          .arg(home.path()));
}

// Catches a write cut short by a full disk (here a file-size limit) that is reported as success,
// cuts the old file off, or leaves a temporary file in the Library folder.
void PickListsTest::failedWriteKeepsOldFile()
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    SavePickList(PickList::Payees, {{"Acme", "Bank"}, QStringConverter::Utf8});
    const QString fileName = PickListFileName(PickList::Payees);
    const QByteArray before = QByteArray("\xEF\xBB\xBF" "Acme\nBank\n");
    QStringList longer;
    for (int i = 0; i < 1000; ++i)
        longer << QStringLiteral("Payee %1").arg(i);

    const QString message = WriteErrorUnderSizeLimit(before.size() + 10, [&] {
        SavePickList(PickList::Payees, {longer, QStringConverter::Utf8});
    });
    QVERIFY2(message.startsWith("Cannot write \"" + fileName + "\": File too large"),
             qPrintable(message));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(home.path() + "/Library").entryList(QDir::Files), QStringList{"payee.txt"});
}

// Catches a locale-aware or fully case-folded sort where the editor compares codes after
// mapping only a-z to upper case.
void PickListsTest::editorOrder_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("less");

    QTest::newRow("case of a-z ignored") << "apple" << "Banana" << true;
    QTest::newRow("equal but for case") << "acme" << "ACME" << false;
    QTest::newRow("prefix first") << "Ac" << "acme" << true;
    QTest::newRow("underscore after letters") << "_x" << "Zed" << false; // '_' > 'Z'
    QTest::newRow("accented letter by code") << QStringLiteral("Élan") << "Zed" << false;
}

void PickListsTest::editorOrder()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, less);
    QCOMPARE(PickListLess(left, right), less);
}

// Catches BEL, CR or LF reaching a register or list file from a dialog.
void PickListsTest::controlCharactersAreRemoved()
{
    QCOMPARE(WithoutControlCharacters(QStringLiteral("A\acme\r\n Co\t\x7F.")),
             QStringLiteral("Acme Co."));
}

QTEST_GUILESS_MAIN(PickListsTest)
#include "tst_picklists.moc"
