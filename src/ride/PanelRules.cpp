/*
 * Plain arithmetic on fares and sound numbers that keeps no state.
 */
#include "ride/PanelRules.h"

#include <limits>

namespace panelrules {

qint16 lateNightFare(qint16 fare) {
    if (fare == -1)
        return fare;
    // The doubling is done in int, so 16384 gives 32768 and the range check catches it, while
    // 16383 still fits as 32766.
    const int doubled = 2 * int(fare);
    if (doubled < std::numeric_limits<qint16>::min() ||
        doubled > std::numeric_limits<qint16>::max())
        return fare;
    return qint16(doubled);
}

qint16 shownFare(qint16 fare, bool lateNight) {
    return lateNight ? lateNightFare(fare) : fare;
}

int stepSoundBox(bool always, qint16 columnValue) {
    if (always)
        return 7;
    if (columnValue >= 1 && columnValue <= 3)
        return 7 + columnValue;
    return -1;
}

} // namespace panelrules
