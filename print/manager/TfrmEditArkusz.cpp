/*
 * A dialog that edits a script sheet file as plain text. Each show made by the program loads the
 * file set by SetFileName, or named as the program's first argument, through sheetText. F2 or the
 * save button writes it back through sheetBytes and saveScript and closes with accept; Esc or the
 * close button closes with reject without saving. SetFileName must come before the dialog is
 * shown, since loading happens on show. The window placement is restored on construction and saved
 * on every close.
 */
#include "print/manager/TfrmEditArkusz.h"

#include "platform/Dialogs.h"
#include "print/manager/TfrmUstawXY.h"
#include "print/manager/WindowParts.h"
#include "print/preview/GradientButton.h"
#include "print/preview/PreviewGlyphs.h"
#include "print/script/ScriptSave.h"
#include "print/script/SheetText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace quarn {

namespace {

// Makes one toolbar button with a white-to-gray gradient at a fixed place; the parent widget owns
// it.
TGradientButton* gradientButton(QWidget* parent, const QImage& glyph, const QString& hint, const QRect& place)
{
    auto* b = new TGradientButton(parent);
    b->setColorStart(Qt::white);
    b->setColorEnd(QColor(158, 158, 158));
    b->setGlyph(glyph);
    b->setToolTip(hint);
    b->setGeometry(place);
    return b;
}

// The caption of the load and save error boxes.
const QString kError = QStringLiteral("Error!");

} // namespace

TfrmEditArkusz::TfrmEditArkusz(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditArkusz"));
    setWindowTitle(QStringLiteral("Edycja formularza"));
    resize(696, 480);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silver);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QWidget(this);
    top->setFixedHeight(35);
    // Buttons sit at absolute positions in the fixed 35-pixel top strip rather than in a layout.
    btnCancel = gradientButton(top, glyphs::close(), QStringLiteral("ESC Porzuć zmiany"), {1, 1, 40, 33});
    btnExit = gradientButton(top, glyphs::save(), QStringLiteral("F2 Zapisz"), {42, 1, 41, 33});
    PanelArkusz = new QWidget(top);
    PanelArkusz->setGeometry(300, 0, 390, 35);
    edArkusz = new QLineEdit(PanelArkusz);
    edArkusz->setGeometry(4, 6, 340, 22);
    btnLoadArkusz = new QToolButton(PanelArkusz);
    btnLoadArkusz->setText(QStringLiteral("..."));
    btnLoadArkusz->setGeometry(348, 6, 30, 22);
    // Shown only when the editor is a program's main window, which it never is here.
    PanelArkusz->hide();
    layout->addWidget(top);

    auto* frame = new QWidget(this);
    QPalette gray = frame->palette();
    gray.setColor(QPalette::Window, QColor(128, 128, 128));
    frame->setPalette(gray);
    frame->setAutoFillBackground(true);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    // A fixed-pitch font and no wrapping keep each line of the file on one screen line, with
    // characters in even columns.
    Edytor = new QPlainTextEdit(frame);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(16);
    Edytor->setFont(font);
    Edytor->setLineWrapMode(QPlainTextEdit::NoWrap);
    Edytor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Edytor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette white = Edytor->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    Edytor->setPalette(white);
    // The filter lets the dialog take Esc and F2 before the editor consumes them.
    Edytor->installEventFilter(this);
    frameLayout->addWidget(Edytor);
    layout->addWidget(frame, 1);

    for (auto [widget, name] : {std::pair<QWidget*, const char*>{btnCancel, "btnCancel"}, {btnExit, "btnExit"},
                                {PanelArkusz, "PanelArkusz"}, {edArkusz, "edArkusz"},
                                {btnLoadArkusz, "btnLoadArkusz"}, {Edytor, "Edytor"}})
        widget->setObjectName(QLatin1String(name));

    connect(btnCancel, &QAbstractButton::clicked, this, &TfrmEditArkusz::Cancel);
    connect(btnExit, &QAbstractButton::clicked, this, &TfrmEditArkusz::Confirm);

    // A file named on the command line is the default until SetFileName replaces it.
    if (const QStringList args = QCoreApplication::arguments(); args.size() > 1)
        fileName_ = args[1];
    centreOnScreen(this);
    storage_.restorePlacement(this);
}

TfrmEditArkusz::~TfrmEditArkusz() = default;

void TfrmEditArkusz::SetFileName(const QString& fileName)
{
    fileName_ = fileName;
    edArkusz->setText(fileName);
}

bool TfrmEditArkusz::Load()
{
    // The editor is emptied first, so a missing name or a failed read leaves an empty text rather
    // than the previous file.
    Edytor->clear();
    if (fileName_.isEmpty())
        return false;
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Load error!"), kError, this);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Load error!"), kError, this);
        return false;
    }
    Edytor->setPlainText(sheetText(bytes));
    Edytor->document()->setModified(false);
    return true;
}

bool TfrmEditArkusz::Save()
{
    // With no file name there is nothing to write, and the dialog may still close as confirmed.
    if (fileName_.isEmpty())
        return true;
    const ScriptSaveResult saved = saveScript(fileName_, sheetBytes(Edytor->toPlainText()));
    if (!saved.ok) {
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Save error!\n") + saved.error, kError, this);
        return false;
    }
    // saveScript may write a user copy instead of fileName_; savedFile_ records where the text
    // actually went, and the user is told when it is the copy.
    savedFile_ = saved.fileName;
    if (saved.userCopy)
        reportUserCopy(saved.fileName, this);
    return true;
}

void TfrmEditArkusz::Confirm()
{
    // A failed save keeps the dialog open with its text, so no edits are lost.
    if (!Save())
        return;
    Edytor->clear();
    accept();
}

void TfrmEditArkusz::Cancel()
{
    Edytor->clear();
    reject();
}

void TfrmEditArkusz::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading only on shows the program makes keeps the edits when the window system shows the
    // window again, for example after it was minimised.
    if (!event->spontaneous()) {
        Load();
        Edytor->setFocus();
    }
}

void TfrmEditArkusz::done(int result)
{
    // Both accept and reject pass through done, so the placement is saved once on each close.
    storage_.savePlacement(this);
    QDialog::done(result);
}

// The window sees the keys before the editor does: Esc and F2 never reach the text.
bool TfrmEditArkusz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edytor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_F2) {
            // Handing the key to the dialog's own handler makes Esc and F2 act the same whether or
            // not the editor has focus.
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmEditArkusz::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        Cancel();
        return;
    case Qt::Key_F2:
        Confirm();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace quarn
