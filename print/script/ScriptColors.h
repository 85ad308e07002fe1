#pragma once
// Colours and paper sizes as print scripts write them.

#include "print/script/PrintItem.h"

#include <QStringView>

namespace quarn::script {

// A colour text: a name ("BLACK", "RED", ...), "SHADE" and a grey level, or a number
// (decimal, or hexadecimal after "$"; 0 when not a number). In black-and-white mode
// every number except white reads as black; names and shades are left alone.
TScriptColor readColor(QStringView text, bool blackAndWhite);

// A paper name of "FORM" ("A4", "LETTER", ..., capitals); false for any other text.
bool readPaperSize(QStringView text, int& index);

} // namespace quarn::script
