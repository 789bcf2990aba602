// The settings store: ini-style sections and idents kept as flat keys ("Section:Ident") in the
// user defaults of the application.
#pragma once

#include "settings/PlistValue.h"
#include "settings/PrefsIniFile.h"

#include <memory>

class UserDefaults;

class TApplePreferencesIniFile : public TCustomIniFile
{
public:
    // An empty id selects the running application's domain; any other id names its own.
    explicit TApplePreferencesIniFile(const QString &ApplicationID);
    // Synchronises once more.
    ~TApplePreferencesIniFile() override;

    QString ApplicationID() const { return FApplicationIDStr; }
    // True when the store was given an id of its own.
    bool UsingCustomApplicationID() const { return FUsingCustomApplicationID; }
    QChar Delimiter() const { return FDelimiter; }
    void SetDelimiter(QChar Value) { FDelimiter = Value; }

    QString ReadString(const QString &Section, const QString &Ident,
                       const QString &Default) override;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override;
    qint32 ReadInteger(const QString &Section, const QString &Ident, qint32 Default) override;
    void WriteInteger(const QString &Section, const QString &Ident, qint32 Value) override;
    bool ReadBool(const QString &Section, const QString &Ident, bool Default) override;
    void WriteBool(const QString &Section, const QString &Ident, bool Value) override;
    double ReadFloat(const QString &Section, const QString &Ident, double Default) override;
    void WriteFloat(const QString &Section, const QString &Ident, double Value) override;
    // Dates are wall-clock times in the local time zone, stored as the instant they name; a time
    // skipped by a change to daylight-saving time names the first valid time after it. An
    // invalid date, or one outside the years 1 to 9999, is not stored: the key keeps its value.
    QDateTime ReadDateTime(const QString &Section, const QString &Ident,
                           const QDateTime &Default) override;
    void WriteDateTime(const QString &Section, const QString &Ident,
                       const QDateTime &Value) override;
    // The stored date without its time of day.
    QDate ReadDate(const QString &Section, const QString &Ident, const QDate &Default) override;
    void WriteDate(const QString &Section, const QString &Ident, const QDate &Value) override;
    void WriteDate(const QString &Section, const QString &Ident,
                   const QDateTime &Value) override;
    qint32 ReadBinaryStream(const QString &Section, const QString &Ident,
                            QIODevice &Stream) override;
    void WriteBinaryStream(const QString &Section, const QString &Ident,
                           QIODevice &Stream) override;

    void ReadSection(const QString &Section, QStringList &Strings) override;
    void ReadSections(QStringList &Strings) override;
    void ReadSections(const QString &ParentSection, QStringList &Strings) override;
    void ReadSubSections(const QString &ParentSection, QStringList &Strings,
                         bool Recurse = false) override;
    void ReadSectionValues(const QString &Section, QStringList &Strings) override;
    // Removes the section's idents and those of all its sub-sections.
    void EraseSection(const QString &Section) override;
    void DeleteKey(const QString &Section, const QString &Ident) override;
    // Writes the settings file. A failure is not the user's concern: it goes to standard error
    // and the changes are written with the next flush.
    void UpdateFile() override;
    bool ValueExists(const QString &Section, const QString &Ident) override;

    // The raw value under the key, or nothing.
    OptionalPlistValue ReadValue(const QString &Section, const QString &Ident) const;
    // Stores the value under the key; nothing removes the key.
    void WriteValue(const QString &Section, const QString &Ident, const OptionalPlistValue &Value);
    void WriteValue(const QString &Key, const OptionalPlistValue &Value);
    // The domain's keys, loaded when first needed after a write.
    QStringList GetAllKeys();

private:
    QString MakeKey(const QString &Section, const QString &Ident) const;
    // The section and the delimiter; empty for the empty section.
    QString SectionPrefix(const QString &Section) const;

    QStringList FAllKeysCache;
    std::shared_ptr<UserDefaults> FApplicationID;
    QString FApplicationIDStr;
    QChar FDelimiter = u':';
    bool FUsingCustomApplicationID = false;
};

// A local wall-clock time as the instant it names, and back; exact to the millisecond. A time
// that does not exist locally (in the gap of a change to daylight-saving time) is read with the
// offset in force before the gap.
QDateTime InstantFromDateTime(const QDateTime &Value);
QDateTime DateTimeFromInstant(const QDateTime &Instant);
