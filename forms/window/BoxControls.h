#pragma once
// The other controls of a form window, each bound to its box of the model: check box,
// radio button, list and drop-down. A click or selection goes into the model (radio
// buttons uncheck the rest of their group there); the model's changes show.

#include "forms/model/Box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

namespace quarn::forms {

class BoxModel;

class BoxCheckBox : public QCheckBox, public BoxView {
    Q_OBJECT
public:
    BoxCheckBox(Box& box, BoxModel& model, QWidget* parent = nullptr);
    ~BoxCheckBox() override;
    Box& box() const { return box_; }
    void boxChanged() override;

private:
    Box& box_;
};

class BoxRadioButton : public QRadioButton, public BoxView {
    Q_OBJECT
public:
    BoxRadioButton(Box& box, BoxModel& model, QWidget* parent = nullptr);
    ~BoxRadioButton() override;
    Box& box() const { return box_; }
    void boxChanged() override;

protected:
    // The arrows choose the next or previous choice of the group, as in any radio group.
    void keyPressEvent(QKeyEvent* event) override;

private:
    Box& box_;
};

class BoxListBox : public QListWidget, public BoxView {
    Q_OBJECT
public:
    BoxListBox(quarn::forms::Box& box, QWidget* parent = nullptr);
    ~BoxListBox() override;
    quarn::forms::Box& box() const { return box_; }
    void boxChanged() override;

private:
    quarn::forms::Box& box_;
    bool writing_ = false;
};

class BoxComboBox : public QComboBox, public BoxView {
    Q_OBJECT
public:
    BoxComboBox(Box& box, QWidget* parent = nullptr);
    ~BoxComboBox() override;
    Box& box() const { return box_; }
    void boxChanged() override;

private:
    Box& box_;
    bool writing_ = false;
};

} // namespace quarn::forms
