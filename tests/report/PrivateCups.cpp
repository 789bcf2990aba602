/*
 * Runs a private cupsd whose configuration, spool, logs and socket all sit in a temporary folder,
 * then points this process's libcups and the CUPS_SERVER variable at that socket. The constructor
 * runs start() and kills a scheduler that launched but never answered; the destructor asks it to
 * stop and kills it after five seconds. addPrinter writes a printer description for each queue and
 * registers it with lpadmin. jobs, jobAttributes and document then read the results back, either
 * through libcups or straight from the spool folder.
 */
#include "PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>
#include <signal.h>
#include <sys/prctl.h>

namespace {

// Each @PAPER@ placeholder is replaced in addPrinter by the paper key, so that key must match one
// of the Letter, A4 or Legal option keys below.
const char *const PrinterDescription = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PLTEST.PPD"
*Manufacturer: "Pennyloft"
*Product: "(Test Printer)"
*ModelName: "Pennyloft Test Printer"
*ShortNickName: "Pennyloft Test Printer"
*NickName: "Pennyloft Test Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: @PAPER@
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Legal/US Legal: "<</PageSize[612 1008]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: @PAPER@
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Legal/US Legal: "<</PageSize[612 1008]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: @PAPER@
*ImageableArea Letter/US Letter: "0 0 612 792"
*ImageableArea A4/A4: "0 0 595 842"
*ImageableArea Legal/US Legal: "0 0 612 1008"
*DefaultPaperDimension: @PAPER@
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
*PaperDimension Legal/US Legal: "612 1008"
)PPD";

bool writeFile(const QString &fileName, const QByteArray &contents)
{
    QFile file(fileName);
    // Fails on open failure and on a short write alike; the file is closed when it leaves scope.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

QString cupsd()
{
    // Only these two folders are searched, not PATH; an empty string means cupsd was not found,
    // and start() checks for that before launching the same path.
    return QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                          {QStringLiteral("/usr/sbin"),
                                           QStringLiteral("/usr/local/sbin")});
}

} // namespace

PrivateCups::PrivateCups()
{
    // A start can fail after the process is running, when the socket never answers; failures
    // before launch leave it NotRunning and need no kill.
    if (!start() && m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.kill();
        m_cupsd.waitForFinished();
    }
}

PrivateCups::~PrivateCups()
{
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    // SIGTERM first lets cupsd shut down on its own; only after 5000 ms without exit is it killed.
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(5000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished();
    }
}

bool PrivateCups::start()
{
    if (cupsd().isEmpty()) {
        m_failure = QStringLiteral("cupsd (Debian package cups-daemon) is not installed");
        return false;
    }
    if (!m_dir.isValid()) {
        m_failure = QStringLiteral("no temporary folder");
        return false;
    }
    // The same path serves as the scheduler's Listen address and as the server libcups is pointed
    // at.
    const QString socket = path(QStringLiteral("cups.sock"));
    // These are the folders named in cups-files.conf below.
    for (const char *folder : {"spool", "tmp", "cache", "state", "log"})
        QDir(m_dir.path()).mkdir(QString::fromLatin1(folder));
    const QString files = QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                         "CacheDir %1/cache\nStateDir %1/state\n"
                                         "AccessLog %1/log/access_log\n"
                                         "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                         "Printcap %1/printcap\nFileDevice Yes\n")
                              .arg(m_dir.path());
    // Anyone on the socket may do anything, and nothing is deleted or stopped on the way.
    const QString server = QStringLiteral("LogLevel info\nListen %1\nBrowsing No\n"
                                          "WebInterface No\nDefaultAuthType None\n"
                                          "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                                          "ErrorPolicy abort-job\n"
                                          "<Location />\nOrder allow,deny\nAllow all\n"
                                          "</Location>\n<Policy default>\n"
                                          "JobPrivateAccess all\nJobPrivateValues none\n"
                                          "<Limit All>\nOrder deny,allow\n</Limit>\n"
                                          "</Policy>\n")
                               .arg(socket);
    if (!writeFile(path(QStringLiteral("cups-files.conf")), files.toUtf8())
        || !writeFile(path(QStringLiteral("cupsd.conf")), server.toUtf8())) {
        m_failure = QStringLiteral("cannot write the scheduler's configuration");
        return false;
    }

    // The scheduler goes with the test process, however that ends.
    m_cupsd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground so QProcess owns it; -c and -s hand it the two files just
    // written.
    m_cupsd.start(cupsd(), {QStringLiteral("-f"), QStringLiteral("-c"),
                            path(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                            path(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd.waitForStarted()) {
        m_failure = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        return false;
    }
    // Each round waits up to 200 ms to connect and then sleeps 50 ms, until ten seconds pass or
    // cupsd exits.
    const QDeadlineTimer deadline(10000);
    for (;;) {
        QLocalSocket probe;
        probe.connectToServer(socket);
        if (probe.waitForConnected(200))
            break;
        // Because channels are merged, readAll returns cupsd's stdout and stderr together,
        // explaining an early exit.
        if (deadline.hasExpired() || m_cupsd.state() == QProcess::NotRunning) {
            m_failure = QStringLiteral("cupsd does not answer: ")
                        + QString::fromLocal8Bit(m_cupsd.readAll());
            return false;
        }
        QThread::msleep(50);
    }
    // Qt's CUPS support and the CUPS tools go through libcups, which asks this variable.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    // The environment variable reaches child tools started by run(); this call sets the server for
    // libcups requests made inside this process, such as jobs() and jobAttributes().
    cupsSetServer(socket.toLocal8Bit().constData());
    return true;
}

bool PrivateCups::addPrinter(const QString &name, const QString &paperKey, bool isDefault)
{
    const QString description = path(name + QStringLiteral(".ppd"));
    if (!writeFile(description, QByteArray(PrinterDescription).replace("@PAPER@", paperKey.toLatin1())))
        return false;
    // Each queue prints into its own name.out file inside the temporary folder.
    const QString output = QStringLiteral("file://") + path(name + QStringLiteral(".out"));
    // -E enables the queue and makes it accept jobs.
    if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"),
                                         QStringLiteral("-v"), output, QStringLiteral("-P"),
                                         description}))
        return false;
    // With isDefault false no second lpadmin call is made.
    return !isDefault || run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

bool PrivateCups::run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    // A tool found in neither folder gives an empty program, which cannot start, so
    // waitForFinished and therefore run() return false.
    process.start(QStandardPaths::findExecutable(tool, {QStringLiteral("/usr/sbin"),
                                                        QStringLiteral("/usr/bin")}),
                  arguments);
    // Only a normal exit with code 0 counts as success; a crash or a wait beyond QProcess's
    // default timeout fails.
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

QList<int> PrivateCups::jobs() const
{
    cups_job_t *list = nullptr;
    // No destination means every queue; CUPS_WHICHJOBS_ALL also returns completed jobs, which
    // PreserveJobHistory keeps.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
    QList<int> ids;
    for (int i = 0; i < count; ++i)
        ids.append(list[i].id);
    cupsFreeJobs(count, list);
    // Sorted by ascending id.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QMap<QString, QString> PrivateCups::jobAttributes(int job) const
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QMap<QString, QString> attributes;
    for (ipp_attribute_t *attribute = ippFirstAttribute(response); attribute != nullptr;
         attribute = ippNextAttribute(response)) {
        // Unnamed attributes only separate groups in the response and are skipped.
        if (ippGetName(attribute) == nullptr)
            continue;
        // Values longer than the buffer are cut short by ippAttributeString; a set's values come
        // out joined with commas.
        char value[1024];
        ippAttributeString(attribute, value, sizeof value);
        attributes.insert(QString::fromUtf8(ippGetName(attribute)), QString::fromUtf8(value));
    }
    ippDelete(response);
    return attributes;
}

QByteArray PrivateCups::document(int job) const
{
    // The spool name is d, the id padded to five digits, then -001, so job 7 reads
    // spool/d00007-001; PreserveJobFiles keeps that file after printing. A missing file yields an
    // empty array.
    QFile file(path(QStringLiteral("spool/d%1-001").arg(job, 5, 10, QLatin1Char('0'))));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
