// The "UPS Events" chooser and the "Select" buttons' procedure on an event row.
#include "config/sel_event_dlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "config/page_text.h"
#include "config/sel_event_text.h"
#include "res/app_resources.h"

namespace {

constexpr int kUpsEvents = 13;

const CPageText& Texts() {
    static const CPageText texts(g_selEventText, g_selEventTextSize);
    return texts;
}

QPushButton* MakeButton(UINT id, QWidget* parent) {
    auto* b = new QPushButton(Texts().Get(IDD_SEL_EVENT, id), parent);
    b->setProperty("controlId", id);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

CSelEventDlg::CSelEventDlg(QWidget* pParent) : QDialog(pParent) {
    for (int& c : m_nChoices) c = -1;
    setWindowTitle(Texts().Get(IDD_SEL_EVENT, 0));
    setProperty("controlId", IDD_SEL_EVENT);

    auto* groupUps = new QGroupBox(Texts().Get(IDD_SEL_EVENT, kGroupBox + 0), this);
    auto* groupSensor = new QGroupBox(Texts().Get(IDD_SEL_EVENT, kGroupBox + 1), this);
    auto* gridUps = new QGridLayout(groupUps);
    auto* gridSensor = new QGridLayout(groupSensor);
    gridUps->addWidget(new QLabel(Texts().Get(IDD_SEL_EVENT, kSelEventHeadEvents), groupUps), 0, 0);
    // The two boxes stand side by side, so that the dialog fits a low screen; each has its column heads.
    for (auto [box, grid] : {std::pair{groupUps, gridUps}, std::pair{groupSensor, gridSensor}}) {
        grid->addWidget(new QLabel(Texts().Get(IDD_SEL_EVENT, kSelEventHeadYes), box), 0, 1, Qt::AlignCenter);
        grid->addWidget(new QLabel(Texts().Get(IDD_SEL_EVENT, kSelEventHeadNo), box), 0, 2, Qt::AlignCenter);
    }

    for (int k = 0; k < kEventCount; ++k) {
        const SelEventRow& row = g_selEventRows[k];
        QGroupBox* box = k < kUpsEvents ? groupUps : groupSensor;
        QGridLayout* grid = k < kUpsEvents ? gridUps : gridSensor;
        const int line = k < kUpsEvents ? k + 1 : k - kUpsEvents + 1;
        // The event's text belongs to its Yes button (its mnemonic selects Yes) but is drawn to the left of
        // the button, so that the button stands under the column head.
        m_yes[k] = new QRadioButton(CAppResources::Text(row.text), box);
        m_yes[k]->setLayoutDirection(Qt::RightToLeft);
        m_yes[k]->setProperty("controlId", row.yesId);
        m_no[k] = new QRadioButton(box);
        m_no[k]->setProperty("controlId", row.noId);
        // A pair can show neither button, which an exclusive group cannot: the pair is kept exclusive by
        // its click handler instead.
        for (QRadioButton* b : {m_yes[k], m_no[k]}) b->setAutoExclusive(false);
        auto* pair = new QButtonGroup(this);
        pair->setExclusive(false);
        pair->addButton(m_yes[k]);
        pair->addButton(m_no[k]);
        connect(pair, &QButtonGroup::buttonClicked, this,
                [this, k](QAbstractButton* b) { OnPairClicked(k, b); });
        // Right to left, the button stands at the right end of its cell, under the column head.
        m_yes[k]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(m_yes[k], line, 0, 1, 2);
        grid->addWidget(m_no[k], line, 2, Qt::AlignCenter);
    }
    gridSensor->setColumnMinimumWidth(2, gridUps->columnMinimumWidth(2));

    auto* ok = MakeButton(1, this);
    ok->setDefault(true);
    auto* allYes = MakeButton(IDC_ALL_YES, this);
    auto* allNo = MakeButton(IDC_ALL_NO, this);
    auto* cancel = MakeButton(2, this);
    connect(ok, &QPushButton::clicked, this, &CSelEventDlg::OnOK);
    connect(allYes, &QPushButton::clicked, this, &CSelEventDlg::OnAllYes);
    connect(allNo, &QPushButton::clicked, this, &CSelEventDlg::OnAllNo);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ok, allYes, allNo, cancel}) buttons->addWidget(b);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(groupUps, 0, Qt::AlignTop);
    boxes->addWidget(groupSensor, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
}

UINT CSelEventDlg::YesButtonId(int k) { return g_selEventRows[k].yesId; }
UINT CSelEventDlg::NoButtonId(int k) { return g_selEventRows[k].noId; }

void CSelEventDlg::showEvent(QShowEvent* event) {
    // The caller sets m_nChoices between construction and running the dialog.
    if (!m_shown) ShowChoices();
    m_shown = true;
    QDialog::showEvent(event);
}

void CSelEventDlg::ShowChoices() {
    for (int k = 0; k < kEventCount; ++k) {
        m_yes[k]->setChecked(m_nChoices[k] == 0);
        m_no[k]->setChecked(m_nChoices[k] == 1);
    }
}

void CSelEventDlg::ReadChoices() {
    for (int k = 0; k < kEventCount; ++k)
        m_nChoices[k] = m_yes[k]->isChecked() ? 0 : m_no[k]->isChecked() ? 1 : -1;
}

void CSelEventDlg::OnPairClicked(int k, QAbstractButton* clicked) {
    const bool yes = clicked == m_yes[k];
    m_yes[k]->setChecked(yes);
    m_no[k]->setChecked(!yes);
}

void CSelEventDlg::OnAllYes() {
    for (int& c : m_nChoices) c = 0;
    ShowChoices();
}

void CSelEventDlg::OnAllNo() {
    for (int& c : m_nChoices) c = 1;
    ShowChoices();
}

void CSelEventDlg::OnOK() {
    ReadChoices();
    m_bChosen = FALSE;
    for (int c : m_nChoices)
        if (c != -1) m_bChosen = TRUE;
    accept();
}

bool CSelEventDlg::SelectForRow(int (&row)[kEventCount], BOOL& chosen, QWidget* parent) {
    CSelEventDlg dlg(parent);
    // The chooser counts its buttons (0 Yes, 1 No); a row stores the answer (1 Yes, 0 No).
    for (int k = 0; k < kEventCount; ++k) dlg.m_nChoices[k] = row[k] == 1 ? 0 : row[k] == 0 ? 1 : -1;
    if (dlg.exec() != QDialog::Accepted) return false;
    chosen = dlg.m_bChosen;
    if (dlg.m_bChosen)
        for (int k = 0; k < kEventCount; ++k)
            if (dlg.m_nChoices[k] != -1) row[k] = dlg.m_nChoices[k] == 0 ? 1 : 0;
    return true;
}
