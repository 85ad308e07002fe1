#include "RegisterList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace quarn::cli {

ListOptions::Taken ListOptions::take(const QStringList& args, int* i, QString* problem)
{
    const QString& arg = args.at(*i);
    if (arg != QLatin1String("--form") && arg != QLatin1String("--search") && arg != QLatin1String("--sort") &&
        arg != QLatin1String("--format"))
        return Taken::No;
    given_ = true;
    if (*i + 1 >= args.size()) {
        *problem = QString::fromUtf8("%1 wymaga wartości").arg(arg);
        return Taken::Bad;
    }
    const QString value = args.at(++*i);
    if (arg == QLatin1String("--form")) {
        form = value;
    } else if (arg == QLatin1String("--search")) {
        search = value;
    } else if (arg == QLatin1String("--sort")) {
        sort = host::registerColumnNamed(value);
        if (!sort) {
            *problem = QString::fromUtf8("--sort: nieznana kolumna %1 (znane: %2)")
                           .arg(value, host::registerColumnNames().join(QLatin1String(", ")));
            return Taken::Bad;
        }
    } else if (value == QLatin1String("json") || value == QLatin1String("tsv")) {
        json = value == QLatin1String("json");
        allColumns = true;
    } else {
        *problem = QString::fromUtf8("--format przyjmuje tsv albo json, nie %1").arg(value);
        return Taken::Bad;
    }
    return Taken::Yes;
}

QByteArray ListOptions::render(const std::vector<RegisterEntry>& entries) const
{
    const QString query = host::searchFolded(search);
    std::vector<const RegisterEntry*> chosen;
    for (const RegisterEntry& e : entries)
        if ((form.isEmpty() || e.formName.compare(form, Qt::CaseInsensitive) == 0) && host::matchesSearch(e.row, query))
            chosen.push_back(&e);
    if (sort)
        std::stable_sort(chosen.begin(), chosen.end(), [this](const RegisterEntry* a, const RegisterEntry* b) {
            return host::sortsBefore(a->row, b->row, *sort);
        });

    if (json) {
        QJsonArray list;
        for (const RegisterEntry* e : chosen) {
            const host::RegisterRow& r = e->row;
            list.append(QJsonObject{
                {QStringLiteral("id"), e->identifier},
                {QStringLiteral("form"), e->formName},
                {QStringLiteral("taxpayer"), e->taxpayer},
                {QStringLiteral("surname"), r.surname},
                {QStringLiteral("firstName"), r.firstName},
                {QStringLiteral("nip"), r.nip},
                {QStringLiteral("taxOffice"), r.taxOffice},
                {QStringLiteral("remark"), e->remark},
                {QStringLiteral("created"), r.created},
                {QStringLiteral("changed"), r.changed},
                {QStringLiteral("printed"), r.printed},
                {QStringLiteral("correctionOf"), r.correctionOf},
                {QStringLiteral("locked"), e->locked},
            });
        }
        return QJsonDocument(list).toJson(QJsonDocument::Indented);
    }
    // A tab or line end inside a text would break the line into false columns.
    const auto cell = [](QString text) {
        return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    QByteArray out;
    for (const RegisterEntry* e : chosen) {
        const host::RegisterRow& r = e->row;
        QStringList line{cell(e->identifier), cell(e->formName), cell(e->taxpayer), cell(e->remark),
                         e->locked ? QStringLiteral("zablokowany") : QString()};
        if (allColumns)
            line << cell(r.nip) << cell(r.taxOffice) << r.created << r.changed << r.printed << r.correctionOf;
        out += line.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return out;
}

} // namespace quarn::cli
