// TfrmDruk's run: modal execution and its results, F2 and F8 after the form's checks,
// the rules recalculated and their failures shown, the question before a form is
// abandoned, and printing through the print manager.

#include "TfrmDruk.h"

#include "QuarnCalcEdit.h"
#include "QuarnEditBase.h"
#include "TfrmSprawdzenie.h"
#include "platform/BoxNumbers.h"
#include "platform/Dialogs.h"
#include "platform/FormStorage.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

namespace quarn::forms {
namespace {

const QString kPlacementFile = QStringLiteral("quarndruki.ini");

} // namespace

bool askAbandonForm(QWidget* parent)
{
    const QString caption = QStringLiteral("Czy na pewno porzucić formularz?");
    const QString text = QStringLiteral("Jeżeli to zrobisz, wprowadzone\r"
                                        "dane nie zostaną zapisane!\r"
                                        "\r"
                                        "Wciśnij NIE, aby powrócić do formularza.\r"
                                        "Wciśnij TAK, aby porzucić formularz.\r");
    if (const std::optional<dialogs::Reply> reply =
            dialogs::ask(dialogs::Request{QStringLiteral("message"), caption, text, dialogs::Kind::Question, {}}))
        return reply->answer != dialogs::Answer::No;
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')).trimmed());
    box.setIcon(QMessageBox::Warning);
    QPushButton* yes = box.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    (void)yes;
    return box.clickedButton() != no;
}

QString TfrmDruk::describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        const QString what = QString::fromUtf8(e.what());
        return what.isEmpty() ? QStringLiteral("Błąd obliczeń formularza.") : what;
    } catch (...) {
        return QStringLiteral("Błąd obliczeń formularza.");
    }
}

int TfrmDruk::execute()
{
    if (isVisible())
        throw std::logic_error("the form window is already open");
    closing_ = false;
    FormStorage(kPlacementFile, objectName()).restorePlacement(this);
    prepareShow();
    return exec();
}

void TfrmDruk::prepareShow()
{
    shownRecalcFailure_.clear();
    const bool numbers = boxNumbersShown();
    for (QWidget* w : controls_) {
        const int n = boxes_.value(w)->number();
        if (n > 0)
            w->setToolTip(QStringLiteral(" %1 ").arg(n));
        if (auto* edit = qobject_cast<QuarnEditBase*>(w))
            edit->setNumberShown(numbers && n > 0 && n < 1000);
    }
    refreshMarkers();
    const bool help = QFile::exists(form_.helpFileName());
    formHelp_->setVisible(help);
    firstBreak_->setVisible(help);
    recalc();
    showPage(1);
    DeclarationWindow::of(form_.declaration()).afterShow(*this);
    shownText_ = formText();
    toldText_ = shownText_;
}

QString TfrmDruk::formText() const
{
    return form_.boxes().values() + QLatin1Char('\n') + form_.comments().text();
}

int changeDelayMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("ZEFO_RECOVERY_MS", &ok);
    return ok && ms > 0 ? ms : 3000;
}

// Every change of the form while the window is open and someone keeps its copy; the
// window's own steps while it opens and closes are no changes of the user.
void TfrmDruk::noteChange()
{
    if (isVisible() && !closing_ && form_.changeSink())
        changeTimer_->start();
}

void TfrmDruk::tellChange()
{
    const ComPtr<IQuarnDrukChangeSink> sink(form_.changeSink());
    if (!sink || !isVisible() || closing_)
        return;
    const QString text = formText();
    if (text == toldText_)
        return;
    toldText_ = text;
    try {
        sink->FormChanged(self_);
    } catch (...) {
        // The sink's failure is its own; the form goes on.
    }
}

void TfrmDruk::confirm()
{
    done(kFormConfirmed);
}

// The toolbar's buttons and the keys alike: the values taken are recalculated first, as
// a box left with the mouse is not. A confirmation whose rules fail is refused by done()
// with the reason; a print of values the rules cannot compute is not started.
void TfrmDruk::confirmChecked()
{
    tryRecalc();
    if (checksLetGoOn(false))
        confirm();
}

void TfrmDruk::printChecked()
{
    if (const std::optional<QString> failure = tryRecalc()) {
        reportError(*failure);
        return;
    }
    if (checksLetGoOn(true))
        print(false);
}

void TfrmDruk::printWholeChecked()
{
    if (const std::optional<QString> failure = tryRecalc()) {
        reportError(*failure);
        return;
    }
    if (checksLetGoOn(true))
        print(true);
}

bool TfrmDruk::checksLetGoOn(bool printing)
{
    if (!formChecksShown())
        return true;
    const CheckAnswer answer = askAboutFindings(runChecks(form_.boxes(), form_.declaration().checks()), printing, this);
    if (!answer.goOn && answer.box > 0) {
        if (QWidget* control = controlOf(answer.box)) {
            for (std::size_t page = 0; page < pageControls_.size(); ++page) {
                const auto& onPage = pageControls_[page];
                if (std::find(onPage.begin(), onPage.end(), control) == onPage.end())
                    continue;
                showPage(static_cast<int>(page) + 1);
                // The page scrolls to the box, wherever on it the box stands.
                if (page < pageWidgets_.size())
                    if (auto* scroll = qobject_cast<QScrollArea*>(pageWidgets_[page]))
                        scroll->ensureWidgetVisible(control);
            }
            control->setFocus();
        }
    }
    return answer.goOn;
}

void TfrmDruk::markNumberProblem(QWidget* control)
{
    auto* edit = qobject_cast<QuarnEditBase*>(control);
    const Box* box = boxOf(control);
    if (!edit || !box)
        return;
    const QString problem = numberProblem(form_.boxes(), form_.declaration().checks(), box->number());
    edit->setInvalid(!problem.isEmpty());
    edit->setToolTip(problem.isEmpty() ? QStringLiteral(" %1 ").arg(box->number())
                                       : QStringLiteral(" %1: %2 ").arg(box->number()).arg(problem));
}

void TfrmDruk::cancel()
{
    if (askAbandonForm(this))
        done(kFormAbandoned);
}

void TfrmDruk::reject()
{
    // The window's close box: a form changed since it was shown, or one put in from a
    // copy stored nowhere, is abandoned only after the question Esc asks; an unchanged
    // one closes without a word.
    if ((!form_.unsaved() && formText() == shownText_) || askAbandonForm(this))
        done(kFormAbandoned);
}

void TfrmDruk::done(int result)
{
    if (closing_ || !isVisible()) {
        QDialog::done(result);
        return;
    }
    closing_ = true;
    for (QWidget* w : controls_)
        if (auto* c = qobject_cast<QuarnCalcEdit*>(w))
            c->closeCalculator();
    // A form whose rules failed is not confirmed: the window says why and stays open
    // with its services. Any other close goes on without a word, so a form whose rules
    // keep failing can still be left.
    if (const std::optional<QString> failure = tryRecalc(); failure && result == kFormConfirmed) {
        reportError(*failure);
        closing_ = false;
        return;
    }
    changeTimer_->stop();
    form_.releaseServices();
    FormStorage(kPlacementFile, objectName()).savePlacement(this);
    QDialog::done(result);
    closing_ = false;
}

void TfrmDruk::recalc()
{
    if (const std::optional<QString> failure = tryRecalc())
        reportRecalcFailure(*failure);
}

std::optional<QString> TfrmDruk::tryRecalc()
{
    try {
        form_.recalc();
        shownRecalcFailure_.clear();
        return std::nullopt;
    } catch (...) {
        return describe(std::current_exception());
    }
}

void TfrmDruk::reportRecalcFailure(const QString& text)
{
    if (text == shownRecalcFailure_)
        return;
    shownRecalcFailure_ = text;
    reportError(text);
}

void TfrmDruk::reportError(const QString& text)
{
    dialogs::message(dialogs::Kind::Error, text, {}, this);
}

void TfrmDruk::print()
{
    print(false);
}

void TfrmDruk::print(bool wholeReturn)
{
    if (!form_.printManager()) {
        dialogs::message(dialogs::Kind::Information, QStringLiteral("Brak zarządcy wydruków!"), {}, this);
        return;
    }
    form_.runPrintManager(self_, wholeReturn);
}

} // namespace quarn::forms
