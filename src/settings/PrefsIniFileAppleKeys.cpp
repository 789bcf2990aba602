// The settings store's view of its keys as a tree: listing, erasing and testing keys.
#include "settings/PrefsIniFileApple.h"

#include "settings/UserDefaults.h"

#include <QSet>

QStringList TApplePreferencesIniFile::GetAllKeys()
{
    // The cache is reloaded only while it is empty, so a domain with no keys is asked again on
    // every call; each WriteValue clears it so that the next call lists the keys afresh.
    if (FAllKeysCache.isEmpty())
        FAllKeysCache = FApplicationID->keys();
    return FAllKeysCache;
}

void TApplePreferencesIniFile::ReadSection(const QString &Section, QStringList &Strings)
{
    const QString prefix = SectionPrefix(Section);
    Strings.clear();
    for (const QString &key : GetAllKeys()) {
        if (!key.startsWith(prefix))
            continue;
        const QString ident = key.mid(prefix.size());
        // An ident that still holds a delimiter lies in a sub-section: with prefix "A:", the key
        // "A:B:C" leaves "B:C" and is skipped.
        if (!ident.isEmpty() && !ident.contains(FDelimiter))
            Strings.append(ident);
    }
}

void TApplePreferencesIniFile::ReadSections(QStringList &Strings)
{
    ReadSections(QString(), Strings);
}

void TApplePreferencesIniFile::ReadSections(const QString &ParentSection, QStringList &Strings)
{
    ReadSubSections(ParentSection, Strings, false);
}

void TApplePreferencesIniFile::ReadSubSections(const QString &ParentSection,
                                               QStringList &Strings, bool Recurse)
{
    const QString prefix = SectionPrefix(ParentSection);
    Strings.clear();
    QSet<QString> listed;
    listed.reserve(256);
    const auto CheckAddSection = [&](const QString &name) {
        if (!name.isEmpty() && !listed.contains(name)) {
            listed.insert(name);
            Strings.append(name);
        }
    };
    for (const QString &key : GetAllKeys()) {
        if (prefix.isEmpty()) {
            // Only first components: the text before the first delimiter.
            const qsizetype end = key.indexOf(FDelimiter);
            // A key with no delimiter is an ident of the empty section, and one starting with the
            // delimiter has an empty first component; neither names a section.
            if (end > 0)
                CheckAddSection(key.left(end));
            continue;
        }
        if (!key.startsWith(prefix))
            continue;
        const QString rest = key.mid(prefix.size());
        // Each delimiter after the first character ends one path: B, then B:C with Recurse.
        for (qsizetype end = rest.indexOf(FDelimiter); end > 0;
             end = rest.indexOf(FDelimiter, end + 1)) {
            CheckAddSection(rest.left(end));
            if (!Recurse)
                break;
        }
    }
}

void TApplePreferencesIniFile::ReadSectionValues(const QString &Section, QStringList &Strings)
{
    ReadSection(Section, Strings);
    // Values come through ReadString, so bytes and foreign values give an empty text after the
    // "=".
    for (QString &ident : Strings)
        ident += u'=' + ReadString(Section, ident, QString());
}

void TApplePreferencesIniFile::EraseSection(const QString &Section)
{
    // The prefix always ends with the delimiter, so "Print" leaves "Printer" alone.
    const QString prefix = Section + FDelimiter;
    // The list is copied before the loop because each WriteValue clears FAllKeysCache while the
    // loop runs.
    const QStringList keys = GetAllKeys();
    for (const QString &key : keys) {
        if (key.startsWith(prefix))
            WriteValue(key, std::nullopt);
    }
}

void TApplePreferencesIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    WriteValue(Section, Ident, std::nullopt);
}

bool TApplePreferencesIniFile::ValueExists(const QString &Section, const QString &Ident)
{
    // This tests the listed keys rather than reading a value, so a key holding bytes or a foreign
    // value counts as existing even though ReadString would give the default for it.
    return GetAllKeys().contains(MakeKey(Section, Ident));
}
