#pragma once
// What the print manager hands the script printer from a form: the box values of its
// Values text as numbered parameters, the page filter of the page check boxes, and the
// default name and the title and subject of a PDF file.

#include <QString>

#include <vector>

namespace quarn {

struct TFormParam {
    int number = 0;
    QString value;
};

// Every line "n=value" with a positive n, in order; the value is everything after
// the first "=", untrimmed. With upperCase the values are in capitals. Lines without
// "=", or whose number part is not a positive integer, are left out.
std::vector<TFormParam> paramsFromValues(const QString& values, bool upperCase);

// "1,3," for pages 1 and 3 checked; empty when none is checked (all pages print).
QString pageFilterOf(const std::vector<bool>& checked);

// "PIT-37 Kowalski Jan.pdf": the form's short name and the taxpayer's name, with
// characters that cannot stand in a file name replaced by "_".
QString defaultPdfFileName(const QString& shortName, const QString& surname, const QString& firstName);

// "PIT-37 za 2000 r. — Kowalski Jan": the title of a printed form's PDF file; the
// declaration alone while both names are empty.
QString pdfDocumentTitle(const QString& shortName, const QString& surname, const QString& firstName);

// The box of the tax office a declaration is addressed to, the subject of its PDF
// file; 0 for a form that names none (the attachments).
int taxOfficeBox(const QString& shortName);

} // namespace quarn
