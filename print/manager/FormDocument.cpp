/*
 * Builds a form's PDF title from its short name and two descriptions, and its subject from the
 * trimmed value of the box taxOfficeBox picks for that form.
 */
#include "print/manager/FormDocument.h"

#include "print/manager/FormParams.h"

namespace quarn {

TFormDocument formDocument(IQuarnDruk* form)
{
    TFormDocument document;
    if (!form)
        return document;
    QString shortName, surname, firstName;
    // Without a short name both texts stay empty; a failed description read only becomes an empty
    // name.
    if (FAILED(form->get_ShortName(&shortName)))
        return document;
    if (FAILED(form->get_Description1(&surname)))
        surname.clear();
    if (FAILED(form->get_Description2(&firstName)))
        firstName.clear();
    document.title = pdfDocumentTitle(shortName, surname, firstName);
    if (const int box = taxOfficeBox(shortName); box > 0 && SUCCEEDED(form->get_StringValue(box, &document.subject)))
        document.subject = document.subject.trimmed();
    else
        document.subject.clear();
    return document;
}

} // namespace quarn
