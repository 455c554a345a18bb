// The empty stand-in of a page not built yet.
#include "config/cfg_placeholder_page.h"

#include "webcfg/cfg_data.h"

CCfgPlaceholderPage::CCfgPlaceholderPage(BOOL _CfgData::*partFlag, QWidget* parent)
    : CCfgPage(parent), m_pPartFlag(partFlag) {}

void CCfgPlaceholderPage::CopyTo(_CfgData& cfg) const { cfg.*m_pPartFlag = m_bChanged; }
