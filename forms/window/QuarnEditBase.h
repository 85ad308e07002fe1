#pragma once
// What the boxes of every form window share: an own caption label placed relative to
// the box, background colours for normal, focused and disabled state, a caption that
// lights up while the box has the focus (its own or a linked box's), a free tag and the
// red comment marker in the top-left corner.

#include <QColor>
#include <QKeySequence>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <vector>


class QMenu;

namespace quarn::forms {

enum class EditLabelAlign { TopLeft, TopRight, BottomLeft, BottomRight, Left, Right, Relative };

class QuarnEditBase : public QLineEdit {
    Q_OBJECT

public:
    explicit QuarnEditBase(QWidget* parent = nullptr);
    ~QuarnEditBase() override;

    QColor colorDisabled() const { return colorDisabled_; }
    void setColorDisabled(const QColor& c);
    QColor colorOnEnter() const { return colorOnEnter_; }
    void setColorOnEnter(const QColor& c);
    QColor colorNormal() const { return colorNormal_; }
    void setColorNormal(const QColor& c);

    QString userData() const { return userData_; }
    void setUserData(const QString& data) { userData_ = data; }

    // The box's own label: created when the caption becomes non-empty, removed when it
    // becomes empty, placed on the box's parent by the alignment and moved with the box.
    QString editLabel() const { return editLabel_; }
    void setEditLabel(const QString& caption);
    EditLabelAlign editLabelAlign() const { return align_; }
    void setEditLabelAlign(EditLabelAlign align);
    // 0: the label sizes itself to its text; above 0: that width, with word wrap.
    int editLabelWidth() const { return labelWidth_; }
    void setEditLabelWidth(int width);
    int editLabelLeft() const { return labelLeft_; }
    void setEditLabelLeft(int left);
    int editLabelTop() const { return labelTop_; }
    void setEditLabelTop(int top);
    QFont editLabelFont() const;
    void setEditLabelFont(const QFont& font);
    QColor editLabelClActive() const { return labelActive_; }
    void setEditLabelClActive(const QColor& c) { labelActive_ = c; }
    QLabel* label() const { return label_; }

    // When set, focusing this box lights up that box's label (or the caption laid out
    // beside it) instead of the own one.
    QuarnEditBase* linkToControlLabel() const { return link_; }
    void setLinkToControlLabel(QuarnEditBase* other) { link_ = other; }
    // A caption laid out beside the box by the form window; lit up when the box has
    // neither an own nor a linked label.
    void setCaptionLabel(QLabel* caption) { caption_ = caption; }
    // The label that lights up while the box has the focus.
    QLabel* highlightedLabel() const;

    // A red frame: what the box holds is wrong (a check digit, say).
    bool invalid() const { return invalid_; }
    void setInvalid(bool on);

    // The colours the box paints its number, the invalid frame and the comment marker
    // in: the usual dark blue and reds, made lighter or darker where the background
    // (the palette's, the focus's or a computed box's) would swallow them.
    QColor background() const;
    QColor numberColor() const;
    QColor invalidColor() const;
    QColor markerColor() const;

    bool commented() const { return commented_; }
    void setCommented(bool on);

    // The box number (0: not a box).
    int boxNumber() const { return boxNumber_; }
    void setBoxNumber(int number);
    // Shows the box number small in the top-left corner, as on the paper form; the
    // text moves right to make room.
    bool numberShown() const { return numberShown_; }
    void setNumberShown(bool shown);

    // Off in every form window: entering a box does not select its text.
    bool autoSelect() const { return autoSelect_; }
    void setAutoSelect(bool on) { autoSelect_ = on; }

    // What the box's right-click menu offers after the usual editing entries, each with
    // the key that does the same ("Sumator...  S").
    struct ContextEntry {
        QString caption;
        QKeySequence key;
        std::function<void()> run;
    };
    void setContextEntries(std::vector<ContextEntry> entries) { contextEntries_ = std::move(entries); }
    // The right-click menu as it would pop up (the caller owns it).
    QMenu* contextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

    // Where the cursor goes when the box is entered without select-all.
    virtual int entryCursorPosition() const { return static_cast<int>(text().size()); }
    // The room the box number takes at the left, 0 when it is not shown.
    int numberWidth() const;
    // Sets the text margins; a box with more at its edges adds its own.
    virtual void updateTextMargins();

private:
    std::vector<ContextEntry> contextEntries_;
    void setBackground(const QColor& c);
    void placeLabel();
    void restoreHighlight();

    QColor colorDisabled_;
    QColor colorOnEnter_;
    QColor colorNormal_;
    QString userData_;
    QString editLabel_;
    EditLabelAlign align_ = EditLabelAlign::TopLeft;
    int labelWidth_ = 0;
    int labelLeft_ = 0;
    int labelTop_ = 0;
    QFont labelFont_;
    bool labelFontSet_ = false;
    QColor labelActive_;
    QPointer<QLabel> label_;
    QPointer<QuarnEditBase> link_;
    QPointer<QLabel> caption_;
    QPointer<QLabel> lit_;  // the label lit up now
    QColor litSavedColor_;
    bool commented_ = false;
    bool invalid_ = false;
    int boxNumber_ = 0;
    bool numberShown_ = false;
    bool autoSelect_ = false;
};

} // namespace quarn::forms
