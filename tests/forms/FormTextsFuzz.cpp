// Any text given to a form as its Values, its Comments or a box's text: no crash, no
// sanitizer report, and what the form then writes reads back to the same text.
// The first byte picks the operation; the rest is the text (UTF-8).

#include "TestDeclaration.h"
#include "forms/model/Form.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace quarn::forms;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static Form form(test::testFormClass(), test::testFormClass().makeDeclaration());
    static Form other(test::testFormClass(), test::testFormClass().makeDeclaration());
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    switch (data[0] % 4) {
    case 0: form.boxes().setValues(text); break;
    case 1: form.comments().setText(text); break;
    case 2: {
        static const int numbers[] = {1, 2, 3, 4, 10, 44, 49, 51, 1000};
        const int n = numbers[(size > 1 ? data[1] : 0) % std::size(numbers)];
        form.boxes().setStringValue(n, text);
        form.boxes().find(10)->setText(text);
        break;
    }
    default: form.comments().setComment(data[0] / 4, text); break;
    }

    // What the form writes, another form reads back to the same text.
    const QString values = form.boxes().values();
    other.boxes().setValues(values);
    if (other.boxes().values() != values)
        std::abort();
    const QString comments = form.comments().text();
    other.comments().setText(comments);
    if (other.comments().text() != comments)
        std::abort();
    try {
        form.recalc();
    } catch (const std::exception&) {
    }
    return 0;
}
