// The "UPS Events" chooser: one Yes/No pair per agent event for one trap receiver, e-mail recipient or SMS
// phone, and the procedure every "Select" button runs to hand its row in and take the result back.
#pragma once

#include <QDialog>

#include "platform/win_types.h"

class QAbstractButton;
class QButtonGroup;
class QRadioButton;

constexpr int kEventCount = 21;
constexpr UINT IDD_SEL_EVENT = 156;
constexpr UINT IDC_ALL_YES = 1030;
constexpr UINT IDC_ALL_NO = 1164;

class CSelEventDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSelEventDlg(QWidget* pParent = nullptr);

    // Per event k the selected button of its pair: 0 Yes, 1 No, -1 neither. Set by the caller before the
    // dialog runs, read after it ended with Accepted.
    int m_nChoices[kEventCount];
    // Set when the dialog is applied: at least one pair has a selected button.
    BOOL m_bChosen = FALSE;

    // Control id of event k's Yes and No button.
    static UINT YesButtonId(int k);
    static UINT NoButtonId(int k);

    // A "Select" button's procedure on its row (1 Yes, 0 No per event) and the row's events-chosen flag:
    // the row is shown, and only when the chooser is applied are the flag and the entries whose pair has a
    // selected button stored back. Returns true when the chooser was applied.
    static bool SelectForRow(int (&row)[kEventCount], BOOL& chosen, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnAllYes();
    void OnAllNo();
    void OnOK();
    void OnPairClicked(int k, QAbstractButton* clicked);
    // Data exchange between m_nChoices and the pairs.
    void ShowChoices();
    void ReadChoices();

    QRadioButton* m_yes[kEventCount];
    QRadioButton* m_no[kEventCount];
    bool m_shown = false;
};
