// Every declaration's table of checks on an empty and on a completed form: a new form
// lacks each box its table requires; once every required box holds a plausible value
// (a valid NIP where a NIP is checked) nothing required is missing any more.

#include "forms/FormClasses.h"
#include "forms/model/Form.h"

#include "tests/forms/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string_view>

namespace {

using namespace quarn::forms;

bool checkedAs(const std::vector<CheckDef>& checks, int box, CheckKind kind)
{
    for (const CheckDef& c : checks)
        if (c.box == box && c.kind == kind)
            return true;
    return false;
}

// A value a reader would accept in the box.
void fill(BoxModel& boxes, const Box& box, const std::vector<CheckDef>& checks)
{
    const int n = box.number();
    if (checkedAs(checks, n, CheckKind::Nip)) {
        boxes.setStringValue(n, QStringLiteral("1234563218"));
        return;
    }
    switch (box.kind()) {
    case BoxKind::Numeric: boxes.setValue(n, 1); break;
    case BoxKind::Check:
    case BoxKind::Radio: boxes.setBoolValue(n, true); break;
    case BoxKind::Masked: boxes.setStringValue(n, QStringLiteral("01012000123456789")); break;
    case BoxKind::List:
    case BoxKind::DropDown: boxes.find(n)->setSelectedIndex(0); break;
    case BoxKind::Text: boxes.setStringValue(n, QStringLiteral("Kowalski")); break;
    }
}

TEST(DeclarationChecks, AnEmptyFormLacksWhatIsRequiredAndACompleteOneDoesNot)
{
    int declarations = 0;
    for (const FormClass& c : formClasses()) {
        if (!c.makeDeclaration)
            continue;
        ++declarations;
        SCOPED_TRACE(c.shortName);
        Form form(c, c.makeDeclaration());
        form.prepareNew();
        const std::vector<CheckDef> checks = form.declaration().checks();
        std::set<int> required;
        for (const CheckDef& d : checks) {
            if (d.kind == CheckKind::Required) {
                ASSERT_TRUE(form.boxes().find(d.box)) << "the table names box " << d.box << ", which the form lacks";
                required.insert(d.box);
            }
        }
        std::set<int> missing;
        for (const CheckFinding& f : runChecks(form.boxes(), checks))
            if (required.count(f.box) && f.message.contains(QString::fromUtf8("pole wymagane nie jest wypełnione")))
                missing.insert(f.box);
        // Defaults may fill some (the year); every box still as an emptied form has it
        // is reported.
        Form emptied(c, c.makeDeclaration());
        emptied.boxes().clear();
        for (int box : required) {
            const bool empty = form.boxes().find(box)->valueText() == emptied.boxes().find(box)->valueText();
            EXPECT_EQ(missing.count(box) == 1, empty) << "box " << box;
        }
        for (int box : required)
            fill(form.boxes(), *form.boxes().find(box), checks);
        for (const CheckFinding& f : runChecks(form.boxes(), checks)) {
            EXPECT_FALSE(required.count(f.box) && f.message.contains(QString::fromUtf8("pole wymagane")))
                << f.line().toStdString();
        }
    }
    EXPECT_GE(declarations, 1);
}

} // namespace

namespace {

// PIT-O: a spouse named by surname must be identified by NIP and first name too; an
// unnamed spouse asks for nothing, whatever the spouse's other boxes hold.
TEST(DeclarationChecks, PitOSpouseNamedBySurnameAloneIsReported)
{
    const auto classes = formClasses();
    const auto it = std::find_if(classes.begin(), classes.end(),
                                 [](const FormClass& c) { return std::string_view(c.shortName) == "PIT-O"; });
    ASSERT_NE(it, classes.end());
    Form form(*it, it->makeDeclaration());
    form.prepareNew();
    const auto spouseFindings = [&] {
        std::set<int> boxes;
        for (const CheckFinding& f : runChecks(form.boxes(), form.declaration().checks()))
            if (f.message.contains(QString::fromUtf8("przy wypełnionej poz. 7")))
                boxes.insert(f.box);
        return boxes;
    };
    form.boxes().setValue(11, 500);
    EXPECT_EQ(spouseFindings(), std::set<int>());
    form.boxes().setStringValue(7, QStringLiteral("Kowalska"));
    EXPECT_EQ(spouseFindings(), (std::set<int>{2, 8}));
    form.boxes().setStringValue(2, QStringLiteral("1234563218"));
    form.boxes().setStringValue(8, QStringLiteral("Anna"));
    EXPECT_EQ(spouseFindings(), std::set<int>());
}

} // namespace

namespace {

Form makeForm(std::string_view shortName)
{
    const auto classes = formClasses();
    const auto it = std::find_if(classes.begin(), classes.end(),
                                 [&](const FormClass& c) { return std::string_view(c.shortName) == shortName; });
    if (it == classes.end())
        throw std::runtime_error("no such declaration");
    return Form(*it, it->makeDeclaration());
}

// Counters of attachments against the attachments the return holds, every slot of
// them; amounts a loaded Values text gave that their boxes refused. Each case loads a
// Values text and lists the findings of the boxes it is about.
TEST(DeclarationChecks, CountersEverySlotAndRefusedAmounts)
{
    const QString a = QStringLiteral("9=1,00"); // any attachment text
    const struct {
        const char* form;
        QString values;
        std::set<int> about;
        std::vector<std::pair<int, const char*>> found; // box, part of its message
    } cases[] = {
        {"PIT-28", QStringLiteral("95=2\r\n1000=%1\r\n1001=%1\r\n").arg(a), {95}, {}},
        {"PIT-28", QStringLiteral("95=3\r\n1000=%1\r\n1001=%1\r\n").arg(a), {95},
         {{95, "policzone załączniki: 3, wypełnione: 2"}}},
        {"PIT-28", QStringLiteral("96=2\r\n1004=%1\r\n").arg(a), {96}, {{96, "policzone załączniki: 2, wypełnione: 1"}}},
        {"PIT-28", QStringLiteral("96=1\r\n"), {96}, {{96, "załącznik policzony, ale nie wypełniony"}}},
        // PIT-36: the taxpayer's and the spouse's PIT-C (slots 3, 7) and PIT-M (2, 6).
        {"PIT-36", QStringLiteral("36=2\r\n1003=%1\r\n1007=%1\r\n38=1\r\n1006=%1\r\n").arg(a), {36, 38}, {}},
        {"PIT-36", QStringLiteral("36=2\r\n1003=%1\r\n38=1\r\n").arg(a), {36, 38},
         {{36, "wypełnione: 1"}, {38, "nie wypełniony"}}},
        {"PIT-28B", QStringLiteral("20=150\r\n24=1000\r\n"), {20},
         {{20, "wartość „150” większa niż 100 nie została przyjęta"}}},
        {"PIT-37", QStringLiteral("44=-5\r\n45=cztery\r\n"), {44, 45},
         {{44, "kwota ujemna „-5” nie została przyjęta"}, {45, "„cztery” to nie jest kwota"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.values.toStdString());
        Form form = makeForm(c.form);
        form.boxes().setValues(c.values);
        std::vector<std::pair<int, QString>> found;
        for (const CheckFinding& f : runChecks(form.boxes(), form.declaration().checks()))
            if (c.about.count(f.box))
                found.emplace_back(f.box, f.message);
        ASSERT_EQ(found.size(), c.found.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].first, c.found[i].first);
            EXPECT_TRUE(found[i].second.contains(QString::fromUtf8(c.found[i].second))) << found[i].second.toStdString();
        }
    }
}

// A refused amount typed over later is no longer reported.
TEST(DeclarationChecks, ARefusedAmountTypedOverIsNoLongerReported)
{
    Form form = makeForm("PIT-28B");
    form.boxes().setValues(QStringLiteral("20=150\r\n"));
    ASSERT_EQ(refusedFindings(form.boxes()).size(), 1u);
    form.boxes().setValue(20, 50);
    EXPECT_TRUE(refusedFindings(form.boxes()).empty());
}

} // namespace
