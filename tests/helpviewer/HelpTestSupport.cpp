/*
 * Builds small UTF-8 HTML pages, writes them into a temporary folder, and runs a test action
 * inside a modal loop. whenModal queues the action with a zero-delay timer, which fires only once
 * an event loop processes events, normally the modal loop the caller starts next. Any modal window
 * the action leaves open is then closed, so the blocking call returns.
 */
#include "HelpTestSupport.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace quarn::forms::test {

QByteArray page(const QString& title, const QString& body)
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\">");
    // An empty title leaves out the title element, so such a page has no title at all.
    if (!title.isEmpty())
        html += QStringLiteral("<title>") + title + QStringLiteral("</title>");
    html += QStringLiteral("</head><body>") + body + QStringLiteral("</body></html>");
    return html.toUtf8();
}

PageDir::PageDir()
{
    EXPECT_TRUE(dir_.isValid());
}

QString PageDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString file = path(name);
    EXPECT_TRUE(quarn::test::writeFile(file, bytes)) << file.toStdString();
    return file;
}

QString PageDir::path(const QString& name) const
{
    return dir_.filePath(name);
}

void whenModal(std::function<void()> action)
{
    QTimer::singleShot(0, [action = std::move(action)] {
        action();
        // Checked after the action, so a modal window it failed to close cannot keep the loop, and
        // the test, blocked.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal window stayed open";
            modal->close();
        }
    });
}

} // namespace quarn::forms::test
