#pragma once
// What the form object asks of its window: everything of the form object interface
// that shows, closes or changes controls. The window works on the form's model.

namespace quarn::forms {

class FormWindow {
public:
    virtual ~FormWindow() = default;

    // Shows the window modally with the boxes as they are; the result is how it was
    // closed (1 confirmed, 2 abandoned).
    virtual int execute() = 0;
    virtual void confirm() = 0;
    virtual void cancel() = 0;
    virtual void print() = 0;
    virtual void applyCalcButtonsVisible(bool visible) = 0;
    virtual void applyAutoSelect(bool on) = 0;
};

} // namespace quarn::forms
