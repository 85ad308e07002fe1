// Stores entries into the register in DIR one after another and prints
// "<sequence> <identifier>" after each store has returned, until killed.

#include "StressContent.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    quarn::formsdb::FormRegister reg;
    QString error;
    if (!reg.open(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    for (int n = 0;; ++n) {
        const auto id = reg.add(stressContent(n), &error);
        if (!id) {
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            return 1;
        }
        std::printf("%d %lld\n", n, static_cast<long long>(*id));
        std::fflush(stdout);
    }
}
