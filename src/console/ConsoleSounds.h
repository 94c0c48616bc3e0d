#pragma once
// The sounds of the console's entry controls, played through the sound player (mdlSndAPI).

#include <functional>

// Route lists and ten-key keys play the sound of txtSelectSound(1), the section lists that of
// txtSelectSound(0); both on alias "S1", asynchronously, pause 0.
inline constexpr int kRouteEntrySound = 1;
inline constexpr int kSectionEntrySound = 0;

// Plays the options' entry sound `selectSound` (the index of txtSelectSound).
void playEntrySound(int selectSound);

// Lets a test watch the calls; nullptr removes the watcher.
void setEntrySoundObserver(std::function<void(int)> observer);
