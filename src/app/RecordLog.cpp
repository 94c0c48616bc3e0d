#include "app/RecordLog.h"

Q_LOGGING_CATEGORY(lcRecord, "fareboard.record")
