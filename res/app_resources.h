// Resource loading by id: strings, menus, accelerators, icons and cursors in the language chosen at start.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QKeySequence>
#include <QLocale>
#include <QPixmap>
#include <QString>
#include <functional>

#include "platform/win_types.h"
#include "res/res_tables.h"

class QMenu;
class QMenuBar;
class QAction;
class QWidget;

class CAppResources {
public:
    // The language of a locale: Traditional Chinese for zh_TW/zh_HK/zh_MO and the Hant script,
    // Simplified Chinese for any other Chinese, English for the rest.
    static ResLanguage LanguageOf(const QLocale& locale);
    // Chooses the resource language (by default from the user's locale, see main) once at start.
    static void SetLanguage(ResLanguage lang);
    static ResLanguage Language();

    // The string of the table in the current language; empty when the id has none.
    static QString LoadString(UINT id);
    // The same as program text in the ANSI code page.
    static CString LoadStringA(UINT id);
    static QString Text(const ResText& t);

    // Pictures by icon id, scaled smoothly to the size asked for; a null icon for an unknown id.
    static QIcon LoadIcon(UINT id);
    static QPixmap LoadPixmap(UINT id, int size);
    static QCursor LoadCursor(UINT id);

    // The top-level pop-ups of a menu resource, filled from the table. actionFor gives the action that an
    // item with a command id shows (it is given the item's text); separators are added as such.
    using ActionFactory = std::function<QAction*(UINT id, const QString& text)>;
    static void FillMenuBar(UINT menuId, QMenuBar* bar, const ActionFactory& actionFor);
    // One pop-up (0-based) of a menu resource as a new menu owned by parent; its actions carry the
    // command id as data() and are owned by the menu. nullptr when there is no such pop-up.
    static QMenu* LoadPopup(UINT menuId, int popupIndex, QWidget* parent);
    // Same, but with the actions that actionFor gives (shared with the main menu and toolbar).
    static QMenu* LoadPopup(UINT menuId, int popupIndex, QWidget* parent, const ActionFactory& actionFor);

    // The accelerator key of a command in an accelerator table; empty when it has none.
    static QKeySequence Accelerator(UINT table, UINT command);
    static QKeySequence KeyOfVirtualKey(UINT vkey);

    // Dialog caption (control 0) or control text; empty when the table has none.
    static QString DialogText(UINT dialog, UINT control);
};
