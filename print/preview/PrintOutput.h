#pragma once
// Where a print job's pages go: a PDF file when the environment variable
// ZEFO_PRINT_PDF names one (no dialog is shown then), otherwise the system printer.

#include "print/engine/PrintTarget.h"

#include <QString>

#include <memory>

namespace quarn {

// The PDF file named by ZEFO_PRINT_PDF, or empty.
QString printPdfFileFromEnvironment();

std::unique_ptr<TMWPrintTarget> makePrintTarget(const QString& pdfFile = printPdfFileFromEnvironment());

} // namespace quarn
