// The list of the "Configure" sheet's eight pages in tab order: template, tab title and the page's factory
// (each page knows its part in the page kinds' table of webcfg/cfg_data.h).
#pragma once

#include <cstddef>

#include "platform/win_types.h"
#include "res/res_tables.h"

class CCfgSheetPage;
class QWidget;

struct CfgPageRow {
    UINT dialog;
    ResText title;
    CCfgSheetPage* (*make)(QWidget* parent);
};

template <class Page>
CCfgSheetPage* NewCfgPage(QWidget* parent) {
    return new Page(parent);
}

extern const CfgPageRow g_cfgSheetPages[];
extern const size_t g_cfgSheetPageCount;
