// Any bytes as the file the text viewer shows: loading never crashes, and saving the
// text unchanged writes a file that shows the same text again.

#include "forms/window/TfrmTxtFileViewer.h"
#include "tests/support/FuzzSupport.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    quarn::test::ensureApplication();
    static QTemporaryDir dir;
    static quarn::forms::TfrmTxtFileViewer viewer;
    const QString file = dir.filePath(QStringLiteral("comments.txt"));
    if (!quarn::test::writeFuzzFile(file, quarn::test::fuzzBytes(data, size)))
        return 0;
    viewer.load(file);
    const QString shown = viewer.contents()->toPlainText();
    if (!viewer.save())
        std::abort();
    viewer.load(file);
    if (viewer.contents()->toPlainText() != shown)
        std::abort();
    return 0;
}
