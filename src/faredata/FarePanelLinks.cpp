/*
 * Keeps one replaceable callback in a function-local static; drawTicketPreview passes it the row
 * number, or does nothing while it is empty.
 */
#include "faredata/FarePanelLinks.h"

namespace farepanel {

namespace {

std::function<void(qint16)>& previewObserver() {
    static std::function<void(qint16)> f;
    return f;
}

} // namespace

void drawTicketPreview(qint16 n) {
    if (previewObserver())
        previewObserver()(n);
}

void setTicketPreviewObserver(std::function<void(qint16)> observer) {
    previewObserver() = std::move(observer);
}

} // namespace farepanel
