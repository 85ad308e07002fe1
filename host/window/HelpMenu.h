#pragma once
// The menu of "F1 Informacje" on the main window's top bar: the program's manual, the
// tax table, the two acts, the tax offices and the forms as PDF files.

#include <QMenu>

namespace quarn::host {

struct SharedComponents;

class HelpMenu : public QMenu {
public:
    // components: the help viewer and the tax calculator, taken when an entry is chosen.
    // programDir: where the pages lie. window: the parent of the windows it opens.
    HelpMenu(SharedComponents& components, const QString& programDir, QWidget* window);

    // Opens under the button, right edges together.
    void popupUnder(QWidget* button);

private:
    void showHelpPage(const QString& header, const QString& relativeFile);

    SharedComponents& components_;
    QString programDir_;
};

} // namespace quarn::host
