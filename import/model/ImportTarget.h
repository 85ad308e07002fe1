#pragma once
// The declaration an import writes into, through the four members of its form object
// that the importer uses. A box that refuses what it is given (a negative amount where
// the box takes none, a text its mask has no place for) keeps what it held and the
// refusal is listed for the user; any other failure ends the import (ImportTargetError).

#include "interfaces/IQuarnDruk.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace quarn::movax {

class ImportTargetError : public std::runtime_error {
public:
    ImportTargetError(int box, const QString& what)
        : std::runtime_error("import target failed"), box_(box), what_(what)
    {
    }
    int box() const { return box_; }
    // "poz. 45: nie można wpisać kwoty"
    QString message() const;

private:
    int box_;
    QString what_;
};

class ImportTarget {
public:
    explicit ImportTarget(IQuarnDruk* form) : form_(form) {}

    void putString(int box, const QString& text);
    void putValue(int box, double value);
    bool boolValue(int box);
    void setBool(int box);

    // "poz. 45: kwota ujemna pominięta", one line a box not taken, in the order written.
    const QStringList& refused() const { return refused_; }

private:
    IQuarnDruk* form_;
    QStringList refused_;
};

} // namespace quarn::movax
