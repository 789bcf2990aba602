// Linux keeps every figure in /proc and /sys; elsewhere only the process limits are known.
#include "AvailableMemory.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <sys/resource.h>

namespace {

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number after "key" at the start of a line of /proc/.../status, /proc/meminfo or
// memory.stat ("VmSize:   1234 kB", "inactive_file 4096"), in bytes.
std::optional<qint64> keyedValue(const QByteArray &contents, const QByteArray &key)
{
    for (const QByteArray &line : contents.split('\n')) {
        if (!line.startsWith(key))
            continue;
        const QList<QByteArray> words = line.mid(key.size()).simplified().split(' ');
        bool ok = false;
        const qint64 value = words.value(0).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return words.value(1) == "kB" ? value * 1024 : value;
    }
    return std::nullopt;
}

std::optional<qint64> numberIn(const QString &path)
{
    bool ok = false;
    const qint64 value = fileContents(path).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Room under a soft limit of the process, given what it uses of that resource now.
std::optional<qint64> roomUnderLimit(int resource, const QByteArray &statusKey)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    const qint64 used = keyedValue(fileContents(QStringLiteral("/proc/self/status")), statusKey)
                            .value_or(0);
    return std::max<qint64>(qint64(limit.rlim_cur) - used, 0);
}

// The memory controls of one cgroup hierarchy: version 2 names its files unlike version 1.
struct CgroupFiles
{
    QString root;          // where the hierarchy is mounted
    QByteArray controller; // as /proc/self/cgroup names it; empty for version 2
    QString limit, usage;
    QByteArray reclaimable; // file pages the kernel gives back before it refuses memory
};

// The process's group in a hierarchy: the path of the line of /proc/self/cgroup
// ("id:controllers:path") whose controllers hold the one asked for.
QString cgroupOf(const QByteArray &controller)
{
    for (const QByteArray &line : fileContents(QStringLiteral("/proc/self/cgroup")).split('\n')) {
        const QList<QByteArray> parts = line.split(':');
        if (parts.size() >= 3 && parts.at(1).split(',').contains(controller))
            return QString::fromUtf8(parts.mid(2).join(':'));
    }
    return {};
}

// The least room left under the limits of the process's group and of every group above it.
std::optional<qint64> roomInCgroups(const CgroupFiles &files)
{
    const QString group = cgroupOf(files.controller);
    if (group.isEmpty())
        return std::nullopt;
    QString dir = files.root + group;
    while (dir.endsWith(u'/'))
        dir.chop(1);
    std::optional<qint64> least;
    for (;;) {
        const std::optional<qint64> limit = numberIn(dir + u'/' + files.limit);
        const std::optional<qint64> usage = numberIn(dir + u'/' + files.usage);
        if (limit && usage) {
            const qint64 reclaimable =
                keyedValue(fileContents(dir + QStringLiteral("/memory.stat")), files.reclaimable)
                    .value_or(0);
            const qint64 room = std::max<qint64>(*limit - *usage + reclaimable, 0);
            least = std::min(least.value_or(room), room);
        }
        if (dir.size() <= files.root.size())
            return least;
        dir.truncate(dir.lastIndexOf(u'/'));
    }
}

} // namespace

std::optional<qint64> AvailableMemory()
{
    std::optional<qint64> least;
    const auto consider = [&least](std::optional<qint64> room) {
        if (room)
            least = std::min(least.value_or(*room), *room);
    };
    consider(keyedValue(fileContents(QStringLiteral("/proc/meminfo")), "MemAvailable:"));
    consider(roomUnderLimit(RLIMIT_AS, "VmSize:"));
    consider(roomUnderLimit(RLIMIT_DATA, "VmData:"));
    // "max" in version 2, a number near 2^63 in version 1, when a group sets no limit.
    consider(roomInCgroups({QStringLiteral("/sys/fs/cgroup"), QByteArray(),
                            QStringLiteral("memory.max"), QStringLiteral("memory.current"),
                            "inactive_file "}));
    consider(roomInCgroups({QStringLiteral("/sys/fs/cgroup/memory"), "memory",
                            QStringLiteral("memory.limit_in_bytes"),
                            QStringLiteral("memory.usage_in_bytes"), "total_inactive_file "}));
    return least;
}
