// Answers the events chooser that a "Select" button of the sheet opens, as a user does.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "config/sel_event_dlg.h"
#include "tests/config/config_test_util.h"

// Answers the next events chooser: Yes for the events where yes(k) holds, No for the others, then OK.
inline void ChooseEventsNext(std::function<bool(int)> yes) {
    DriveNextModal([yes](QDialog* d) {
        ASSERT_NE(dynamic_cast<CSelEventDlg*>(d), nullptr);
        for (int k = 0; k < kEventCount; ++k) {
            const UINT want = yes(k) ? CSelEventDlg::YesButtonId(k) : CSelEventDlg::NoButtonId(k);
            for (QRadioButton* b : d->findChildren<QRadioButton*>())
                if (b->property("controlId").toUInt() == want) b->click();
        }
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->property("controlId").toUInt() == 1) b->click();  // OK
    });
}
