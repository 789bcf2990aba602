// The settings store: construction, raw and typed values, dates, byte streams and the flush.
#include "settings/PrefsIniFileApple.h"

#include "platform/PennyloftError.h"
#include "settings/IniText.h"
#include "settings/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>

namespace {

QString runningApplicationID()
{
    // We have no bundle identifier: the executable's name stands for it.
    const QString id = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return id.isEmpty() ? QStringLiteral("pennyloft") : id;
}

QString preferencesFileName(const QString &applicationID)
{
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        home = QDir::homePath();
    if (!home.endsWith(u'/'))
        home += u'/';
    return home + QStringLiteral("Library/Preferences/") + applicationID
        + QStringLiteral(".plist");
}

// The text form of a stored value, as ReadString gives it; nothing for bytes and foreign kinds.
std::optional<QString> textOf(const PlistValue &value)
{
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    if (IsPlistNumber(value))
        return IniText::FormatFloat(PlistNumberAsDouble(value));
    if (const auto *flag = std::get_if<bool>(&value))
        return *flag ? QStringLiteral("True") : QStringLiteral("False");
    if (const auto *date = std::get_if<QDateTime>(&value))
        return IniText::FormatDateTime(DateTimeFromInstant(*date));
    return std::nullopt;
}

// The integer, Boolean and float reads: text is parsed, a number converted, a Boolean is 1 or 0,
// and anything else (or text that does not parse) gives the default.
template <typename T, typename ParseText, typename FromNumber>
T readScalar(const OptionalPlistValue &value, T Default, ParseText parseText,
             FromNumber fromNumber)
{
    if (!value)
        return Default;
    if (const auto *text = std::get_if<QString>(&*value))
        return parseText(*text).value_or(Default);
    if (IsPlistNumber(*value))
        return fromNumber(*value);
    if (const auto *flag = std::get_if<bool>(&*value))
        return T(*flag ? 1 : 0);
    return Default;
}

} // namespace

QDateTime InstantFromDateTime(const QDateTime &Value)
{
    const QDateTime local(Value.date(), Value.time(), Qt::LocalTime);
    // Value itself is invalid when it names such a time, but keeps its date and time.
    if (local.isValid() || !Value.date().isValid() || !Value.time().isValid())
        return local.toUTC();
    // A wall-clock time the clocks skipped when they went forward: read with the offset in force
    // before the change, it names the first valid time after the gap (midnight on a day whose
    // first hour is skipped becomes one o'clock).
    const QDateTime dayBefore(Value.date().addDays(-1), Value.time(), Qt::LocalTime);
    const int offsetBefore = dayBefore.isValid() ? dayBefore.offsetFromUtc() : 0;
    return QDateTime(Value.date(), Value.time(), Qt::UTC).addSecs(-offsetBefore);
}

QDateTime DateTimeFromInstant(const QDateTime &Instant)
{
    return Instant.toLocalTime();
}

TApplePreferencesIniFile::TApplePreferencesIniFile(const QString &ApplicationID)
    : TCustomIniFile(preferencesFileName(ApplicationID.isEmpty() ? runningApplicationID()
                                                                 : ApplicationID)),
      FApplicationID(UserDefaults::forFile(FileName())),
      FApplicationIDStr(ApplicationID.isEmpty() ? runningApplicationID() : ApplicationID),
      FUsingCustomApplicationID(!ApplicationID.isEmpty())
{
}

TApplePreferencesIniFile::~TApplePreferencesIniFile()
{
    UpdateFile();
}

QString TApplePreferencesIniFile::MakeKey(const QString &Section, const QString &Ident) const
{
    return Section.isEmpty() ? Ident : Section + FDelimiter + Ident;
}

QString TApplePreferencesIniFile::SectionPrefix(const QString &Section) const
{
    return Section.isEmpty() ? QString() : Section + FDelimiter;
}

OptionalPlistValue TApplePreferencesIniFile::ReadValue(const QString &Section,
                                                      const QString &Ident) const
{
    return FApplicationID->value(MakeKey(Section, Ident));
}

void TApplePreferencesIniFile::WriteValue(const QString &Section, const QString &Ident,
                                          const OptionalPlistValue &Value)
{
    WriteValue(MakeKey(Section, Ident), Value);
}

void TApplePreferencesIniFile::WriteValue(const QString &Key, const OptionalPlistValue &Value)
{
    FAllKeysCache.clear();
    FApplicationID->setValue(Key, Value);
}

QString TApplePreferencesIniFile::ReadString(const QString &Section, const QString &Ident,
                                             const QString &Default)
{
    const auto value = ReadValue(Section, Ident);
    return value ? textOf(*value).value_or(Default) : Default;
}

void TApplePreferencesIniFile::WriteString(const QString &Section, const QString &Ident,
                                           const QString &Value)
{
    // An empty text is a value of its own, not a removal.
    WriteValue(Section, Ident, PlistValue(Value));
}

qint32 TApplePreferencesIniFile::ReadInteger(const QString &Section, const QString &Ident,
                                             qint32 Default)
{
    return readScalar(ReadValue(Section, Ident), Default, IniText::ParseInteger,
                      PlistNumberAsInt32);
}

void TApplePreferencesIniFile::WriteInteger(const QString &Section, const QString &Ident,
                                            qint32 Value)
{
    WriteValue(Section, Ident, PlistValue(qint64(Value)));
}

bool TApplePreferencesIniFile::ReadBool(const QString &Section, const QString &Ident,
                                        bool Default)
{
    return readScalar(ReadValue(Section, Ident), Default, IniText::ParseBool,
                      [](const PlistValue &number) { return PlistNumberAsInt32(number) != 0; });
}

void TApplePreferencesIniFile::WriteBool(const QString &Section, const QString &Ident,
                                         bool Value)
{
    WriteValue(Section, Ident, PlistValue(Value));
}

double TApplePreferencesIniFile::ReadFloat(const QString &Section, const QString &Ident,
                                           double Default)
{
    return readScalar(ReadValue(Section, Ident), Default, IniText::ParseFloat,
                      PlistNumberAsDouble);
}

void TApplePreferencesIniFile::WriteFloat(const QString &Section, const QString &Ident,
                                          double Value)
{
    WriteValue(Section, Ident, PlistValue(Value));
}

QDateTime TApplePreferencesIniFile::ReadDateTime(const QString &Section, const QString &Ident,
                                                 const QDateTime &Default)
{
    const auto value = ReadValue(Section, Ident);
    if (!value)
        return Default;
    if (const auto *text = std::get_if<QString>(&*value))
        return IniText::ParseDateTime(*text).value_or(Default);
    if (const auto *date = std::get_if<QDateTime>(&*value))
        return DateTimeFromInstant(*date);
    return Default;
}

void TApplePreferencesIniFile::WriteDateTime(const QString &Section, const QString &Ident,
                                             const QDateTime &Value)
{
    // The property-list file carries four-digit years only; a date it cannot carry would make
    // the whole file unreadable, so such a write leaves the key as it was.
    const QDateTime instant = InstantFromDateTime(Value);
    if (instant.isValid() && instant.date().year() >= 1 && instant.date().year() <= 9999)
        WriteValue(Section, Ident, PlistValue(instant));
}

QDate TApplePreferencesIniFile::ReadDate(const QString &Section, const QString &Ident,
                                         const QDate &Default)
{
    return ReadDateTime(Section, Ident, QDateTime(Default, QTime(0, 0))).date();
}

void TApplePreferencesIniFile::WriteDate(const QString &Section, const QString &Ident,
                                         const QDate &Value)
{
    WriteDateTime(Section, Ident, QDateTime(Value, QTime(0, 0)));
}

void TApplePreferencesIniFile::WriteDate(const QString &Section, const QString &Ident,
                                         const QDateTime &Value)
{
    WriteDateTime(Section, Ident, Value);
}

qint32 TApplePreferencesIniFile::ReadBinaryStream(const QString &Section, const QString &Ident,
                                                  QIODevice &Stream)
{
    const auto value = ReadValue(Section, Ident);
    const auto *bytes = value ? std::get_if<QByteArray>(&*value) : nullptr;
    if (!bytes)
        return 0;
    IniStream::WriteAll(Stream, *bytes);
    return qint32(bytes->size());
}

void TApplePreferencesIniFile::WriteBinaryStream(const QString &Section, const QString &Ident,
                                                 QIODevice &Stream)
{
    WriteValue(Section, Ident, PlistValue(IniStream::ReadToEnd(Stream)));
}

void TApplePreferencesIniFile::UpdateFile()
{
    // Settings that cannot be written are no reason to interrupt the user: the changes stay
    // pending for the next flush, and standard error says why.
    try {
        FApplicationID->synchronize();
    } catch (const PennyloftError &error) {
        qWarning("The settings were not saved: %s", qPrintable(error.message()));
    }
}
