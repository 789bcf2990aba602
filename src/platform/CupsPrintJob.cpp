// Print jobs through libcups: the destination looked up, the job created, the document sent,
// and every answer read.
#include "platform/CupsPrintJob.h"

#include "platform/PennyloftError.h"

#include <cups/cups.h>

namespace {

// CUPS's own message for the last call is preferred; when it is empty, the name of the last IPP
// status code stands in.
QString lastReason()
{
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    return reason.isEmpty() ? QString::fromLatin1(ippErrorString(cupsLastError())) : reason;
}

[[noreturn]] void refused(const QString &printerName, const QString &reason)
{
    throw PennyloftError(QStringLiteral("The printer \"%1\" did not accept the job, so nothing "
                                        "was printed: %2")
                             .arg(printerName, reason));
}

// A destination that does not exist makes cupsCreateJob answer with a stale system error,
// so the destination is looked up first: its answer names the fault.
void requireDestination(const QString &printerName, const QByteArray &queue,
                        const QByteArray &instance)
{
    // An empty instance part is passed as null, so CUPS looks up the queue itself rather than a
    // named instance.
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (dest == nullptr)
        refused(printerName, lastReason());
    // Only the destination's existence matters here, so the looked-up entry is freed at once.
    cupsFreeDests(1, dest);
}

bool sendDocument(const QByteArray &queue, int job, const QByteArray &title,
                  const QByteArray &pdf)
{
    // The three steps short-circuit: each runs only while the one before answered as expected, and
    // finishing counts as success for any status up to the last of the IPP success codes.
    return cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.constData(),
                             CUPS_FORMAT_PDF, 1)
               == HTTP_STATUS_CONTINUE
           && cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size()))
                  == HTTP_STATUS_CONTINUE
           && cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData())
                  <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace

int SubmitCupsJob(const QString &printerName, const QString &title, const QByteArray &pdf,
                  const TCupsOptions &options)
{
    if (printerName.isEmpty())
        throw PennyloftError(QStringLiteral("No printer was chosen, so nothing was printed."));
    // "office/duplex" gives the queue "office" and the instance "duplex"; "office" alone gives an
    // empty instance.
    const QByteArray queue = printerName.section(u'/', 0, 0).toUtf8();
    const QByteArray instance = printerName.section(u'/', 1).toUtf8();
    requireDestination(printerName, queue, instance);

    cups_option_t *cupsOptions = nullptr;
    int count = 0;
    // cupsAddOption returns the new count and may reallocate the array, so both the count and the
    // pointer are carried through each call.
    for (const auto &[name, value] : options)
        count = cupsAddOption(name.constData(), value.constData(), count, &cupsOptions);
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), jobTitle.constData(),
                                  count, cupsOptions);
    // The options are freed straight after the job is created, before any refusal is thrown, so no
    // path keeps them.
    cupsFreeOptions(count, cupsOptions);
    if (job == 0)
        refused(printerName, lastReason());

    if (!sendDocument(queue, job, jobTitle, pdf)) {
        // The reason is read before the cancel, whose own request would replace CUPS's last error.
        const QString reason = lastReason();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        refused(printerName, reason);
    }
    return job;
}
