/*
 * Defines once the logging category that the header's inline functions warn through.
 */
#include "reslib/OnDemandLibrary.h"

Q_LOGGING_CATEGORY(lcLibrary, "fareboard.library")
