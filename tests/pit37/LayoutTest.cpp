// The boxes of PIT-37: which exist, on which page, of which kind, with which mask or
// display format, which the rules compute and which belong to the spouse.

#include "Pit37TestSupport.h"

#include <QSet>

#include <map>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

// Builds the inclusive range from..to; if from is greater than to, the set is empty.
QSet<int> range(int from, int to)
{
    QSet<int> s;
    for (int n = from; n <= to; ++n)
        s.insert(n);
    return s;
}

class Pit37Layout : public ::testing::Test {
protected:
    // The layout is copied from a freshly created TfrmPit37, so every test reads the same
    // definition.
    Pit37Layout() : layout_(TfrmPit37().layout()) {}

    // Box number -> its definition and 1-based page.
    std::map<int, std::pair<BoxDef, int>> boxes() const
    {
        // emplace keeps the first definition when a number repeats, so a duplicate shows up as a
        // map smaller than the count of boxes.
        std::map<int, std::pair<BoxDef, int>> out;
        for (std::size_t p = 0; p < layout_.pages.size(); ++p)
            for (const SectionDef& s : layout_.pages[p].sections)
                for (const RowDef& r : s.rows)
                    for (const BoxDef& b : r.boxes)
                        out.emplace(b.number, std::make_pair(b, static_cast<int>(p) + 1));
        return out;
    }

    // Walks every box through forEachBox and collects the numbers for which pred holds.
    QSet<int> numbersWhere(const std::function<bool(const BoxDef&)>& pred) const
    {
        QSet<int> s;
        layout_.forEachBox([&](const BoxDef& b) {
            if (pred(b))
                s.insert(b.number);
        });
        return s;
    }

    FormLayout layout_;
};

TEST_F(Pit37Layout, WindowHasThreePagesWithTheirFirstBoxes)
{
    EXPECT_EQ(layout_.caption, QStringLiteral("PIT-37"));
    EXPECT_EQ(layout_.width, 630);
    EXPECT_EQ(layout_.height, 546);
    ASSERT_EQ(layout_.pages.size(), 3u);
    // The first box of each page, in page order: 1, 42 and 110.
    const int first[] = {1, 42, 110};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(layout_.pages[p].title, QStringLiteral("Strona %1").arg(p + 1));
        EXPECT_EQ(layout_.pages[p].firstBox, first[p]);
    }
    EXPECT_EQ(pit37Class().pageCount, 3);
}

TEST_F(Pit37Layout, EveryBoxOfTheFormOnceOnItsPage)
{
    QSet<int> page1 = {1, 2, 5, 6, 206, 306, 7, 8, 208, 36, 37, 38, 39, 239, 339, 40, 240, 340, 440, 41, 241, 341, 441};
    page1 += range(12, 35);
    QSet<int> page2 = {42, 242, 43, 243};
    page2 += range(44, 107);
    QSet<int> page3 = {124, 224, 125, 1000, 1001, 2000, 2001};
    page3 += range(108, 123);

    // forEachBox counts every box, while the map holds each number only once; a difference between
    // the two means a number is used twice.
    int count = 0;
    layout_.forEachBox([&](const BoxDef&) { ++count; });
    const auto all = boxes();
    EXPECT_EQ(count, static_cast<int>(all.size())) << "a box number is used twice";
    // Index 0 stays unused because the pages are numbered from 1.
    QSet<int> onPage[4];
    for (const auto& [number, def] : all)
        onPage[def.second].insert(number);
    EXPECT_EQ(onPage[1], page1);
    EXPECT_EQ(onPage[2], page2);
    EXPECT_EQ(onPage[3], page3);
    // The first box created is the year, so Values begins with it.
    EXPECT_TRUE(TfrmPit37().layout().pages[0].sections[0].rows[0].boxes[0].number == 5);
}

TEST_F(Pit37Layout, KindsMasksAndFormats)
{
    const QString nip = QStringLiteral("999-999-99-99;1;_");
    const QString date = QStringLiteral("##.##.####;1;_");
    const QString post = QStringLiteral("##-###;1;_");
    const std::map<int, QString> masks = {
        {5, QStringLiteral("\\2\\0##;1;_")}, {1, nip}, {2, nip}, {14, date}, {26, date}, {125, date},
        {22, post}, {34, post}, {41, QStringLiteral("###-###-##-##;1;_")}};
    // Text boxes are 7, 12–35 and the listed extras; the masked ones (14, 22, 26 and 34) are taken
    // out of this set just below.
    QSet<int> texts = range(7, 7) + range(12, 35) + QSet<int>{241, 341, 441, 124, 224, 1000, 1001, 2000, 2001};
    for (const auto& [n, mask] : masks)
        texts.remove(n);
    const QSet<int> radios = {6, 206, 306, 8, 208, 39, 239, 339, 40, 240, 340, 440};
    const QSet<int> checks = {42, 242, 43, 243};
    const QSet<int> counters = {36, 37, 38};
    const QSet<int> amounts = range(44, 123);

    for (const auto& [number, def] : boxes()) {
        const BoxDef& b = def.first;
        SCOPED_TRACE(number);
        // Masks are checked first, because masked boxes such as 1, 2, 5 and 125 belong to none of
        // the other sets.
        if (masks.count(number)) {
            EXPECT_EQ(b.kind, BoxKind::Masked);
            EXPECT_EQ(b.mask, masks.at(number));
        } else if (texts.contains(number)) {
            EXPECT_EQ(b.kind, BoxKind::Text);
        } else if (radios.contains(number)) {
            EXPECT_EQ(b.kind, BoxKind::Radio);
        } else if (checks.contains(number)) {
            EXPECT_EQ(b.kind, BoxKind::Check);
        } else if (counters.contains(number) || amounts.contains(number)) {
            EXPECT_EQ(b.kind, BoxKind::Numeric);
            // Counters 36–38 use the format ",0" and amounts use ",0.00", yet all of them have 2
            // decimals.
            EXPECT_EQ(b.displayFormat, counters.contains(number) ? QStringLiteral(",0") : QStringLiteral(",0.00"));
            EXPECT_EQ(b.decimals, 2);
        } else {
            ADD_FAILURE() << "unexpected box";
        }
    }
}

TEST_F(Pit37Layout, RolesOfTheBoxes)
{
    QSet<int> computed = {100, 101, 105, 106, 107, 108, 109, 111, 116, 118, 119, 120, 121, 122, 123};
    // Offset 0 gives the taxpayer's computed boxes and offset 27 the spouse's, for example 46 and
    // 73, or 70 and 97.
    for (int o : {0, 27})
        computed += QSet<int>{46 + o, 47 + o, 50 + o, 54 + o, 55 + o, 59 + o, 60 + o, 64 + o, 65 + o,
                              67 + o, 68 + o, 69 + o, 70 + o};
    const QSet<int> corrected = {98, 99, 102, 103, 112, 113, 114, 115};
    const QSet<int> internal = {1000, 1001, 2000, 2001};

    EXPECT_EQ(numbersWhere([](const BoxDef& b) { return b.role == BoxRole::Computed; }), computed);
    EXPECT_EQ(numbersWhere([](const BoxDef& b) { return b.role == BoxRole::Corrected; }), corrected);
    EXPECT_EQ(numbersWhere([](const BoxDef& b) { return b.role == BoxRole::Internal; }), internal);

    // Computed boxes are disabled (what is typed there the next recalculation would
    // overwrite), also the spouse's in joint taxation; internal boxes lie in the
    // hidden section.
    auto form = makePit37Form();
    // With the spouse's part enabled, the spouse's computed boxes must still stay disabled.
    form->boxes().setSpouseEnabled(true);
    for (int n : computed)
        EXPECT_FALSE(form->boxes().find(n)->isEnabled()) << n;
    // The hidden section is the last one on page 3 and holds the internal boxes 1000–2001.
    const SectionDef& last = layout_.pages[2].sections.back();
    EXPECT_TRUE(last.hidden);
    EXPECT_EQ(last.title, QStringLiteral("Ukryte pola na załączniki i opisy"));
}

TEST_F(Pit37Layout, SpouseMarks)
{
    QSet<int> spouse = range(24, 35);
    spouse += QSet<int>{71, 72, 75, 76, 78, 79, 80, 83, 84, 85, 88, 89, 90, 93, 99, 101, 103, 113, 115};
    // Spouse boxes carry the user data "M": the address and personal boxes 24–35 and the listed
    // income boxes.
    EXPECT_EQ(numbersWhere([](const BoxDef& b) { return b.userData == QLatin1String("M"); }), spouse);
    auto form = makePit37Form();
    // Box 2 is captioned as the spouse's NIP, yet it is not marked as a spouse box.
    EXPECT_FALSE(form->boxes().find(2)->isSpouse()); // the spouse's NIP stays open
    EXPECT_TRUE(form->boxes().find(24)->isSpouse());
}

TEST_F(Pit37Layout, RadioGroupsAreTheFormsChoices)
{
    auto form = makePit37Form();
    BoxModel& b = form->boxes();
    const std::vector<std::vector<int>> groups = {{6, 206, 306}, {8, 208}, {39, 239, 339}, {40, 240, 340, 440}};
    // One option of each group is set first, so every group already has a choice before the loop
    // starts changing them.
    for (const auto& group : groups)
        b.setBoolValue(group.front(), true);
    for (const auto& group : groups) {
        for (int chosen : group) {
            // Choosing an option must clear the other options of its own group only.
            b.setBoolValue(chosen, true);
            for (int n : group)
                EXPECT_EQ(b.boolValue(n), n == chosen) << chosen << " " << n;
        }
    }
    // Each group chose its last option; the others were not touched by it.
    for (const auto& group : groups)
        EXPECT_TRUE(b.boolValue(group.back()));
}

TEST_F(Pit37Layout, CaptionsOfTheForm)
{
    const auto all = boxes();
    // Box 40 has an empty caption, and box 123 ends with a space; both are compared exactly.
    const std::map<int, const char*> captions = {
        {5, "Zeznanie o wysokości osiągniętego dochodu w roku"},
        {1, "NIP podatnika"},
        {2, "NIP małżonka"},
        {6, "Indywidualnie"},
        {206, "Wspólnie z małżonkiem"},
        {306, "Osoba samotnie wychowująca dzieci"},
        {7, "Urząd skarbowy, do którego adresowane jest zeznanie"},
        {8, "Złożenie zeznania"},
        {208, "Korekta zeznania"},
        {12, "Nazwisko"},
        {21, "Miejscowość"},
        {34, "Kod pocztowy"},
        {36, "PIT-D"},
        {37, "PIT-O"},
        {38, "NIP-1/NIP-3"},
        {39, "brak PIT-D"},
        {40, ""},
        {440, "PIT-37"},
        {41, "NIP:"},
        {441, "Urząd skarbowy"},
        {122, "Różnica pomiędzy podatkiem a sumą należnych zaliczek"},
        {123, "Różnica pomiędzy sumą należnych zaliczek a podatkiem "},
    };
    for (const auto& [n, caption] : captions)
        EXPECT_EQ(all.at(n).first.caption, QString::fromUtf8(caption)) << n;

    QStringList sections;
    // Only titled sections are collected, in page order and then section order.
    for (const PageDef& p : layout_.pages)
        for (const SectionDef& s : p.sections)
            if (!s.title.isEmpty())
                sections << s.title;
    EXPECT_EQ(sections, (QStringList{
                            QString::fromUtf8("A. MIEJSCE I CEL SKŁADANIA ZEZNANIA:"),
                            QString::fromUtf8("C.1. DANE PODATNIKA"),
                            QString::fromUtf8("C.2. DANE MAŁŻONKA"),
                            QString::fromUtf8("D. INFORMACJA O ZAŁĄCZONYCH FORMULARZACH"),
                            QString::fromUtf8("E. INFORMACJA O FORMIE PŁACENIA PODATKU"),
                            QString::fromUtf8("F.1. DOCHODY I STRATY PODATNIKA"),
                            QString::fromUtf8("F.2. DOCHODY I STRATY MAŁŻONKA"),
                            QString::fromUtf8("G. ODLICZENIA OD DOCHODU"),
                            QString::fromUtf8("H. OBLICZENIE PODATKU"),
                            QString::fromUtf8("I. ODLICZENIA OD PODATKU"),
                            QString::fromUtf8("J. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO"),
                            QString::fromUtf8("K.ADRES ZAMIESZKANIA LUB POBYTU (dla celów korespondencji)"),
                            QString::fromUtf8("L. DATA WYPEŁNIENIA ZEZNANIA"),
                            QString::fromUtf8("Ukryte pola na załączniki i opisy"),
                        }));
}

// Descriptions 0, 1 and 2 are read from boxes 12 (surname), 13 (first name) and 125 (date).
TEST_F(Pit37Layout, DescriptionsAreSurnameFirstNameAndDate)
{
    auto form = makePit37Form();
    form->boxes().setStringValue(12, QStringLiteral("Kowalska"));
    form->boxes().setStringValue(13, QStringLiteral("Anna"));
    form->boxes().setStringValue(125, QStringLiteral("30.04.2001"));
    EXPECT_EQ(form->description(0), QStringLiteral("Kowalska"));
    EXPECT_EQ(form->description(1), QStringLiteral("Anna"));
    EXPECT_EQ(form->description(2), QStringLiteral("30.04.2001"));
    EXPECT_EQ(form->shortName(), QStringLiteral("PIT-37"));
    EXPECT_EQ(form->formName(), QString::fromUtf8("PIT-37 Zeznanie o wysokości osiągniętego dochodu"));
}

} // namespace
