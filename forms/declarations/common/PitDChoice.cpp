#include "PitDChoice.h"

namespace quarn::forms {

PitDShare askPitDShare(const AttachmentChooser& choose)
{
    if (!choose)
        return PitDShare::None;
    const int choice = choose(QString::fromUtf8("PIT-D: Które odliczenia pobrać?"),
                              {QString::fromUtf8("Całość (podatnik rozlicza się samodzielnie)"),
                               QString::fromUtf8("Część przypadającą podatnikowi"),
                               QString::fromUtf8("Część przypadającą małżonkowi")},
                              0);
    if (choice < 0 || choice > 2)
        return PitDShare::None;
    return static_cast<PitDShare>(choice);
}

} // namespace quarn::forms
