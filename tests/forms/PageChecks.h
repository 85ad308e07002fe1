#pragma once
// A page of a form window checked the way a reader looks at it: no control on top of
// another, every label with room for its text (wrapped labels in at most `maxLines`
// lines, two unless the paper form itself has longer texts), nothing to scroll sideways. Used by the render tests of the declarations.

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>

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

} // namespace quarn::forms::test
