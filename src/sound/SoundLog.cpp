/*
 * Defines the two logging categories that other sound code declares.
 */
#include "sound/SoundLog.h"

Q_LOGGING_CATEGORY(lcSound, "fareboard.sound")
Q_LOGGING_CATEGORY(lcSpeech, "fareboard.speech")
