// Any bytes as a copy file left in the data folder's "odzysk": the start's reading never
// crashes; the file is either a copy, which writes back to a copy of the same texts, or
// set aside byte for byte, never lost.

#include "host/recovery/RecoveryStore.h"
#include "tests/support/FuzzSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quarn::host;
    static QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("odzysk/"));
    QDir(folder).removeRecursively();
    const QByteArray bytes = quarn::test::fuzzBytes(data, size).toByteArray();
    if (!quarn::test::writeFile(folder + QStringLiteral("kopia.json"), bytes))
        return 0;

    RecoveryStore::Left left = RecoveryStore(dir.path()).takeLeft();
    if (left.copies.size() + static_cast<std::size_t>(left.setAside.size()) != 1 || !left.failures.isEmpty())
        std::abort();
    if (!left.copies.empty()) {
        const RecoveryCopy& copy = left.copies.front().copy;
        const std::optional<RecoveryCopy> again = readRecoveryCopy(recoveryCopyText(copy));
        if (!again || !again->time.isValid() || again->formName != copy.formName || again->taxpayer != copy.taxpayer ||
            again->entryId != copy.entryId || again->values != copy.values || again->comments != copy.comments)
            std::abort();
    } else if (quarn::test::readFile(folder + QStringLiteral("kopia.json.uszkodzony")) != bytes) {
        std::abort();
    }
    return 0;
}
