#pragma once
// A whole window checked the way a reader looks at it: inside the screen's free area,
// every shown label, button and check box with room for its text and inside the window.
// With ZEFO_RENDER_DIR set, saveLook() keeps a picture of the window there as
// "<name>.png", to be looked at under each scale and palette (ZEFO_RENDER_PALETTE=dark,
// QT_SCALE_FACTOR=2, an offscreen screen of 1280 x 800).

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdlib>

namespace quarn::test {

inline QString lookName(const QWidget* w)
{
    const QLabel* label = qobject_cast<const QLabel*>(w);
    const QAbstractButton* button = qobject_cast<const QAbstractButton*>(w);
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
             label ? label->text() : button ? button->text() : QString());
}

// What a reader would find cut or out of sight in the window; empty when nothing.
inline QStringList windowProblems(QWidget* window)
{
    QStringList problems;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen && !screen->availableGeometry().contains(window->frameGeometry()))
        problems << QStringLiteral("the window (%1 x %2 at %3, %4) runs off the screen (%5 x %6)")
                        .arg(window->frameGeometry().width())
                        .arg(window->frameGeometry().height())
                        .arg(window->frameGeometry().x())
                        .arg(window->frameGeometry().y())
                        .arg(screen->availableGeometry().width())
                        .arg(screen->availableGeometry().height());
    const auto scrolled = [window](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(p))
                return true;
        return false;
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(w);
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (!(label && !label->text().isEmpty() && label->pixmap().isNull()) && !(button && !button->text().isEmpty()))
            continue;
        if (!w->isVisibleTo(window) || w->window() != window || scrolled(w))
            continue;
        if (label && label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height())
                problems << QStringLiteral("cut: ") + lookName(w);
        } else if (button && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w)) {
            // A push or tool button may be made narrow on purpose ("..."): its text must fit.
            if (button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')) > button->width() - 2)
                problems << QStringLiteral("cut: ") + lookName(w);
        } else if (w->sizeHint().width() > w->width() || (label && w->sizeHint().height() > w->height() + 2)) {
            problems << QStringLiteral("cut: ") + lookName(w);
        }
        const QRect onWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!window->rect().contains(onWindow))
            problems << QStringLiteral("outside the window: ") + lookName(w);
    }
    return problems;
}

inline void saveLook(QWidget* window, const QString& name)
{
    if (const char* dir = std::getenv("ZEFO_RENDER_DIR"))
        window->grab().save(QString::fromLocal8Bit(dir) + u'/' + name + QStringLiteral(".png"));
}

} // namespace quarn::test
