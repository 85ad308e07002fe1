/*
 * Maps a page-engine command kind number to the text shown when that command fails. The kinds with
 * a message are not contiguous, and a kind with no entry gives an empty string.
 */
#include "print/engine/PrintObject.h"

namespace quarn::engine_messages {

QString forCommandKind(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("Error in Line Drawing command.");
    case 1:
        return QStringLiteral("Error in Next Line command.");
    case 3:
        return QStringLiteral("Error in Graphics Drawing routine.");
    case 5:
        return QStringLiteral("Error in Setting Detail Top/Bottom settings.");
    case 6:
        return QStringLiteral("Error in Changing Font information");
    case 17:
        return QStringLiteral("Error Setting Top of Page.");
    case 18:
        return QStringLiteral("Error Setting Vertical Position.");
    case 19:
        return QStringLiteral("Error Writing Line of Text.");
    case 29:
        return QStringLiteral("Error in Font Color change.");
    case 30:
        return QStringLiteral("Error in Brush Color change.");
    case 31:
        return QStringLiteral("Error in Pen Color change.");
    case 37:
        return QStringLiteral("Error in FillRect command.");
    case 46:
        return QStringLiteral("Error setting font angle.");
    case 49:
        return QStringLiteral("Error in RoundFrameRect command.");
    // Any other kind, including a negative one or a gap between listed kinds such as 2 or 4, gives
    // an empty string rather than a generic text.
    default:
        return {};
    }
}

} // namespace quarn::engine_messages
