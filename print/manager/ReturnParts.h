#pragma once
// "Drukuj całe zeznanie": a return printed with every attachment that holds data, in
// one document. The return's form object names its attachments (IQuarnDrukReturn) in
// the order they go with it to the tax office; each becomes a part of the printout
// with its own script and values, its pages numbered by its own script.

#include "platform/com/Unknown.h"
#include "print/printer/ScriptJob.h"

#include <QString>

#include <vector>

namespace quarn {

// How many attachments with data the return holds; 0 for a form without any.
int filledAttachmentCount(IUnknown* form);

struct TReturnParts {
    std::vector<TScriptPart> parts;
    // Why an attachment could not be read (Polish, naming it); empty when all were.
    QString error;
};

// The parts of the return's printout after its own pages. upperCase: the values in
// capitals ("Drukuj DUŻYMI literami"); userScripts: each script's calibrated copy
// where the user has one, as the print manager prints.
TReturnParts returnParts(IUnknown* form, bool upperCase, bool userScripts);

} // namespace quarn
