#pragma once
// Qt's own windows and texts in Polish: the file and folder pickers, the box's context
// menu, the page setup and print dialogs, Qt's error texts. The program speaks Polish
// whatever the desktop's language, so Qt's words must too.

class QCoreApplication;

namespace quarn {

// Installs Qt's Polish translations into app; false when they are not installed (the
// package qt6-translations-l10n), in which case Qt's words stay English.
bool installQtPolish(QCoreApplication& app);

} // namespace quarn
