#pragma once
// What a PDF file of a form says of itself, read from the form object: the title names
// the declaration and the taxpayer, the subject the tax office it is addressed to.

#include "interfaces/IQuarnDruk.h"

#include <QString>

namespace quarn {

struct TFormDocument {
    QString title;
    QString subject;
};

// Empty texts for a form that cannot be asked.
TFormDocument formDocument(IQuarnDruk* form);

} // namespace quarn
