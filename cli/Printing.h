#pragma once
// A computed declaration printed through its print script to a PDF file, as the print
// manager prints it: the box values as the script's numbered parameters, the pages asked
// for, the file replaced only when the whole printout was written.

#include "interfaces/IQuarnDruk.h"

#include <QString>
#include <QVector>

namespace quarn::cli {

// "1,3" into the pages 1 and 3; false for anything but page numbers from 1 to pageCount.
bool parsePages(const QString& text, int pageCount, QVector<int>* pages);

bool printToPdf(IQuarnDruk* form, const QVector<int>& pages, const QString& pdfFile, QString* error);

} // namespace quarn::cli
