/*
 * Builds a FormLayout step by step. page(), section() and row() append containers, and the box
 * methods append a BoxDef to the current row. Modifiers such as computed() or atMost() then change
 * the box added last. The current* helpers create any missing page, section or row, so a box added
 * first of all lands in an untitled page, section and row. build() returns a copy of the layout,
 * so the builder can go on adding afterwards.
 */
#include "FormLayout.h"

#include <stdexcept>

namespace quarn::forms {

LayoutBuilder::LayoutBuilder(const QString& caption)
{
    layout_.caption = caption;
}

LayoutBuilder& LayoutBuilder::size(int width, int height)
{
    layout_.width = width;
    layout_.height = height;
    return *this;
}

LayoutBuilder& LayoutBuilder::page(const QString& title)
{
    layout_.pages.push_back(PageDef{title, {}, 0});
    return *this;
}

LayoutBuilder& LayoutBuilder::firstBox(int number)
{
    currentPage().firstBox = number;
    return *this;
}

LayoutBuilder& LayoutBuilder::section(const QString& title, const QStringList& columns)
{
    currentPage().sections.push_back(SectionDef{title, columns, {}, false});
    return *this;
}

LayoutBuilder& LayoutBuilder::hiddenSection(const QString& title)
{
    currentPage().sections.push_back(SectionDef{title, {}, {}, true});
    return *this;
}

// rowCount_ counts every row of the whole builder, including rows created implicitly by
// currentRow(). Radio buttons use it as their group, so each row's radios form a group distinct
// from every other row's.
LayoutBuilder& LayoutBuilder::row(const QString& caption)
{
    currentSection().rows.push_back(RowDef{caption, {}, {}, {}});
    ++rowCount_;
    return *this;
}

LayoutBuilder& LayoutBuilder::rowHint(const QString& hint)
{
    currentRow().hint = hint;
    return *this;
}

PageDef& LayoutBuilder::currentPage()
{
    if (layout_.pages.empty())
        page(QString());
    return layout_.pages.back();
}

SectionDef& LayoutBuilder::currentSection()
{
    PageDef& p = currentPage();
    if (p.sections.empty())
        section(QString());
    return p.sections.back();
}

// An empty section gets an untitled row first, so a modifier or button never lacks a row.
RowDef& LayoutBuilder::currentRow()
{
    SectionDef& s = currentSection();
    if (s.rows.empty())
        row();
    return currentSection().rows.back();
}

// Box numbers are not checked for duplicates, only for being positive. A radio button's group is
// always replaced by the row counter, whatever the def held.
LayoutBuilder& LayoutBuilder::add(BoxDef def)
{
    if (def.number <= 0)
        throw std::invalid_argument("a box needs a positive number");
    RowDef& r = currentRow();
    if (def.kind == BoxKind::Radio)
        def.group = rowCount_;
    r.boxes.push_back(std::move(def));
    return *this;
}

// Modifiers act only on the last box of the current row. If that row has no boxes, a logic_error
// is thrown.
BoxDef& LayoutBuilder::last()
{
    RowDef& r = currentRow();
    if (r.boxes.empty())
        throw std::logic_error("no box to modify");
    return r.boxes.back();
}

namespace {

// Every other field keeps its BoxDef default, for example role Input and 2 decimals.
BoxDef boxOf(int number, BoxKind kind, const QString& caption)
{
    BoxDef d;
    d.number = number;
    d.kind = kind;
    d.caption = caption;
    return d;
}

} // namespace

LayoutBuilder& LayoutBuilder::text(int number, const QString& caption)
{
    return add(boxOf(number, BoxKind::Text, caption));
}

LayoutBuilder& LayoutBuilder::masked(int number, const QString& mask, const QString& caption)
{
    BoxDef d = boxOf(number, BoxKind::Masked, caption);
    d.mask = mask;
    return add(std::move(d));
}

LayoutBuilder& LayoutBuilder::numeric(int number, const QString& caption, const QString& format, int decimals)
{
    BoxDef d = boxOf(number, BoxKind::Numeric, caption);
    d.displayFormat = format;
    d.decimals = decimals;
    return add(std::move(d));
}

LayoutBuilder& LayoutBuilder::check(int number, const QString& caption)
{
    return add(boxOf(number, BoxKind::Check, caption));
}

LayoutBuilder& LayoutBuilder::radio(int number, const QString& caption)
{
    return add(boxOf(number, BoxKind::Radio, caption));
}

LayoutBuilder& LayoutBuilder::list(int number, const QStringList& items, const QString& caption)
{
    BoxDef d = boxOf(number, BoxKind::List, caption);
    d.items = items;
    return add(std::move(d));
}

LayoutBuilder& LayoutBuilder::dropDown(int number, const QStringList& items, bool listOnly, const QString& caption)
{
    BoxDef d = boxOf(number, BoxKind::DropDown, caption);
    d.items = items;
    d.dropDownList = listOnly;
    return add(std::move(d));
}

LayoutBuilder& LayoutBuilder::button(const QString& name, const QString& caption, bool visible)
{
    currentRow().buttons.push_back(ButtonDef{name, caption, visible});
    return *this;
}

LayoutBuilder& LayoutBuilder::computed()
{
    last().role = BoxRole::Computed;
    return *this;
}

LayoutBuilder& LayoutBuilder::corrected()
{
    last().role = BoxRole::Corrected;
    return *this;
}

LayoutBuilder& LayoutBuilder::internal()
{
    last().role = BoxRole::Internal;
    return *this;
}

LayoutBuilder& LayoutBuilder::taxOffice()
{
    last().taxOffice = true;
    return *this;
}

LayoutBuilder& LayoutBuilder::spouse()
{
    last().userData = QString(kSpouseMark);
    return *this;
}

LayoutBuilder& LayoutBuilder::negative()
{
    last().negative = true;
    return *this;
}

LayoutBuilder& LayoutBuilder::atMost(double maximum)
{
    BoxDef& b = last();
    b.maximum = maximum;
    b.hasMaximum = true;
    return *this;
}

LayoutBuilder& LayoutBuilder::hint(const QString& hint)
{
    last().hint = hint;
    return *this;
}

LayoutBuilder& LayoutBuilder::width(int pixels)
{
    last().width = pixels;
    return *this;
}

// Works out the cell of each earlier box in the row: its explicit column, or one after the one
// before. Example: earlier boxes with column 0 and 3 occupy cells 1 and 3, so the new box needs
// column 4 or more.
LayoutBuilder& LayoutBuilder::inColumn(int column)
{
    BoxDef& b = last();
    // The column of the box before it in the row: boxes never share or go back a cell.
    int previous = 0;
    const RowDef& r = currentRow();
    // Stops before the last box, which is the one being placed.
    for (std::size_t i = 0; i + 1 < r.boxes.size(); ++i)
        previous = r.boxes[i].column > 0 ? r.boxes[i].column : previous + 1;
    if (column <= previous)
        throw std::invalid_argument("a box's column must lie after the previous box of its row");
    b.column = column;
    return *this;
}

LayoutBuilder& LayoutBuilder::labelOf(int number)
{
    last().labelOf = number;
    return *this;
}

// Only boxes added so far are marked, so boxes added later with the same numbers keep their own
// user data.
LayoutBuilder& LayoutBuilder::markSpouse(std::initializer_list<int> numbers)
{
    for (PageDef& p : layout_.pages)
        for (SectionDef& s : p.sections)
            for (RowDef& r : s.rows)
                for (BoxDef& b : r.boxes)
                    for (int n : numbers)
                        if (b.number == n)
                            b.userData = QString(kSpouseMark);
    return *this;
}

// Same walk as markSpouse, and it overrides roles set earlier, for example by computed().
LayoutBuilder& LayoutBuilder::markRole(BoxRole role, std::initializer_list<int> numbers)
{
    for (PageDef& p : layout_.pages)
        for (SectionDef& s : p.sections)
            for (RowDef& r : s.rows)
                for (BoxDef& b : r.boxes)
                    for (int n : numbers)
                        if (b.number == n)
                            b.role = role;
    return *this;
}

} // namespace quarn::forms
