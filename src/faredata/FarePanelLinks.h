#pragma once
// Calls of the fare panel into parts of the program that are not in place yet.

#include <QtGlobal>

#include <functional>

namespace farepanel {

// Step 3 of DispData: clear the ticket preview and, when the preview is in use, draw the ticket
// of row n. Waits for the ticket preview; until then it draws nothing.
void drawTicketPreview(qint16 n);

// Lets a test watch the calls; nullptr removes the watcher.
void setTicketPreviewObserver(std::function<void(qint16 n)> observer);

} // namespace farepanel
