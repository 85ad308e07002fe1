// The class table's declarations against their layouts: no box number twice unless
// allowed, and the page count the print manager is told equals the layout's pages.
// Then the check itself on small layouts with each fault.

#include "LayoutChecks.h"
#include "RegisteredDeclarations.h"
#include "tests/forms/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

// Numbers a declaration shows on two boxes on purpose, by its short name. PIT-37 has
// none: the small numbers of its attachments menu are menu entries, not boxes.
const std::map<QString, QSet<int>>& shownTwice()
{
    static const std::map<QString, QSet<int>> allowed = {
        {QStringLiteral("PIT-37"), {}},
    };
    return allowed;
}

TEST(DeclarationRegistration, BoxNumbersAndPageCountAgreeWithTheLayout)
{
    const auto declarations = registeredDeclarations();
    ASSERT_FALSE(declarations.empty());
    for (const FormClass* c : declarations) {
        const QString name = QString::fromUtf8(c->shortName);
        const auto allowed = shownTwice().find(name);
        const QStringList problems =
            layoutProblems(c->makeDeclaration()->layout(), c->pageCount,
                           allowed == shownTwice().end() ? QSet<int>() : allowed->second);
        EXPECT_TRUE(problems.isEmpty()) << c->shortName << ": " << problems.join(QStringLiteral("; ")).toStdString();
    }
}

TEST(DeclarationRegistration, EveryDeclarationOnceInTheClassTable)
{
    QSet<QString> names;
    for (const FormClass* c : registeredDeclarations()) {
        EXPECT_FALSE(names.contains(fileStem(*c))) << c->shortName;
        names.insert(fileStem(*c));
    }
}

// A two-page layout: a row of three radio buttons, a row of two numeric boxes, and
// whatever `extra` adds on page 2.
FormLayout sample(const std::function<void(LayoutBuilder&)>& extra = {})
{
    LayoutBuilder b(QStringLiteral("X"));
    b.page(QStringLiteral("Strona 1")).section(QString());
    b.row().radio(6, QStringLiteral("a")).radio(206, QStringLiteral("b")).radio(306, QStringLiteral("c"));
    b.row().numeric(44).numeric(45);
    b.page(QStringLiteral("Strona 2")).section(QString());
    b.row().numeric(46);
    if (extra)
        extra(b);
    return b.build();
}

TEST(LayoutProblems, FindsEachFault)
{
    struct Case {
        const char* name;
        std::function<void(LayoutBuilder&)> extra;
        int pageCount;
        QSet<int> shownTwice;
        QStringList problems;
    };
    const std::vector<Case> cases = {
        {"SoundLayout", {}, 2, {}, {}},
        {"PageCountDisagrees", {}, 3, {}, {QStringLiteral("the class table gives 3 pages, the layout has 2")}},
        {"NumberTwiceOnAnotherPage", [](LayoutBuilder& b) { b.row().text(44); }, 2, {},
         {QStringLiteral("box 44 appears 2 times (pages 1, 2)")}},
        {"NumberTwiceInOneRow", [](LayoutBuilder& b) { b.row().numeric(47).numeric(47); }, 2, {},
         {QStringLiteral("box 47 appears 2 times (pages 2, 2)")}},
        {"NumberTwiceAllowed", [](LayoutBuilder& b) { b.row().text(44); }, 2, {44}, {}},
        {"AllowanceNoLongerNeeded", {}, 2, {45}, {QStringLiteral("box 45 is allowed twice but appears once")}},
        {"AllowanceForAMissingBox", {}, 2, {99}, {QStringLiteral("box 99 is allowed twice but is not in the layout")}},
        {"RadioButtonsOfOneGroupMayShareANumber", [](LayoutBuilder& b) { b.row().radio(8, {}).radio(8, {}); }, 2, {},
         {}},
        {"RadioButtonsOfTwoGroupsMayNot", [](LayoutBuilder& b) { b.row().radio(6, QStringLiteral("d")); }, 2, {},
         {QStringLiteral("box 6 appears 2 times (pages 1, 2)")}},
        {"ACheckBoxBesideARadioButton", [](LayoutBuilder& b) { b.row().check(206, {}); }, 2, {},
         {QStringLiteral("box 206 appears 2 times (pages 1, 2)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layoutProblems(sample(c.extra), c.pageCount, c.shownTwice), c.problems);
    }
}

} // namespace
