/*
 * Maps each recorded drawing command to its kind number and estimates the memory it holds, and
 * keeps the page list's byte total in step as pages and commands are added. commandKind and
 * commandBytes each visit the command variant with one lambda per alternative. TMWPages::add opens
 * a page with its start state, record appends to the last page, and append moves another
 * document's pages after these ones, so add must run before the first record.
 */
#include "print/engine/PrintCommands.h"

namespace quarn {

int commandKind(const TMWPrintCommand& command)
{
    // Auto-paging is the only kind whose number depends on its value: on gives 25, off gives 26.
    // There is no catch-all lambda here, so a new variant alternative without its own lambda does
    // not compile.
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

std::size_t commandBytes(const TMWPrintCommand& command)
{
    // Bytes of a string's UTF-16 storage; for example, a 5-character text adds 10.
    const auto text = [](const QString& s) { return static_cast<std::size_t>(s.size()) * sizeof(QChar); };
    // Every command counts the full variant size plus what it holds on the heap: the text, the
    // font name, or the picture's image bytes. The generic lambda adds 0 for every other kind.
    return sizeof(TMWPrintCommand)
           + std::visit(Overloaded{
                            [&](const TMWText& c) { return text(c.text); },
                            [&](const TMWFont& c) { return text(c.font.name); },
                            [](const TMWGraphic& c) {
                                // A null picture reference adds nothing.
                                return c.picture ? static_cast<std::size_t>(c.picture->image().sizeInBytes())
                                                 : std::size_t{0};
                            },
                            [](const auto&) { return std::size_t{0}; },
                        },
                        command);
}

TMWPageList& TMWPages::add(const TMWDrawState& start)
{
    pages_.push_back(TMWPageList{start, {}});
    // Counts the page itself plus the name of its start font; its commands are counted later, one
    // by one, in record.
    bytes_ += sizeof(TMWPageList) + static_cast<std::size_t>(start.font.name.size()) * sizeof(QChar);
    return pages_.back();
}

void TMWPages::record(TMWPrintCommand command)
{
    bytes_ += commandBytes(command);
    // back() needs a page, so add must have been called at least once before.
    pages_.back().commands.push_back(std::move(command));
}

void TMWPages::append(TMWPages&& other)
{
    for (TMWPageList& page : other.pages_)
        pages_.push_back(std::move(page));
    // Taking over the other total keeps bytes_ equal to the sum over the pages held; clearing
    // other drops its moved-from pages and its count.
    bytes_ += other.bytes_;
    other.clear();
}

} // namespace quarn
