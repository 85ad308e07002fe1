#include "CommandLine.h"

namespace quarn::host {

bool localSwitch(const QStringList& parameters)
{
    const QString kSwitch = QStringLiteral("/LOCAL");
    for (const QString& p : parameters) {
        if (p.contains(kSwitch, Qt::CaseInsensitive))
            return p.toUpper() == kSwitch;
    }
    return false;
}

} // namespace quarn::host
