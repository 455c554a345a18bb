// The device list view: display-mode switching; the rows and commands are filled in by the list's own code.
#include "app/lanterwick_view.h"

#include "app/main_frame.h"
#include "app/map_view.h"

CLanterwickView::CLanterwickView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("listView"));
}

CLanterwickView::~CLanterwickView() = default;

void CLanterwickView::OnInitialUpdate() { SetInfoMode(); }

void CLanterwickView::OnDestroy() {}

void CLanterwickView::SetLargeIconMode() { m_nViewMode = 1; }

void CLanterwickView::SetInfoMode() {}

int CLanterwickView::NextViewMode() {
    switch (m_nViewMode) {
        case 4:
            m_nViewMode = 1;
            SetLargeIconMode();
            break;
        case 1:
            m_nViewMode = 2;
            SetInfoMode();
            break;
        case 2:
            m_nViewMode = 4;
            break;
        default:
            break;
    }
    return m_nViewMode;
}

void CLanterwickView::FitColumnWidths() {}

void CLanterwickView::OnEnumerateDevice() {}
void CLanterwickView::OnAddGroup() {}
void CLanterwickView::OnAddDevice() {}
void CLanterwickView::OnDelete() {}
void CLanterwickView::OnBrowseDevice() {}
void CLanterwickView::OnSystemOptions() {}
void CLanterwickView::OnChangeMap() {}
void CLanterwickView::OnProperty() {}
void CLanterwickView::OnAuthentication() {}
void CLanterwickView::OnSettings() {}

BOOL CLanterwickView::IsCommandEnabled(UINT) const { return TRUE; }

void CLanterwickView::OnTreeClick(const QPoint&) {}
void CLanterwickView::OnTreeRClick(const QPoint&) {}
void CLanterwickView::ShowSelectionStatus() {}
void CLanterwickView::OpenSelected() {}
