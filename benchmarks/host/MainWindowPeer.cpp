// The yardstick for the program's start: a bare Qt program that shows an empty
// QMainWindow and quits as soon as it is up, the way the program does for timing.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(640, 480);
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    return app.exec();
}
