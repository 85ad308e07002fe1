/*
 * Base line edit that colours its background by state (normal, focus, disabled) from the
 * application palette, keeping the text readable on each. It places an optional caption label
 * beside itself in the parent and paints the box number, an invalid frame and a comment marker
 * over the text. On focus it tints its label, a linked edit's label or its caption, and it
 * restores the saved colour on leaving. Subclasses supply the entry cursor position and extra text
 * margins.
 */
#include "QuarnEditBase.h"

#include "Contrast.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace quarn::forms {

QuarnEditBase::QuarnEditBase(QWidget* parent)
    : QLineEdit(parent),
      labelActive_(0x80, 0, 0)
{
    // The colours are read once from the application palette here; the setColor setters replace
    // them later.
    const BoxBackgrounds backgrounds = boxBackgrounds(QApplication::palette());
    colorDisabled_ = backgrounds.computed;
    colorOnEnter_ = backgrounds.focus;
    colorNormal_ = backgrounds.normal;
    setBackground(isEnabled() ? colorNormal_ : colorDisabled_);
    clear();
}

QuarnEditBase::~QuarnEditBase()
{
    delete label_.data();
}

void QuarnEditBase::setBackground(const QColor& c)
{
    QPalette p = palette();
    // All three groups are set, so the colour holds when the window is inactive or the box
    // disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Base, c);
    // A disabled box keeps the text colour of an enabled one: computed results must
    // read as clearly as what was typed, only their background tells them apart. The
    // text stays readable on every background (the yellow of the focus under a dark
    // palette's white text would not be).
    const QColor text = readableTextOn(c, QApplication::palette().color(QPalette::Active, QPalette::Text));
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Text, text);
    setPalette(p);
}

void QuarnEditBase::setColorDisabled(const QColor& c)
{
    colorDisabled_ = c;
    // A new colour is applied at once only when it belongs to the box's current state.
    if (!isEnabled())
        setBackground(c);
}

void QuarnEditBase::setColorOnEnter(const QColor& c)
{
    colorOnEnter_ = c;
    if (hasFocus())
        setBackground(c);
}

void QuarnEditBase::setColorNormal(const QColor& c)
{
    colorNormal_ = c;
    if (isEnabled() && !hasFocus())
        setBackground(c);
}

void QuarnEditBase::setEditLabel(const QString& caption)
{
    editLabel_ = caption;
    if (caption.isEmpty()) {
        // label_ is a QPointer that becomes null once the label is deleted, so an empty caption
        // removes the label.
        delete label_.data();
        return;
    }
    if (!label_) {
        // The label is a sibling in the parent, not a child, so it can sit outside the edit's
        // rectangle. placeLabel moves it if the edit changes parent.
        label_ = new QLabel(parentWidget());
        label_->setAttribute(Qt::WA_TranslucentBackground);
        label_->setBuddy(this);
        if (labelFontSet_)
            label_->setFont(labelFont_);
        // A new label starts visible only if the edit is not hidden.
        label_->setVisible(!isHidden());
    }
    label_->setText(caption);
    placeLabel();
}

void QuarnEditBase::setEditLabelAlign(EditLabelAlign align)
{
    align_ = align;
    placeLabel();
}

void QuarnEditBase::setEditLabelWidth(int width)
{
    labelWidth_ = width;
    placeLabel();
}

void QuarnEditBase::setEditLabelLeft(int left)
{
    labelLeft_ = left;
    placeLabel();
}

void QuarnEditBase::setEditLabelTop(int top)
{
    labelTop_ = top;
    placeLabel();
}

QFont QuarnEditBase::editLabelFont() const
{
    return labelFontSet_ ? labelFont_ : font();
}

void QuarnEditBase::setEditLabelFont(const QFont& f)
{
    labelFont_ = f;
    labelFontSet_ = true;
    if (label_)
        label_->setFont(f);
    placeLabel();
}

void QuarnEditBase::placeLabel()
{
    if (!label_)
        return;
    if (label_->parentWidget() != parentWidget())
        label_->setParent(parentWidget());
    if (labelWidth_ > 0) {
        label_->setWordWrap(true);
        label_->setFixedWidth(labelWidth_);
        // With a fixed width the caption wraps, and the height follows the wrapped text.
        label_->setFixedHeight(label_->heightForWidth(labelWidth_));
    } else {
        label_->setWordWrap(false);
        label_->setMinimumSize(0, 0);
        label_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        label_->resize(label_->sizeHint());
    }
    // The edit's geometry is in parent coordinates, the same space the label is moved in.
    const int l = x(), t = y(), w = width(), h = height();
    const int lw = label_->width(), lh = label_->height();
    QPoint at;
    switch (align_) {
    case EditLabelAlign::TopLeft: at = {l, t - lh}; break;
    case EditLabelAlign::TopRight: at = {l + w - lw, t - lh}; break;
    case EditLabelAlign::BottomLeft: at = {l, t + h}; break;
    case EditLabelAlign::BottomRight: at = {l + w - lw, t + h}; break;
    case EditLabelAlign::Left: at = {l - lw - 2, t}; break;
    case EditLabelAlign::Right: at = {l + w + 2, t}; break;
    case EditLabelAlign::Relative: at = {l + labelLeft_, t + labelTop_}; break;
    }
    label_->move(at);
}

QLabel* QuarnEditBase::highlightedLabel() const
{
    // A linked edit's label, or else its caption, comes first, then this edit's own label, then
    // its caption.
    if (link_)
        return link_->label_ ? link_->label_ : link_->caption_;
    if (label_)
        return label_;
    return caption_;
}

void QuarnEditBase::setInvalid(bool on)
{
    if (invalid_ != on) {
        invalid_ = on;
        update();
    }
}

void QuarnEditBase::setCommented(bool on)
{
    if (commented_ != on) {
        commented_ = on;
        update();
    }
}

void QuarnEditBase::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    setBackground(colorOnEnter_);
    // Restoring first means a label that is already tinted never has its tint saved as the
    // original colour.
    restoreHighlight();
    if (QLabel* l = highlightedLabel()) {
        lit_ = l;
        litSavedColor_ = l->palette().color(QPalette::WindowText);
        QPalette p = l->palette();
        // Maroon on a light window, a light red on a dark one.
        p.setColor(QPalette::WindowText, readableOn(p.color(QPalette::Window), labelActive_));
        l->setPalette(p);
    }
    if (!autoSelect_) {
        deselect();
        // Without auto-selection the cursor goes where the subclass says to enter, such as a
        // mask's first input position.
        setCursorPosition(entryCursorPosition());
    }
}

void QuarnEditBase::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    setBackground(isEnabled() ? colorNormal_ : colorDisabled_);
    restoreHighlight();
}

void QuarnEditBase::restoreHighlight()
{
    if (lit_) {
        QPalette p = lit_->palette();
        p.setColor(QPalette::WindowText, litSavedColor_);
        lit_->setPalette(p);
    }
    lit_ = nullptr;
}

void QuarnEditBase::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        setBackground(isEnabled() ? (hasFocus() ? colorOnEnter_ : colorNormal_) : colorDisabled_);
}

namespace {

// The box number's font: small, as the numbers printed on the paper form.
QFont numberFont(const QFont& base)
{
    QFont f = base;
    // 70% of the base size but at least 5.5 points: 8 points gives 5.6 and 7 points gives 5.5.
    f.setPointSizeF(std::max(5.5, base.pointSizeF() * 0.7));
    return f;
}

// Beside the comment marker (4 pixels from the frame), not under it.
constexpr int kNumberLeft = 5;

} // namespace

void QuarnEditBase::setBoxNumber(int number)
{
    boxNumber_ = number;
    updateTextMargins();
    update();
}

void QuarnEditBase::setNumberShown(bool shown)
{
    numberShown_ = shown;
    updateTextMargins();
    update();
}

int QuarnEditBase::numberWidth() const
{
    if (!numberShown_ || boxNumber_ <= 0)
        return 0;
    // The offset, the digits' width and 2 pixels of spacing; this also serves as the text's left
    // margin.
    return kNumberLeft + QFontMetrics(numberFont(font())).horizontalAdvance(QString::number(boxNumber_)) + 2;
}

void QuarnEditBase::updateTextMargins()
{
    setTextMargins(numberWidth(), 0, 0, 0);
}

QColor QuarnEditBase::background() const
{
    // The Active base, which setBackground sets in every group.
    return palette().color(QPalette::Active, QPalette::Base);
}

QColor QuarnEditBase::numberColor() const
{
    // The dark blue of the paper form's numbers.
    return readableOn(background(), QColor(0x33, 0x44, 0x88));
}

QColor QuarnEditBase::invalidColor() const
{
    return readableOn(background(), QColor(220, 0, 0));
}

QColor QuarnEditBase::markerColor() const
{
    return readableOn(background(), QColor(255, 0, 0));
}

void QuarnEditBase::paintEvent(QPaintEvent* e)
{
    // The base painting comes first, so the number, frame and marker lie on top of it.
    QLineEdit::paintEvent(e);
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The frame width keeps the overlays inside the frame.
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) : 0;
    if (numberWidth() > 0) {
        QPainter p(this);
        const QFont f = numberFont(font());
        p.setFont(f);
        p.setPen(numberColor());
        // The baseline sits one ascent below the frame, so the digits hang from the top edge.
        p.drawText(QPoint(frame + kNumberLeft, frame + QFontMetrics(f).ascent()), QString::number(boxNumber_));
    }
    if (invalid_) {
        QPainter p(this);
        p.setPen(QPen(invalidColor(), 2));
        // A 2-pixel pen inset by one pixel, so the whole stroke stays inside the widget.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
    if (!commented_)
        return;
    // A red right triangle of 4 + 3 + 2 + 1 pixels in the top-left corner of the
    // client area (inside the frame).
    QPainter p(this);
    p.setPen(markerColor());
    // Row 1 draws 4 points and row 4 draws 1.
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 5 - y; ++x)
            p.drawPoint(frame + x, frame + y);
}

void QuarnEditBase::moveEvent(QMoveEvent* e)
{
    QLineEdit::moveEvent(e);
    placeLabel();
}

void QuarnEditBase::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    placeLabel();
}

void QuarnEditBase::showEvent(QShowEvent* e)
{
    QLineEdit::showEvent(e);
    if (label_) {
        placeLabel();
        label_->show();
    }
}

void QuarnEditBase::hideEvent(QHideEvent* e)
{
    QLineEdit::hideEvent(e);
    // Hides the label only when the edit alone is hidden. If the parent hides, the sibling label
    // hides with it and must stay shown for when the parent returns.
    if (label_ && !isVisible() && parentWidget() && parentWidget()->isVisible())
        label_->hide();
}

QMenu* QuarnEditBase::contextMenu()
{
    QMenu* menu = createStandardContextMenu();
    if (!contextEntries_.empty())
        menu->addSeparator();
    for (const ContextEntry& entry : contextEntries_) {
        QAction* a = menu->addAction(entry.caption);
        // Shown beside the entry; the key itself is the form window's.
        a->setShortcut(entry.key);
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setShortcutVisibleInContextMenu(true);
        // The callable is copied into the slot, so it stays valid after the menu's entries change.
        connect(a, &QAction::triggered, this, [run = entry.run] { run(); });
    }
    return menu;
}

void QuarnEditBase::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = contextMenu();
    // popup does not block, and the menu deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

} // namespace quarn::forms
