// Any bytes where the register file should be: opening never crashes; a file that is
// refused is left exactly as it was; a register that opens lists and loads its entries,
// and an entry stored in it loads back as it was stored.

#include "formsdb/FormRegister.h"
#include "tests/support/FuzzSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quarn::formsdb;
    static QTemporaryDir dir;
    // A fresh folder each time: no journal of an earlier input lies beside the file.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    const QString path = dir.filePath(FormRegister::fileName());
    const QByteArray bytes = quarn::test::fuzzBytes(data, size).toByteArray();
    if (!quarn::test::writeFuzzFile(path, bytes))
        return 0;

    FormRegister reg;
    QString error;
    if (!reg.open(dir.path(), &error)) {
        if (error.isEmpty() || contentsOf(path) != bytes)
            std::abort();
        return 0;
    }
    for (const RegisterItem& item : reg.items()) {
        (void)reg.load(item.id);
        (void)reg.times(item.id);
    }
    FormContent content;
    content.formName = QStringLiteral("PIT-37");
    content.description1 = QStringLiteral("Kowalski");
    content.description2 = QStringLiteral("Jan");
    content.values = QStringLiteral("5=2000\r\n44=1 234,50\r\n");
    content.comments = QStringLiteral("44=uwaga^%1*");
    if (const std::optional<qint64> id = reg.add(content)) {
        const std::optional<FormContent> back = reg.load(*id);
        if (!back || back->values != content.values || back->comments != content.comments ||
            back->formName != content.formName)
            std::abort();
        content.values += QStringLiteral("45=1,00\r\n");
        if (reg.update(*id, content) && reg.load(*id)->values != content.values)
            std::abort();
        (void)reg.setRemark(*id, QStringLiteral("uwaga"));
        (void)reg.setLock(*id, QStringLiteral("xxx"));
        (void)reg.remove(*id);
    }
    reg.close();
    return 0;
}
