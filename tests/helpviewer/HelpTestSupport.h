#pragma once
// Small fixtures for the help viewer tests: pages in a temporary folder and a way to
// act inside a modal loop without ever leaving one open.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace quarn::forms::test {

// A UTF-8 page with the given title (none when empty) and body.
QByteArray page(const QString& title, const QString& body);

// A temporary folder to write pages into.
class PageDir {
public:
    PageDir();
    // Writes the bytes under the relative name; returns the absolute path.
    QString write(const QString& name, const QByteArray& bytes) const;
    QString path(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// Runs action once the next modal loop has started; should it leave a modal window
// open, the test fails and the window is closed, so a failing test never hangs.
void whenModal(std::function<void()> action);

} // namespace quarn::forms::test
