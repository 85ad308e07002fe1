// Building a form window's body from the declaration's layout: a page control with the
// tabs on the left (one page when the form has one), each page a scrolling stack of
// sections headed by their titles in bold, each section rows of labelled boxes.

#include "BoxControls.h"
#include "TfrmDruk.h"
#include "QuarnCalcEdit.h"
#include "QuarnEdit.h"

#include "forms/model/BoxNames.h"

#include <algorithm>

#include <QEvent>
#include <QScrollBar>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quarn::forms {
namespace {

constexpr int kNumericWidth = 110;
constexpr int kTextWidth = 160;
// A row label is wide enough to say what it says in two lines, within these bounds;
// the spare width of a page goes to the labels too.
constexpr int kLabelMinWidth = 120;
constexpr int kLabelMaxWidth = 280;

// The narrowest width, up to `widest`, at which a word-wrapped label takes two lines.
int twoLineWidth(const QLabel* l, int widest)
{
    const int twoLines = 2 * QFontMetrics(l->font()).lineSpacing() + 2;
    int w = QFontMetrics(l->font()).horizontalAdvance(l->text()) / 2;
    while (w < widest && l->heightForWidth(w) > twoLines)
        w += 8;
    return std::min(w, widest);
}

bool labelBorrowed(const RowDef& row)
{
    return !row.boxes.empty() && std::any_of(row.boxes.begin(), row.boxes.end(), [&](const BoxDef& b) {
               return b.labelOf == row.boxes.front().number;
           });
}

QLabel* captionLabel(const QString& text, QWidget* parent)
{
    // Runs of blanks in a label are leftovers of the paper form's line breaks.
    auto* l = new QLabel(text.simplified(), parent);
    l->setWordWrap(true);
    l->setMinimumWidth(std::max(kLabelMinWidth, twoLineWidth(l, kLabelMaxWidth)));
    return l;
}

} // namespace

void TfrmDruk::buildBody(QWidget* panel)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    const FormLayout& l = form_.layout();
    pageControls_.resize(l.pages.size());
    if (l.pages.size() > 1) {
        pages_ = new QTabWidget(panel);
        pages_->setObjectName(QStringLiteral("Pages"));
        pages_->setTabPosition(QTabWidget::West);
        layout->addWidget(pages_);
        for (std::size_t i = 0; i < l.pages.size(); ++i) {
            QWidget* page = buildPage(l.pages[i], static_cast<int>(i));
            pages_->addTab(page, l.pages[i].title);
        }
    } else if (!l.pages.empty()) {
        layout->addWidget(buildPage(l.pages.front(), 0));
    }
    // A box beside another (a description of its amount) lights up that box's label.
    for (QWidget* w : controls_)
        if (auto* e = qobject_cast<QuarnEditBase*>(w); e && boxes_.value(w)->def().labelOf > 0)
            e->setLinkToControlLabel(qobject_cast<QuarnEditBase*>(controlOf(boxes_.value(w)->def().labelOf)));
}

QWidget* TfrmDruk::buildPage(const PageDef& page, int pageIndex)
{
    auto* scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(6, 6, 6, 6);
    for (const SectionDef& s : page.sections)
        stack->addWidget(buildSection(s, pageIndex));
    stack->addStretch(1);
    scroll->setWidget(content);
    pageWidgets_.push_back(scroll);
    return scroll;
}

QWidget* TfrmDruk::buildSection(const SectionDef& section, int pageIndex)
{
    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(6, 4, 6, 6);
    if (!section.title.isEmpty()) {
        auto* title = new QLabel(section.title, panel);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->setWordWrap(true);
        v->addWidget(title);
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    v->addLayout(grid);
    // The row labels take the first column only in a section that has some, so a
    // section of captioned boxes starts at the left edge.
    const bool labelled = std::any_of(section.rows.begin(), section.rows.end(),
                                      [](const RowDef& r) { return !r.caption.isEmpty(); });
    const int firstBoxColumn = labelled ? 1 : 0;
    int gridRow = 0;
    if (!section.columns.isEmpty()) {
        for (int c = 0; c < section.columns.size(); ++c) {
            auto* head = new QLabel(section.columns.at(c), panel);
            head->setAlignment(Qt::AlignCenter);
            grid->addWidget(head, gridRow, firstBoxColumn + c);
        }
        ++gridRow;
    }
    for (const RowDef& row : section.rows) {
        QLabel* caption = nullptr;
        if (!row.caption.isEmpty()) {
            caption = captionLabel(row.caption, panel);
            if (!row.hint.isEmpty())
                caption->setToolTip(row.hint);
            grid->addWidget(caption, gridRow, 0);
        }
        int column = firstBoxColumn;
        for (std::size_t i = 0; i < row.boxes.size(); ++i) {
            // The model holds the boxes in this same order.
            Box& box = form_.boxes().at(static_cast<int>(controls_.size()));
            if (row.boxes[i].column > 0)
                column = firstBoxColumn + row.boxes[i].column - 1; // the cells skipped stay empty
            QWidget* cell = panel;
            QLabel* own = nullptr;
            QWidget* holder = nullptr;
            if (box.isEdit() && !box.def().caption.isEmpty()) {
                // An edit box with its own caption: the caption above the box.
                holder = new QWidget(panel);
                auto* hv = new QVBoxLayout(holder);
                hv->setContentsMargins(0, 0, 0, 0);
                hv->setSpacing(1);
                own = new QLabel(box.def().caption.simplified(), holder);
                own->setWordWrap(true);
                // Long enough for two lines, where the box alone would squeeze it into four.
                own->setMinimumWidth(twoLineWidth(own, kLabelMaxWidth - 40));
                hv->addWidget(own);
                cell = holder;
            }
            // The row's caption lights up with its only box, or with the first box of a
            // row whose label another box borrows.
            const bool captionOwner = row.boxes.size() == 1 || (i == 0 && labelBorrowed(row));
            QWidget* control = makeControl(box, cell, own ? own : (captionOwner ? caption : nullptr));
            // A screen reader names the box by its place on the form and its number.
            const int heading = column - firstBoxColumn;
            control->setAccessibleName(boxAccessibleName(
                section, row, heading >= 0 && heading < section.columns.size() ? section.columns.at(heading) : QString(),
                box.def()));
            control->setAccessibleDescription(box.def().hint.isEmpty() ? row.hint : box.def().hint);
            if (own)
                own->setBuddy(control);
            else if (caption && row.boxes.size() == 1 && box.isEdit())
                caption->setBuddy(control);
            if (holder) {
                holder->layout()->addWidget(control);
                grid->addWidget(holder, gridRow, column++);
            } else {
                grid->addWidget(control, gridRow, column++);
            }
            pageControls_[static_cast<std::size_t>(pageIndex)].push_back(control);
        }
        for (const ButtonDef& b : row.buttons) {
            auto* button = new QPushButton(b.caption, panel);
            button->setObjectName(b.name);
            button->setAutoDefault(false);
            button->setFocusPolicy(Qt::NoFocus);
            button->setVisible(b.visible);
            connect(button, &QPushButton::clicked, this, [this, name = b.name] { runCommand(name); });
            buttons_.insert(b.name, button);
            grid->addWidget(button, gridRow, column++);
        }
        ++gridRow;
    }
    // Spare width goes to the row labels, so they read in as few lines as they can;
    // a section without them keeps its boxes at the left, the spare width after them.
    grid->setColumnStretch(labelled ? 0 : grid->columnCount(), 1);
    panel->setVisible(!section.hidden);
    return panel;
}

int TfrmDruk::widthFittingPages()
{
    // Each page asks for the width of its widest section (hidden ones too: they may be
    // shown later) beside its vertical scroll bar; the window's layout adds the rest.
    for (QWidget* w : pageWidgets_) {
        auto* scroll = static_cast<QScrollArea*>(w);
        int widest = 0;
        for (QWidget* section : scroll->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            widest = std::max(widest, section->minimumSizeHint().width());
        const QMargins m = scroll->widget()->layout()->contentsMargins();
        scroll->setMinimumWidth(widest + m.left() + m.right() + scroll->verticalScrollBar()->sizeHint().width()
                                + 2 * scroll->frameWidth());
    }
    const int width = minimumSizeHint().width();
    // The user may still make the window narrower; the layouts on the way up forget the
    // minimum they have just computed.
    for (QWidget* page : pageWidgets_) {
        page->setMinimumWidth(0);
        for (QWidget* w = page; w && w != this; w = w->parentWidget())
            w->updateGeometry();
    }
    layout()->invalidate();
    return width;
}

QWidget* TfrmDruk::makeControl(Box& box, QWidget* parent, QLabel* caption)
{
    QWidget* w = nullptr;
    switch (box.kind()) {
    case BoxKind::Text:
    case BoxKind::Masked: {
        auto* e = new QuarnEdit(parent);
        e->bind(&box);
        connect(e, &QLineEdit::editingFinished, this, [this, e] { markNumberProblem(e); });
        e->setCaptionLabel(caption);
        std::vector<QuarnEditBase::ContextEntry> entries;
        if (box.def().taxOffice)
            entries.push_back({QStringLiteral("Urzędy skarbowe..."), QKeySequence(Qt::Key_Insert),
                               [this, e] { chooseTaxOfficeFor(e); }});
        entries.push_back(
            {QStringLiteral("Komentarz do pola..."), QKeySequence(Qt::CTRL | Qt::Key_U), [this, e] { runCommentEditorOn(e); }});
        e->setContextEntries(std::move(entries));
        if (box.kind() == BoxKind::Masked) {
            const QFontMetrics fm(e->font());
            e->setMinimumWidth(fm.horizontalAdvance(QLatin1Char('0')) * (box.mask().length() + 2) + 12);
            e->setMaximumWidth(e->minimumWidth() + 40);
        } else {
            e->setMinimumWidth(box.def().width > 0 ? box.def().width : kTextWidth);
        }
        w = e;
        break;
    }
    case BoxKind::Numeric: {
        auto* e = new QuarnCalcEdit(parent);
        e->bind(&box);
        e->setCaptionLabel(caption);
        e->setFixedWidth(box.def().width > 0 ? box.def().width : kNumericWidth);
        e->setClickKey(QKeySequence(Qt::Key_Insert));
        e->setContextEntries({
            {QStringLiteral("Kalkulator..."), QKeySequence(Qt::Key_Insert), [e] { e->openCalculator(); }},
            {QStringLiteral("Sumator (lista kwot)..."), QKeySequence(Qt::Key_S), [this, e] { runAdderOn(e); }},
            {QStringLiteral("Komentarz do pola..."), QKeySequence(Qt::CTRL | Qt::Key_U), [this, e] { runCommentEditorOn(e); }},
        });
        w = e;
        break;
    }
    case BoxKind::Check: w = new BoxCheckBox(box, form_.boxes(), parent); break;
    case BoxKind::Radio: w = new BoxRadioButton(box, form_.boxes(), parent); break;
    case BoxKind::List: w = new BoxListBox(box, parent); break;
    case BoxKind::DropDown: w = new BoxComboBox(box, parent); break;
    }
    if (box.kind() == BoxKind::Check || box.kind() == BoxKind::Radio) {
        auto* button = static_cast<QAbstractButton*>(w);
        connect(button, &QAbstractButton::clicked, this, [this, number = box.number()] {
            DeclarationWindow::of(form_.declaration()).boxClicked(*this, number);
        });
    }
    if (!box.def().hint.isEmpty())
        w->setWhatsThis(box.def().hint);
    w->setProperty("boxNumber", box.number());
    controls_.push_back(w);
    boxes_.insert(w, &box);
    return w;
}

} // namespace quarn::forms
