// The program's logging categories.
#include "res/log_categories.h"

// Defines the categories; QtWarningMsg keeps debug and info output off until a logging rule
// enables it.
Q_LOGGING_CATEGORY(lcApp, "pembrosk.app", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTree, "pembrosk.tree", QtWarningMsg)
Q_LOGGING_CATEGORY(lcMap, "pembrosk.map", QtWarningMsg)
Q_LOGGING_CATEGORY(lcConfig, "pembrosk.config", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWebcfg, "pembrosk.webcfg", QtWarningMsg)
