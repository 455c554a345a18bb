// Texts of the SNMP, e-mail and SMS pages and their tabs in the three languages: captions, labels, group
// boxes, column heads and the entries of their lists.
#pragma once

#include <cstddef>
#include <vector>

#include "config/control_table.h"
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

// Ids of the static texts that have no control id of their own: the n-th column head of a table of rows,
// row n's label ("1." to "8.") and the n-th note between controls. A text shared by several controls (a
// list's entries, the "Select" buttons' caption) is written once under kShared + n and given to each.
constexpr UINT kColumnHead = 3000;
constexpr UINT kRowLabel = 3100;
constexpr UINT kNote = 3200;
constexpr UINT kShared = 0x200000;

// Every text of the pages and tabs, the shared ones given to each of their controls.
const std::vector<DialogTextRow>& SnmpMailSmsTexts();
