// The peer of the command line's start-up: the least a Qt command-line program does,
// an application object and one printed line.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::puts("PIT-37");
    return 0;
}
