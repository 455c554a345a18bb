// An empty tab standing for a "Configure" page that is not built yet: its part flag stays 0.
#pragma once

#include "config/cfg_page.h"

class CCfgPlaceholderPage : public CCfgPage {
public:
    CCfgPlaceholderPage(BOOL _CfgData::*partFlag, QWidget* parent = nullptr);

    void CopyTo(_CfgData& cfg) const override;

private:
    BOOL _CfgData::*m_pPartFlag;
};
