// The map view; its drawing and mouse handling are filled in by the map's own code.
#include "app/map_view.h"

CMapView::CMapView(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("mapView")); }

CMapView::~CMapView() = default;

void CMapView::OnInitialUpdate() {}
