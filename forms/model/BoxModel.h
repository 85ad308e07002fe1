#pragma once
// The boxes of one form in creation order, with access by box number and the whole
// form as a Values text:
//
//   44=1 234,50<CR LF>      one line per box: number, "=", the box's value text
//
// Lookup by number always takes the first box with that number. Unknown numbers are
// no error: getters give 0, empty text or false and setters do nothing.

#include "Box.h"
#include "FormLayout.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace quarn::forms {

class BoxModel {
public:
    BoxModel() = default;
    explicit BoxModel(const FormLayout& layout);
    BoxModel(const BoxModel&) = delete;
    BoxModel& operator=(const BoxModel&) = delete;

    // Adds a box at the end of the creation order. Only while no view is attached:
    // boxes must not move once controls point at them.
    void addBox(BoxDef def);

    int count() const { return static_cast<int>(boxes_.size()); }
    Box& at(int index) { return boxes_[static_cast<std::size_t>(index)]; }
    const Box& at(int index) const { return boxes_[static_cast<std::size_t>(index)]; }

    // The first box numbered `number`, or none.
    Box* find(int number);
    const Box* find(int number) const;

    // Value: the first box numbered Nr, when it is a numeric box.
    double value(int number) const;
    // False when there is no such box, the number is not finite, or it is negative
    // and the box refuses a sign, or above the box's maximum.
    bool setValue(int number, double value);

    // StringValue: the first box numbered Nr, when it is a text, masked or numeric box.
    QString stringValue(int number) const;
    // False when the box is there and kept what it held: a numeric box given no
    // number or one it refuses. A masked box takes the text through its mask.
    bool setStringValue(int number, const QString& text);
    // Whether box `number` would take the text whole: a masked box has a place for
    // every character (not a NIP too long, a letter in a date). True for other boxes
    // and when there is no such box.
    bool fitsWhole(int number, const QString& text) const;

    // BoolValue: the first check box numbered Nr, else the first radio button.
    bool boolValue(int number) const;
    void setBoolValue(int number, bool checked);

    // Checks or unchecks a check box or radio button; checking a radio button unchecks
    // the others of its group.
    void setChecked(Box& box, bool checked);

    // Enables or disables every box marked as the spouse's ("M").
    void setSpouseEnabled(bool enabled);

    // Values get and put. Put fills every box from the first line naming it and
    // empties every box no line names; "TEST" gives every box its own number. Put
    // does not recalculate.
    QString values() const;
    void setValues(const QString& text);
    // Values put with empty text.
    void clear();

    // The amounts the last Values put gave that their boxes did not take (not a
    // number, a sign or size the box refuses), box by box in form order: the box was
    // left empty, and the checks say so.
    struct Refused {
        int box;
        QString text;
    };
    const std::vector<Refused>& refusedOnLoad() const { return refused_; }

    // Puts a Values line text into a box by its kind.
    void putValueText(Box& box, const QString& text);

    // Called after every change of any box (a window that keeps a copy of its unsaved
    // form); none by default.
    void setOnChanged(std::function<void()> f) { onChanged_ = std::move(f); }

private:
    const Box* findBool(int number) const;

    std::vector<Box> boxes_;
    QHash<int, int> first_;      // number -> index of the first box
    QHash<int, int> firstCheck_; // number -> index of the first check box
    QHash<int, int> firstRadio_; // number -> index of the first radio button
    QHash<int, std::vector<int>> groups_; // radio group -> indexes
    std::vector<Refused> refused_;
    std::function<void()> onChanged_;     // every box points at it
};

inline constexpr QLatin1String kValuesTestMode{"TEST"};

} // namespace quarn::forms
