/*
 * Shows what the checks found before a form is saved or printed, and turns the user's choice into
 * a CheckAnswer: go on, or return to the form with a box to go to. askAboutFindings first offers
 * the question through dialogs::ask. Only when that gives no reply does it build TfrmSprawdzenie
 * and run it modally. The dialog ends with Accepted to go on, Rejected to only close, or kGoToLine
 * (from Popraw or a double-click), after which the current row chooses the box.
 */
#include "TfrmSprawdzenie.h"

#include "platform/Dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarn::forms {
namespace {

const QString kCaption = QStringLiteral("Sprawdzenie formularza");

// The same caption is used for the dialog's go-on button and as the text of the seam's request.
QString goOnCaption(bool printing)
{
    return printing ? QStringLiteral("Drukuj mimo to") : QStringLiteral("Zapisz mimo to");
}

// QDialog results beyond Accepted and Rejected: a line's box to go to.
constexpr int kGoToLine = 100;

} // namespace

TfrmSprawdzenie::TfrmSprawdzenie(const std::vector<CheckFinding>& findings, bool printing, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSprawdzenie"));
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QString::fromUtf8("Urząd skarbowy może zwrócić formularz z takimi błędami:"), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lbUwagi"));
    // A long finding wraps onto more lines instead of running off to the right.
    list_->setWordWrap(true);
    // Adjust lays the items out again when the list is resized, so wrapping follows the current
    // width.
    list_->setResizeMode(QListView::Adjust);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (const CheckFinding& f : findings) {
        auto* item = new QListWidgetItem(f.line(), list_);
        item->setData(Qt::UserRole, f.box);
    }
    // Row 0 is chosen first, so Popraw with no other choice goes to the first finding's box.
    list_->setCurrentRow(0);
    layout->addWidget(list_, 1);
    auto* buttons = new QDialogButtonBox(this);
    // Popraw goes to the chosen finding's box (the first, unless another is chosen).
    QPushButton* fix = buttons->addButton(QStringLiteral("Popraw"), QDialogButtonBox::ActionRole);
    fix->setObjectName(QStringLiteral("btnPopraw"));
    // As the default button, Popraw is what Enter presses.
    fix->setDefault(true);
    QPushButton* goOn = buttons->addButton(goOnCaption(printing), QDialogButtonBox::AcceptRole);
    goOn->setObjectName(QStringLiteral("btnMimoTo"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // kGoToLine is neither Accepted nor Rejected, so askAboutFindings knows to read the current
    // row.
    connect(fix, &QPushButton::clicked, this, [this] { done(kGoToLine); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { done(kGoToLine); });
    resize(520, 300);
    // The arrows choose a finding; Enter goes to its box.
    list_->setFocus();
}

CheckAnswer askAboutFindings(const std::vector<CheckFinding>& findings, bool printing, QWidget* parent)
{
    // With no findings there is nothing to ask; the form goes on.
    if (findings.empty())
        return {true, 0};
    QStringList lines;
    for (const CheckFinding& f : findings)
        lines.append(f.line());
    if (const std::optional<dialogs::Reply> reply =
            dialogs::ask({QStringLiteral("formcheck"), kCaption, goOnCaption(printing), dialogs::Kind::Warning, lines})) {
        if (reply->answer == dialogs::Answer::Yes)
            return {true, 0};
        // Popraw: the finding answered, else the first; Cancel (Esc) only closes.
        if (reply->answer == dialogs::Answer::Cancel)
            return {false, 0};
        // An index outside the findings, such as -1 or 5 with three findings, falls back to the
        // first finding's box.
        const bool line = reply->index >= 0 && reply->index < static_cast<int>(findings.size());
        return {false, findings[line ? static_cast<std::size_t>(reply->index) : 0].box};
    }
    TfrmSprawdzenie window(findings, printing, parent);
    const int result = window.exec();
    if (result == QDialog::Accepted)
        return {true, 0};
    const int row = window.list()->currentRow();
    // Only kGoToLine uses the row; Rejected (Esc or closing) returns box 0 even when a row is
    // chosen.
    return {false, result == kGoToLine && row >= 0 ? findings[static_cast<std::size_t>(row)].box : 0};
}

} // namespace quarn::forms
