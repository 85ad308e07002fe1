#pragma once
// One box of a form: its definition from the layout and what it holds. The box is the
// single place its data lives; a control showing it is only a view, told of every
// change through BoxView.

#include "EditMask.h"
#include "FormLayout.h"
#include "NumberText.h"

#include <QString>

#include <functional>

namespace quarn::forms {

class BoxView {
public:
    virtual void boxChanged() = 0;

protected:
    ~BoxView() = default;
};

class Box {
public:
    explicit Box(BoxDef def);

    const BoxDef& def() const { return def_; }
    int number() const { return def_.number; }
    BoxKind kind() const { return def_.kind; }
    BoxRole role() const { return def_.role; }
    bool isEdit() const; // text, masked or numeric
    bool isSpouse() const;
    // A numeric box the user fills (input or corrected) whose meaning allows no
    // negative amount: a typed, stored or imported negative is refused, and the rules
    // read one that is there anyway as 0. Computed boxes take whatever the rules give.
    bool refusesNegative() const;
    // A numeric box the user fills that takes no amount above its maximum.
    bool refusesAbove(double value) const;
    const EditMask& mask() const { return mask_; }
    const DisplayFormat& displayFormat() const { return format_; }
    int decimals() const { return def_.decimals; }

    // Text boxes: the text; masked boxes: the shown text (blank character in unfilled
    // positions).
    const QString& text() const { return text_; }
    // Numeric boxes: the number as the box reads it back (rounded to its decimals).
    double value() const { return value_; }
    bool isChecked() const { return checked_; }
    int selectedIndex() const { return selected_; }

    // The line text of the box in a Values text.
    QString valueText() const;
    // The text the box holds on screen (StringValue): text box its text, masked box
    // its shown text, numeric box its plain edit text, other kinds empty.
    QString shownText() const;

    // Text box: the text in one line (line breaks become spaces); masked box: the text
    // put through the mask (empty text clears to the empty mask); numeric box: the
    // text read as a number, kept unchanged when it is not one (or is negative where
    // the box refuses a sign); drop-down that is not
    // list-only: its typed text. Other kinds ignore it. False when the box kept its
    // content because the text was not accepted.
    bool setText(const QString& text);
    // Numeric boxes only; a number that is not finite is refused (false). Takes a
    // negative amount even where the box refuses one: the rules write through here.
    bool setValue(double value);
    // An amount from the user or from outside (typed, calculator, adder, Value put):
    // as setValue, but a negative amount where the box refuses one, or one above its
    // maximum, is refused (false).
    bool setInput(double value);
    // Only the box itself; the model unchecks the other radio buttons of the group.
    void setChecked(bool checked);
    // -1 selects nothing; an index out of range is ignored.
    void setSelectedIndex(int index);
    // List and drop-down: selects the item equal to text (none when there is none);
    // drop-down that is not list-only: also takes text as typed.
    void selectText(const QString& text);

    // Empties the box: no text, the empty mask, 0, unchecked, nothing selected.
    void clear();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    BoxView* view() const { return view_; }
    void setView(BoxView* view) { view_ = view; }
    // Called after every change of the box, besides its view (the model's hook).
    void setWatcher(const std::function<void()>* watcher) { watcher_ = watcher; }

private:
    void changed();

    BoxDef def_;
    EditMask mask_;
    DisplayFormat format_;
    QString text_;
    double value_ = 0.0;
    bool checked_ = false;
    int selected_ = -1;
    bool enabled_ = true;
    BoxView* view_ = nullptr;
    const std::function<void()>* watcher_ = nullptr;
};

} // namespace quarn::forms
