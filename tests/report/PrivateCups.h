// A CUPS scheduler of the test's own: its configuration, spool and socket in a temporary
// folder, its queues on a printer description of the test's own (US Letter, A4 and US Legal,
// PDF taken as it is, so the spooled document is the job the program sent), and this process's
// libcups and Qt pointed at it. It never touches the system's CUPS, and it stops with the
// fixture, or with the test process if that dies first.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PrivateCups
{
public:
    PrivateCups();
    ~PrivateCups();

    // Empty once the scheduler answers; else why it could not start.
    QString failure() const { return m_failure; }

    // Adds an accepting, enabled queue whose default paper is paperKey ("Letter", "A4",
    // "Legal"); with isDefault it becomes the default printer.
    bool addPrinter(const QString &name, const QString &paperKey, bool isDefault = false);
    // Runs a CUPS tool (lpadmin, cupsreject...) against this scheduler; true when it succeeded.
    bool run(const QString &tool, const QStringList &arguments);

    // Ids of every job the scheduler holds, oldest first.
    QList<int> jobs() const;
    // The job's attributes as CUPS shows them ("media" -> "A4"), values of a
    // set joined with commas.
    QMap<QString, QString> jobAttributes(int job) const;
    // The document the job's sender gave CUPS.
    QByteArray document(int job) const;

private:
    bool start();
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_failure;
};
