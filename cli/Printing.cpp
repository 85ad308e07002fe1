#include "Printing.h"

#include "platform/Paths.h"
#include "print/manager/FormDocument.h"
#include "print/manager/FormParams.h"
#include "print/printer/ScriptPrinter.h"

#include <QFileInfo>

namespace quarn::cli {

bool printToPdf(IQuarnDruk* form, const QVector<int>& pages, const QString& pdfFile, QString* error)
{
    QString script, values, name;
    if (FAILED(form->get_FormFileName(&script)) || FAILED(form->get_Values(&values)) || FAILED(form->get_FormName(&name))) {
        *error = QString::fromUtf8("formularz nie podał swojego skryptu wydruku");
        return false;
    }
    if (!QFileInfo(script).isFile()) {
        *error = QString::fromUtf8("brak skryptu wydruku %1").arg(script);
        return false;
    }
    TScriptPrinter printer;
    printer.ScriptFile = script;
    printer.Description = name;
    printer.PictureDir = QFileInfo(script).absolutePath() + QLatin1Char('/');
    printer.PdfFile = pdfFile;
    const TFormDocument document = formDocument(form);
    printer.DocumentTitle = document.title;
    printer.DocumentSubject = document.subject;
    for (const TFormParam& param : paramsFromValues(values, false))
        printer.AddParam(param.number, param.value);
    QString filter;
    for (int page : pages)
        filter += QString::number(page) + QLatin1Char(',');
    printer.SetPageFilter(filter);
    if (!printer.Print()) {
        *error = QString::fromUtf8("%1: wydruk nie powiódł się (skrypt %2)").arg(pdfFile, script);
        return false;
    }
    return true;
}

} // namespace quarn::cli
