/*
 * Keeps a static list of guarded window pointers and deletes the windows in a routine that runs
 * when the application object is destroyed.
 */
#include "AppOwned.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace quarn::forms {
namespace {

QList<QPointer<QWidget>>& owned()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

void deleteOwned()
{
    // The list is emptied first. A window already deleted elsewhere shows up as a null guarded
    // pointer, and deleting null does nothing.
    const QList<QPointer<QWidget>> windows = std::exchange(owned(), {});
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
}

} // namespace

void deleteWithApplication(QWidget* window)
{
    // The post routine is registered on the first call only, through the one-time initialisation
    // of a function-local static.
    static const bool registered = [] {
        qAddPostRoutine(deleteOwned);
        return true;
    }();
    (void)registered;
    owned().append(window);
}

} // namespace quarn::forms
