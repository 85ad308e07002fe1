/*
 * Chooses a print job's output: a PDF target for a non-empty file name, by default the trimmed
 * ZEFO_PRINT_PDF variable, otherwise the system printer.
 */
#include "print/preview/PrintOutput.h"

#include "print/engine/PdfTarget.h"
#include "print/preview/SystemPrinter.h"

namespace quarn {

QString printPdfFileFromEnvironment()
{
    return qEnvironmentVariable("ZEFO_PRINT_PDF").trimmed();
}

std::unique_ptr<TMWPrintTarget> makePrintTarget(const QString& pdfFile)
{
    if (!pdfFile.isEmpty())
        return std::make_unique<TMWPdfTarget>(pdfFile);
    return std::make_unique<TSystemPrinterTarget>();
}

} // namespace quarn
