#pragma once
// The rows of the adder: amounts with descriptions that add up to a box's value. The
// list travels in the box's comment as lines "amount - description" (or the amount
// alone), joined by CR LF.

#include <QString>
#include <QStringList>

#include <vector>

namespace quarn::forms {

class AdderList {
public:
    static constexpr int kRows = 50;

    struct Row {
        QString amount;
        QString description;
    };

    AdderList() : rows_(kRows) {}

    // Fills the rows as the adder opens on a box: its amount in row 1 when above 0,
    // then, when the list text is not blank, the rows of that text instead.
    void load(double amount, const QString& listText);
    void clear();

    int rowCount() const { return static_cast<int>(rows_.size()); }
    const Row& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    void setDescription(int index, const QString& text);
    // An amount typed into a cell: a number (spaces dropped, "." and "," as the
    // decimal separator) is rewritten with two decimals; other text stays as typed.
    void setAmount(int index, const QString& text);

    // The sum of the amounts; a cell that is not a number counts 0.
    double sum() const;
    // One line per row with an amount or a description, in row order, CR LF between.
    QString listText() const;

    // An amount cell read leniently: trimmed, its first "." and first "," read as the
    // decimal separator.
    static double cellAmount(const QString& text);
    // Two decimals with the regional decimal separator.
    static QString formatAmount(double amount);

private:
    std::vector<Row> rows_;
};

} // namespace quarn::forms
