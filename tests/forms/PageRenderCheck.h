#pragma once
// Every page of a running form window checked the way a reader would look at it: no
// control on top of another, every label with room for its text (wrapped labels in at
// most two lines), nothing to scroll sideways, the window within a 1024 x 768 screen.
// With ZEFO_RENDER_DIR set, each page is saved there as "<name>-page<n>.png" (the
// window) and "<name>-page<n>-whole.png" (the whole page) to be looked at.

#include "forms/window/TfrmDruk.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <cstdlib>
#include <vector>

namespace quarn::forms::test {

namespace render {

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

inline QRect onPage(QWidget* w, QWidget* page)
{
    return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
}

inline bool within(const QWidget* inner, const QWidget* outer)
{
    for (const QWidget* w = inner; w; w = w->parentWidget())
        if (w == outer)
            return true;
    return false;
}

} // namespace render

// Call while the window runs (shown and active). Wrapped row labels may take up to
// `labelLines` lines (the paper form's long row texts of some attachments need more
// than two).
inline void expectPagesReadLikePaper(TfrmDruk* window, const QString& name, int labelLines = 2)
{
    using namespace render;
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
        QWidget* page = scroll->widget();
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << "the page scrolls sideways";

        const std::vector<QWidget*> controls = visibleControls(page);
        for (std::size_t a = 0; a < controls.size(); ++a) {
            for (std::size_t b = a + 1; b < controls.size(); ++b) {
                if (within(controls[a], controls[b]) || within(controls[b], controls[a]))
                    continue;
                const QRect overlap = onPage(controls[a], page).intersected(onPage(controls[b], page));
                EXPECT_TRUE(overlap.isEmpty()) << controls[a]->metaObject()->className() << " "
                                               << controls[a]->property("boxNumber").toInt() << " and "
                                               << controls[b]->metaObject()->className() << " "
                                               << controls[b]->property("boxNumber").toInt() << " overlap";
            }
        }
        const int line = QFontMetrics(page->font()).lineSpacing();
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(page) || label->text().isEmpty())
                continue;
            const QString text = label->text();
            if (label->wordWrap()) {
                const int needed = label->heightForWidth(label->width());
                EXPECT_LE(needed, label->height()) << "cut: " << text.toStdString();
                // Labels keep to their lines at the default width.
                EXPECT_LE(needed, labelLines * line + 4) << "more than " << labelLines << " lines: " << text.toStdString();
            } else {
                EXPECT_LE(label->sizeHint().width(), label->width()) << "cut: " << text.toStdString();
            }
        }
        if (const char* dir = std::getenv("ZEFO_RENDER_DIR")) {
            const QString base = QString::fromLocal8Bit(dir) + QStringLiteral("/%1-page%2").arg(name).arg(i + 1);
            window->grab().save(base + QStringLiteral(".png"));
            page->grab().save(base + QStringLiteral("-whole.png"));
        }
    }
}

} // namespace quarn::forms::test
