// The list of the "Configure" sheet's eight pages in tab order: template, part flag, tab title and the
// page's factory.
#pragma once

#include <cstddef>

#include "platform/win_types.h"
#include "res/res_tables.h"

struct _CfgData;
class CCfgPage;
class QWidget;

struct CfgPageRow {
    UINT dialog;
    BOOL _CfgData::*partFlag;
    ResText title;
    CCfgPage* (*make)(QWidget* parent);
};

template <class Page>
CCfgPage* NewCfgPage(QWidget* parent) {
    return new Page(parent);
}

extern const CfgPageRow g_cfgSheetPages[];
extern const size_t g_cfgSheetPageCount;
