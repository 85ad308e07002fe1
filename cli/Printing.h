#pragma once
// A computed declaration printed through its print script to a PDF file, as the print
// manager prints it: the box values as the script's numbered parameters, the pages asked
// for, the file replaced only when the whole printout was written.

#include "Commands.h"
#include "interfaces/IQuarnDruk.h"

#include <QString>
#include <QVector>

namespace quarn::cli {

// To a PDF file, or through a PDF file to a printer queue (CUPS), followed until the
// queue has taken the job.
bool printToPdf(IQuarnDruk* form, const QVector<int>& pages, const PrintDestination& to, QString* error);

// "zefo printers": the queues, one a line: name, state, and "domyślna" for the default.
int listPrinters();

} // namespace quarn::cli
