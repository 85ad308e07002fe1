// Stores entries into the register in DIR one after another and prints
// "<sequence> <identifier>" after each store has returned: COUNT entries, or until
// killed when no count is given.

#include "StressContent.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const long count = argc > 2 ? std::strtol(argv[2], nullptr, 10) : -1;
    quarn::formsdb::FormRegister reg;
    QString error;
    if (!reg.open(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    for (int n = 0; count < 0 || n < count; ++n) {
        const auto id = reg.add(stressContent(n), &error);
        if (!id) {
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            return 1;
        }
        std::printf("%d %lld\n", n, static_cast<long long>(*id));
        std::fflush(stdout);
    }
    return 0;
}
