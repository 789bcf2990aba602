// The one place the program speaks to CUPS, the system's printing service, itself. Qt's CUPS
// print engine hands a job over and ignores the answer, so a printer that is gone or refuses
// jobs would pass for a good print; the program submits its print jobs here instead, and reads
// CUPS's answer. Everything else about printers (the list, their paper, the print dialog) is
// Qt's.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// Job options as CUPS takes them: name and value ("media", "A4").
using TCupsOptions = QList<std::pair<QByteArray, QByteArray>>;

// Sends pdf to the CUPS destination printerName ("queue", or "queue/instance" as Qt names an
// instance) as one job titled title, with the options given. Returns the job's id once CUPS
// has taken the whole document. Throws PennyloftError naming the printer and CUPS's reason when
// the printer does not exist, refuses the job, or the document could not be handed over; a job
// left half sent is cancelled.
int SubmitCupsJob(const QString &printerName, const QString &title, const QByteArray &pdf,
                  const TCupsOptions &options);
