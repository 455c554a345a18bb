// The map in the lower row of the main window: the current group's picture with its nodes.
#pragma once

#include <QWidget>

class CMainFrame;
class CLanterwickView;

class CMapView : public QWidget {
    Q_OBJECT
public:
    explicit CMapView(QWidget* parent = nullptr);
    ~CMapView() override;

    // Called once after the frame has created both views.
    virtual void OnInitialUpdate();

    CLanterwickView* m_pListView = nullptr;
    CMainFrame* m_pFrame = nullptr;
};
