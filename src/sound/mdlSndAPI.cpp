/*
 * Forwards play and close requests to whichever observers are installed; while none is set, a
 * request does nothing.
 */
#include "sound/mdlSndAPI.h"

namespace {

std::function<void(const SndRequest&)>& playObserver() {
    // Constructed on first call, so an observer can be installed even during static
    // initialisation.
    static std::function<void(const SndRequest&)> f;
    return f;
}

std::function<void()>& closeObserver() {
    static std::function<void()> f;
    return f;
}

} // namespace

void PlaySnd(const QString& file, const QString& alias, bool synchronous, int pause) {
    if (playObserver())
        playObserver()(SndRequest{file, alias, synchronous, pause});
    // The player (aliases, wave and MIDI decoding, output) comes with the sound engine.
}

void CloseAllSnd() {
    if (closeObserver())
        closeObserver()();
}

void setPlaySndObserver(std::function<void(const SndRequest&)> observer) {
    // Replaces the earlier observer; an empty function stops the forwarding.
    playObserver() = std::move(observer);
}

void setCloseAllSndObserver(std::function<void()> observer) {
    closeObserver() = std::move(observer);
}
