// The resource tables: every text in three languages with the placeholders the code replaces, every
// picture loadable by id, the language chosen from the locale.
#include "res/app_resources.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <algorithm>
#include <set>
#include <string>

#include "qt_test_app.h"
#include "res/res_tables.h"
#include "res/resource.h"

namespace {

// English comes first because the menu test compares the other two languages with entry 0.
const ResLanguage kLanguages[] = {ResLanguage::English, ResLanguage::TraditionalChinese,
                                  ResLanguage::SimplifiedChinese};

// Restores English when a test leaves its scope, also when an ASSERT returns early. The language
// is state of the whole process, and later tests expect English texts.
class LanguageGuard {
public:
    ~LanguageGuard() { CAppResources::SetLanguage(ResLanguage::English); }
};

TEST(AppResources, LanguageComesFromTheLocaleWithEnglishAsFallback) {
    // For Chinese the script decides before the region: "zh_Hant_CN" gives Traditional although
    // its region is CN. Where no script is named, TW and HK give Traditional, while CN, SG and a
    // bare "zh" give Simplified. Other languages and the "C" locale fall back to English.
    const struct {
        const char* locale;
        ResLanguage lang;
    } cases[] = {{"en_US", ResLanguage::English},
                 {"de_DE", ResLanguage::English},
                 {"C", ResLanguage::English},
                 {"zh_TW", ResLanguage::TraditionalChinese},
                 {"zh_HK", ResLanguage::TraditionalChinese},
                 {"zh_Hant_CN", ResLanguage::TraditionalChinese},
                 {"zh_CN", ResLanguage::SimplifiedChinese},
                 {"zh_SG", ResLanguage::SimplifiedChinese},
                 {"zh", ResLanguage::SimplifiedChinese}};
    for (const auto& c : cases)
        EXPECT_EQ(CAppResources::LanguageOf(QLocale(QString::fromLatin1(c.locale))), c.lang) << c.locale;
}

TEST(AppResources, EveryStringHasAllThreeLanguagesAndUniqueIds) {
    std::set<UINT> ids;
    for (size_t i = 0; i < g_stringTableSize; ++i) {
        const StringRow& r = g_stringTable[i];
        // insert() reports false in second when the id is already in the set, which is how a
        // duplicate row is caught.
        EXPECT_TRUE(ids.insert(r.id).second) << "duplicate " << r.id;
        // A missing English text ends the test at once, whereas a missing translation is only
        // recorded, so one run can list several of them.
        ASSERT_TRUE(r.text.en && *r.text.en) << r.id;
        EXPECT_TRUE(r.text.zhTW && *r.text.zhTW) << r.id;
        EXPECT_TRUE(r.text.zhCN && *r.text.zhCN) << r.id;
    }
    LanguageGuard guard;
    CAppResources::SetLanguage(ResLanguage::SimplifiedChinese);
    EXPECT_EQ(CAppResources::LoadString(IDS_GROUP_NAME_EXISTS), QString::fromUtf8("此组名称已经存在。"));
    // An id outside the table gives an empty string, and callers can rely on getting no error.
    EXPECT_TRUE(CAppResources::LoadString(99999).isEmpty());
}

// Texts into which the program writes numbers by replacing characters: every translation must keep
// exactly the places the English text has, and nothing else that the replacement would hit.
TEST(AppResources, TranslationsKeepThePlaceholdersTheCodeReplaces) {
    LanguageGuard guard;
    for (ResLanguage lang : kLanguages) {
        CAppResources::SetLanguage(lang);
        for (UINT id : {IDS_SELECTION_STATUS, IDS_GROUP_CONTENTS}) {
            // The count is case-sensitive, so small letters in the English text do no harm; a
            // capital A or B in any other word would be overwritten by a number.
            const QString s = CAppResources::LoadString(id);
            EXPECT_EQ(s.count(QLatin1Char('A')), 1) << id;
            EXPECT_EQ(s.count(QLatin1Char('B')), 1) << id;
            EXPECT_LT(s.indexOf(QLatin1Char('A')), s.indexOf(QLatin1Char('B'))) << id;
        }
        // "  0" is the device count, then the only " 0" left is the lost count.
        QString count = CAppResources::LoadString(IDS_DEVICE_COUNT_STATUS);
        EXPECT_EQ(count.count(QStringLiteral("  0")), 1);
        // The replacement is done here in the program's order because "  0" itself contains " 0".
        // Before it, a search for " 0" finds two places; after it, only the place of the lost
        // count remains.
        count.replace(QStringLiteral("  0"), QStringLiteral("7"));
        EXPECT_EQ(count.count(QStringLiteral(" 0")), 1);
        EXPECT_EQ(CAppResources::LoadString(IDS_PANE_BLANK), QString(10, QLatin1Char(' ')));
        EXPECT_EQ(CAppResources::LoadString(IDS_PANE_CLOCK), QStringLiteral("00:00:00"));
        EXPECT_EQ(CAppResources::LoadString(IDS_APP_TITLE), QStringLiteral("Pembrosk"));
    }
}

// A translation keeps a keyboard mnemonic where the English text has one, and a drop-down list keeps
// its number of entries.
TEST(AppResources, DialogAndMenuTranslationsKeepMnemonicsAndEntries) {
    // Compares both translations with the English text. The null check comes first because
    // building a std::string from a null pointer is undefined; its ASSERT leaves just this lambda,
    // so the loops go on with the next row.
    auto check = [](const ResText& t, const std::string& where) {
        ASSERT_TRUE(t.en && t.zhTW && t.zhCN) << where;
        const std::string en = t.en;
        for (const char* tr : {t.zhTW, t.zhCN}) {
            const std::string s = tr;
            EXPECT_FALSE(s.empty()) << where;
            if (en.find('&') != std::string::npos) {
                EXPECT_NE(s.find('&'), std::string::npos) << where << " " << s;
            }
            // Line breaks separate the entries of a drop-down list, so an English text with two of
            // them has three entries and its translations must have two as well.
            EXPECT_EQ(std::count(en.begin(), en.end(), '\n'), std::count(s.begin(), s.end(), '\n')) << where;
            // A tab in a menu text parts the caption from the key shown beside it, so its number
            // has to match too.
            EXPECT_EQ(std::count(en.begin(), en.end(), '\t'), std::count(s.begin(), s.end(), '\t')) << where;
        }
    };
    // Control numbers may repeat from one dialog to another, so the key is the pair of dialog and
    // control. Control 0 stands for the dialog's own title.
    std::set<std::pair<UINT, UINT>> keys;
    for (size_t i = 0; i < g_dialogTextTableSize; ++i) {
        const DialogTextRow& r = g_dialogTextTable[i];
        EXPECT_TRUE(keys.insert({r.dialog, r.control}).second) << r.dialog << "/" << r.control;
        check(r.text, "dialog " + std::to_string(r.dialog) + "/" + std::to_string(r.control));
    }
    // Menu rows without an English text are passed over, as check() would report them as failures.
    for (size_t i = 0; i < g_menuTableSize; ++i)
        if (g_menuTable[i].text.en)
            check(g_menuTable[i].text, "menu item " + std::to_string(g_menuTable[i].id));
    LanguageGuard guard;
    CAppResources::SetLanguage(ResLanguage::TraditionalChinese);
    EXPECT_EQ(CAppResources::DialogText(IDD_ADD_GROUP, 0), QString::fromUtf8("新增 UPS 群組"));
    CAppResources::SetLanguage(ResLanguage::English);
    EXPECT_EQ(CAppResources::DialogText(IDD_CHANGE_MAP, 0), QStringLiteral("Backgroung Map"));
    EXPECT_TRUE(CAppResources::DialogText(IDD_CHANGE_MAP, 4242).isEmpty());
}

TEST(AppResources, MenusHaveTheSameItemsInEveryLanguage) {
    TestApp();
    LanguageGuard guard;
    for (int popup = 0; popup < 3; ++popup) {
        std::vector<std::vector<UINT>> idsPerLanguage;
        for (ResLanguage lang : kLanguages) {
            CAppResources::SetLanguage(lang);
            // The menu is created without a parent, so the test owns it and deletes it after
            // reading its items.
            QMenu* menu = CAppResources::LoadPopup(IDR_POPUP_MENUS, popup, nullptr);
            ASSERT_NE(menu, nullptr);
            std::vector<UINT> ids;
            for (QAction* a : menu->actions()) {
                // A separator is recorded as 0, so the comparison covers the positions of the
                // separators as well as the commands and their order.
                ids.push_back(a->isSeparator() ? 0 : a->data().toUInt());
                if (!a->isSeparator()) {
                    EXPECT_FALSE(a->text().isEmpty());
                }
            }
            idsPerLanguage.push_back(ids);
            delete menu;
        }
        EXPECT_EQ(idsPerLanguage[0], idsPerLanguage[1]) << popup;
        EXPECT_EQ(idsPerLanguage[0], idsPerLanguage[2]) << popup;
    }
    // Valid indexes are 0 to 2; the next one gives null and not an empty menu.
    EXPECT_EQ(CAppResources::LoadPopup(IDR_POPUP_MENUS, 3, nullptr), nullptr);
    CAppResources::SetLanguage(ResLanguage::English);
    QMenu* tree = CAppResources::LoadPopup(IDR_POPUP_MENUS, 0, nullptr);
    EXPECT_EQ(tree->title(), QStringLiteral("PopMenu"));
    delete tree;
}

TEST(AppResources, EveryPictureLoadsByIdAtEverySizeTheWindowsUse) {
    TestApp();
    for (size_t i = 0; i < g_pictureIdsSize; ++i) {
        const UINT id = g_pictureIds[i];
        // The result must have exactly the size asked for, whatever size the stored picture has.
        for (int size : {16, 19, 22, 24, 32}) {
            const QPixmap pm = CAppResources::LoadPixmap(id, size);
            ASSERT_FALSE(pm.isNull()) << id;
            EXPECT_EQ(pm.size(), QSize(size, size)) << id;
        }
        EXPECT_FALSE(CAppResources::LoadIcon(id).isNull()) << id;
    }
    // An unknown picture id gives a null pixmap, the counterpart of the empty string for an
    // unknown text.
    EXPECT_TRUE(CAppResources::LoadPixmap(12345, 16).isNull());
    const QCursor resize = CAppResources::LoadCursor(IDC_BAR_RESIZE);
    EXPECT_EQ(resize.shape(), Qt::BitmapCursor);
    // The hot spot is the point that counts as the mouse position; a shifted one would make the
    // bar's edge jump when a drag begins.
    EXPECT_EQ(resize.hotSpot(), QPoint(16, 16));
}

TEST(AppResources, AcceleratorsAreVirtualKeysWithoutModifiers) {
    EXPECT_EQ(CAppResources::Accelerator(IDR_MAINFRAME, ID_DELETE), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(CAppResources::Accelerator(IDR_MAINFRAME, ID_ENUMERATE_DEVICE), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(CAppResources::Accelerator(IDR_MAINFRAME, ID_ADD_GROUP), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(CAppResources::Accelerator(IDR_MAINFRAME, ID_ADD_DEVICE), QKeySequence(Qt::Key_Insert));
    // A command without a key gives an empty sequence, which Qt treats as no shortcut.
    EXPECT_TRUE(CAppResources::Accelerator(IDR_MAINFRAME, ID_BROWSE_DEVICE).isEmpty());
}

}  // namespace
