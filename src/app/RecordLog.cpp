/*
 * Defines two logging categories; the stages one shows only warnings and above unless enabled.
 */
#include "app/RecordLog.h"

Q_LOGGING_CATEGORY(lcRecord, "fareboard.record")
Q_LOGGING_CATEGORY(lcRecordStages, "fareboard.record.stages", QtWarningMsg)
