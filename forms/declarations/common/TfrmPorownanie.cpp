#include "TfrmPorownanie.h"

#include "TaxationWays.h"

#include "forms/model/Form.h"
#include "forms/window/FormSite.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quarn::forms {
namespace {

const QString kToolbarName = QStringLiteral("btnPorownaj");
const QString kMenuName = QStringLiteral("miPorownaj");

enum Column { ColWay, ColTaxDue, ColToPay, ColRefund, ColDifference, ColumnCount };

// A row of a way holds the way's index; a row of one of its returns -1.
constexpr int kWayRole = Qt::UserRole;

QTableWidgetItem* cell(const QString& text, bool amount)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(amount ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

QString wayCaption(const WayOutcome& w)
{
    QString caption = QStringLiteral("%1 (poz. %2)").arg(w.caption).arg(w.choiceBox);
    if (w.chosen)
        caption += QStringLiteral(" – wybrany");
    return caption;
}

// The table's lines as the seam's question lists them.
QStringList tableLines(const TaxationComparison& c)
{
    QStringList lines;
    for (const WayOutcome& w : c.ways)
        lines << QStringLiteral("%1: %2, do zapłaty %3, nadpłata %4, %5")
                     .arg(wayCaption(w), amountText(w.taxDue), amountText(w.toPay), amountText(w.refund),
                          differenceText(w));
    return lines;
}

QWidget* windowOf(FormSite& site)
{
    return dynamic_cast<QWidget*>(&site);
}

} // namespace

TfrmPorownanie::TfrmPorownanie(const TaxationComparison& comparison, QWidget* parent)
    : QDialog(parent), comparison_(comparison)
{
    setObjectName(QStringLiteral("frmPorownanie"));
    setWindowTitle(kCompareWaysCaption);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QString::fromUtf8("%1: podatek należny przy każdym sposobie opodatkowania; gdy małżonkowie "
                                               "rozliczają się osobno, razem z zeznaniem małżonka (kwoty w zł).")
                                 .arg(comparison.form),
                             this);
    intro->setObjectName(QStringLiteral("lbOpis"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName(QStringLiteral("tblSposoby"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Sposób opodatkowania"), QStringLiteral("Podatek należny"),
                                       QStringLiteral("Do zapłaty"), QStringLiteral("Nadpłata"),
                                       QStringLiteral("Różnica")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont bold = table_->font();
    bold.setBold(true);
    QFont italic = table_->font();
    italic.setItalic(true);
    for (int i = 0; i < static_cast<int>(comparison.ways.size()); ++i) {
        const WayOutcome& w = comparison.ways[static_cast<std::size_t>(i)];
        const int row = table_->rowCount();
        table_->insertRow(row);
        table_->setItem(row, ColWay, cell(wayCaption(w), false));
        table_->setItem(row, ColTaxDue, cell(amountText(w.taxDue), true));
        table_->setItem(row, ColToPay, cell(amountText(w.toPay), true));
        table_->setItem(row, ColRefund, cell(amountText(w.refund), true));
        table_->setItem(row, ColDifference, cell(differenceText(w), true));
        for (int c = 0; c < ColumnCount; ++c) {
            table_->item(row, c)->setData(kWayRole, i);
            if (w.cheapest)
                table_->item(row, c)->setFont(bold);
        }
        if (!w.spouseFilesOwn())
            continue;
        for (const SettledReturn& r : w.returns) {
            const int sub = table_->rowCount();
            table_->insertRow(sub);
            table_->setItem(sub, ColWay, cell(QStringLiteral("      ") + returnCaption(r.whose), false));
            table_->setItem(sub, ColTaxDue, cell(amountText(r.taxDue), true));
            table_->setItem(sub, ColToPay, cell(amountText(r.toPay), true));
            table_->setItem(sub, ColRefund, cell(amountText(r.refund), true));
            table_->setItem(sub, ColDifference, cell(QString(), true));
            for (int c = 0; c < ColumnCount; ++c) {
                QTableWidgetItem* item = table_->item(sub, c);
                item->setData(kWayRole, -1);
                // A part of the way above, not a way to take: skipped by the arrow keys,
                // written in italics as dark as the rest, so its amounts read as well.
                item->setFlags(Qt::NoItemFlags);
                item->setForeground(table_->palette().color(QPalette::Active, QPalette::Text));
                item->setFont(italic);
            }
        }
    }
    layout->addWidget(table_);

    notes_ = new QLabel(this);
    notes_->setObjectName(QStringLiteral("lbUwagi"));
    notes_->setWordWrap(true);
    notes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notes_->setTextFormat(Qt::PlainText);
    layout->addWidget(notes_, 1);

    auto* buttons = new QDialogButtonBox(this);
    choose_ = buttons->addButton(QStringLiteral("Wybierz"), QDialogButtonBox::AcceptRole);
    choose_->setObjectName(QStringLiteral("btnWybierz"));
    choose_->setDefault(true);
    QPushButton* close = buttons->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnZamknij"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (selectedWay() >= 0)
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &TfrmPorownanie::showNotes);
    connect(table_, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem* item) {
        if (item && item->data(kWayRole).toInt() >= 0)
            accept();
    });

    const int offered = comparison.recommended();
    for (int row = 0; row < table_->rowCount(); ++row)
        if (table_->item(row, ColWay)->data(kWayRole).toInt() == offered)
            table_->selectRow(row);
    showNotes();
    fitSize();
    table_->setFocus();
}

int TfrmPorownanie::selectedWay() const
{
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->data(kWayRole).toInt();
}

void TfrmPorownanie::showNotes()
{
    const int way = selectedWay();
    choose_->setEnabled(way >= 0);
    if (way < 0) {
        notes_->clear();
        return;
    }
    const WayOutcome& w = comparison_.ways[static_cast<std::size_t>(way)];
    QStringList lines;
    for (const QString& c : w.conditions)
        lines << QStringLiteral("Warunek, którego formularz nie zna: %1.").arg(c);
    lines << w.notes;
    if (lines.isEmpty())
        lines << QStringLiteral("Bez dodatkowych warunków.");
    notes_->setText(lines.join(QLatin1Char('\n')));
}

// Every column as wide as its widest text and every row shown, so nothing is cut; the
// notes below wrap within the table's width and get the height of the longest of them.
void TfrmPorownanie::fitSize()
{
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    int width = 2 * table_->frameWidth();
    for (int c = 0; c < ColumnCount; ++c) {
        table_->setColumnWidth(c, table_->columnWidth(c) + 12);
        width += table_->columnWidth(c);
    }
    int height = 2 * table_->frameWidth() + table_->horizontalHeader()->height();
    for (int r = 0; r < table_->rowCount(); ++r)
        height += table_->rowHeight(r);
    table_->setFixedSize(width, height);
    int notesHeight = 0;
    const QFontMetrics metrics(notes_->font());
    for (const WayOutcome& w : comparison_.ways) {
        QStringList lines;
        for (const QString& c : w.conditions)
            lines << QStringLiteral("Warunek, którego formularz nie zna: %1.").arg(c);
        lines << w.notes;
        const QRect r = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap,
                                             lines.join(QLatin1Char('\n')));
        notesHeight = std::max(notesHeight, r.height());
    }
    notes_->setMinimumSize(width, notesHeight + metrics.height());
    adjustSize();
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

int askTaxationWay(const TaxationComparison& comparison, QWidget* parent)
{
    const int offered = comparison.recommended();
    if (const std::optional<dialogs::Reply> reply =
            dialogs::ask({QStringLiteral("taxationways"), kCompareWaysCaption, QString::number(offered),
                          dialogs::Kind::Information, tableLines(comparison)})) {
        const bool known = reply->answer != dialogs::Answer::Cancel && reply->index >= 0
                           && reply->index < static_cast<int>(comparison.ways.size());
        return known ? reply->index : -1;
    }
    TfrmPorownanie window(comparison, parent);
    return window.exec() == QDialog::Accepted ? window.selectedWay() : -1;
}

FormCommand compareWaysCommand()
{
    return FormCommand{kToolbarName, QString::fromUtf8("F11 Porównaj"), Qt::Key_F11, {}};
}

FormCommand compareWaysMenuEntry()
{
    return FormCommand{kMenuName, QString::fromUtf8("Porównaj sposoby opodatkowania\tF11"), 0, {}};
}

bool runCompareWaysCommand(FormSite& site, DeclarationWindow& window, const QString& name)
{
    if (name != kToolbarName && name != kMenuName)
        return false;
    site.recalc();
    Form& form = site.form();
    const std::optional<TaxationComparison> comparison = form.declaration().compareWays(form);
    if (!comparison)
        return true;
    QWidget* parent = windowOf(site);
    const int index = askTaxationWay(*comparison, parent);
    if (index < 0)
        return true;
    const WayOutcome& way = comparison->ways[static_cast<std::size_t>(index)];
    chooseWay(form, way);
    // As a click on the choice: the spouse's controls follow it, and the form recalculates.
    window.boxClicked(site, way.choiceBox);
    form.setSpouseReturnWanted(false);
    if (!way.spouseFilesOwn())
        return true;
    form.setSpouseReturnWanted(
        dialogs::message(dialogs::Kind::Question,
                         QString::fromUtf8("Małżonek składa przy tym sposobie własne zeznanie.\n\nCzy po zapisaniu tego "
                                           "zeznania (F2 Zapisz) rozpocząć zeznanie %1 małżonka, wypełnione jego danymi "
                                           "i kwotami z jego kolumn?")
                             .arg(form.shortName()),
                         {}, parent)
        == dialogs::Answer::Yes);
    return true;
}

} // namespace quarn::forms
