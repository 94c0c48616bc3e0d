#include "console/ConsoleSounds.h"

namespace {

std::function<void(int)>& observer() {
    static std::function<void(int)> f;
    return f;
}

} // namespace

void playEntrySound(int selectSound) {
    if (observer())
        observer()(selectSound);
    // Waits for the sound player: PlaySnd(txtSelectSound(selectSound), "S1", false, 0).
}

void setEntrySoundObserver(std::function<void(int)> f) {
    observer() = std::move(f);
}
