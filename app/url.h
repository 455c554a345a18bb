// CURL: where the desktop's default web browser is, for "&Browse Device(s)...".
#pragma once

#include "platform/win_types.h"

class CURL {
public:
    CURL();
    virtual ~CURL();

    // The browser program: from the desktop's handler for http URLs (the Exec line of the .desktop file
    // that `xdg-mime query default x-scheme-handler/http` names), else the first entry of $BROWSER, else
    // "xdg-open". Found once per object and kept.
    CString GetBrowserPath();

    // The program part of a browser command: the text between the first double quote and the one that
    // closes it (a single quote leaves the text as it is); else, when the last '/' is past the first
    // character and a blank follows it, the text before that blank; else the text before its first blank (a
    // bare program name with arguments, such as "firefox %u", which the PATH finds); a command without blanks
    // stays as it is.
    static CString ParseBrowserCommand(const CString& command);

    // The Exec value of the [Desktop Entry] group of the desktop's http handler; empty when xdg-mime
    // names none or its .desktop file is not found in $XDG_DATA_HOME or $XDG_DATA_DIRS.
    static CString DesktopHandlerCommand();

private:
    CString m_strPath;
};
