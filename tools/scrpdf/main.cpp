// scrpdf SCRIPT PDF [VALUES]: prints a print script to a PDF file through the script
// printer and the page engine, as the print manager prints a form: with the "n=value"
// lines of a Values file as the box values, or with every box empty. The build makes
// the blank forms of the program's "pdf" folder with it.

#include "print/printer/ScriptPrinter.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 3 || args.size() > 4) {
        err << "usage: scrpdf SCRIPT PDF [VALUES]\n";
        return 2;
    }
    if (!QFileInfo(args[1]).isFile()) {
        err << "cannot open " << args[1] << '\n';
        return 1;
    }
    quarn::TScriptPrinter printer;
    printer.ScriptFile = args[1];
    printer.PdfFile = args[2];
    printer.PictureDir = QFileInfo(args[1]).absolutePath();
    printer.ParamsFile = args.value(3);
    if (!printer.Print()) {
        err << "cannot print " << args[1] << " to " << args[2] << '\n';
        return 1;
    }
    return 0;
}
