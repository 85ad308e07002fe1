// scrpdf SCRIPT PDF [VALUES]: prints a print script to a PDF file through the script
// printer and the page engine, as the print manager prints a form: with the "n=value"
// lines of a Values file as the box values, or with every box empty. The build makes
// the blank forms of the program's "pdf" folder with it. What the printer says goes to
// standard error; the status is 1 when the printout fails, and a job stopped by one of
// its limits writes no PDF file.

#include "platform/Dialogs.h"
#include "print/printer/ScriptPrinter.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    // Nobody is there to answer a window: what the printer would say goes to standard
    // error (a job stopped by one of its limits among it), and a question gets "Anuluj".
    namespace dialogs = quarn::dialogs;
    dialogs::setScript([&err](const dialogs::Request& request) {
        const QString text = request.text.isEmpty() ? request.caption : request.text;
        if (!text.isEmpty())
            err << "scrpdf: " << QString(text).replace(u'\n', u' ') << Qt::endl;
        const bool question = request.kind == dialogs::Kind::Question || request.kind == dialogs::Kind::QuestionCancel
                              || request.kind == dialogs::Kind::WarningQuestion
                              || request.kind == dialogs::Kind::RetryCancel;
        dialogs::Reply reply;
        reply.answer = request.type == u"message" && !question ? dialogs::Answer::Ok : dialogs::Answer::Cancel;
        return reply;
    });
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
