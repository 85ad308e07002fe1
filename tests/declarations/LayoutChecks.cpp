/*
 * Collects every box of a layout by its number, with where it sits, and reports each way the
 * layout breaks the rules the header states. layoutProblems first compares the page count, then
 * walks the numbers in ascending order, then the allowances in sorted order. Because of that
 * order, the same layout always gives the same problem lines, so tests can compare them exactly.
 */
#include "LayoutChecks.h"

#include <algorithm>
#include <map>
#include <vector>

namespace quarn::forms::test {
namespace {

// One placing of a box number: its page counted from 1, its kind and its radio group.
struct Place {
    int page;
    BoxKind kind;
    int group;
};

// True only when every place is a radio button of the first place's group. The caller only passes
// lists with at least two places, so front() always exists.
bool oneRadioGroup(const std::vector<Place>& places)
{
    for (const Place& p : places)
        if (p.kind != BoxKind::Radio || p.group != places.front().group)
            return false;
    return true;
}

} // namespace

QStringList layoutProblems(const FormLayout& layout, int pageCount, const QSet<int>& shownTwice)
{
    QStringList problems;
    if (pageCount != static_cast<int>(layout.pages.size()))
        problems << QStringLiteral("the class table gives %1 pages, the layout has %2")
                        .arg(pageCount)
                        .arg(layout.pages.size());

    // std::map keeps the numbers sorted, so problem lines come out in ascending box number; pages
    // within a number follow layout order.
    std::map<int, std::vector<Place>> places;
    for (std::size_t p = 0; p < layout.pages.size(); ++p)
        for (const SectionDef& s : layout.pages[p].sections)
            for (const RowDef& r : s.rows)
                for (const BoxDef& b : r.boxes)
                    places[b.number].push_back({static_cast<int>(p) + 1, b.kind, b.group});

    for (const auto& [number, at] : places) {
        if (at.size() == 1) {
            if (shownTwice.contains(number))
                problems << QStringLiteral("box %1 is allowed twice but appears once").arg(number);
            continue;
        }
        // A repeated number passes if it is allowed or if all its places are radios of one group;
        // two radio 8 boxes pass, but radio 6 in groups of different labels does not.
        if (shownTwice.contains(number) || oneRadioGroup(at))
            continue;
        QStringList pages;
        for (const Place& p : at)
            pages << QString::number(p.page);
        problems << QStringLiteral("box %1 appears %2 times (pages %3)")
                        .arg(number)
                        .arg(at.size())
                        .arg(pages.join(QStringLiteral(", ")));
    }
    // QSet has no order, so the allowances are sorted to keep the missing-box lines stable.
    QList<int> allowed = shownTwice.values();
    std::sort(allowed.begin(), allowed.end());
    for (int n : allowed)
        if (!places.count(n))
            problems << QStringLiteral("box %1 is allowed twice but is not in the layout").arg(n);
    return problems;
}

} // namespace quarn::forms::test
