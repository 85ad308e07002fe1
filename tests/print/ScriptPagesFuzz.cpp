// Any bytes as a script to calibrate: reading, moving and writing back never crash,
// the written file keeps every page line's place, and reading it again finds the same
// pages at the shifted origins.

#include "print/script/ScriptPages.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    quarn::TScriptPages pages;
    pages.Load(bytes);
    const int count = static_cast<int>(pages.Pages().size());
    for (int n = 1; n <= count; ++n) {
        pages.SelectPage(n);
        pages.Move(quarn::TScriptPages::kStep * (n % 3), -quarn::TScriptPages::kStep);
    }
    const QByteArray saved = pages.Saved();

    quarn::TScriptPages again;
    again.Load(saved);
    if (static_cast<int>(again.Pages().size()) != count || again.LineCount() != pages.LineCount())
        std::abort();
    for (int i = 0; i < count; ++i) {
        const quarn::TFormPageInfo& before = pages.Pages()[static_cast<std::size_t>(i)];
        const quarn::TFormPageInfo& after = again.Pages()[static_cast<std::size_t>(i)];
        const double x = before.X + before.DX;
        if (after.line != before.line)
            std::abort();
        // Two decimals are written; origins beyond what a double shows exactly are left alone.
        if (std::isfinite(x) && std::fabs(x) < 1e9 && std::fabs(after.X - x) > 0.0051)
            std::abort();
    }
    return 0;
}
