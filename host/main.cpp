// ZEFO 2000: the program. One main window; closing it ends the program.

#include "host/CommandLine.h"
#include "host/window/MainWindow.h"

#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/QtPolish.h"

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    // Help and version are printed before any window, so they work without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const QString text = quarn::host::informationText(arguments, QStringLiteral(ZEFO_VERSION)); !text.isEmpty()) {
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    quarn::keepFilesPrivate();
    QApplication app(argc, argv);
    quarn::installQtPolish(app);
    QApplication::setApplicationName(QStringLiteral("ZEFO 2000"));
    QApplication::setApplicationVersion(QStringLiteral(ZEFO_VERSION));
    const QStringList parameters = app.arguments().mid(1);
    int result = 0;
    {
        quarn::host::TfrmZefo2000 window(parameters, quarn::programDir());
        window.show();
        // For timing the start only: quit as soon as the window is up, saying how many
        // entries the register list holds.
        const bool quitAfterShow = qEnvironmentVariableIsSet("ZEFO2000_QUIT_AFTER_SHOW");
        if (quitAfterShow)
            QTimer::singleShot(0, &window, [&window] { window.close(); });
        result = app.exec();
        if (quitAfterShow)
            std::printf("%d\n", window.gridForms()->topLevelItemCount());
    }
    return result;
}
