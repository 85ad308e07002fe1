#pragma once
// Render tests of several declarations at once: each case a class of the server's
// table with a Values text to fill it, every page of its window rendered offscreen and
// checked the way a reader looks at it (PageChecks.h). With ZEFO_RENDER_DIR set the
// pages are saved there as "<name>-page<n>.png".

#include "PageChecks.h"
#include "WindowTestSupport.h"
#include "tests/attachments/AttachmentClasses.h"

#include <initializer_list>

namespace quarn::forms::test {

struct RenderCase {
    const char* name;
    CLSID clsid;
    const char* values; // UTF-8 Values lines put over the new form's defaults
    int labelLines;     // the longest row texts, wrapped at the window's width
};

inline void expectEveryCaseReadsWell(std::initializer_list<RenderCase> cases)
{
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        FormWindowHarness h(formClassOf(c.clsid));
        h.model().prepareNew();
        h.model().boxes().setValues(QString::fromUtf8(c.values) + h.model().boxes().values());
        h.execute([&] {
            expectEveryPageReadsWell(h.window(), QString::fromLatin1(c.name), [&c](int) { return c.labelLines; });
        });
    }
}

} // namespace quarn::forms::test
