/*
 * Defines the logging category that the dial-up sources write their refusals to.
 */
#include "components/dialup/LogDialvo.h"

Q_LOGGING_CATEGORY(lcDialvo, "velmora.dialvo")
