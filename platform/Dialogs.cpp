/*
 * Routes every modal question through one process-wide script slot. With a script installed,
 * message, input and the pickers hand it a Request and return its Reply; otherwise they build and
 * run the Qt dialog. ScriptedAnswers installs a script for its lifetime that records each Request
 * and returns the queued replies in order, then a default that depends on the kind. The slot is a
 * single static, so a later setScript replaces an earlier script, and destroying any
 * ScriptedAnswers clears the slot.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace quarn::dialogs {
namespace {

// A function-local static, so the slot is constructed on first use from any caller.
Script& currentScript()
{
    static Script script;
    return script;
}

// With no parent given, the dialog is parented to the active window, or to none when there is
// none.
QWidget* parentOr(QWidget* parent)
{
    return parent ? parent : QApplication::activeWindow();
}

} // namespace

QString defaultCaption(Kind kind)
{
    switch (kind) {
    case Kind::Information:
        return QStringLiteral("Informacje");
    case Kind::Error:
        return QStringLiteral("Błąd!!!");
    case Kind::Warning:
    case Kind::Question:
    case Kind::QuestionCancel:
    case Kind::RetryCancel:
    case Kind::WarningQuestion:
        return QStringLiteral("Uwaga!");
    }
    // Reached only for a value outside the enum; gives an empty caption.
    return {};
}

void setScript(Script script)
{
    currentScript() = std::move(script);
}

bool scripted()
{
    return static_cast<bool>(currentScript());
}

std::optional<Reply> ask(const Request& request)
{
    if (!currentScript())
        return std::nullopt;
    return currentScript()(request);
}

Answer message(Kind kind, const QString& text, const QString& caption, QWidget* parent)
{
    const QString title = caption.isEmpty() ? defaultCaption(kind) : caption;
    // The script sees the resolved caption, not an empty one passed in.
    if (auto reply = ask(Request{QStringLiteral("message"), title, text, kind, {}}))
        return reply->answer;

    QMessageBox box(parentOr(parent));
    box.setWindowTitle(title);
    box.setText(text);
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    switch (kind) {
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Kind::Question:
    case Kind::QuestionCancel:
        box.setIcon(QMessageBox::Question);
        yes = box.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
        if (kind == Kind::QuestionCancel)
            cancel = box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        // Escape means Anuluj when the box has it, otherwise Nie.
        box.setEscapeButton(cancel ? cancel : no);
        break;
    case Kind::WarningQuestion:
        box.setIcon(QMessageBox::Warning);
        yes = box.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
        // Here Nie is both default and Escape, so Enter or Escape alone never confirms.
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        break;
    case Kind::RetryCancel: {
        box.setIcon(QMessageBox::Warning);
        QPushButton* retry = box.addButton(QStringLiteral("&Ponów"), QMessageBox::AcceptRole);
        QPushButton* giveUp = box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
        box.setDefaultButton(retry);
        box.setEscapeButton(giveUp);
        // This kind returns from inside the switch: any outcome other than clicking Ponów, Escape
        // included, counts as Cancel.
        box.exec();
        return box.clickedButton() == retry ? Answer::Retry : Answer::Cancel;
    }
    }
    // Kinds without Tak/Nie get one OK button that also serves as Escape, and always answer Ok.
    if (!yes)
        box.setEscapeButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
    const auto* clicked = box.clickedButton();
    if (!yes)
        return Answer::Ok;
    if (clicked == yes)
        return Answer::Yes;
    if (cancel && clicked == cancel)
        return Answer::Cancel;
    // With Anuluj present, any close other than Nie counts as Cancel; a plain question without
    // Anuluj answers No.
    return cancel && clicked != no ? Answer::Cancel : Answer::No;
}

QString input(const QString& caption, const QString& prompt, const QString& preset, bool* accepted, bool password,
              QWidget* parent)
{
    // The preset travels as the request's only item. A reply other than Cancel supplies the text,
    // even an empty one; a cancelled reply gives back the preset.
    if (auto reply = ask(Request{QStringLiteral("input"), caption, prompt, Kind::Information, {preset}})) {
        const bool ok = reply->answer != Answer::Cancel;
        if (accepted)
            *accepted = ok;
        return ok ? reply->text : preset;
    }
    QInputDialog dialog(parentOr(parent));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(preset);
    dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Anuluj"));
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (accepted)
        *accepted = ok;
    return ok ? dialog.textValue() : preset;
}

QString chooseFolder(const QString& title, const QString& start, QWidget* parent)
{
    // A scripted Cancel gives empty text, the same as a cancelled Qt picker; otherwise the reply's
    // text is taken as the chosen path.
    if (auto reply = ask(Request{QStringLiteral("folder"), title, start, Kind::Information, {}}))
        return reply->answer == Answer::Cancel ? QString() : reply->text;
    return QFileDialog::getExistingDirectory(parentOr(parent), title, start);
}

QString chooseOpenFile(const QString& title, const QString& start, const QString& filter, QWidget* parent)
{
    if (auto reply = ask(Request{QStringLiteral("openfile"), title, start, Kind::Information, {filter}}))
        return reply->answer == Answer::Cancel ? QString() : reply->text;
    return QFileDialog::getOpenFileName(parentOr(parent), title, start, filter);
}

QString chooseSaveFile(const QString& title, const QString& start, const QString& filter, QWidget* parent)
{
    if (auto reply = ask(Request{QStringLiteral("savefile"), title, start, Kind::Information, {filter}}))
        return reply->answer == Answer::Cancel ? QString() : reply->text;
    return QFileDialog::getSaveFileName(parentOr(parent), title, start, filter);
}

ScriptedAnswers::ScriptedAnswers()
{
    // The lambda captures this, so the installed script is valid only while the object lives; the
    // destructor removes it.
    setScript([this](const Request& request) {
        asked_.append(request);
        if (!replies_.isEmpty())
            return replies_.takeFirst();
        ++unanswered_;
        Reply r;
        // Defaults once the queue is empty: Cancel for every non-message request and for
        // RetryCancel, No for the three question kinds, Ok for the rest.
        if (request.type != QLatin1String("message") || request.kind == Kind::RetryCancel)
            r.answer = Answer::Cancel;
        else if (request.kind == Kind::Question || request.kind == Kind::QuestionCancel ||
                 request.kind == Kind::WarningQuestion)
            r.answer = Answer::No;
        else
            r.answer = Answer::Ok;
        return r;
    });
}

ScriptedAnswers::~ScriptedAnswers()
{
    setScript({});
}

ScriptedAnswers& ScriptedAnswers::then(Reply reply)
{
    replies_.append(std::move(reply));
    return *this;
}

ScriptedAnswers& ScriptedAnswers::thenAnswer(Answer answer)
{
    Reply r;
    r.answer = answer;
    return then(r);
}

// The reply's answer stays Ok, so an input box or picker takes the text as confirmed.
ScriptedAnswers& ScriptedAnswers::thenText(const QString& text)
{
    Reply r;
    r.text = text;
    return then(r);
}

} // namespace quarn::dialogs
