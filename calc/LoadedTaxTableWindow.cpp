// The component library's tax table window: made by its window module.

#include "TaxTableWindow.h"

#include "platform/WindowModule.h"

namespace quarn::calc {

std::unique_ptr<TaxTableWindow> makeTaxTableWindow()
{
    using Entry = TaxTableWindow* (*)();
    static const auto entry = reinterpret_cast<Entry>(windowModuleEntry(
        reinterpret_cast<const void*>(&makeTaxTableWindow), kTaxTableWindowModule, "quarnWindowModule"));
    return std::unique_ptr<TaxTableWindow>(entry ? entry() : nullptr);
}

} // namespace quarn::calc
