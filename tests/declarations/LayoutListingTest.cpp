// Every registered declaration's layout listing against its reviewed copy in
// layouts/<declaration>.txt. A layout changed on purpose is written anew with
//
//   ZEFO_UPDATE_LAYOUTS=1 ctest --test-dir build-test -R test_declarations
//
// and the difference is reviewed with git diff before it is committed.

#include "LayoutListing.h"
#include "RegisteredDeclarations.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSaveFile>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

const char* const kUpdate = "ZEFO_UPDATE_LAYOUTS";

// Where two listings first part, as the two lines with their number.
std::string firstDifference(const QString& reviewed, const QString& now)
{
    const QStringList a = reviewed.split(QLatin1Char('\n'));
    const QStringList b = now.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = i < a.size() ? a[i] : QStringLiteral("<end of file>");
        const QString y = i < b.size() ? b[i] : QStringLiteral("<end of file>");
        if (x != y)
            return QStringLiteral("line %1\n  reviewed: %2\n  layout:   %3").arg(i + 1).arg(x, y).toStdString();
    }
    return "nowhere";
}

TEST(DeclarationLayouts, ListingsMatchTheReviewedCopies)
{
    const auto declarations = registeredDeclarations();
    ASSERT_FALSE(declarations.empty());
    const bool update = qEnvironmentVariableIntValue(kUpdate) == 1;
    for (const FormClass* c : declarations) {
        const QString rel = QStringLiteral("layouts/%1.txt").arg(fileStem(*c));
        const QString path = declarationTestDir() + rel;
        const QString now = layoutListing(*c, c->makeDeclaration()->layout());
        if (update) {
            QSaveFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
            out.write(now.toUtf8());
            ASSERT_TRUE(out.commit()) << path.toStdString();
            std::cout << "wrote " << path.toStdString() << "; review it with git diff\n";
            continue;
        }
        QFile in(path);
        QString reviewed;
        if (in.open(QIODevice::ReadOnly))
            reviewed = QString::fromUtf8(in.readAll());
        EXPECT_TRUE(reviewed == now)
            << "tests/declarations/" << rel.toStdString() << " does not match the layout of " << c->shortName
            << (in.exists() ? ", first at " + firstDifference(reviewed, now) : std::string(": the file is missing"))
            << "\nIf the layout changed on purpose, run the test with " << kUpdate
            << "=1 to write the file anew and review the change with git diff.";
    }
}

} // namespace
