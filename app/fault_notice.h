// Notices of faults the program meets on its own rather than at a user's command (a tree file it could
// not read, a trap port it could not open): a warning box that opens from the event loop and does not
// hold the caller up.
#pragma once

#include <QString>

class QWidget;

class CFaultNotice {
public:
    // The object name of every notice box, for those who look for them.
    static constexpr const char* kObjectName = "faultNotice";

    enum Kind {
        // %1 the tree file, %2 the name it is kept under.
        TreeFileKept = 0,
        // %1 the tree file.
        TreeFileNotKept,
        // %1 the UDP port.
        TrapPortTaken,
    };

    // The text of a notice in the current language, its markers filled in.
    static QString Text(Kind kind, const QString& arg1, const QString& arg2 = QString());
    // Opens a box with that text over parent's window once the event loop runs again, never while a
    // lock is held; returns at once. Nothing shows when parent is gone by then.
    static void Post(QWidget* parent, const QString& text);
};
