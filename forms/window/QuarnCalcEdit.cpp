/*
 * Numeric line edit that keeps a rounded value_. It shows the value formatted while unfocused and
 * as plain digits while focused, and syncs both ways with a bound Box. User typing goes through
 * userEdited into the box, and box changes come back through boxChanged and showValue. The
 * writing_ and showing_ flags keep each direction from echoing into the other. A validator whose
 * limits showValue refreshes refuses text that does not fit. A calculator panel created on demand
 * on the top-level window writes its result back through setValue.
 */
#include "QuarnCalcEdit.h"

#include "CalculatorPanel.h"
#include "forms/model/NumberText.h"

#include <QKeyEvent>


#include <cmath>
#include <QToolButton>
#include <QValidator>

namespace quarn::forms {

// Typed and pasted text alike: a change that would not fit is refused whole.
class QuarnCalcEdit::Validator final : public QValidator {
public:
    explicit Validator(QObject* parent) : QValidator(parent) {}

    // There is no Intermediate state, so the text after each keystroke or paste must pass fits on
    // its own. The limits live in number, which showValue fills.
    State validate(QString& text, int&) const override { return number.fits(text) ? Acceptable : Invalid; }

    EditableNumber number;
};

QuarnCalcEdit::QuarnCalcEdit(QWidget* parent) : QuarnEditBase(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    button_ = new QToolButton(this);
    button_->setText(QStringLiteral("…"));
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    // A width of 1 means hidden: placeButton shows the button only when it is wider than 1.
    button_->setFixedWidth(1);
    connect(button_, &QToolButton::clicked, this, [this] {
        // The edit takes the focus first, so it shows plain digits, and focusOutEvent closes the
        // panel once the focus leaves.
        setFocus(Qt::MouseFocusReason);
        calculatorOpen() ? closeCalculator() : openCalculator();
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Text written by showValue is skipped, so only other changes reach userEdited.
        if (!showing_)
            userEdited();
    });
    // Must come before showValue, which writes its limits into validator_->number.
    validator_ = new Validator(this);
    setValidator(validator_);
    showValue();
}

QuarnCalcEdit::~QuarnCalcEdit()
{
    // Detaches only if the box still points at this edit, so a view bound later is not cleared.
    if (box_ && box_->view() == this)
        box_->setView(nullptr);
    // The panel's parent is the window, not this edit, so it would outlive the edit without this
    // delete.
    delete panel_;
}

void QuarnCalcEdit::setDisplayFormat(const QString& format)
{
    format_ = DisplayFormat(format);
    showValue();
}

void QuarnCalcEdit::setDecimalPlaces(int decimals)
{
    decimals_ = decimals;
    setValue(value_);
}

void QuarnCalcEdit::setNegativeAllowed(bool allowed)
{
    negativeAllowed_ = allowed;
    showValue();
}

double QuarnCalcEdit::value() const
{
    return value_;
}

void QuarnCalcEdit::setValue(double value)
{
    // While bound, the box holds the value and value_ is not touched here. It is refreshed through
    // boxChanged.
    if (box_) {
        box_->setInput(value);
        return;
    }
    value_ = roundToDecimals(value, decimals_);
    showValue();
}

void QuarnCalcEdit::showValue()
{
    const QString shown = hasFocus() ? plainEditText(value_, decimals_) : format_.format(value_);
    // What the box shows can always be edited: a longer or negative amount stored
    // earlier can be shortened, only not lengthened.
    EditableNumber& n = validator_->number;
    n.decimals = decimals_;
    // A sign stays allowed while the current value is negative, so a stored negative amount can
    // still be edited.
    n.sign = negativeAllowed_ || value_ < 0;
    n.integerDigits = EditableNumber::kIntegerDigits;
    // An amount above the box's maximum is refused as it is typed; one stored earlier
    // can still be edited down.
    n.hasMaximum = box_ && box_->def().hasMaximum && value_ <= box_->def().maximum;
    n.maximum = box_ ? box_->def().maximum : 0;
    const double whole = std::trunc(std::fabs(value_));
    // A stored amount of 1e13 or more widens the limit to its own digit count: 12345678901234 has
    // a log10 of about 13.09, giving 13 + 1 = 14 digits.
    if (whole >= 1e13)
        n.integerDigits = static_cast<int>(std::floor(std::log10(whole))) + 1;
    // Writing only when the text differs avoids a textChanged signal and a cursor reset.
    if (shown != text()) {
        showing_ = true;
        setText(shown);
        showing_ = false;
    }
}

void QuarnCalcEdit::userEdited()
{
    const std::optional<double> n = parseBoxNumber(text());
    // Text that does not parse as a number leaves both the box and value_ unchanged.
    if (!n)
        return;
    // If the box notifies this view while it takes the input, boxChanged returns early and does
    // not overwrite the text being typed.
    writing_ = true;
    if (box_)
        box_->setInput(*n);
    // The value is read back from the box after setInput, so whatever the box made of the input is
    // what value_ holds.
    value_ = box_ ? box_->value() : roundToDecimals(*n, decimals_);
    writing_ = false;
}

void QuarnCalcEdit::bind(Box* box)
{
    if (box_ && box_->view() == this)
        box_->setView(nullptr);
    box_ = box;
    if (!box_)
        return;
    box_->setView(this);
    setBoxNumber(box_->number());
    button_->setAccessibleName(QString::fromUtf8("Kalkulator, poz. %1").arg(box_->number()));
    setUserData(box_->def().userData);
    format_ = box_->displayFormat();
    decimals_ = box_->decimals();
    // The format, decimals and sign rule come from the box before boxChanged loads the value.
    negativeAllowed_ = !box_->refusesNegative();
    boxChanged();
}

void QuarnCalcEdit::boxChanged()
{
    if (!box_)
        return;
    // The enabled state follows the box even while the box is being written.
    if (isEnabled() != box_->isEnabled())
        setEnabled(box_->isEnabled());
    if (writing_)
        return;
    // While the user types, a value equal to what the text reads is left as typed.
    const std::optional<double> typed = hasFocus() ? parseBoxNumber(text()) : std::nullopt;
    value_ = box_->value();
    // If the focused text already reads as the box's value at its decimals, it stays as typed,
    // keeping the cursor and any trailing zeros the user entered.
    if (typed && roundToDecimals(*typed, decimals_) == value_)
        return;
    showValue();
}

void QuarnCalcEdit::setButtonWidth(int width)
{
    // Clamped to at least 1, the width that placeButton treats as hidden.
    button_->setFixedWidth(std::max(1, width));
    placeButton();
}

int QuarnCalcEdit::buttonWidth() const
{
    return button_->width();
}

void QuarnCalcEdit::placeButton()
{
    const int w = button_->width();
    // Sits 2 pixels inside the right and top edges, at least 1 pixel high.
    button_->setGeometry(width() - w - 2, 2, w, std::max(1, height() - 4));
    button_->setVisible(w > 1);
    updateTextMargins();
}

void QuarnCalcEdit::updateTextMargins()
{
    const int w = button_ ? button_->width() : 0;
    // The right margin reserves the button's width only while it is shown. The left margin makes
    // room for the box number.
    setTextMargins(numberWidth(), 0, w > 1 ? w : 0, 0);
}

void QuarnCalcEdit::resizeEvent(QResizeEvent* e)
{
    QuarnEditBase::resizeEvent(e);
    placeButton();
    placePanel();
}

bool QuarnCalcEdit::calculatorOpen() const
{
    return panel_ && panel_->isVisible();
}

void QuarnCalcEdit::placePanel()
{
    if (!panel_ || !panel_->parentWidget())
        return;
    QWidget* host = panel_->parentWidget();
    panel_->adjustSize();
    // The panel opens below the edit and flips above it when it would run past the host's bottom.
    // Right edges are aligned and the position is clamped inside the host: with a host 400 wide
    // and a panel 200 wide, an edit ending at 350 gives x = 150, and one ending at 450 is clamped
    // to 200.
    QPoint at = mapTo(host, QPoint(0, height()));
    if (at.y() + panel_->height() > host->height())
        at.setY(mapTo(host, QPoint(0, 0)).y() - panel_->height());
    at.setX(std::clamp(at.x() + width() - panel_->width(), 0, std::max(0, host->width() - panel_->width())));
    panel_->move(at);
}

void QuarnCalcEdit::openCalculator()
{
    if (!isEnabled() || isReadOnly())
        return;
    if (!panel_) {
        // Created once on the top-level window, so it can overlap neighbouring widgets, and reused
        // afterwards.
        panel_ = new CalculatorPanel(window());
        connect(panel_, &CalculatorPanel::computed, this, [this](double v) { setValue(v); });
    }
    const std::optional<double> typed = parseBoxNumber(text());
    // Starts from the typed text when it parses, so unfinished typing is picked up, and from the
    // stored value otherwise.
    panel_->start(typed.value_or(value_));
    placePanel();
    panel_->show();
    panel_->raise();
}

void QuarnCalcEdit::closeCalculator()
{
    if (calculatorOpen()) {
        panel_->hide();
        // The signal is emitted only when a panel was actually open.
        emit calculatorClosed();
    }
}

bool QuarnCalcEdit::calculatorKey(QChar c)
{
    return calculatorOpen() && panel_->key(c);
}

void QuarnCalcEdit::keyPressEvent(QKeyEvent* e)
{
    // The click key toggles the panel before anything else, even while it is open.
    if (!clickKey_.isEmpty() && QKeySequence(e->keyCombination()) == clickKey_) {
        calculatorOpen() ? closeCalculator() : openCalculator();
        return;
    }
    if (calculatorOpen()) {
        switch (e->key()) {
        case Qt::Key_Escape: closeCalculator(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: calculatorKey(QLatin1Char('=')); return;
        case Qt::Key_Backspace: calculatorKey(QLatin1Char('\b')); return;
        case Qt::Key_Delete: calculatorKey(QLatin1Char('C')); return;
        default: break;
        }
        // Other printable characters go to the open panel, while non-printable keys such as arrows
        // fall through to the edit.
        if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
            calculatorKey(e->text().at(0));
            return;
        }
    }
    // Plain digits, one sign and the decimal separator ("." and "," both give it).
    const QString t = e->text();
    // Ctrl and Alt combinations pass through so clipboard shortcuts work. Printable characters
    // other than digits, "-" and the separators are swallowed.
    if (!t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = t.at(0);
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            // Inserts the regional separator. The validator still checks the resulting text.
            insert(RegionalSettings::current().decimalSeparator);
            return;
        }
        if (!c.isDigit() && c != QLatin1Char('-'))
            return;
    }
    QuarnEditBase::keyPressEvent(e);
}

void QuarnCalcEdit::focusInEvent(QFocusEvent* e)
{
    // Switches to plain digits before the base class places the cursor on the text.
    showValue();
    QuarnEditBase::focusInEvent(e);
    showValue();
}

void QuarnCalcEdit::focusOutEvent(QFocusEvent* e)
{
    // The panel is closed first. hasFocus is false by the time showValue runs, so the display
    // format returns.
    closeCalculator();
    QuarnEditBase::focusOutEvent(e);
    showValue();
}

void QuarnCalcEdit::hideEvent(QHideEvent* e)
{
    // The panel lives on the window and would otherwise stay up over a hidden edit.
    closeCalculator();
    QuarnEditBase::hideEvent(e);
}

} // namespace quarn::forms
