// The CSV export.
#include "PrivateHome.h"
#include "TestRegisterContext.h"
#include "register/MemTable.h"
#include "register/Utility.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class RegisterCsvTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyRegister();
    void linesAsStored();
    void protectedRegisterExportsPlain();
    void commaLocale();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    std::unique_ptr<PrivateHome> m_home;
    std::unique_ptr<TestRegisterContext> m_context;
};

void RegisterCsvTest::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_home = std::make_unique<PrivateHome>();
    m_context = std::make_unique<TestRegisterContext>();
}

void RegisterCsvTest::cleanup()
{
    m_context.reset();
    m_home.reset();
    QLocale::setDefault(QLocale::c());
}

// An empty register exports the byte-order mark alone.
void RegisterCsvTest::emptyRegister()
{
    SaveCSV(path("empty.csv"));
    QCOMPARE(readBytes(path("empty.csv")), QByteArray("\xEF\xBB\xBF"));
}

// Texts go out unquoted, commas and quotes included; empty amounts stay empty; Yes and No for
// the cleared mark; the current row and the open-register state are left alone.
void RegisterCsvTest::linesAsStored()
{
    m_context->appendRow({{"Date", QDate(2026, 3, 4)}, {"Pay Type", "101"},
                          {"Payee", "Smith, \"Jr\""}, {"Memo", " rent"}, {"Expense", 12.5},
                          {"Balance", -12.5}, {"Cleared", true}});
    m_context->appendRow({{"Payee", "Employer"}, {"Income", 100.0}, {"Balance", 87.5}});
    m_context->Table().First();
    RegisterModified = true;
    SaveCSV(path("rows.csv"));
    QCOMPARE(readBytes(path("rows.csv")),
             QByteArray("\xEF\xBB\xBF"
                        "3/4/2026,101,Smith, \"Jr\", rent,,12.5,-12.5,Yes\n"
                        ",,Employer,,100,,87.5,No\n"));
    QCOMPARE(m_context->Table().RecNo(), 1);
    QVERIFY(RegisterModified);
    QCOMPARE(m_context->updateDepth, 0);
}

// The password never reaches the export.
void RegisterCsvTest::protectedRegisterExportsPlain()
{
    m_context->appendRow({{"Pay Type", "ATM"}, {"Payee", "Bank"}, {"Expense", 20.0}});
    SaveCSV(path("plain.csv"));
    RegisterPassword = QStringLiteral("s3cret");
    SaveCSV(path("protected.csv"));
    QCOMPARE(readBytes(path("protected.csv")), readBytes(path("plain.csv")));
    QCOMPARE(RegisterPassword, QStringLiteral("s3cret"));
}

// Under a comma separator the amounts carry commas, as the user's locale writes them.
void RegisterCsvTest::commaLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_context->appendRow({{"Date", QDate(2026, 3, 4)}, {"Income", 12.5}, {"Balance", 12.5}});
    SaveCSV(path("de.csv"));
    QCOMPARE(readBytes(path("de.csv")),
             QByteArray("\xEF\xBB\xBF" "04.03.2026,,,,12,5,,12,5,No\n"));
}

QTEST_GUILESS_MAIN(RegisterCsvTest)
#include "tst_register_csv.moc"
