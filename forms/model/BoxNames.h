#pragma once
// What a screen reader says for a box: where it stands on the paper form and its
// number, "F.1 Wynagrodzenia ze stosunku pracy, Przychód, poz. 44"; a choice by its own
// words, "Opodatkowanie: wspólnie z małżonkiem, poz. 206".

#include "FormLayout.h"

#include <QString>

namespace quarn::forms {

// `column`: the heading of the column the box stands under (empty when none).
QString boxAccessibleName(const SectionDef& section, const RowDef& row, const QString& column, const BoxDef& box);

// The section's mark on the form, "F.1" of "F.1. DOCHODY I STRATY PODATNIKA"; the whole
// title, shortened, when it has none.
QString sectionMark(const QString& title);

} // namespace quarn::forms
