#pragma once
// A page of a form window checked the way a reader looks at it: no control on top of
// another, every label with room for its text (wrapped labels in at most `maxLines`
// lines, two unless the paper form itself has longer texts), nothing to scroll sideways. Used by the render tests of the declarations.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>

#include <cstdlib>
#include <functional>
#include <vector>

namespace quarn::forms::test {

// The controls a reader sees on a page: boxes, labels and buttons, shown.
inline std::vector<QWidget*> visibleControls(QWidget* page)
{
    std::vector<QWidget*> out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)
            || (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().isEmpty());
        if (control && w->isVisibleTo(page) && !qobject_cast<QAbstractButton*>(w->parentWidget()))
            out.push_back(w);
    }
    return out;
}

inline QString controlName(QWidget* w)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className())).arg(
        w->property("boxNumber").toInt());
}

// What a reader would find wrong with the page shown in `scroll`; empty when nothing.
inline QStringList pageProblems(QScrollArea* scroll, int maxLines = 2)
{
    QStringList problems;
    QWidget* page = scroll->widget();
    if (scroll->horizontalScrollBar()->isVisible())
        problems << QStringLiteral("the page scrolls sideways");
    const auto onPage = [page](QWidget* w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
    const auto within = [](const QWidget* inner, const QWidget* outer) {
        for (const QWidget* w = inner; w; w = w->parentWidget())
            if (w == outer)
                return true;
        return false;
    };
    const std::vector<QWidget*> controls = visibleControls(page);
    for (std::size_t a = 0; a < controls.size(); ++a)
        for (std::size_t b = a + 1; b < controls.size(); ++b)
            if (!within(controls[a], controls[b]) && !within(controls[b], controls[a])
                && !onPage(controls[a]).intersected(onPage(controls[b])).isEmpty())
                problems << controlName(controls[a]) + QStringLiteral(" and ") + controlName(controls[b])
                        + QStringLiteral(" overlap");
    const int line = QFontMetrics(page->font()).lineSpacing();
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(page) || label->text().isEmpty())
            continue;
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height())
                problems << QStringLiteral("cut: ") + label->text();
            if (needed > maxLines * line + 4)
                problems << QStringLiteral("more than %1 lines: ").arg(maxLines) + label->text();
        } else if (label->sizeHint().width() > label->width()) {
            problems << QStringLiteral("cut: ") + label->text();
        }
    }
    return problems;
}

// Shows every page of a form window's page control in turn and expects it to read well
// (maxLines(page index) lines at most for wrapped labels) with the window no wider
// than a 1024 x 768 screen. With ZEFO_RENDER_DIR set, saves "<name>-page<n>.png" (the
// window) and "<name>-page<n>-whole.png" (the whole page) there to be looked at.
inline void expectEveryPageReadsWell(QWidget* window, const QString& name,
                                     const std::function<int(int)>& maxLines = [](int) { return 2; })
{
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("Pages"));
    EXPECT_LE(window->frameGeometry().width(), 1024);
    // A form of one page has no page tabs: its one scrolling page.
    const int count = pages ? pages->count() : 1;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(pages ? pages->tabText(i).toStdString() : std::string("one page"));
        if (pages)
            pages->setCurrentIndex(i);
        QApplication::processEvents();
        auto* scroll = pages ? qobject_cast<QScrollArea*>(pages->widget(i)) : window->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        const QStringList problems = pageProblems(scroll, maxLines(i));
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n")).toStdString();
        if (const char* dir = std::getenv("ZEFO_RENDER_DIR")) {
            const QString base = QString::fromLocal8Bit(dir) + QStringLiteral("/%1-page%2").arg(name).arg(i + 1);
            window->grab().save(base + QStringLiteral(".png"));
            scroll->widget()->grab().save(base + QStringLiteral("-whole.png"));
        }
    }
}

// The heading above the cell a control sits in, from the grid of its section: the
// column of an income table it stands under.
inline QString headingOver(QWidget* control)
{
    QWidget* panel = control ? control->parentWidget() : nullptr;
    QLayout* stack = panel ? panel->layout() : nullptr;
    auto* grid = stack ? stack->findChild<QGridLayout*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    const int index = grid ? grid->indexOf(control) : -1;
    if (index < 0)
        return QStringLiteral("<not in a grid>");
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QLayoutItem* head = grid->itemAtPosition(0, column);
    auto* label = head ? qobject_cast<QLabel*>(head->widget()) : nullptr;
    return label ? label->text() : QStringLiteral("<no heading>");
}

} // namespace quarn::forms::test
