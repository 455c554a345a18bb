// Dialog template ids of the "Configure" sheet's eight pages (their tab order).
#pragma once

#include "platform/win_types.h"

constexpr UINT IDD_CFG_UPS = 107;
constexpr UINT IDD_CFG_SCHEDULE = 149;
constexpr UINT IDD_CFG_SNMP = 150;
constexpr UINT IDD_CFG_EMAIL = 151;
constexpr UINT IDD_CFG_SMS = 152;
constexpr UINT IDD_CFG_TIME = 153;
constexpr UINT IDD_CFG_MODEM = 206;
constexpr UINT IDD_CFG_ENVIRONMENT = 106;
