#pragma once
// TQuarnCalcEdit: the numeric box. Shows its number through its display format while
// it does not have the focus and as plain digits (at most its decimals) while it is
// edited; its calculator opens with the click key or the button at its right edge.
// Bound to a numeric box of the form model.

#include "forms/model/Box.h"
#include "QuarnEditBase.h"

#include <QKeySequence>

class QToolButton;

namespace quarn::forms {

class CalculatorPanel;

class QuarnCalcEdit : public QuarnEditBase, public BoxView {
    Q_OBJECT

public:
    explicit QuarnCalcEdit(QWidget* parent = nullptr);
    ~QuarnCalcEdit() override;

    QString displayFormat() const { return format_.source(); }
    void setDisplayFormat(const QString& format);
    int decimalPlaces() const { return decimals_; }
    void setDecimalPlaces(int decimals);

    // Whether a "-" can be typed; a bound control takes it from its box.
    bool negativeAllowed() const { return negativeAllowed_; }
    void setNegativeAllowed(bool allowed);

    // The number, as re-read from the box's text (rounded to its decimals).
    double value() const;
    void setValue(double value);

    // The key that opens the calculator (the form windows use Insert).
    QKeySequence clickKey() const { return clickKey_; }
    void setClickKey(const QKeySequence& key) { clickKey_ = key; }
    // Width of the calculator button: 20 when shown, 1 (out of the way) when not.
    void setButtonWidth(int width);
    int buttonWidth() const;
    QToolButton* button() const { return button_; }

    bool calculatorOpen() const;
    void openCalculator();
    void closeCalculator();
    CalculatorPanel* calculatorPanel() const { return panel_; }
    // A typed character for the open calculator.
    bool calculatorKey(QChar c);

    void bind(Box* box);
    Box* box() const { return box_; }
    void boxChanged() override;

signals:
    void calculatorClosed();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void updateTextMargins() override;

private:
    class Validator;

    void showValue();
    void userEdited();
    void placeButton();
    void placePanel();

    DisplayFormat format_{QStringLiteral(",0.00")};
    int decimals_ = 2;
    double value_ = 0.0;
    QKeySequence clickKey_;
    QToolButton* button_ = nullptr;
    CalculatorPanel* panel_ = nullptr;
    Box* box_ = nullptr;
    bool writing_ = false; // the box is being written from the text
    bool showing_ = false; // the text is being written from the value
    bool negativeAllowed_ = true;
    Validator* validator_ = nullptr;
};

} // namespace quarn::forms
