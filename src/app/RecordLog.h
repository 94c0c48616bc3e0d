#pragma once
// The logging category of a recording: its progress, the video time of each stop, and why it
// could not be made, each a line on standard error ("fareboard: ..."). The recorder
// (app/RideRecorder.h) and the recording's messages (app/RecordingMessages.h) write through it;
// QT_LOGGING_RULES="fareboard.record.info=false" keeps only the failures.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRecord)
// Where a recording's time went, stage by stage, one line at its end; off unless asked for
// (QT_LOGGING_RULES="fareboard.record.stages.debug=true"), as bench/record/ride-figures.sh does.
Q_DECLARE_LOGGING_CATEGORY(lcRecordStages)
