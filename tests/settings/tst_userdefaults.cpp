// The user defaults behind the settings store: the property-list file, its persistence across
// runs, other writers, atomic replacement and damaged files.
#include "settings/PrefsIniFileApple.h"
#include "settings/PropertyList.h"
#include "settings/UserDefaults.h"

#include "ChildProcess.h"
#include "FileSizeLimit.h"
#include "Prerequisites.h"
#include "PrivateHome.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>


using Store = TApplePreferencesIniFile;

namespace {

// Collects the warnings the program writes to standard error while it lives.
struct CaughtWarnings
{
    CaughtWarnings()
    {
        current = this;
        previous = qInstallMessageHandler(catchMessage);
    }
    ~CaughtWarnings()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    CaughtWarnings(const CaughtWarnings &) = delete;
    CaughtWarnings &operator=(const CaughtWarnings &) = delete;

    QStringList texts;

private:
    static void catchMessage(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        current->texts << text;
    }
    static inline CaughtWarnings *current = nullptr;
    QtMessageHandler previous = nullptr;
};

} // namespace

class tst_UserDefaults : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_home = std::make_unique<PrivateHome>(); }
    void cleanup() { m_home.reset(); }

    void valuesPersistAcrossRuns();
    void millisecondsSurviveFlushes();
    void otherWritersAreSeen();
    void textSurvivesTheFile_data();
    void textSurvivesTheFile();
    void damagedFileIsKeptAside_data();
    void damagedFileIsKeptAside();
    void deepForeignValueIsRewrittenAsIs();
    void foreignValueIsWrittenBackTheSame_data();
    void foreignValueIsWrittenBackTheSame();
    void failedWriteLeavesOldFileWhole();
    void permissionsAreKept();
    void pythonReadsTheFile();

private:
    QString plistPath() const
    {
        return m_home->path() + "/Library/Preferences/tst_userdefaults.plist";
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A property list whose key "Nested" holds arrays inside one another around a dictionary,
    // depth levels deep in all.
    static QByteArray plistWithNestedValue(int depth)
    {
        return "<plist><dict><key>Nested</key>" + QByteArray("<array>").repeated(depth - 1)
            + "<dict><key>k</key><string> x </string></dict>"
            + QByteArray("</array>").repeated(depth - 1) + "</dict></plist>";
    }

    std::unique_ptr<PrivateHome> m_home;
};

// Values, removals and every kind must outlive the store, and the destructor must flush them.
void tst_UserDefaults::valuesPersistAcrossRuns()
{
    const QDateTime when(QDate(2026, 12, 12), QTime(10, 0, 5));
    {
        Store ini(QString{});
        ini.WriteString("Find", "Text", "Rent");
        ini.WriteInteger("General", "Height", 640);
        ini.WriteInteger("Preferences", "GridNegativeColor", -65536);
        ini.WriteBool("Preferences", "ClearIncome", true);
        ini.WriteFloat("Print", "Offset", -0.125);
        ini.WriteDate("Print", "From", when);
        QByteArray bytes("\0\1\xff", 3);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ini.WriteBinaryStream("Print", "Blob", buffer);
        ini.WriteString("General", "Gone", "soon");
        ini.UpdateFile();
        ini.DeleteKey("General", "Gone");
    }
    QVERIFY(QFile::exists(plistPath()));
    Store ini(QString{});
    QCOMPARE(ini.ReadString("Find", "Text", ""), QStringLiteral("Rent"));
    QCOMPARE(ini.ReadInteger("General", "Height", 0), 640);
    QCOMPARE(ini.ReadInteger("Preferences", "GridNegativeColor", 0), -65536);
    QCOMPARE(ini.ReadBool("Preferences", "ClearIncome", false), true);
    QCOMPARE(ini.ReadFloat("Print", "Offset", 0), -0.125);
    QCOMPARE(ini.ReadDateTime("Print", "From", {}), when);
    QCOMPARE(std::get<QByteArray>(*ini.ReadValue("Print", "Blob")), QByteArray("\0\1\xff", 3));
    QVERIFY(!ini.ValueExists("General", "Gone"));
}

// The file keeps dates to the second; within the run the milliseconds must survive every flush.
void tst_UserDefaults::millisecondsSurviveFlushes()
{
    Store ini(QString{});
    const QDateTime when(QDate(1969, 12, 31), QTime(23, 59, 59, 500), Qt::UTC);
    ini.WriteDateTime("Print", "From", when.toLocalTime());
    ini.UpdateFile();
    ini.WriteInteger("General", "Height", 1);
    ini.UpdateFile();
    QCOMPARE(ini.ReadDateTime("Print", "From", {}), when);
    QVERIFY(readFile(plistPath()).contains("<date>1969-12-31T23:59:59Z</date>"));
}

// Another program's values must be seen at the next start, merged (not overwritten) when this
// process flushes, and its arrays and dictionaries kept although the store cannot read them.
void tst_UserDefaults::otherWritersAreSeen()
{
    writeFile(plistPath(), R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>General:Width</key>
	<integer>1024</integer>
	<key>Columns:Payee</key>
	<real>150.75</real>
	<key>Print:From</key>
	<date>2026-01-02T03:04:05Z</date>
	<key>Print:Blob</key>
	<data>
	AAH/
	</data>
	<key>NSWindow Frame</key>
	<array>
		<string>  spaced  </string>
		<dict><key>k</key><false/></dict>
	</array>
</dict>
</plist>
)");
    Store ini(QString{});
    QCOMPARE(ini.ReadInteger("General", "Width", 0), 1024);
    QCOMPARE(ini.ReadInteger("Columns", "Payee", 0), 150);
    QCOMPARE(ini.ReadDateTime("Print", "From", {}).toUTC(),
             QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    QCOMPARE(std::get<QByteArray>(*ini.ReadValue("Print", "Blob")), QByteArray("\0\1\xff", 3));
    QCOMPARE(ini.ReadString("", "NSWindow Frame", "missing"), QStringLiteral("missing"));
    QVERIFY(ini.ValueExists("", "NSWindow Frame"));

    // Meanwhile another writer changes the file; our flush keeps its change and adds ours.
    PlistDictionary onDisk;
    QVERIFY(ParsePropertyList(readFile(plistPath()), onDisk, nullptr));
    onDisk.insert("Other:Key", QStringLiteral("theirs"));
    writeFile(plistPath(), SerializePropertyList(onDisk));
    ini.WriteInteger("General", "Height", 480);
    ini.UpdateFile();

    PlistDictionary merged;
    QVERIFY(ParsePropertyList(readFile(plistPath()), merged, nullptr));
    QCOMPARE(merged.value("Other:Key"), PlistValue(QStringLiteral("theirs")));
    QCOMPARE(merged.value("General:Height"), PlistValue(qint64(480)));
    QCOMPARE(merged.value("General:Width"), PlistValue(qint64(1024)));
    QCOMPARE(ini.ReadString("Other", "Key", ""), QStringLiteral("theirs"));
    const auto foreign = std::get<PlistForeign>(merged.value("NSWindow Frame"));
    QVERIFY(foreign.xml.contains("<string>  spaced  </string>"));
    QVERIFY(foreign.xml.contains("<false/>"));
}

void tst_UserDefaults::textSurvivesTheFile_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("readBack");
    const auto same = [](const char *name, const QString &text) {
        QTest::newRow(name) << text << text;
    };
    same("markup", "<b>&amp; \"quoted\" 'single' ]]>");
    same("carriage returns", "one\rtwo\r\nthree\n");
    same("blanks kept", "  \tpadded\t  ");
    same("empty", "");
    same("beyond the BMP", "Caf\u00e9 \U0001F600");
    QTest::newRow("control character") << QStringLiteral("bell\u0007") << "bell\ufffd";
}

// Text that XML would alter or reject must come back from the file as written, and the file
// must stay readable whatever text goes in.
void tst_UserDefaults::textSurvivesTheFile()
{
    QFETCH(QString, written);
    QFETCH(QString, readBack);
    {
        Store ini(QString{});
        ini.WriteString("Find", "Text", written);
        ini.WriteString("Find & <Replace>", "Text", "key");
    }
    Store ini(QString{});
    QCOMPARE(ini.ReadString("Find", "Text", "default"), readBack);
    QCOMPARE(ini.ReadString("Find & <Replace>", "Text", ""), QStringLiteral("key"));
}

void tst_UserDefaults::damagedFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not XML") << QByteArray("\x89PNG garbage");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("cut short") << QByteArray("<?xml version=\"1.0\"?><plist><dict><key>a</key>");
    QTest::newRow("array at the root")
        << QByteArray("<plist version=\"1.0\"><array><string>x</string></array></plist>");
    QTest::newRow("bad integer")
        << QByteArray("<plist><dict><key>a</key><integer>12x</integer></dict></plist>");
    QTest::newRow("bad date")
        << QByteArray("<plist><dict><key>a</key><date>yesterday</date></dict></plist>");
    QTest::newRow("nested past the bound") << plistWithNestedValue(513);
    QTest::newRow("nested 100000 levels") << plistWithNestedValue(100000);
}

// A file that is no property list must neither crash the store nor be overwritten: the store
// starts empty, and its first write keeps the old file beside the new one.
void tst_UserDefaults::damagedFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    writeFile(plistPath(), content);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot read the settings file"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Kept the damaged settings file"));
    const QDir folder(QFileInfo(plistPath()).absolutePath());
    {
        Store ini(QString{});
        QCOMPARE(ini.ReadInteger("", "a", -1), -1);
        QStringList sections;
        ini.ReadSections(sections);
        QVERIFY(sections.isEmpty());
        ini.UpdateFile(); // nothing to write: the file stays as it is
        QCOMPARE(readFile(plistPath()), content);
        ini.WriteInteger("General", "Height", 480);
    }
    PlistDictionary written;
    QVERIFY(ParsePropertyList(readFile(plistPath()), written, nullptr));
    QCOMPARE(written.keys(), QStringList({"General:Height"}));
    const QStringList kept = folder.entryList({QFileInfo(plistPath()).fileName() + ".damaged-*"});
    QCOMPARE(kept.size(), 1);
    QCOMPARE(readFile(folder.filePath(kept.first())), content);
}

// A foreign value as deep as the bound allows was once indented anew at every level of every
// rewrite, growing with the square of its depth: each rewrite must give the same bytes, no more
// than the value took in the file it came from.
void tst_UserDefaults::deepForeignValueIsRewrittenAsIs()
{
    const QByteArray original = plistWithNestedValue(512);
    writeFile(plistPath(), original);
    Store ini(QString{});
    ini.WriteInteger("General", "Height", 480);
    ini.UpdateFile();
    const QByteArray first = readFile(plistPath());
    ini.WriteInteger("General", "Height", 481);
    ini.UpdateFile();
    const QByteArray second = readFile(plistPath());
    QCOMPARE(second.size(), first.size());
    const QByteArray value = original.mid(original.indexOf("<array>"));
    const QByteArray nested = value.left(value.lastIndexOf("</array>") + 8);
    QVERIFY(first.contains(nested));
    QVERIFY(second.contains(nested));
    QVERIFY(first.size() < original.size() + 400);
}

void tst_UserDefaults::foreignValueIsWrittenBackTheSame_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("entity the file never declares")
        << QByteArray("<array><string>a &undeclared; b</string></array>");
    QTest::newRow("comment, CDATA and instruction")
        << QByteArray("<dict><!-- note --><key>k</key><string><![CDATA[<x>]]></string>"
                      "<?app data?></dict>");
    QTest::newRow("carriage return by reference")
        << QByteArray("<array><string>a&#13;b</string><dict><key>k&#13;</key></dict></array>");
}

// A foreign value is copied out of the file and written back without the file's DTD: what the
// copy holds must read back as it was written, or the next rewrite changes it or breaks the
// file (found by fuzzing: an undeclared entity cut the rest of the value off).
void tst_UserDefaults::foreignValueIsWrittenBackTheSame()
{
    QFETCH(QByteArray, value);
    const QByteArray file = "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"
                            "<plist><dict><key>Foreign</key>" + value
        + "<key>Width</key><integer>900</integer></dict></plist>";
    PlistDictionary read;
    QVERIFY(ParsePropertyList(file, read, nullptr));
    const QByteArray written = SerializePropertyList(read);
    PlistDictionary readAgain;
    QVERIFY(ParsePropertyList(written, readAgain, nullptr));
    QCOMPARE(readAgain.value("Foreign"), read.value("Foreign"));
    QCOMPARE(SerializePropertyList(readAgain), written);
    QCOMPARE(readAgain.value("Width"), PlistValue(qint64(900)));
}

// A write cut short (here by a file-size limit, in a child process) must leave the old file
// whole and no temporary file beside it, say why on standard error only, and keep the changes
// for the next flush.
void tst_UserDefaults::failedWriteLeavesOldFileWhole()
{
    Store ini(QString{});
    ini.WriteInteger("General", "Height", 480);
    ini.UpdateFile();
    const QByteArray before = readFile(plistPath());
    QVERIFY(!before.isEmpty());
    ini.WriteString("Find", "Text", QString(64 * 1024, u'x'));

    const QString folder = QFileInfo(plistPath()).absolutePath();
    const QString outcome = RunInChild([&] {
        QStringList seen;
        {
            const FileSizeLimit limit(before.size() + 512);
            if (!limit.isSet())
                return QStringLiteral("the file-size limit could not be set");
            const CaughtWarnings warnings;
            ini.UpdateFile();
            seen << warnings.texts;
        }
        seen << (readFile(plistPath()) == before ? "old file whole" : "old file changed");
        seen << QDir(folder).entryList(QDir::Files);
        ini.UpdateFile();
        seen << (readFile(plistPath()).size() > 64 * 1024 ? "written later" : "changes lost");
        return seen.join(u'\n');
    });
    QCOMPARE(outcome,
             QStringList({"The settings were not saved: Cannot write \"" + plistPath()
                              + "\": File too large.",
                          "old file whole", QFileInfo(plistPath()).fileName(), "written later"})
                 .join(u'\n'));
}

// Settings are private: a new file is for the owner only, and a rewrite keeps the mode the
// user gave the file.
void tst_UserDefaults::permissionsAreKept()
{
    Store ini(QString{});
    ini.WriteInteger("General", "Height", 480);
    ini.UpdateFile();
    // Owner, group and others; the "user" bits only repeat the owner's for us.
    const auto mode = [this] { return QFile::permissions(plistPath()) & 0x7077; };
    QCOMPARE(mode(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(plistPath(), shared));
    ini.WriteInteger("General", "Height", 481);
    ini.UpdateFile();
    QCOMPARE(mode(), shared);
}

// Other property-list readers must get every kind and value as written.
void tst_UserDefaults::pythonReadsTheFile()
{
    REQUIRE_TOOL("python3");
    const QDateTime when = QDateTime(QDate(2026, 12, 12), QTime(10, 0), Qt::UTC).toLocalTime();
    {
        Store ini(QString{});
        ini.WriteString("Find", "Text", "Caf\u00e9 & <Co>\r\n");
        ini.WriteInteger("Preferences", "Color", -1);
        ini.WriteFloat("Print", "Offset", 2.5);
        ini.WriteBool("Preferences", "On", true);
        ini.WriteBool("Preferences", "Off", false);
        ini.WriteDateTime("Print", "From", when);
        QByteArray bytes("\0\1\xff", 3);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ini.WriteBinaryStream("Print", "Blob", buffer);
    }
    const char *script = R"(
import json, plistlib, sys
with open(sys.argv[1], "rb") as f:
    d = plistlib.load(f)
def show(v):
    if isinstance(v, bytes): return v.hex()
    if hasattr(v, "isoformat"): return v.isoformat()
    return v
print(json.dumps({k: [type(v).__name__, show(v)] for k, v in d.items()}))
)";
    QProcess python;
    python.start("python3", {"-c", script, plistPath()});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.readAllStandardError(), QByteArray());
    const QJsonObject seen = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    const auto expect = [&](const char *key, const char *type, const QJsonValue &value) {
        QCOMPARE(seen.value(key).toArray(), QJsonArray({type, value}));
    };
    expect("Find:Text", "str", "Caf\u00e9 & <Co>\r\n");
    expect("Preferences:Color", "int", -1);
    expect("Print:Offset", "float", 2.5);
    expect("Preferences:On", "bool", true);
    expect("Preferences:Off", "bool", false);
    expect("Print:From", "datetime", "2026-12-12T10:00:00");
    expect("Print:Blob", "bytes", "0001ff");
    QCOMPARE(seen.size(), 7);
}

QTEST_GUILESS_MAIN(tst_UserDefaults)
#include "tst_userdefaults.moc"
