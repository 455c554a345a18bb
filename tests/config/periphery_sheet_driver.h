// Drives a real "Configure" sheet through its widgets as a user does: open a page's tab, tick a box, type
// into an edit, choose a list entry, press OK; then the copy into the settings record.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <initializer_list>
#include <memory>
#include <set>

#include "config/cfg_sheet.h"
#include "webcfg/cfg_data.h"

namespace sheetdriver {

inline std::unique_ptr<CCfgSheet> OpenSheet() {
    auto sheet = std::make_unique<CCfgSheet>(QStringLiteral("Configure"), nullptr, 0);
    sheet->show();
    return sheet;
}

// Shows the page's tab, as the user's click on it does.
template <class Page>
Page* Open(CCfgSheet& sheet) {
    Page* page = sheet.FindPage<Page>();
    EXPECT_NE(page, nullptr);
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (sheet.GetPage(i) == page) sheet.TabControl()->setCurrentIndex(i);
    return page;
}

// OK of the sheet, then the copy into the settings record as the Settings command does it.
inline _CfgData Ok(CCfgSheet& sheet) {
    for (QAbstractButton* b : sheet.Buttons()->buttons())
        if (sheet.Buttons()->buttonRole(b) == QDialogButtonBox::AcceptRole) b->click();
    _CfgData cfg;
    sheet.CopyTo(cfg);
    return cfg;
}

inline QWidget* Item(const CCfgTab* page, UINT id) {
    QWidget* w = page->GetDlgItem(id);
    EXPECT_NE(w, nullptr) << id;
    return w;
}

inline void Click(const CCfgTab* page, UINT id) {
    auto* box = qobject_cast<QAbstractButton*>(Item(page, id));
    ASSERT_NE(box, nullptr) << id;
    ASSERT_TRUE(box->isEnabled()) << id;
    box->click();
}

inline void Type(const CCfgTab* page, UINT id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(Item(page, id));
    ASSERT_NE(edit, nullptr) << id;
    ASSERT_TRUE(edit->isEnabled()) << id;
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Chooses the list entry at index, as the user's choice in the list does.
inline void ChooseAt(const CCfgTab* page, UINT id, int index) {
    auto* combo = qobject_cast<QComboBox*>(Item(page, id));
    ASSERT_NE(combo, nullptr) << id;
    ASSERT_TRUE(combo->isEnabled()) << id;
    ASSERT_LT(index, combo->count()) << id;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Chooses the entry with that text.
inline void Choose(const CCfgTab* page, UINT id, const QString& entry) {
    auto* combo = qobject_cast<QComboBox*>(Item(page, id));
    ASSERT_NE(combo, nullptr) << id;
    const int index = combo->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    ChooseAt(page, id, index);
}

inline bool Enabled(const CCfgTab* page, UINT id) {
    QWidget* w = Item(page, id);
    return w && w->isEnabled();
}

// The ids among ids whose controls are enabled.
inline std::set<UINT> EnabledOf(const CCfgTab* page, std::initializer_list<UINT> ids) {
    std::set<UINT> on;
    for (UINT id : ids)
        if (Enabled(page, id)) on.insert(id);
    return on;
}

}  // namespace sheetdriver
