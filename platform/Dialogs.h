#pragma once
// Every modal question the program asks goes through here: message boxes of the five
// kinds, input boxes, folder and file pickers, and any other modal dialog that asks
// the user something (adder, comment editor, choice dialog, ...). Tests install a
// script that answers the questions instead of the user, so no test ever blocks.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace quarn::dialogs {

// The five kinds of message box, each with its caption and icon.
enum class Kind {
    Information,    // "Informacje", OK
    Warning,        // "Uwaga!", OK
    Error,          // "Błąd!!!", OK
    Question,       // "Uwaga!", Tak / Nie
    QuestionCancel, // "Uwaga!", Tak / Nie / Anuluj
    RetryCancel,    // "Uwaga!", Ponów / Anuluj (something another program holds)
    WarningQuestion, // "Uwaga!", warning icon, Tak / Nie with Nie the default (before what cannot be undone)
};

enum class Answer { Ok, Yes, No, Cancel, Retry };

QString defaultCaption(Kind kind);

// A question as the script sees it.
struct Request {
    QString type;    // "message", "input", "folder", "openfile", "savefile" or a dialog's own name
    QString caption; // the window caption
    QString text;    // message, prompt or preset
    Kind kind = Kind::Information;
    QStringList items; // choices, for dialogs that offer some
};

// A scripted answer. A message box takes `answer`; an input box and pickers take
// `text` (and `answer` Cancel for a cancelled one); other dialogs read what they need.
struct Reply {
    Answer answer = Answer::Ok;
    QString text;
    int index = -1;
    QStringList lines;
};

using Script = std::function<Reply(const Request&)>;

// Installs (or with an empty function removes) the script. While a script is
// installed no dialog is shown; each question is answered by the script.
void setScript(Script script);
bool scripted();
// For dialogs outside this file: the script's answer when one is installed.
std::optional<Reply> ask(const Request& request);

// A message box; caption empty means the kind's own.
Answer message(Kind kind, const QString& text, const QString& caption = {}, QWidget* parent = nullptr);

// An input box: the typed text when confirmed; the preset when cancelled (as the
// classic input box does); `accepted` tells which. `password` hides the typing.
QString input(const QString& caption, const QString& prompt, const QString& preset, bool* accepted = nullptr,
              bool password = false, QWidget* parent = nullptr);

// Pickers: empty text when cancelled.
QString chooseFolder(const QString& title, const QString& start, QWidget* parent = nullptr);
QString chooseOpenFile(const QString& title, const QString& start, const QString& filter, QWidget* parent = nullptr);
QString chooseSaveFile(const QString& title, const QString& start, const QString& filter, QWidget* parent = nullptr);

// Answers questions from a list, in order, and records every question asked; for tests.
class ScriptedAnswers {
public:
    ScriptedAnswers();
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    ScriptedAnswers& then(Reply reply);
    ScriptedAnswers& thenAnswer(Answer answer);
    ScriptedAnswers& thenText(const QString& text);

    const QList<Request>& asked() const { return asked_; }
    // Questions asked beyond the prepared answers got Cancel (or No/Ok for message boxes).
    int unanswered() const { return unanswered_; }

private:
    QList<Reply> replies_;
    QList<Request> asked_;
    int unanswered_ = 0;
};

} // namespace quarn::dialogs
