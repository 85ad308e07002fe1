#pragma once
// A computed declaration printed through its print script to a PDF file, as the print
// manager prints it: the box values as the script's numbered parameters, the pages asked
// for, the file replaced only when the whole printout was written.

#include "interfaces/IQuarnDruk.h"

#include <QString>
#include <QVector>

namespace quarn::cli {

bool printToPdf(IQuarnDruk* form, const QVector<int>& pages, const QString& pdfFile, QString* error);

} // namespace quarn::cli
