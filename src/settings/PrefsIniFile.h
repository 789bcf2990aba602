// The ini-file interface through which the program keeps its settings, and the factory of the
// one store the program uses (kept in the user defaults; see PrefsIniFileApple.h).
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;

// Values addressed by a section and an ident, typed reads that fall back to the caller's
// default, typed writes, enumeration, deletion and a flush.
class TCustomIniFile
{
public:
    explicit TCustomIniFile(QString fileName) : FFileName(std::move(fileName)) {}
    virtual ~TCustomIniFile() = default;
    TCustomIniFile(const TCustomIniFile &) = delete;
    TCustomIniFile &operator=(const TCustomIniFile &) = delete;

    QString FileName() const { return FFileName; }

    virtual QString ReadString(const QString &Section, const QString &Ident,
                               const QString &Default) = 0;
    virtual void WriteString(const QString &Section, const QString &Ident,
                             const QString &Value) = 0;
    virtual qint32 ReadInteger(const QString &Section, const QString &Ident, qint32 Default);
    virtual void WriteInteger(const QString &Section, const QString &Ident, qint32 Value);
    virtual bool ReadBool(const QString &Section, const QString &Ident, bool Default);
    virtual void WriteBool(const QString &Section, const QString &Ident, bool Value);
    virtual double ReadFloat(const QString &Section, const QString &Ident, double Default);
    virtual void WriteFloat(const QString &Section, const QString &Ident, double Value);
    virtual QDateTime ReadDateTime(const QString &Section, const QString &Ident,
                                   const QDateTime &Default);
    virtual void WriteDateTime(const QString &Section, const QString &Ident,
                               const QDateTime &Value);
    virtual QDate ReadDate(const QString &Section, const QString &Ident, const QDate &Default);
    virtual void WriteDate(const QString &Section, const QString &Ident, const QDate &Value);
    // A store that keeps dates as instants keeps the time of day too; a text store drops it.
    virtual void WriteDate(const QString &Section, const QString &Ident, const QDateTime &Value);
    virtual QTime ReadTime(const QString &Section, const QString &Ident, const QTime &Default);
    virtual void WriteTime(const QString &Section, const QString &Ident, const QTime &Value);
    // Writes the stored bytes at the device's current position; returns their count.
    virtual qint32 ReadBinaryStream(const QString &Section, const QString &Ident,
                                    QIODevice &Stream);
    // Stores the bytes from the device's current position to its end.
    virtual void WriteBinaryStream(const QString &Section, const QString &Ident,
                                   QIODevice &Stream);

    virtual void ReadSection(const QString &Section, QStringList &Strings) = 0;
    virtual void ReadSections(QStringList &Strings) = 0;
    // Without an override, sub-sections are the sections named "Parent\Child".
    virtual void ReadSections(const QString &ParentSection, QStringList &Strings);
    virtual void ReadSubSections(const QString &ParentSection, QStringList &Strings,
                                 bool Recurse = false);
    // Fills Strings with "ident=value" pairs.
    virtual void ReadSectionValues(const QString &Section, QStringList &Strings) = 0;
    virtual void EraseSection(const QString &Section) = 0;
    virtual void DeleteKey(const QString &Section, const QString &Ident) = 0;
    virtual void UpdateFile() = 0;
    virtual bool ValueExists(const QString &Section, const QString &Ident);

    // True when the section lists at least one ident.
    bool SectionExists(const QString &Section);

private:
    QString FFileName;
};

// Byte streams of the stores; failures of the stream are thrown as PennyloftError.
namespace IniStream {
void WriteAll(QIODevice &Stream, const QByteArray &Bytes);
QByteArray ReadToEnd(QIODevice &Stream);
} // namespace IniStream

// A new store for the current application's user defaults; the caller owns it.
std::unique_ptr<TCustomIniFile> CreateUserPreferencesIniFile();
