#pragma once
// A button without focus painted as a colour gradient of 100 bands, with a caption, a
// glyph whose top-left pixel colour is transparent, and a one-pixel bevel that turns
// over while the button is pressed.

#include <QAbstractButton>
#include <QColor>
#include <QImage>

namespace quarn {

class TGradientButton : public QAbstractButton {
    Q_OBJECT
public:
    enum TCaptionAlign { taLeftJustify, taRightJustify, taCenter };
    enum TDirection { horizontal, vertical };

    explicit TGradientButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    TCaptionAlign CaptionAlign() const { return align_; }
    void setCaptionAlign(TCaptionAlign align);
    TDirection Direction() const { return direction_; }
    void setDirection(TDirection direction);
    QColor ColorStart() const { return start_; }
    void setColorStart(const QColor& colour);
    QColor ColorEnd() const { return end_; }
    void setColorEnd(const QColor& colour);
    void setGlyph(const QImage& glyph);

    QSize sizeHint() const override { return {100, 40}; }

    // The colour of band i (0 to 99) between start and end.
    static QColor bandColor(const QColor& start, const QColor& end, int band);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    TCaptionAlign align_ = taCenter;
    TDirection direction_ = vertical;
    QColor start_ = Qt::white;
    QColor end_ = QColor(128, 128, 128);
    QImage glyph_;
    QImage background_;
};

} // namespace quarn
