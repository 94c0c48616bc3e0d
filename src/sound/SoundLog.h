#pragma once
// The logging categories of the sound output and the speech: what they say on standard error
// ("sound is off: ...", "speech is off: ...") can be turned up or down with QT_LOGGING_RULES,
// as in QT_LOGGING_RULES="fareboard.sound.warning=false".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSound)
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)
