// TfrmDruk's comments: the marker of a commented box, the comment editor (Ctrl+U or a
// double-click), the adder on an amount box (S), the listing of all comments, and the
// tax office directory for the box naming the office (Ins).

#include "TfrmDruk.h"

#include "QuarnCalcEdit.h"
#include "QuarnEditBase.h"
#include "SmallDialogs.h"
#include "platform/Paths.h"
#include "platform/WholeFile.h"


namespace quarn::forms {

// Builds the listing of all comments: a heading, the form's name, its three descriptions joined by
// spaces, a 60-dash rule and a blank line, then one block per commented box.
QStringList TfrmDruk::fieldCommentLines() const
{
    QStringList lines{QStringLiteral("Uwagi do formularza podatkowego"), form_.formName(),
                      form_.description(0) + QLatin1Char(' ') + form_.description(1) + QLatin1Char(' ') +
                          form_.description(2),
                      QString(60, QLatin1Char('-')), QString()};
    // Goes through the controls in the order the body made them, so the blocks follow the form's
    // box order; a box with number 0 or an empty comment adds nothing.
    for (QWidget* w : controls_) {
        const int n = boxes_.value(w)->number();
        const QString comment = n != 0 ? form_.comments().comment(n) : QString();
        if (comment.isEmpty())
            continue;
        lines << QStringLiteral("Poz.") + QString::number(n);
        // Each comment is split at CRLF, so every comment line becomes a line of the listing.
        lines << CommentList::toLineBreaks(comment).split(QStringLiteral("\r\n"));
        lines << QString();
    }
    return lines;
}

void TfrmDruk::showFieldComments()
{
    // Without a print manager nothing is written or shown.
    if (!form_.printManager())
        return;
    const QString fileName = writableDir(programDir()) + QStringLiteral("comments.txt");
    const QByteArray bytes = (fieldCommentLines().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    QString why;
    // On a failed write the file name and the reason are reported and the listing is not shown.
    if (!writeFileWhole(fileName, bytes, &why)) {
        reportError(QStringLiteral("Błąd zapisu pliku ") + fileName + QLatin1Char('\n') + why);
        return;
    }
    showTextFile(fileName, QStringLiteral("Uwagi do formularza podatkowego"), false);
}

void TfrmDruk::setMarker(QWidget* control, bool on)
{
    if (auto* e = qobject_cast<QuarnEditBase*>(control))
        e->setCommented(on);
}

void TfrmDruk::refreshMarkers()
{
    for (QWidget* w : controls_) {
        const int n = boxes_.value(w)->number();
        // Only a box with a positive number that has a comment gets the marker.
        setMarker(w, n > 0 && form_.comments().hasComment(n));
    }
}

void TfrmDruk::runAdderOn(QuarnCalcEdit* edit)
{
    Box* box = edit ? boxes_.value(edit) : nullptr;
    // A null edit, an edit with no box, or a box numbered 0 or less does nothing.
    if (!box || box->number() <= 0)
        return;
    const int n = box->number();
    double amount = box->value();
    QString list = CommentList::toLineBreaks(form_.comments().comment(n));
    // runAdder edits the amount and the list in place; when it returns false the box and its
    // comment stay as they were.
    if (!runAdder(amount, list))
        return;
    box->setInput(amount);
    // The list is kept as the box's comment, so the marker is on exactly when the list is not
    // empty.
    form_.comments().setComment(n, CommentList::fromLineBreaks(list));
    setMarker(edit, !list.isEmpty());
    // The accepted sum counts at once, as a typed amount does when the box is left.
    recalc();
}

void TfrmDruk::chooseTaxOfficeFor(QWidget* control)
{
    Box* box = control ? boxes_.value(control) : nullptr;
    if (!box || !box->def().taxOffice || !box->isEnabled())
        return;
    const ComPtr<IQuarnOfficeChooser> chooser(form_.officeChooser());
    if (!chooser) {
        reportError(QStringLiteral("Kartoteka urzędów skarbowych jest dostępna w programie ZEFO 2000."));
        return;
    }
    QString chosen;
    // The box's trimmed text seeds the directory; a failed call or a blank choice leaves the box
    // unchanged.
    if (FAILED(chooser->ChooseOffice(box->text().trimmed(), &chosen)) || chosen.trimmed().isEmpty())
        return;
    box->setText(chosen.trimmed());
    control->setFocus();
}

void TfrmDruk::runCommentEditorOn(QWidget* control)
{
    Box* box = control ? boxes_.value(control) : nullptr;
    if (!box || box->number() <= 0)
        return;
    const int n = box->number();
    // Whatever the editor returns replaces the comment; the marker then follows hasComment for
    // that number.
    form_.comments().setComment(n, runCommentEditor(form_.comments().comment(n)));
    setMarker(control, form_.comments().hasComment(n));
}

} // namespace quarn::forms
