// User-defaults domains kept as XML property lists on disk.
#include "settings/UserDefaults.h"

#include "platform/CheckedFileWrite.h"
#include "platform/PennyloftError.h"
#include "settings/PropertyList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtDebug>

namespace {

QHash<QString, std::weak_ptr<UserDefaults>> &openDomains()
{
    // Never destroyed, so that a store that outlives the statics can still let go of its domain.
    static auto *domains = new QHash<QString, std::weak_ptr<UserDefaults>>;
    return *domains;
}

enum class FileState { Missing, Read, Damaged };

FileState readDomainFile(const QString &fileName, PlistDictionary &values,
                         QString *problem = nullptr)
{
    QFile file(fileName);
    if (!file.exists())
        return FileState::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        if (problem)
            *problem = file.errorString();
        return FileState::Damaged;
    }
    return ParsePropertyList(file.readAll(), values, problem) ? FileState::Read
                                                              : FileState::Damaged;
}

// Renames a damaged file out of the way so that writing the domain does not destroy it.
void keepDamagedFile(const QString &fileName)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmsszzz");
    QString aside = fileName + QStringLiteral(".damaged-") + stamp;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = fileName + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(fileName, aside)) {
        throw PennyloftError(
            QStringLiteral("Cannot move the damaged settings file \"%1\" aside.").arg(fileName));
    }
    qWarning("Kept the damaged settings file %s as %s", qPrintable(fileName),
             qPrintable(aside));
}

// Replaces the file whole, or leaves it as it was (WriteFileChecked); a new file is for its
// owner only, while a rewrite keeps the permissions of the file it replaces.
void writeDomainFile(const QString &fileName, const QByteArray &xml)
{
    const QFileInfo info(fileName);
    if (!QDir().mkpath(info.absolutePath())) {
        throw PennyloftError(
            QStringLiteral("Cannot create the folder \"%1\".").arg(info.absolutePath()));
    }
    const bool isNew = !info.exists();
    WriteFileChecked(fileName, {xml});
    if (isNew)
        QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The file keeps dates to the whole second. A date read back from it that agrees to the second
// with the one held here is the same value: keep the milliseconds.
void keepMilliseconds(PlistDictionary &fromFile, const PlistDictionary &held)
{
    for (auto it = fromFile.begin(); it != fromFile.end(); ++it) {
        const auto *date = std::get_if<QDateTime>(&*it);
        const auto ours = held.constFind(it.key());
        const auto *heldDate = ours == held.cend() ? nullptr : std::get_if<QDateTime>(&*ours);
        if (date && heldDate && heldDate->addMSecs(-heldDate->time().msec()) == *date)
            *it = *heldDate;
    }
}

void applyChanges(PlistDictionary &values, const QMap<QString, OptionalPlistValue> &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it->has_value())
            values.insert(it.key(), **it);
        else
            values.remove(it.key());
    }
}

} // namespace

std::shared_ptr<UserDefaults> UserDefaults::forFile(const QString &fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    std::weak_ptr<UserDefaults> &slot = openDomains()[path];
    std::shared_ptr<UserDefaults> domain = slot.lock();
    if (!domain) {
        domain.reset(new UserDefaults(path));
        slot = domain;
    }
    return domain;
}

UserDefaults::UserDefaults(QString fileName) : m_fileName(std::move(fileName))
{
    QString problem;
    if (readDomainFile(m_fileName, m_values, &problem) == FileState::Damaged)
        qWarning("Cannot read the settings file %s (%s); starting from empty settings",
                 qPrintable(m_fileName), qPrintable(problem));
}

UserDefaults::~UserDefaults()
{
    const auto it = openDomains().constFind(m_fileName);
    if (it != openDomains().cend() && it->expired())
        openDomains().erase(it);
}

OptionalPlistValue UserDefaults::value(const QString &key) const
{
    const auto pending = m_pending.constFind(key);
    if (pending != m_pending.cend())
        return *pending;
    const auto it = m_values.constFind(key);
    return it == m_values.cend() ? OptionalPlistValue() : OptionalPlistValue(*it);
}

void UserDefaults::setValue(const QString &key, const OptionalPlistValue &value)
{
    m_pending.insert(key, value);
}

QStringList UserDefaults::keys() const
{
    PlistDictionary values = m_values;
    applyChanges(values, m_pending);
    return values.keys();
}

void UserDefaults::synchronize()
{
    PlistDictionary current;
    const FileState state = readDomainFile(m_fileName, current);
    // A file that vanished or went bad keeps nothing worth merging with: what we hold wins.
    if (state != FileState::Read)
        current = m_values;
    else
        keepMilliseconds(current, m_values);
    if (!m_pending.isEmpty()) {
        applyChanges(current, m_pending);
        if (state == FileState::Damaged)
            keepDamagedFile(m_fileName);
        writeDomainFile(m_fileName, SerializePropertyList(current));
        m_pending.clear();
    }
    m_values = current;
}
