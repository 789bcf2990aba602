// A settings store kept in memory that records every write, so a test can check which keys a
// command writes, in which order, and that it synchronises the store afterwards.
#pragma once

#include "settings/PrefsIniFile.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

// Keeps values in memory; `writes` lists "Section:Key=value" for every write and "UpdateFile"
// for every synchronisation, in order.
class RecordingIniFile : public TCustomIniFile
{
public:
    RecordingIniFile() : TCustomIniFile(QStringLiteral("memory")) {}

    QStringList writes;
    QMap<QString, QVariant> values;

    QString ReadString(const QString &section, const QString &ident,
                       const QString &fallback) override
    {
        return values.value(key(section, ident), fallback).toString();
    }
    void WriteString(const QString &section, const QString &ident, const QString &value) override
    {
        store(section, ident, value);
    }
    qint32 ReadInteger(const QString &section, const QString &ident, qint32 fallback) override
    {
        return values.value(key(section, ident), fallback).toInt();
    }
    void WriteInteger(const QString &section, const QString &ident, qint32 value) override
    {
        store(section, ident, value);
    }
    bool ReadBool(const QString &section, const QString &ident, bool fallback) override
    {
        return values.value(key(section, ident), fallback).toBool();
    }
    void WriteBool(const QString &section, const QString &ident, bool value) override
    {
        store(section, ident, value);
    }
    void ReadSection(const QString &, QStringList &) override {}
    void ReadSections(QStringList &) override {}
    void ReadSectionValues(const QString &, QStringList &) override {}
    void EraseSection(const QString &) override {}
    void DeleteKey(const QString &section, const QString &ident) override
    {
        values.remove(key(section, ident));
    }
    void UpdateFile() override { writes << QStringLiteral("UpdateFile"); }

private:
    static QString key(const QString &section, const QString &ident)
    {
        return section + u':' + ident;
    }
    void store(const QString &section, const QString &ident, const QVariant &value)
    {
        values.insert(key(section, ident), value);
        writes << key(section, ident) + u'=' + value.toString();
    }
};
