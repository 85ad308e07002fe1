/*
 * Edits one box's comment in a tool window that stays on top of other windows. runCommentEditor
 * first offers the request to the modal-question seam, and opens the window only when the seam
 * gives no reply; that one window is then kept until the application ends. run turns the stored
 * form into line breaks, shows the window modally and turns the text back on accept. showEvent
 * records the text shown so that reject can put it back, takes the stored placement once, and
 * installs an application-wide key filter that hideEvent removes. The destructor writes the
 * placement back.
 */
#include "TfrmComment.h"

#include "Contrast.h"

#include "AppOwned.h"
#include "forms/model/CommentList.h"
#include "SmallDialogs.h"
#include "platform/Dialogs.h"
#include "platform/FormStorage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

namespace quarn::forms {
namespace {
// The placement lives in this file and section: showEvent reads it once and the destructor writes
// it.
const QString kPlacementFile = QStringLiteral("druki.ini");
const QString kPlacementSection = QStringLiteral("commentwindow");
} // namespace

TfrmComment::TfrmComment(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmComment"));
    setWindowTitle(QStringLiteral("Uwagi"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    resize(229, 192);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* save = bar->addAction(QStringLiteral("F2 Zapisz"), this, &TfrmComment::accept);
    QAction* cancel = bar->addAction(QStringLiteral("ESC Porzuć"), this, &TfrmComment::reject);
    bar->widgetForAction(save)->setObjectName(QStringLiteral("btnSaveComment"));
    bar->widgetForAction(cancel)->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(bar);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo"));
    memo_->setFrameStyle(QFrame::NoFrame);
    QPalette p = memo_->palette();
    p.setColor(QPalette::Base, Qt::white);
    // The text colour is passed through readableTextOn against the white base, starting from the
    // palette's own text colour.
    p.setColor(QPalette::Text, readableTextOn(Qt::white, p.color(QPalette::Text)));
    memo_->setPalette(p);
    layout->addWidget(memo_, 1);
}

TfrmComment::~TfrmComment()
{
    // The shared window made by runCommentEditor is deleted with the application, so the placement
    // saved here is where the user last left it.
    FormStorage(kPlacementFile, kPlacementSection).savePlacement(this);
}

QString TfrmComment::run(const QString& comment)
{
    memo_->setPlainText(CommentList::toLineBreaks(comment));
    // The cursor goes to the end, so typing continues the existing comment.
    memo_->moveCursor(QTextCursor::End);
    memo_->setFocus();
    // Any result other than Accepted, whether Esc, the close button or the abandon button, returns
    // the comment exactly as it was passed in, not a re-encoded copy.
    if (exec() != QDialog::Accepted)
        return comment;
    return CommentList::fromLineBreaks(memo_->toPlainText());
}

void TfrmComment::reject()
{
    // The text captured in showEvent is put back before closing, so an abandoned edit does not
    // stay in the reused window.
    memo_->setPlainText(opened_);
    QDialog::reject();
}

void TfrmComment::showEvent(QShowEvent* e)
{
    opened_ = memo_->toPlainText();
    // The stored placement is taken once; the window is reused, and where the user
    // moves it is where it opens next.
    if (!placed_) {
        FormStorage(kPlacementFile, kPlacementSection).restorePlacement(this);
        placed_ = true;
    }
    // The filter sits on the whole application, so it sees F2 and Esc before the focused memo
    // handles them; hideEvent removes it.
    qApp->installEventFilter(this);
    QDialog::showEvent(e);
}

void TfrmComment::hideEvent(QHideEvent* e)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(e);
}

bool TfrmComment::eventFilter(QObject* watched, QEvent* event)
{
    auto* target = qobject_cast<QWidget*>(watched);
    // Only key presses aimed at this window or one of its children are taken; keys of any other
    // window pass through unchanged.
    if (target && (target == this || isAncestorOf(target)) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F2) {
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString runCommentEditor(const QString& comment)
{
    dialogs::Request request{QStringLiteral("comment"), QStringLiteral("Uwagi"), CommentList::toLineBreaks(comment),
                             dialogs::Kind::Information, {}};
    if (const std::optional<dialogs::Reply> reply = dialogs::ask(request)) {
        // No abandons just as Cancel does; any other answer takes the reply's text as the edited
        // comment and stores it with "&#&$" breaks.
        if (reply->answer == dialogs::Answer::Cancel || reply->answer == dialogs::Answer::No)
            return comment;
        return CommentList::fromLineBreaks(reply->text);
    }
    // One window serves every call; the QPointer turns null if the window is destroyed, and the
    // next call then makes a new one.
    static QPointer<TfrmComment> window;
    if (!window) {
        window = new TfrmComment;
        deleteWithApplication(window);
    }
    return window->run(comment);
}

} // namespace quarn::forms
