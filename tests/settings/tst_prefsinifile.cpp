// The settings store: keys, typed values and their conversions, dates, byte streams, and the
// listing and erasing of sections.
#include "settings/PrefsIniFileApple.h"
#include "settings/LocaleDates.h"

#include "PrivateHome.h"
#include "platform/PennyloftError.h"

#include <QBuffer>
#include <QLocale>
#include <QtTest>

using Store = TApplePreferencesIniFile;

// Puts the process in a time zone (TZ) for the life of the object.
class TimeZoneScope
{
public:
    explicit TimeZoneScope(const QByteArray &zone) : m_old(qgetenv("TZ")) { qputenv("TZ", zone); }
    ~TimeZoneScope() { m_old.isNull() ? qunsetenv("TZ") : qputenv("TZ", m_old); }
    TimeZoneScope(const TimeZoneScope &) = delete;
    TimeZoneScope &operator=(const TimeZoneScope &) = delete;

private:
    QByteArray m_old;
};

class tst_PrefsIniFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_home = std::make_unique<PrivateHome>();
    }
    void cleanup() { m_home.reset(); }

    void keyMapping();
    void typedRoundTrips();
    void crossKindReads_data();
    void crossKindReads();
    void emptyTextIsAValue();
    void dateKeepsTimeToTheMillisecond();
    void readDateDropsTime();
    void skippedLocalTimesAreStored_data();
    void skippedLocalTimesAreStored();
    void binaryStreams();
    void listingFollowsTheKeyTree();
    void eraseSectionStopsAtTheDelimiter();
    void writesEmptyTheKeyCache();
    void customDomainIsSeparate();
    void timesGoThroughText();
    void localeShapesTheText();
    void textStoreDefaults();
    void fourDigitYearDateFormat_data();
    void fourDigitYearDateFormat();

private:
    std::unique_ptr<PrivateHome> m_home;
};

// A section and ident joined by anything but one colon would make keys other programs miss.
void tst_PrefsIniFile::keyMapping()
{
    Store ini(QString{});
    ini.WriteInteger("General", "Height", 600);
    ini.WriteInteger("", "Height", 7);
    QCOMPARE(std::get<qint64>(*ini.ReadValue("", "General:Height")), 600);
    QCOMPARE(std::get<qint64>(*ini.ReadValue("", "Height")), 7);
    QCOMPARE(ini.ReadInteger("general", "Height", -5), -5);
    QCOMPARE(ini.FileName(),
             m_home->path() + "/Library/Preferences/" + ini.ApplicationID() + ".plist");
    QCOMPARE(ini.ApplicationID(), QStringLiteral("tst_prefsinifile"));
}

// Each kind written by its typed write must come back unchanged through the matching read.
void tst_PrefsIniFile::typedRoundTrips()
{
    Store ini(QString{});
    ini.WriteString("S", "text", "Pay to the order of: Ünïcode 😀");
    ini.WriteInteger("S", "min", std::numeric_limits<qint32>::min());
    ini.WriteInteger("S", "colour", qint32(0xFF336699));
    ini.WriteBool("S", "on", true);
    ini.WriteBool("S", "off", false);
    ini.WriteFloat("S", "real", 0.1 + 0.2);
    QCOMPARE(ini.ReadString("S", "text", ""), QStringLiteral("Pay to the order of: Ünïcode 😀"));
    QCOMPARE(ini.ReadInteger("S", "min", 0), std::numeric_limits<qint32>::min());
    QCOMPARE(ini.ReadInteger("S", "colour", 0), qint32(0xFF336699));
    QCOMPARE(ini.ReadBool("S", "on", false), true);
    QCOMPARE(ini.ReadBool("S", "off", true), false);
    QCOMPARE(ini.ReadFloat("S", "real", 0), 0.1 + 0.2);
    QVERIFY(std::holds_alternative<qint64>(*ini.ReadValue("S", "colour")));
    QVERIFY(std::holds_alternative<bool>(*ini.ReadValue("S", "on")));
    QVERIFY(std::holds_alternative<double>(*ini.ReadValue("S", "real")));
}

namespace {

PlistValue plistFrom(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::LongLong: return v.toLongLong();
    case QMetaType::Double: return v.toDouble();
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QDateTime: return InstantFromDateTime(v.toDateTime());
    case QMetaType::QByteArray: return v.toByteArray();
    default: return PlistForeign{"<array><string>x</string></array>"};
    }
}

// The read named by `read`, once with each of two distinct defaults.
QVariantList readWithTwoDefaults(Store &ini, const QString &read)
{
    const QDateTime d1(QDate(2001, 1, 1), QTime(1, 1)), d2(QDate(2002, 2, 2), QTime(2, 2));
    if (read == "String")
        return {ini.ReadString("K", "v", "d1"), ini.ReadString("K", "v", "d2")};
    if (read == "Integer")
        return {ini.ReadInteger("K", "v", -777), ini.ReadInteger("K", "v", 778)};
    if (read == "Bool")
        return {ini.ReadBool("K", "v", true), ini.ReadBool("K", "v", false)};
    if (read == "Float")
        return {ini.ReadFloat("K", "v", -1.5), ini.ReadFloat("K", "v", 2.5)};
    return {ini.ReadDateTime("K", "v", d1), ini.ReadDateTime("K", "v", d2)};
}

} // namespace

void tst_PrefsIniFile::crossKindReads_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QVariant>("expected"); // invalid: the caller's default

    const QVariant dflt;
    const QDateTime afternoon(QDate(2026, 12, 24), QTime(15, 30));
    const auto row = [](const char *name, const QVariant &stored, const char *read,
                        const QVariant &expected) {
        QTest::newRow(name) << stored << QString::fromLatin1(read) << expected;
    };
    row("bool->int", true, "Integer", 1);
    row("bool->string", true, "String", "True");
    row("bool->float", false, "Float", 0.0);
    row("bool->date", true, "DateTime", dflt);
    row("int 0->bool", qlonglong(0), "Bool", false);
    row("int 0->string", qlonglong(0), "String", "0");
    row("int 14->float", qlonglong(14), "Float", 14.0);
    row("int 64-bit wraps", qlonglong(0x100000005), "Integer", 5);
    row("int->date", qlonglong(3), "DateTime", dflt);
    row("real->int truncates", -2.9, "Integer", -2);
    row("real 0.4->bool is false", 0.4, "Bool", false);
    row("real->string", 1234567.891, "String", "1234567.891");
    row("real huge->int saturates", 1e20, "Integer", std::numeric_limits<qint32>::max());
    row("text blanks->int", " 12", "Integer", 12);
    row("text signed->int", "-7", "Integer", -7);
    row("text letters->int", "12abc", "Integer", dflt);
    row("text trailing blank->int", "12 ", "Integer", dflt);
    row("text $hex->int", "$FF", "Integer", 255);
    row("text 0x->int", "0x10", "Integer", 16);
    row("text x->int", "x1f", "Integer", 31);
    row("text full hex->int", "$FFFFFFFF", "Integer", -1);
    row("text too big->int", "2147483648", "Integer", dflt);
    row("text empty->int", "", "Integer", dflt);
    row("text 1->bool", "1", "Bool", true);
    row("text 0->bool", "0", "Bool", false);
    row("text false->bool", "false", "Bool", false);
    row("text TRUE->bool", "TRUE", "Bool", true);
    row("text yes->bool", "yes", "Bool", dflt);
    row("text->float", "2.5", "Float", 2.5);
    row("text grouped->float", "1,000.5", "Float", dflt);
    row("text->datetime", "12/24/2026 3:30:00 PM", "DateTime", afternoon);
    row("text date only->datetime", "12/24/2026", "DateTime", afternoon.addSecs(-55800));
    row("text 2-digit year->datetime", "12/24/26", "DateTime", afternoon.addSecs(-55800));
    row("text not a date->datetime", "24/12/2026", "DateTime", dflt);
    row("date->string", afternoon, "String", "12/24/2026 3:30:00 PM");
    row("date at midnight->string", afternoon.addSecs(-55800), "String", "12/24/2026");
    row("date->int", afternoon, "Integer", dflt);
    row("date->bool", afternoon, "Bool", dflt);
    row("date->float", afternoon, "Float", dflt);
    row("bytes->string", QByteArray("12"), "String", dflt);
    row("bytes->int", QByteArray("12"), "Integer", dflt);
    row("foreign->string", QVariant::fromValue(QSize()), "String", dflt);
    row("foreign->bool", QVariant::fromValue(QSize()), "Bool", dflt);
}

// Every cell of the conversion table: a wrong kind must give the default, never garbage.
void tst_PrefsIniFile::crossKindReads()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, read);
    QFETCH(QVariant, expected);
    Store ini(QString{});
    ini.WriteValue("K", "v", plistFrom(stored));
    const QVariantList got = readWithTwoDefaults(ini, read);
    if (!expected.isValid()) {
        QCOMPARE(got, readWithTwoDefaults(*std::make_unique<Store>("empty.domain"), read));
    } else {
        QCOMPARE(got.at(0), expected);
        QCOMPARE(got.at(1), expected);
    }
}

// An empty text must be stored, not treated as a removal or as missing.
void tst_PrefsIniFile::emptyTextIsAValue()
{
    Store ini(QString{});
    ini.WriteString("Find", "Text", "");
    QCOMPARE(ini.ReadString("Find", "Text", "default"), QString());
    QVERIFY(ini.ValueExists("Find", "Text"));
}

// Dates are local wall-clock times stored as instants: the same zone gets the millisecond back,
// another zone sees the same instant.
void tst_PrefsIniFile::dateKeepsTimeToTheMillisecond()
{
    const TimeZoneScope inZone("Europe/Berlin");
    Store ini(QString{});
    const QDateTime written(QDate(2026, 1, 15), QTime(15, 30, 12, 345));
    ini.WriteDateTime("Print", "From", written);
    QCOMPARE(ini.ReadDateTime("Print", "From", {}), written);
    QCOMPARE(std::get<QDateTime>(*ini.ReadValue("Print", "From")),
             QDateTime(QDate(2026, 1, 15), QTime(14, 30, 12, 345), Qt::UTC));

    qputenv("TZ", "Asia/Tokyo");
    QCOMPARE(ini.ReadDateTime("Print", "From", {}).time(), QTime(23, 30, 12, 345));
}

// WriteDate keeps the time of day; ReadDate drops it from the stored date and the default.
void tst_PrefsIniFile::readDateDropsTime()
{
    Store ini(QString{});
    const QDateTime afternoon(QDate(2026, 3, 7), QTime(15, 30));
    ini.WriteDate("Print", "To", afternoon);
    QCOMPARE(ini.ReadDateTime("Print", "To", {}), afternoon);
    QCOMPARE(ini.ReadDate("Print", "To", {}), QDate(2026, 3, 7));
    QCOMPARE(ini.ReadDate("Print", "Missing", QDate(2020, 2, 2)), QDate(2020, 2, 2));

    ini.WriteDate("Print", "Day", QDate(2026, 3, 8));
    QCOMPARE(ini.ReadDateTime("Print", "Day", {}), QDateTime(QDate(2026, 3, 8), QTime(0, 0)));
}

void tst_PrefsIniFile::skippedLocalTimesAreStored_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<QDateTime>("readBack");
    // Both lose their midnight: the clocks go from 00:00 straight to 01:00.
    QTest::newRow("Santiago") << QByteArray("America/Santiago") << QDate(2024, 9, 8)
                              << QDateTime(QDate(2024, 9, 8), QTime(4, 0), Qt::UTC)
                              << QDateTime(QDate(2024, 9, 8), QTime(1, 0));
    QTest::newRow("Beirut") << QByteArray("Asia/Beirut") << QDate(2024, 3, 31)
                            << QDateTime(QDate(2024, 3, 30), QTime(22, 0), Qt::UTC)
                            << QDateTime(QDate(2024, 3, 31), QTime(1, 0));
    // The whole of 30 December 2011 was skipped there.
    QTest::newRow("Apia") << QByteArray("Pacific/Apia") << QDate(2011, 12, 30)
                          << QDateTime(QDate(2011, 12, 30), QTime(10, 0), Qt::UTC)
                          << QDateTime(QDate(2011, 12, 31), QTime(0, 0));
}

// A date whose midnight does not exist in the user's zone (the print wizard stores its dates at
// midnight) once removed the key and the value before it. It must store the first valid time
// after the gap, also in the file; a date the file cannot carry must leave the value alone.
void tst_PrefsIniFile::skippedLocalTimesAreStored()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    QFETCH(QDateTime, instant);
    QFETCH(QDateTime, readBack);
    const TimeZoneScope inZone(zone);
    {
        Store ini(QString{});
        ini.WriteDate("Print", "BeginDate", QDate(2020, 1, 1));
        ini.WriteDate("Print", "BeginDate", day);
        ini.WriteDateTime("Print", "Stamp", QDateTime(day, QTime(0, 0)));
        QCOMPARE(std::get<QDateTime>(*ini.ReadValue("Print", "BeginDate")), instant);
        QCOMPARE(std::get<QDateTime>(*ini.ReadValue("Print", "Stamp")), instant);
        ini.WriteDate("Print", "Stamp", QDate(12000, 1, 1));
        ini.WriteDateTime("Print", "Stamp", QDateTime());
    }
    Store ini(QString{});
    QCOMPARE(ini.ReadDate("Print", "BeginDate", {}), readBack.date());
    QCOMPARE(ini.ReadDateTime("Print", "Stamp", {}), readBack);
}

// Bytes are taken from the stream's position to its end and written at the target's position;
// a key of another kind writes nothing.
void tst_PrefsIniFile::binaryStreams()
{
    Store ini(QString{});
    QByteArray source("abcdef");
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    in.seek(2);
    ini.WriteBinaryStream("B", "blob", in);
    QVERIFY(in.atEnd());
    QCOMPARE(std::get<QByteArray>(*ini.ReadValue("B", "blob")), QByteArray("cdef"));

    QByteArray target("XY");
    QBuffer out(&target);
    out.open(QIODevice::ReadWrite);
    out.seek(1);
    QCOMPARE(ini.ReadBinaryStream("B", "blob", out), 4);
    QCOMPARE(target, QByteArray("Xcdef"));

    ini.WriteString("B", "text", "abc");
    QCOMPARE(ini.ReadBinaryStream("B", "text", out), 0);
    QCOMPARE(ini.ReadBinaryStream("B", "missing", out), 0);
    QCOMPARE(target, QByteArray("Xcdef"));

    ini.WriteBinaryStream("B", "empty", in); // already at its end
    QCOMPARE(ini.ReadBinaryStream("B", "empty", out), 0);
    QVERIFY(ini.ValueExists("B", "empty"));

    QBuffer closed;
    QVERIFY_THROWS_EXCEPTION(PennyloftError, ini.ReadBinaryStream("B", "blob", closed));
    QVERIFY_THROWS_EXCEPTION(PennyloftError, ini.WriteBinaryStream("B", "x", closed));
}

namespace {

void writeKeys(Store &ini, const QStringList &keys)
{
    for (const QString &key : keys)
        ini.WriteValue(key, PlistValue(QStringLiteral("value of ") + key));
}

} // namespace

// The flat keys read as a tree: sections, sub-sections, shortest paths first, idents of one level.
void tst_PrefsIniFile::listingFollowsTheKeyTree()
{
    Store ini(QString{});
    writeKeys(ini, {"A:B:C:x", "A:B:y", "A:D:z", "A:w", "E:v", "top", ":lead", "A::empty",
                    "A:", "a:lower"});
    QStringList list{"stale"};
    ini.ReadSections(list);
    QCOMPARE(list, QStringList({"A", "E", "a"}));
    ini.ReadSubSections("", list, true);
    QCOMPARE(list, QStringList({"A", "E", "a"}));
    ini.ReadSubSections("A", list);
    QCOMPARE(list, QStringList({"B", "D"}));
    ini.ReadSubSections("A", list, true);
    QCOMPARE(list, QStringList({"B", "B:C", "D"}));
    ini.ReadSections("A:B", list);
    QCOMPARE(list, QStringList({"C"}));
    ini.ReadSection("A", list);
    QCOMPARE(list, QStringList({"w"}));
    ini.ReadSection("a", list);
    QCOMPARE(list, QStringList({"lower"}));
    ini.ReadSection("A:B", list);
    QCOMPARE(list, QStringList({"y"}));
    ini.ReadSection("", list);
    QCOMPARE(list, QStringList({"top"}));
    ini.WriteInteger("A:B", "n", 14);
    ini.ReadSectionValues("A:B", list);
    QCOMPARE(list, QStringList({"n=14", "y=value of A:B:y"}));
    QVERIFY(ini.SectionExists("E"));
    QVERIFY(!ini.SectionExists("e"));
    QVERIFY(!ini.SectionExists("Z"));
    QVERIFY(ini.ValueExists("", "top"));
    QVERIFY(!ini.ValueExists("A", "x"));
}

// Erasing "Print" must not touch "Printer", and must reach sub-sections at any depth.
void tst_PrefsIniFile::eraseSectionStopsAtTheDelimiter()
{
    Store ini(QString{});
    writeKeys(ini, {"Print:x", "Print:Sub:y", "Print:", "Printer:x", ":lead", "top"});
    ini.EraseSection("Print");
    QCOMPARE(ini.GetAllKeys(), QStringList({":lead", "Printer:x", "top"}));
    ini.EraseSection("");
    QCOMPARE(ini.GetAllKeys(), QStringList({"Printer:x", "top"}));
    ini.DeleteKey("Printer", "x");
    ini.DeleteKey("Printer", "never there");
    QCOMPARE(ini.GetAllKeys(), QStringList({"top"}));
}

// A stale key list would hide new keys: every write must empty it, and only writes do.
void tst_PrefsIniFile::writesEmptyTheKeyCache()
{
    Store ini(QString{});
    QStringList list;
    ini.ReadSections(list);
    QVERIFY(list.isEmpty());
    QVERIFY(!ini.ValueExists("General", "Width"));
    ini.WriteString("General", "Width", "800");
    QVERIFY(ini.ValueExists("General", "Width"));

    // A second store of the same domain shares the values at once, but this store's key list
    // only sees the new key after its own next write.
    Store other(QString{});
    other.WriteInteger("Columns", "Payee", 120);
    QCOMPARE(ini.ReadInteger("Columns", "Payee", 0), 120);
    QVERIFY(!ini.ValueExists("Columns", "Payee"));
    ini.DeleteKey("General", "Width");
    QVERIFY(ini.ValueExists("Columns", "Payee"));
}

// A store with its own id must keep its values apart from the application's domain.
void tst_PrefsIniFile::customDomainIsSeparate()
{
    Store app(QString{});
    QVERIFY(!app.UsingCustomApplicationID());
    {
        Store custom("com.example.other");
        QCOMPARE(custom.ApplicationID(), QStringLiteral("com.example.other"));
        QVERIFY(custom.FileName().endsWith("/Library/Preferences/com.example.other.plist"));
        QVERIFY(custom.UsingCustomApplicationID());
        custom.WriteInteger("General", "Height", 480);
    }
    QCOMPARE(app.ReadInteger("General", "Height", -1), -1);
    QVERIFY(QFile::exists(m_home->path() + "/Library/Preferences/com.example.other.plist"));
    Store again("com.example.other");
    QCOMPARE(again.ReadInteger("General", "Height", -1), 480);
}

// Times are kept as locale text, so they must parse back, and a text that is no time gives
// the default.
void tst_PrefsIniFile::timesGoThroughText()
{
    Store ini(QString{});
    ini.WriteTime("Print", "At", QTime(15, 30, 12));
    QCOMPARE(ini.ReadString("Print", "At", ""), QStringLiteral("3:30:12 PM"));
    QCOMPARE(ini.ReadTime("Print", "At", {}), QTime(15, 30, 12));
    ini.WriteString("Print", "At", "teatime");
    QCOMPARE(ini.ReadTime("Print", "At", QTime(1, 2)), QTime(1, 2));
    ini.WriteString("Print", "At", "");
    QCOMPARE(ini.ReadTime("Print", "At", QTime(1, 2)), QTime(1, 2));
    QCOMPARE(ini.ReadTime("Print", "Missing", QTime(1, 2)), QTime(1, 2));
}

// Text conversions must follow the user's locale, not C conventions.
void tst_PrefsIniFile::localeShapesTheText()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Store ini(QString{});
    ini.WriteFloat("S", "real", 1234.5);
    QCOMPARE(ini.ReadString("S", "real", ""), QStringLiteral("1234,5"));
    ini.WriteString("S", "text", "2,25");
    QCOMPARE(ini.ReadFloat("S", "text", 0), 2.25);
    QCOMPARE(ini.ReadBool("S", "text", false), true);
    ini.WriteDateTime("S", "date", QDateTime(QDate(2026, 3, 7), QTime(15, 30)));
    QCOMPARE(ini.ReadString("S", "date", ""), QStringLiteral("07.03.2026 15:30:00"));
    ini.WriteString("S", "text", "07.03.26 15:30:00");
    QCOMPARE(ini.ReadDateTime("S", "text", {}), QDateTime(QDate(2026, 3, 7), QTime(15, 30)));
}

namespace {

// An ini file that keeps nothing but text, to exercise what the base class does through it.
class TextIni : public TCustomIniFile
{
public:
    TextIni() : TCustomIniFile("memory") {}
    using TCustomIniFile::ReadSections;
    QString ReadString(const QString &S, const QString &I, const QString &D) override
    {
        return m_sections.value(S).value(I, D);
    }
    void WriteString(const QString &S, const QString &I, const QString &V) override
    {
        m_sections[S][I] = V;
    }
    void ReadSection(const QString &S, QStringList &L) override { L = m_sections.value(S).keys(); }
    void ReadSections(QStringList &L) override { L = m_sections.keys(); }
    void ReadSectionValues(const QString &, QStringList &) override {}
    void EraseSection(const QString &S) override { m_sections.remove(S); }
    void DeleteKey(const QString &S, const QString &I) override { m_sections[S].remove(I); }
    void UpdateFile() override {}

    QMap<QString, QMap<QString, QString>> m_sections;
};

} // namespace

// The base's typed operations must round-trip through text in the locale.
void tst_PrefsIniFile::textStoreDefaults()
{
    TextIni ini;
    ini.WriteInteger("S", "int", -12);
    ini.WriteBool("S", "bool", true);
    ini.WriteFloat("S", "float", 1234.5);
    ini.WriteDate("S", "date", QDateTime(QDate(2026, 12, 24), QTime(15, 30)));
    ini.WriteDateTime("S", "stamp", QDateTime(QDate(2026, 12, 24), QTime(15, 30)));
    QByteArray bytes("\0\xff", 2);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    ini.WriteBinaryStream("S", "bytes", in);
    QCOMPARE(ini.m_sections.value("S"),
             (QMap<QString, QString>{{"int", "-12"}, {"bool", "1"}, {"float", "1234.5"},
                                     {"date", "12/24/2026"}, {"stamp", "12/24/2026 3:30:00 PM"},
                                     {"bytes", "00FF"}}));
    QCOMPARE(ini.ReadInteger("S", "int", 0), -12);
    QCOMPARE(ini.ReadBool("S", "bool", false), true);
    QCOMPARE(ini.ReadFloat("S", "float", 0), 1234.5);
    QCOMPARE(ini.ReadDate("S", "date", {}), QDate(2026, 12, 24));
    QCOMPARE(ini.ReadDateTime("S", "stamp", {}), QDateTime(QDate(2026, 12, 24), QTime(15, 30)));
    QByteArray target;
    QBuffer out(&target);
    out.open(QIODevice::WriteOnly);
    QCOMPARE(ini.ReadBinaryStream("S", "bytes", out), 2);
    QCOMPARE(target, bytes);
    QCOMPARE(ini.ReadInteger("S", "bytes", 7), 7);

    ini.WriteString("Print\\Checks", "x", "1");
    ini.WriteString("Print\\Checks\\Wallet", "x", "1");
    QStringList list;
    ini.ReadSections("Print", list);
    QCOMPARE(list, QStringList({"Checks"}));
    ini.ReadSubSections("Print", list, true);
    QCOMPARE(list, QStringList({"Checks", "Checks\\Wallet"}));
    QVERIFY(ini.ValueExists("S", "int"));
    QVERIFY(!ini.ValueExists("S", "nope"));
    QVERIFY(ini.SectionExists("S"));
    QVERIFY(!ini.SectionExists("T"));
}

// Catches a date shown or written with two year digits (its century lost), or a four-digit year
// doubled again.
void tst_PrefsIniFile::fourDigitYearDateFormat_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("format");
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "M/d/yyyy";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "dd.MM.yyyy";
    QTest::newRow("sv_SE") << QLocale(QLocale::Swedish, QLocale::Sweden) << "yyyy-MM-dd";
}

void tst_PrefsIniFile::fourDigitYearDateFormat()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, format);
    QLocale::setDefault(locale);
    QCOMPARE(FourDigitYearDateFormat(), format);
}

QTEST_GUILESS_MAIN(tst_PrefsIniFile)
#include "tst_prefsinifile.moc"
