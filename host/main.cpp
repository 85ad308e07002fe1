// ZEFO 2000: the program. One main window; closing it ends the program.

#include "MainWindow.h"

#include "platform/Paths.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZEFO 2000"));
    QApplication::setApplicationVersion(QStringLiteral(ZEFO_VERSION));
    const QStringList parameters = app.arguments().mid(1);
    int result = 0;
    {
        quarn::host::TfrmZefo2000 window(parameters, quarn::programDir());
        window.show();
        // For timing the start only: quit as soon as the window is up.
        if (qEnvironmentVariableIsSet("ZEFO2000_QUIT_AFTER_SHOW"))
            QTimer::singleShot(0, &window, [&window] { window.close(); });
        result = app.exec();
    }
    return result;
}
