// The peer of printing a declaration to PDF: a bare Qt program that draws the items a
// printout is made of (kept once from the program's own printout, tools/drawn) with
// plain QPainter calls into a QPdfWriter.
//   pdf_draw_peer ITEMS OUT.pdf
#include "tools/drawn/DrawnPages.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // Drawn without a display, as zefo print draws.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    drawn::Document document;
    if (argc != 3 || !drawn::load(QString::fromLocal8Bit(argv[1]), document))
        return 1;
    return drawn::drawToFile(document, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
