/*
 * Turns one key press into changes to the caller's mode and texts, keeping no state between calls.
 */
#include "console/TenKey.h"

namespace tenkey {

void press(int key, qint16& mode, QString& route, QString& section) {
    if (key >= 0 && key <= 9) {
        // Any mode other than -1 writes to the section, not just 0.
        QString& target = mode == kToRoute ? route : section;
        const int limit = mode == kToRoute ? kRouteDigits : kSectionDigits;
        if (target.size() < limit)
            target += QChar(u'0' + key);
    } else if (key == kRouteKey) {
        mode = kToRoute;
        route.clear();
    } else if (key == kSectionKey) {
        mode = kToSection;
        section.clear();
    }
}

} // namespace tenkey
