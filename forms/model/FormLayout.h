#pragma once
// A declaration's boxes as it lays them out: pages, each a stack of sections headed by
// their titles, each a list of rows of labelled boxes. The order of this layout is the
// creation order of the boxes, which decides "the first box numbered N" and the order
// of the lines of a Values text. No widgets here; the form window builds its controls
// from this description.

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace quarn::forms {

enum class BoxKind { Text, Masked, Numeric, Check, Radio, List, DropDown };

// Input boxes are typed by the user; computed boxes are shown disabled and written by
// every recalculation; corrected boxes are typed but limited by the recalculation;
// internal boxes are hidden (numbers from 1000 up).
enum class BoxRole { Input, Computed, Corrected, Internal };

// The spouse mark of a box (its user data).
inline constexpr QLatin1String kSpouseMark{"M"};

struct BoxDef {
    int number = 0;
    BoxKind kind = BoxKind::Text;
    BoxRole role = BoxRole::Input;
    QString caption;       // the box's own label; the text of a check box or radio button
    QString mask;          // masked boxes: "999-999-99-99;1;_"
    QString displayFormat; // numeric boxes: ",0.00", ",0", "0.00", "0", "#.######"
    int decimals = 2;      // numeric boxes
    bool negative = false; // numeric input boxes: a negative amount makes sense here
    double maximum = 0;    // numeric input boxes: the largest amount taken (with hasMaximum)
    bool hasMaximum = false;
    QString userData;      // "M" on spouse boxes
    int group = 0;         // radio buttons of one group uncheck each other
    QStringList items;     // list and drop-down
    bool dropDownList = true; // drop-down: pick from the list only
    QString hint;
    int width = 0;         // preferred width in pixels; 0 = by kind
    int column = 0;        // 1-based column of its row (under that column heading);
                           // 0 = the cell after the previous box
    int labelOf = 0;       // focusing this box lights up the label of that box (0: its own)
    bool taxOffice = false; // names the tax office: its window offers the directory
};

// A push button in a row (e.g. "kopiuj adres..."); its click is the declaration's
// command of that name.
struct ButtonDef {
    QString name;
    QString caption;
    bool visible = true;
};

struct RowDef {
    QString caption;
    QString hint;
    std::vector<BoxDef> boxes;
    std::vector<ButtonDef> buttons;
};

struct SectionDef {
    QString title;
    QStringList columns; // column headings above the boxes of the rows
    std::vector<RowDef> rows;
    bool hidden = false;
};

struct PageDef {
    QString title;
    std::vector<SectionDef> sections;
    int firstBox = 0; // the box focused when the page is shown; 0 = the first enabled one
};

struct FormLayout {
    QString caption;
    int width = 0; // client size of the window; 0 = fitted to the content
    int height = 0;
    std::vector<PageDef> pages;

    // Calls f(const BoxDef&) for every box in creation order.
    template <class F>
    void forEachBox(F&& f) const
    {
        for (const PageDef& p : pages)
            for (const SectionDef& s : p.sections)
                for (const RowDef& r : s.rows)
                    for (const BoxDef& b : r.boxes)
                        f(b);
    }
};

// Writes a layout the way a declaration reads on paper:
//
//   LayoutBuilder b(QStringLiteral("PIT-37"));
//   b.page(QStringLiteral("Strona 1")).section(QStringLiteral("A. ..."));
//   b.row(QStringLiteral("NIP podatnika")).masked(1, QStringLiteral("999-999-99-99;1;_"));
//   b.row(QStringLiteral("Sposób opodatkowania:")).radio(6, QStringLiteral("Indywidualnie"));
//
// Radio buttons of one row form one group. Modifiers (computed(), spouse(), ...) apply
// to the box added last.
class LayoutBuilder {
public:
    explicit LayoutBuilder(const QString& caption);

    LayoutBuilder& size(int width, int height);
    LayoutBuilder& page(const QString& title);
    LayoutBuilder& firstBox(int number);
    LayoutBuilder& section(const QString& title, const QStringList& columns = {});
    LayoutBuilder& hiddenSection(const QString& title);
    LayoutBuilder& row(const QString& caption = {});
    LayoutBuilder& rowHint(const QString& hint);

    LayoutBuilder& text(int number, const QString& caption = {});
    LayoutBuilder& masked(int number, const QString& mask, const QString& caption = {});
    LayoutBuilder& numeric(int number, const QString& caption = {}, const QString& format = QStringLiteral(",0.00"),
                           int decimals = 2);
    LayoutBuilder& check(int number, const QString& caption);
    LayoutBuilder& radio(int number, const QString& caption);
    LayoutBuilder& list(int number, const QStringList& items, const QString& caption = {});
    LayoutBuilder& dropDown(int number, const QStringList& items, bool listOnly = true, const QString& caption = {});
    // A push button after the row's boxes.
    LayoutBuilder& button(const QString& name, const QString& caption, bool visible = true);

    LayoutBuilder& computed();
    LayoutBuilder& corrected();
    LayoutBuilder& internal();
    LayoutBuilder& spouse();
    // The numeric box accepts a negative amount (a loss, a correction); other input
    // boxes refuse a sign.
    LayoutBuilder& negative();
    // The numeric box takes no amount above `maximum` (a percentage, a count).
    LayoutBuilder& atMost(double maximum);
    LayoutBuilder& hint(const QString& hint);
    LayoutBuilder& width(int pixels);
    // Puts the box into that 1-based column of its row, leaving the cells it skips
    // empty (a table row the paper form leaves blank under some headings).
    LayoutBuilder& inColumn(int column);
    // Focusing the box lights up the label of box `number` (a description beside an
    // amount) instead of its own.
    LayoutBuilder& labelOf(int number);
    // The text box names the tax office the form is addressed to: in the form window a
    // key opens the tax office directory and puts the office chosen there into it.
    LayoutBuilder& taxOffice();

    // Marks boxes already added, by number (every box with that number).
    LayoutBuilder& markSpouse(std::initializer_list<int> numbers);
    LayoutBuilder& markRole(BoxRole role, std::initializer_list<int> numbers);

    FormLayout build() const { return layout_; }

private:
    PageDef& currentPage();
    SectionDef& currentSection();
    RowDef& currentRow();
    LayoutBuilder& add(BoxDef def);
    BoxDef& last();

    FormLayout layout_;
    int rowCount_ = 0;
};

} // namespace quarn::forms
