// What every ini-file store can do through its text reads and writes, and the factory of the
// program's one settings store.
#include "settings/PrefsIniFile.h"

#include "platform/PennyloftError.h"
#include "settings/IniText.h"
#include "settings/PrefsIniFileApple.h"

#include <QCoreApplication>
#include <QIODevice>

namespace {

// Nested sections are named as paths: section "A\B\C" lies under "A\B", which lies under "A".
const QChar kSubSectionSeparator = u'\\';

// The text stored under the key, or nothing when it is missing or empty.
std::optional<QString> storedText(TCustomIniFile &ini, const QString &Section,
                                  const QString &Ident)
{
    // The empty default means a key stored as empty reads like a missing one, so each typed read
    // below falls back to its Default for both.
    const QString text = ini.ReadString(Section, Ident, QString());
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

void IniStream::WriteAll(QIODevice &Stream, const QByteArray &Bytes)
{
    // An empty write is skipped, so a read-only stream given no bytes does not throw; a write
    // shorter than the bytes counts as a failure.
    if (!Bytes.isEmpty() && (!Stream.isWritable() || Stream.write(Bytes) != Bytes.size()))
        throw PennyloftError(QCoreApplication::translate("TCustomIniFile",
                                                         "Cannot write to the stream: %1")
                                 .arg(Stream.errorString()));
}

QByteArray IniStream::ReadToEnd(QIODevice &Stream)
{
    if (!Stream.isReadable())
        throw PennyloftError(QCoreApplication::translate("TCustomIniFile",
                                                         "Cannot read from the stream: %1")
                                 .arg(Stream.errorString()));
    return Stream.readAll();
}

qint32 TCustomIniFile::ReadInteger(const QString &Section, const QString &Ident, qint32 Default)
{
    const auto text = storedText(*this, Section, Ident);
    // Text that does not parse also gives Default, so a damaged value never throws.
    return text ? IniText::ParseInteger(*text).value_or(Default) : Default;
}

void TCustomIniFile::WriteInteger(const QString &Section, const QString &Ident, qint32 Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

bool TCustomIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default)
{
    // Any non-zero integer is true. Unlike IniText::ParseBool, the words "True" and "False" do not
    // parse here, so they give Default.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    // Written as "1" or "0", which ReadBool reads back through ReadInteger.
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(const QString &Section, const QString &Ident, double Default)
{
    const auto text = storedText(*this, Section, Ident);
    return text ? IniText::ParseFloat(*text).value_or(Default) : Default;
}

void TCustomIniFile::WriteFloat(const QString &Section, const QString &Ident, double Value)
{
    WriteString(Section, Ident, IniText::FormatFloat(Value));
}

QDateTime TCustomIniFile::ReadDateTime(const QString &Section, const QString &Ident,
                                       const QDateTime &Default)
{
    const auto text = storedText(*this, Section, Ident);
    // A stored date without a time reads back as midnight of that date.
    return text ? IniText::ParseDateTime(*text).value_or(Default) : Default;
}

void TCustomIniFile::WriteDateTime(const QString &Section, const QString &Ident,
                                   const QDateTime &Value)
{
    // The time is left out when it is midnight.
    WriteString(Section, Ident, IniText::FormatDateTime(Value));
}

QDate TCustomIniFile::ReadDate(const QString &Section, const QString &Ident, const QDate &Default)
{
    const auto text = storedText(*this, Section, Ident);
    return text ? IniText::ParseDate(*text).value_or(Default) : Default;
}

void TCustomIniFile::WriteDate(const QString &Section, const QString &Ident, const QDate &Value)
{
    WriteString(Section, Ident, IniText::FormatDate(Value));
}

void TCustomIniFile::WriteDate(const QString &Section, const QString &Ident,
                               const QDateTime &Value)
{
    // Only the date part is kept; the time of day is dropped.
    WriteDate(Section, Ident, Value.date());
}

QTime TCustomIniFile::ReadTime(const QString &Section, const QString &Ident, const QTime &Default)
{
    const auto text = storedText(*this, Section, Ident);
    return text ? IniText::ParseTime(*text).value_or(Default) : Default;
}

void TCustomIniFile::WriteTime(const QString &Section, const QString &Ident, const QTime &Value)
{
    WriteString(Section, Ident, IniText::FormatTime(Value));
}

qint32 TCustomIniFile::ReadBinaryStream(const QString &Section, const QString &Ident,
                                        QIODevice &Stream)
{
    const auto text = storedText(*this, Section, Ident);
    // QByteArray::fromHex skips characters that are not hex digits, so a damaged value yields
    // fewer bytes rather than an error; the count returned is the number of bytes written to the
    // stream.
    const auto bytes = text ? QByteArray::fromHex(text->toLatin1()) : QByteArray();
    IniStream::WriteAll(Stream, bytes);
    return qint32(bytes.size());
}

void TCustomIniFile::WriteBinaryStream(const QString &Section, const QString &Ident,
                                       QIODevice &Stream)
{
    const QByteArray bytes = IniStream::ReadToEnd(Stream);
    // Two upper-case hex characters per byte, so three bytes become six characters;
    // ReadBinaryStream decodes them back.
    WriteString(Section, Ident, QString::fromLatin1(bytes.toHex().toUpper()));
}

void TCustomIniFile::ReadSections(const QString &ParentSection, QStringList &Strings)
{
    ReadSubSections(ParentSection, Strings, false);
}

void TCustomIniFile::ReadSubSections(const QString &ParentSection, QStringList &Strings,
                                     bool Recurse)
{
    QStringList all;
    ReadSections(all);
    // An empty parent gives an empty prefix, which every section matches, so the top level is
    // listed.
    const QString prefix =
        ParentSection.isEmpty() ? QString() : ParentSection + kSubSectionSeparator;
    Strings.clear();
    for (const QString &section : std::as_const(all)) {
        // A section named exactly the prefix (the parent followed by a backslash) would give an
        // empty name, so it is skipped.
        if (!section.startsWith(prefix) || section.size() == prefix.size())
            continue;
        const QString rest = section.mid(prefix.size());
        // With parent "A", "A\B" gives "B"; "A\B\C" is left out unless Recurse is set, in which
        // case it gives "B\C".
        if (Recurse || !rest.contains(kSubSectionSeparator))
            Strings.append(rest);
    }
}

bool TCustomIniFile::ValueExists(const QString &Section, const QString &Ident)
{
    QStringList idents;
    // Both checks list the whole section through ReadSection; a section holding no keys counts as
    // absent.
    ReadSection(Section, idents);
    return idents.contains(Ident);
}

bool TCustomIniFile::SectionExists(const QString &Section)
{
    QStringList idents;
    ReadSection(Section, idents);
    return !idents.isEmpty();
}

std::unique_ptr<TCustomIniFile> CreateUserPreferencesIniFile()
{
    // The store is a TApplePreferencesIniFile, and the caller owns it through the returned
    // pointer.
    return std::make_unique<TApplePreferencesIniFile>(QString());
}
