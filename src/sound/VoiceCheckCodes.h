#pragma once
// What the voice check (VoiceCheckMain.cpp) answers by its exit status, and the limits it sets
// itself; shared with the program's side of it (VoiceCheck.h). Plain C++: the check links
// neither Qt nor the core.

namespace voicecheck {

// Exit statuses other than 0 (a line was spoken into memory). 1, 2, 126 and 127 are left to
// the C library, the shell and the dynamic loader.
enum ExitStatus : int {
    kSpoke = 0,
    kNotStarted = 10,      // espeak_Initialize failed: no data folder, or not espeak-ng's
    kNoJapaneseVoice = 11, // no voice "ja"
    kSilent = 12,          // the trial line gave no samples
    kNoEnglishVoice = 13,  // asked for English: no voice "en"
};

// A check that has not ended by then is ended by SIGALRM (wall time, for a read that blocks,
// as on a FIFO in place of a data file) or SIGXCPU (processor time, for a loop): either way the
// data is not fit to speak with. It takes some tens of milliseconds; the wall limit stays below
// the half minute a recording waits for the speech to open.
constexpr unsigned kWallLimitSeconds = 15;
constexpr unsigned kCpuLimitSeconds = 10;
// Bounds what damaged lengths can make espeak-ng allocate; its data and buffers take some
// megabytes.
constexpr unsigned long kMemoryLimitBytes = 512ul << 20;

} // namespace voicecheck
