#pragma once
// TQuarnEdit: a one-line text box with an optional edit mask, bound to a text or masked
// box of the form model. What the user types goes into the box; the box's changes show.

#include "forms/model/Box.h"
#include "QuarnEditBase.h"

namespace quarn::forms {

class QuarnEdit : public QuarnEditBase, public BoxView {
    Q_OBJECT

public:
    explicit QuarnEdit(QWidget* parent = nullptr);
    ~QuarnEdit() override;

    // The mask in the forms' format ("999-999-99-99;1;_"); empty for none.
    QString editMask() const { return mask_.source(); }
    void setEditMask(const QString& mask);

    // Stored only; nothing is drawn from it.
    bool fieldNoVisible() const { return fieldNoVisible_; }
    void setFieldNoVisible(bool on) { fieldNoVisible_ = on; }

    // Shows the box and writes the user's typing into it; null unbinds.
    void bind(Box* box);
    Box* box() const { return box_; }

    void boxChanged() override;

    // The mask in Qt's input mask notation.
    static QString qtInputMask(const EditMask& mask);

protected:
    int entryCursorPosition() const override;

private:
    void userEdited();

    EditMask mask_;
    bool fieldNoVisible_ = true;
    Box* box_ = nullptr;
    bool writing_ = false;
};

} // namespace quarn::forms
