/*
 * Checks, against a registry file redirected into a temporary folder through QUARN_REGISTRY, that
 * starting from the build folder registers nothing, and that registering the own component
 * libraries directly maps each one's class id to its library in the build folder.
 */
#include "host/components/OwnComponents.h"

#include "platform/com/ComRegistry.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

TEST(OwnComponents, EachShippedLibraryServesTheClassItIsKnownBy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray saved = qgetenv("QUARN_REGISTRY");
    qputenv("QUARN_REGISTRY", QFile::encodeName(dir.filePath(QStringLiteral("registry.ini"))));

    // The build folder is no installed program: nothing is registered at start there.
    EXPECT_EQ(quarn::host::registerOwnComponents(quarn::test::binDir()), QString());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("registry.ini"))));

    const auto libraries = quarn::host::ownComponentLibraries();
    const auto done = quarn::com::registerOwnLibraries(quarn::test::binDir(), libraries);
    EXPECT_TRUE(done.failures.isEmpty()) << done.failures.join(QLatin1Char('\n')).toStdString();
    // One registered entry per listed library, so a library skipped without a reported failure
    // still fails here.
    EXPECT_EQ(done.registered.size(), qsizetype(libraries.size()));
    for (const auto& library : libraries) {
        const auto registered = quarn::com::lookupClass(library.clsid);
        ASSERT_TRUE(registered) << library.fileName.toStdString();
        // Canonical paths are compared so that a link or a differently spelled path to the same
        // library still matches.
        EXPECT_EQ(QFileInfo(registered->libraryPath).canonicalFilePath(),
                  QFileInfo(quarn::test::binDir() + library.fileName).canonicalFilePath());
    }
    qputenv("QUARN_REGISTRY", saved);
}

} // namespace
