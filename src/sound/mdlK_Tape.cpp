#include "sound/mdlK_Tape.h"

namespace {

std::function<void(const QString&, const QString&)>& loadObserver() {
    static std::function<void(const QString&, const QString&)> f;
    return f;
}

bool g_speechAvailable = false;

} // namespace

void LoadTape(const QString& folder, const QString& route) {
    if (loadObserver())
        loadObserver()(folder, route);
    // The announcement file reader comes with the announcement tape.
}

bool SpeechAvailable() {
    return g_speechAvailable;
}

void setLoadTapeObserver(std::function<void(const QString&, const QString&)> observer) {
    loadObserver() = std::move(observer);
}

void setSpeechAvailableForTest(bool available) {
    g_speechAvailable = available;
}
