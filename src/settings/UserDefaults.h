// The user-defaults service behind the settings store: one domain of flat keys per property-list
// file, shared by everyone in the process who uses that domain.
#pragma once

#include "settings/PlistValue.h"

#include <QStringList>
#include <memory>

class UserDefaults
{
public:
    // The domain kept in fileName. It is read from the file when nobody in the process holds it
    // yet, and lives as long as somebody does.
    static std::shared_ptr<UserDefaults> forFile(const QString &fileName);
    ~UserDefaults();
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    QString fileName() const { return m_fileName; }

    // Nothing when the key holds no value.
    OptionalPlistValue value(const QString &key) const;
    // Storing nothing removes the key. The change is kept in memory until synchronize().
    void setValue(const QString &key, const OptionalPlistValue &value);
    // The domain's keys in key order.
    QStringList keys() const;

    // Merges the changes made here into the file as it is now (picking up what other writers
    // put there) and replaces the file through WriteFileChecked, whole or not at all. A file
    // that is no property list is kept beside it under another name first. On failure the
    // changes stay pending for the next call and PennyloftError names the file and the reason.
    void synchronize();

private:
    explicit UserDefaults(QString fileName);

    QString m_fileName;
    PlistDictionary m_values;
    QMap<QString, OptionalPlistValue> m_pending;
};
