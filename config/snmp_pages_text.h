// Texts of the SNMP, e-mail and SMS pages and their tabs in the three languages: captions, labels, group
// boxes, column heads and the entries of their lists.
#pragma once

#include <cstddef>

#include "res/res_tables.h"

// Dialog templates of the pages and tabs.
constexpr UINT IDD_SNMP_SET = 150;
constexpr UINT IDD_EMAIL_SET = 151;
constexpr UINT IDD_SMS_SET = 152;
constexpr UINT IDD_SNMP_CHILD1 = 187;
constexpr UINT IDD_SNMP_CHILD2 = 190;
constexpr UINT IDD_SNMP_CHILD3 = 192;
constexpr UINT IDD_EMAIL_CHILD1 = 194;
constexpr UINT IDD_EMAIL_CHILD2 = 196;

// Texts without a control of their own: the n-th column head of a table of rows, the n-th list of a
// dialog (entries separated by '\n'), the n-th note or label between controls.
constexpr UINT kColumnHead = 0x40000;
constexpr UINT kListEntries = 0x80000;
constexpr UINT kNote = 0x100000;

extern const DialogTextRow g_snmpPagesText[];
extern const size_t g_snmpPagesTextSize;
