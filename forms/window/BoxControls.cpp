/*
 * Binds Qt controls to boxes of the form model. Each control registers itself as its box's view in
 * the constructor, clears that registration in its destructor only while it is still the view, and
 * repaints itself from the box in boxChanged. User input goes into the box: through the model for
 * check boxes and radio buttons, directly for lists and drop-downs. The model's changes come back
 * through boxChanged. The list and the drop-down guard with writing_, so that a change they make
 * to the box, or the box makes to them, does not echo back as a new selection.
 */
#include "BoxControls.h"

#include <QButtonGroup>
#include <QKeyEvent>

#include "forms/model/BoxModel.h"

#include <QLineEdit>

namespace quarn::forms {

BoxCheckBox::BoxCheckBox(Box& box, BoxModel& model, QWidget* parent)
    : QCheckBox(box.def().caption, parent), box_(box)
{
    box_.setView(this);
    // boxChanged runs after the model call, so the check mark shows the box's state rather than
    // just the click.
    connect(this, &QCheckBox::clicked, this, [this, &model](bool checked) {
        model.setChecked(box_, checked);
        boxChanged();
    });
    boxChanged();
}

BoxCheckBox::~BoxCheckBox()
{
    // Another control may have become the box's view in the meantime, so only this control's own
    // registration is cleared.
    if (box_.view() == this)
        box_.setView(nullptr);
}

void BoxCheckBox::boxChanged()
{
    setChecked(box_.isChecked());
    setEnabled(box_.isEnabled());
}

BoxRadioButton::BoxRadioButton(Box& box, BoxModel& model, QWidget* parent)
    : QRadioButton(box.def().caption, parent), box_(box)
{
    // The model keeps the group: a click checks this one and unchecks the others. The
    // buttons of one group share a button group that leaves that to the model (so a
    // group may stand with nothing chosen), and count as exclusive, which is what makes
    // them radio buttons to a screen reader.
    const QString groupName = QStringLiteral("radioGroup%1").arg(box.def().group);
    // Buttons share a group only when they share a parent, and the group is found by name among
    // the parent's direct children. A button without a parent gets a group of its own.
    auto* group = parent ? parent->findChild<QButtonGroup*>(groupName, Qt::FindDirectChildrenOnly) : nullptr;
    if (!group) {
        group = new QButtonGroup(parent);
        group->setObjectName(groupName);
        group->setExclusive(false);
    }
    group->addButton(this);
    setAutoExclusive(true);
    box_.setView(this);
    connect(this, &QRadioButton::clicked, this, [this, &model] {
        model.setChecked(box_, true);
        boxChanged();
    });
    boxChanged();
}

BoxRadioButton::~BoxRadioButton()
{
    if (box_.view() == this)
        box_.setView(nullptr);
}

void BoxRadioButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Down and Right step forward, Up and Left step back. Any other key, or a button with no
    // group, gets the ordinary handling.
    const int step = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 0;
    if (!step || !group()) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    const QList<QAbstractButton*> buttons = group()->buttons();
    const qsizetype here = buttons.indexOf(this);
    // Disabled and hidden buttons are skipped. The search does not wrap around at either end of
    // the group, but the key is accepted even when no button is found.
    for (qsizetype i = here + step; i >= 0 && i < buttons.size(); i += step) {
        QAbstractButton* next = buttons.at(i);
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // click() sends the choice through the clicked handler into the model, just as a mouse
            // click would.
            next->click();
            break;
        }
    }
    event->accept();
}

void BoxRadioButton::boxChanged()
{
    setChecked(box_.isChecked());
    setEnabled(box_.isEnabled());
}

BoxListBox::BoxListBox(quarn::forms::Box& box, QWidget* parent) : QListWidget(parent), box_(box)
{
    addItems(box.def().items);
    box_.setView(this);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (writing_)
            return;
        writing_ = true;
        box_.setSelectedIndex(row);
        writing_ = false;
    });
    boxChanged();
}

BoxListBox::~BoxListBox()
{
    if (box_.view() == this)
        box_.setView(nullptr);
}

void BoxListBox::boxChanged()
{
    setEnabled(box_.isEnabled());
    if (writing_)
        return;
    writing_ = true;
    // An index below zero leaves no current row, and the selection is cleared too, so no row stays
    // highlighted.
    setCurrentRow(box_.selectedIndex());
    if (box_.selectedIndex() < 0)
        clearSelection();
    writing_ = false;
}

BoxComboBox::BoxComboBox(Box& box, QWidget* parent) : QComboBox(parent), box_(box)
{
    setEditable(!box.def().dropDownList);
    addItems(box.def().items);
    box_.setView(this);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (writing_)
            return;
        writing_ = true;
        box_.setSelectedIndex(index);
        writing_ = false;
    });
    if (isEditable()) {
        // Typed text goes to the box as text. writing_ stops any selection change this causes from
        // being written back over what is being typed.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
            writing_ = true;
            box_.selectText(text);
            writing_ = false;
        });
    }
    boxChanged();
}

BoxComboBox::~BoxComboBox()
{
    if (box_.view() == this)
        box_.setView(nullptr);
}

void BoxComboBox::boxChanged()
{
    // The enabled state follows the box even while a write is in progress, because it is set
    // before the guard returns.
    setEnabled(box_.isEnabled());
    if (writing_)
        return;
    writing_ = true;
    setCurrentIndex(box_.selectedIndex());
    // An editable drop-down can hold text that matches no item, so the box's text is put into the
    // edit field whenever the two differ.
    if (isEditable() && currentText() != box_.text())
        setEditText(box_.text());
    writing_ = false;
}

} // namespace quarn::forms
