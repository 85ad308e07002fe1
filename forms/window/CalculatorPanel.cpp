/*
 * Builds the pop-up calculator panel and forwards its keys to the Calculator model, redrawing the
 * display after each key. Button presses and typed characters both reach key(), and only "=" or
 * Return with no error emits computed, which hands the result to the box. Neither the panel nor
 * its buttons take the focus, so typing stays in the box.
 */
#include "CalculatorPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace quarn::forms {

CalculatorPanel::CalculatorPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(2);
    display_ = new QLabel(this);
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    display_->setAutoFillBackground(true);
    display_->setObjectName(QStringLiteral("display"));
    grid->addWidget(display_, 0, 0, 1, 5);
    // Each string is one row of five key characters. "\b" is backspace and "~" is the sign change,
    // and both get their own captions below. The "." cell is skipped, and the "," button spans its
    // own cell and the next one.
    const char* const rows[] = {"789/C", "456*\b", "123-~", "0,.+="};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            const QChar key = QLatin1Char(rows[r][c]);
            if (key == QLatin1Char('.'))
                continue; // the separator button spans two cells
            auto* b = new QToolButton(this);
            b->setFocusPolicy(Qt::NoFocus);
            QString caption = key;
            if (key == QLatin1Char('\b'))
                caption = QStringLiteral("←");
            else if (key == QLatin1Char('~'))
                caption = QStringLiteral("±");
            b->setText(caption);
            b->setMinimumSize(24, 22);
            connect(b, &QToolButton::clicked, this, [this, key] { press(key); });
            grid->addWidget(b, r + 1, c, 1, key == QLatin1Char(',') ? 2 : 1);
        }
    }
    refresh();
}

void CalculatorPanel::start(double value)
{
    calc_.reset(value);
    refresh();
}

bool CalculatorPanel::key(QChar c)
{
    // The calculator decides first; a key it refuses changes nothing and returns false to the
    // caller.
    if (!calc_.key(c))
        return false;
    // Equals and Return finish the calculation. The display is refreshed either way, so an error
    // shows, but the result is emitted only when there is no error.
    if (c == QLatin1Char('=') || c == QLatin1Char('\r')) {
        refresh();
        if (!calc_.hasError())
            emit computed(calc_.value());
        return true;
    }
    refresh();
    return true;
}

void CalculatorPanel::press(QChar c)
{
    // The sign button calls changeSign directly instead of passing "~" to key().
    if (c == QLatin1Char('~')) {
        calc_.changeSign();
        refresh();
        return;
    }
    key(c);
}

void CalculatorPanel::refresh()
{
    display_->setText(calc_.display());
}

} // namespace quarn::forms
