// The program's logging categories, one per subsystem: warnings and worse are on by default, so failures
// the user cannot see (a file not written, a picture or page that did not load) leave a trace; set
// QT_LOGGING_RULES="pembrosk.*.debug=true" for more.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)     // "pembrosk.app": application, document, frame, list
Q_DECLARE_LOGGING_CATEGORY(lcTree)    // "pembrosk.tree": the device tree and its file
Q_DECLARE_LOGGING_CATEGORY(lcMap)     // "pembrosk.map": the map and its pictures
Q_DECLARE_LOGGING_CATEGORY(lcConfig)  // "pembrosk.config": the "Configure" sheet
Q_DECLARE_LOGGING_CATEGORY(lcWebcfg)  // "pembrosk.webcfg": the settings job and the agents' pages
