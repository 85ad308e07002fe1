#include "print/engine/PrintCommands.h"

namespace quarn {

int commandKind(const TMWPrintCommand& command)
{
    return std::visit(Overloaded{
                          [](const TMWLine&) { return 0; },
                          [](const TMWNextLine&) { return 1; },
                          [](const TMWGraphic&) { return 3; },
                          [](const TMWDetail&) { return 5; },
                          [](const TMWFont&) { return 6; },
                          [](const TMWTopOfPage&) { return 17; },
                          [](const TMWSetY&) { return 18; },
                          [](const TMWText&) { return 19; },
                          [](const TMWAutoPaging& c) { return c.on ? 25 : 26; },
                          [](const TMWFColor&) { return 29; },
                          [](const TMWBColor&) { return 30; },
                          [](const TMWPColor&) { return 31; },
                          [](const TMWFillRect&) { return 37; },
                          [](const TMWFontAngle&) { return 46; },
                          [](const TMWRoundFrameRect&) { return 49; },
                      },
                      command);
}

TMWPageList& TMWPages::add(const TMWDrawState& start)
{
    pages_.push_back(TMWPageList{start, {}});
    return pages_.back();
}

} // namespace quarn
