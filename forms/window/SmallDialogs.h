#pragma once
// The small windows every form window uses, each called through one routine. Every one
// that asks the user something goes through the modal-question seam (platform/Dialogs),
// so a test script can answer it:
//   adder          type "adder",      text: list text as loaded, items: its lines;
//                  reply Cancel abandons, otherwise `lines` (when given) are typed
//                  into the rows ("amount - description") and the adder is accepted
//   comment editor type "comment",    text: the comment with line breaks;
//                  reply Cancel abandons, otherwise `text` is the edited comment
//   choice dialog  type "choice",     items: the choices, text: the default index;
//                  reply `index` (Cancel gives -1)
//   text viewer    type "textviewer", text: what the viewer shows, items: the file;
//                  reply Ok is "Zapisz" (`text`, when given, replaces the contents),
//                  anything else "Koniec"

#include <QString>
#include <QStringList>

class QWidget;

namespace quarn::forms {

// The adder on an amount and its list text (lines "amount - description" joined by
// CR LF). True when accepted: amount and list text are then replaced.
bool runAdder(double& amount, QString& listText);

// The comment editor on a comment in its stored form ("&#&$" line breaks); returns the
// edited comment in that form, or the comment unchanged when abandoned.
QString runCommentEditor(const QString& comment);

// The choice dialog: the index picked (0-based), -1 when abandoned or when there is
// nothing to choose from. An empty title keeps the caption "Wybierz...".
int askChoice(const QString& title, const QStringList& choices, int defaultIndex);
// Client height of the choice dialog: 18 per choice and 10 more, at most 75 % of the
// screen height.
int choiceClientHeight(int choices, int screenHeight);

// The information window: shown without blocking, and hidden again.
void showInfo(const QString& message, const QString& caption = {});
void hideInfo();
QWidget* infoWindow(); // the window when it exists (tests)
// The wait notices of code without a window of its own (platform/WaitNotice.h) show in
// the information window from now on.
void showWaitNoticesInInfoWindow();

// The text file viewer: shows the file modally; true when closed by "Zapisz" after a
// successful save.
bool showTextFile(const QString& fileName, const QString& caption, bool allowSaving);

} // namespace quarn::forms
