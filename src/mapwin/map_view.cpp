/*
 * Keeps a borrowed pointer to the installed map view, never deleting it.
 */
#include "mapwin/map_view.h"

namespace mapwin {

namespace {
MapView* installedView = nullptr;
}  // namespace

MapView::~MapView() = default;

MapView* CurrentMapView() { return installedView; }

// The last call wins; nullptr uninstalls.
void SetMapView(MapView* view) { installedView = view; }

}  // namespace mapwin
