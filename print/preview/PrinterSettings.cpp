/*
 * Lets the user pick the CUPS queue and its tray, sides and resolution options for a
 * TSystemPrinterTarget. A scripted reply through dialogs::ask is used first; only without one, and
 * with at least one queue, is a form built, whose three option lists are refilled from the queue's
 * choices whenever another queue is picked. Confirming writes the queue name and the three options
 * back to the printer; an empty option value, as the default entry carries, removes that option.
 */
#include "print/preview/PrinterSettings.h"

#include "platform/Dialogs.h"
#include "print/preview/CupsQueues.h"
#include "print/preview/SystemPrinter.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHash>
#include <QPushButton>
#include <QRegularExpression>

namespace quarn {

namespace {

// Label of the first entry in each option list; its data is an empty string.
const QString kDefault = QStringLiteral("(domyślnie)");

// Unknown keywords are shown as they are.
QString sideName(const QString& keyword)
{
    if (keyword == u"one-sided")
        return QStringLiteral("jednostronnie");
    if (keyword == u"two-sided-long-edge")
        return QStringLiteral("dwustronnie, wzdłuż dłuższej krawędzi");
    if (keyword == u"two-sided-short-edge")
        return QStringLiteral("dwustronnie, wzdłuż krótszej krawędzi");
    return keyword;
}

// The trays under the names IPP gives them most often; others as the queue lists them.
QString trayName(const QString& keyword)
{
    // For example "tray-3" reads "podajnik 3"; other keywords go through the table below and, when
    // absent from it, are shown unchanged.
    static const QRegularExpression numbered(QStringLiteral("^tray-(\\d+)$"));
    if (const QRegularExpressionMatch m = numbered.match(keyword); m.hasMatch())
        return QStringLiteral("podajnik %1").arg(m.captured(1));
    static const QHash<QString, QString> names{{QStringLiteral("auto"), QStringLiteral("wybierany przez drukarkę")},
                                               {QStringLiteral("manual"), QStringLiteral("podawanie ręczne")},
                                               {QStringLiteral("main"), QStringLiteral("podajnik główny")},
                                               {QStringLiteral("top"), QStringLiteral("podajnik górny")},
                                               {QStringLiteral("middle"), QStringLiteral("podajnik środkowy")},
                                               {QStringLiteral("bottom"), QStringLiteral("podajnik dolny")},
                                               {QStringLiteral("by-pass-tray"), QStringLiteral("podajnik boczny")},
                                               {QStringLiteral("envelope"), QStringLiteral("podajnik kopert")}};
    return names.value(keyword, keyword);
}

// Fills a list with the default entry and the queue's values, the current one chosen.
void fill(QComboBox* box, const QStringList& values, const QString& current, QString (*name)(const QString&) = nullptr)
{
    box->clear();
    // The default entry has empty data, so choosing it clears the option when the dialog is
    // confirmed.
    box->addItem(kDefault, QString());
    QStringList all = values;
    // A current value the queue does not list is kept as an entry of its own, so confirming
    // without touching the list does not drop it.
    if (!current.isEmpty() && !all.contains(current))
        all << current;
    for (const QString& v : all)
        box->addItem(name ? name(v) : v, v);
    // An empty current value matches the default entry's empty data; a value not found gives -1,
    // which falls back to the default.
    box->setCurrentIndex(std::max(0, box->findData(current)));
}

} // namespace

bool setUpPrinter(TSystemPrinterTarget& printer, QWidget* parent)
{
    const QList<cups::Queue> queues = cups::queues();
    QStringList names;
    for (const cups::Queue& q : queues)
        names << q.name;
    // The printer's own queue, else the system default queue, is where both the scripted request
    // and the list start.
    const QString current = printer.printerName().isEmpty() ? cups::defaultQueue() : printer.printerName();
    dialogs::Request request{QStringLiteral("printersetup"), QStringLiteral("Ustawienia drukarki"), current,
                             dialogs::Kind::Information, names};
    if (const auto reply = dialogs::ask(request)) {
        if (reply->answer == dialogs::Answer::Cancel)
            return false;
        // An index outside the items, such as -1, keeps the printer's queue.
        if (reply->index >= 0 && reply->index < names.size())
            printer.setPrinterName(names.at(reply->index));
        // Each line splits at its first "=": "media-source=tray-2" sets media-source to tray-2,
        // and everything after that first "=" is the value.
        for (const QString& line : reply->lines)
            printer.setOption(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
        return true;
    }
    // Only with no scripted reply does an empty queue list stop the settings, with a message.
    if (names.isEmpty()) {
        dialogs::message(dialogs::Kind::Information, noPrinterMessage(), {}, parent);
        return false;
    }

    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmPrinterSettings"));
    dialog.setWindowTitle(QStringLiteral("Ustawienia drukarki"));
    auto* form = new QFormLayout(&dialog);
    auto* queue = new QComboBox(&dialog);
    queue->setObjectName(QStringLiteral("cbPrinter"));
    // Each item shows the queue name, followed by its description in brackets when that differs;
    // the item data is always the bare name.
    for (const cups::Queue& q : queues)
        queue->addItem(q.info.isEmpty() || q.info == q.name ? q.name : QStringLiteral("%1 (%2)").arg(q.name, q.info),
                       q.name);
    queue->setCurrentIndex(std::max(0, queue->findData(current)));
    auto* tray = new QComboBox(&dialog);
    tray->setObjectName(QStringLiteral("cbTray"));
    auto* sides = new QComboBox(&dialog);
    sides->setObjectName(QStringLiteral("cbSides"));
    auto* resolution = new QComboBox(&dialog);
    resolution->setObjectName(QStringLiteral("cbResolution"));
    form->addRow(QStringLiteral("&Drukarka:"), queue);
    form->addRow(QStringLiteral("&Podajnik papieru:"), tray);
    form->addRow(QStringLiteral("Druk &dwustronny:"), sides);
    form->addRow(QStringLiteral("&Rozdzielczość:"), resolution);
    // Reads the printer's stored options each time, not the lists' current choices, so picking
    // another queue resets the three lists to what the printer holds, matched against the new
    // queue's choices.
    const auto refill = [&] {
        const cups::Choices choices = cups::choicesOf(queue->currentData().toString());
        fill(tray, choices.trays, printer.option(QStringLiteral("media-source")), trayName);
        fill(sides, choices.sides, printer.option(QStringLiteral("sides")), sideName);
        // Resolutions have no naming function and are shown as listed.
        fill(resolution, choices.resolutions, printer.option(QStringLiteral("printer-resolution")));
    };
    refill();
    QObject::connect(queue, &QComboBox::currentIndexChanged, &dialog, refill);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The window opens on the list of printers, not on its OK button.
    queue->setFocus();
    // Nothing is changed on the printer unless the dialog is accepted.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printer.setPrinterName(queue->currentData().toString());
    printer.setOption(QStringLiteral("media-source"), tray->currentData().toString());
    printer.setOption(QStringLiteral("sides"), sides->currentData().toString());
    printer.setOption(QStringLiteral("printer-resolution"), resolution->currentData().toString());
    return true;
}

} // namespace quarn
