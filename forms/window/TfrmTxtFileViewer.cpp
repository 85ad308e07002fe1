/*
 * A dialog that shows a text file to read, print, copy or, when allowed, edit and save back in the
 * same encoding. load reads the bytes, takes them as UTF-8 when they are valid UTF-8 and otherwise
 * as CP1250, and keeps the bytes with the text shown in loaded_. save writes those same bytes
 * while the text is unedited. The dialog ends with 1 after a successful save or 2 for Koniec.
 * showTextFile offers the file through the dialogs seam, runs the viewer modally only without a
 * reply, and returns true only when the file was saved.
 */
#include "TfrmTxtFileViewer.h"

#include "SmallDialogs.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/FormStorage.h"
#include "platform/WholeFile.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace quarn::forms {
namespace {
const QString kPlacementFile = QStringLiteral("TXTFileViewer.ini");
const QString kPlacementSection = QStringLiteral("TXTFileViewer");
} // namespace

TfrmTxtFileViewer::TfrmTxtFileViewer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TXTFileViewer"));
    setWindowTitle(QStringLiteral("Viewer"));
    resize(587, 458);
    setMinimumSize(150, 150);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Koniec ends with 2; showTextFile counts only 1 as saved.
    QAction* exit = bar->addAction(QStringLiteral("Koniec"), this, [this] { done(2); });
    // The window closes with 1 only when save succeeded; on failure it stays open with the error
    // lines added.
    save_ = bar->addAction(QStringLiteral("Zapisz"), this, [this] {
        if (save())
            done(1);
    });
    QAction* printAction = bar->addAction(QStringLiteral("Drukuj"), this, &TfrmTxtFileViewer::print);
    bar->widgetForAction(exit)->setObjectName(QStringLiteral("btnExit"));
    bar->widgetForAction(save_)->setObjectName(QStringLiteral("btnSave"));
    bar->widgetForAction(printAction)->setObjectName(QStringLiteral("btnPrint"));
    layout->addWidget(bar);

    contents_ = new QPlainTextEdit(this);
    contents_->setObjectName(QStringLiteral("Contents"));
    contents_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The context menu lists only the widget's own actions, here "Kopiuj do schowka".
    contents_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(QStringLiteral("Kopiuj do schowka"), contents_);
    connect(copy, &QAction::triggered, this, &TfrmTxtFileViewer::copyToClipboard);
    contents_->addAction(copy);
    layout->addWidget(contents_, 1);
    FormStorage(kPlacementFile, kPlacementSection).restorePlacement(this);
}

TfrmTxtFileViewer::~TfrmTxtFileViewer()
{
    FormStorage(kPlacementFile, kPlacementSection).savePlacement(this);
}

QWidget* TfrmTxtFileViewer::saveButton() const
{
    // Found by the object name set on the toolbar button in the constructor.
    return findChild<QWidget*>(QStringLiteral("btnSave"));
}

void TfrmTxtFileViewer::load(const QString& fileName)
{
    fileName_ = fileName;
    contents_->clear();
    // The earlier file's bytes are forgotten, so they cannot be saved under the new name.
    loaded_.reset();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        contents_->setPlainText(QStringLiteral("Błąd wczytywania pliku ") + fileName);
        return;
    }
    const QByteArray bytes = file.readAll();
    // A read that fails after the file opened also leaves only the error line.
    if (file.error() != QFileDevice::NoError) {
        contents_->setPlainText(QStringLiteral("Błąd wczytywania pliku ") + fileName);
        return;
    }
    utf8_ = isValidUtf8(bytes);
    contents_->setPlainText(utf8_ ? QString::fromUtf8(bytes) : decode(bytes, CodePage::Cp1250));
    // The shown text is taken back from the document after setPlainText, in the same raw form that
    // save compares it with.
    loaded_ = Loaded{bytes, contents_->document()->toRawText()};
}

void TfrmTxtFileViewer::setSavingAllowed(bool allowed)
{
    save_->setVisible(allowed);
}

bool TfrmTxtFileViewer::save()
{
    // Unedited, the file gets back exactly the bytes it had: the editor's text is not
    // always the file's (line ends, a no-break space shown as a space).
    QByteArray bytes;
    if (loaded_ && contents_->document()->toRawText() == loaded_->shown) {
        bytes = loaded_->bytes;
    } else {
        // The raw text keeps no-break spaces; its paragraph separators are line ends.
        QString text = contents_->document()->toRawText();
        // Both separators become '\n', so the written file has plain line ends.
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
        bytes = utf8_ ? text.toUtf8() : encode(text, CodePage::Cp1250);
    }
    QString error;
    // With no file name, saving counts as failed and the error line names an empty path.
    if (fileName_.isEmpty() || !writeFileWhole(fileName_, bytes, &error)) {
        if (!error.isEmpty())
            contents_->appendPlainText(error);
        contents_->appendPlainText(QStringLiteral("Błąd zapisu pliku ") + fileName_);
        return false;
    }
    // The saved bytes and the current text become the new baseline, so saving again without edits
    // writes the same bytes.
    loaded_ = Loaded{bytes, contents_->document()->toRawText()};
    return true;
}

void TfrmTxtFileViewer::print()
{
    // A reply's text is a PDF output path; Cancel or an empty path prints nothing.
    if (const std::optional<dialogs::Reply> reply =
            dialogs::ask(dialogs::Request{QStringLiteral("print"), windowTitle(), {}, dialogs::Kind::Information, {}})) {
        if (reply->answer == dialogs::Answer::Cancel || reply->text.isEmpty())
            return;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(reply->text);
        printer.setDocName(windowTitle());
        contents_->print(&printer);
        return;
    }
    QPrinter printer;
    printer.setDocName(windowTitle());
    // Without a reply, the usual print dialog chooses the printer.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        contents_->print(&printer);
}

void TfrmTxtFileViewer::copyToClipboard()
{
    QApplication::clipboard()->setText(contents_->toPlainText());
}

bool showTextFile(const QString& fileName, const QString& caption, bool allowSaving)
{
    TfrmTxtFileViewer viewer;
    viewer.setWindowTitle(caption);
    viewer.load(fileName);
    viewer.setSavingAllowed(allowSaving);
    // The request carries the shown text and, as its only item, the file name.
    dialogs::Request request{QStringLiteral("textviewer"), caption, viewer.contents()->toPlainText(),
                             dialogs::Kind::Information, {fileName}};
    if (const std::optional<dialogs::Reply> reply = dialogs::ask(request)) {
        // Any answer but Ok, or saving not allowed, returns false without writing.
        if (reply->answer != dialogs::Answer::Ok || !allowSaving)
            return false;
        // The reply's text replaces the editor's text; an empty one keeps the loaded text, which
        // then saves the original bytes.
        if (!reply->text.isEmpty())
            viewer.contents()->setPlainText(reply->text);
        return viewer.save();
    }
    // True only for result 1, which the Zapisz action gives only after a successful save.
    return viewer.exec() == 1;
}

} // namespace quarn::forms
