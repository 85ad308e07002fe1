#pragma once
// A form window that another component opens modally (an attachment), driven by a
// test: found by its caption once it is the active modal window, its boxes found by
// their numbers (only its widgets are reachable from the test), typed into and read.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace quarn::forms::test {

// The control of box `number` in the window, none when there is none.
inline QWidget* boxWidget(QWidget* window, int number)
{
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->property("boxNumber").toInt() == number && (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)))
            return w;
    return nullptr;
}

// Runs `steps` on the window captioned `caption` once it is the active modal window.
inline void onModalWindow(const QString& caption, std::function<void(QWidget*)> steps)
{
    QTimer::singleShot(0, [caption, steps] {
        QWidget* w = nullptr;
        for (int i = 0; i < 200 && !w; ++i) {
            QTest::qWait(20);
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->windowTitle() == caption)
                w = modal;
        }
        if (!w) {
            ADD_FAILURE() << "the window " << caption.toStdString() << " did not come up";
            return;
        }
        steps(w);
    });
}

// Runs `steps` on the next modal window other than `owner` once it is active (an
// attachment opened over its declaration), whatever its caption.
inline void onNextModalWindow(QWidget* owner, std::function<void(QWidget*)> steps)
{
    QTimer::singleShot(0, [owner, steps] {
        QWidget* w = nullptr;
        for (int i = 0; i < 200 && !w; ++i) {
            QTest::qWait(20);
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != owner)
                w = modal;
        }
        if (!w) {
            ADD_FAILURE() << "no window came up over " << owner->windowTitle().toStdString();
            return;
        }
        steps(w);
    });
}

// Shows page `page` (1-based; ignored by a window without pages) and focuses the box.
inline QWidget* focusBox(QWidget* window, int page, int number)
{
    if (auto* pages = window->findChild<QTabWidget*>(QStringLiteral("Pages")))
        pages->setCurrentIndex(page - 1);
    QApplication::processEvents();
    QWidget* box = boxWidget(window, number);
    if (box)
        box->setFocus();
    QApplication::processEvents();
    return box;
}

// Replaces the box's text by typing, then leaves it with Tab.
inline void typeInto(QWidget* window, int page, int number, const QString& text)
{
    QWidget* box = focusBox(window, page, number);
    ASSERT_TRUE(box) << number;
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// What the box shows.
inline QString shownText(QWidget* window, int number)
{
    auto* edit = qobject_cast<QLineEdit*>(boxWidget(window, number));
    return edit ? edit->text() : QStringLiteral("<none>");
}

// F2 on the window, as the user confirms it. A window that stays open (its checks
// found something) fails the test and is closed, so the test goes on.
inline void confirmWindow(QWidget* window)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key_F2);
    QApplication::processEvents();
    if (window->isVisible()) {
        ADD_FAILURE() << window->windowTitle().toStdString() << " stayed open after F2";
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->done(-1);
    }
}

} // namespace quarn::forms::test
