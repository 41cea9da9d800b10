// The object a go-to by name found, and the pick that follows such a go-to:
// the object named becomes the active object, wherever the last drawing put
// the objects around it, so that the name typed is the object shown (two
// objects at one place, or a star nearer the centre than a nebula's own
// point, would otherwise give the nearer or the first drawn).
#pragma once

#include "chart/plotted_objects.h"

#include <optional>

namespace objects {

// The locator of the object the last go-to by name found (a database
// object or a galaxy of the galaxy file); empty when its target was none of
// these (a planet, the Sun or the Moon, which the pick at the centre finds
// where the chart draws them, a constellation, typed coordinates, a comet or
// asteroid of the lists, a line of a target list). The go-to sets it.
extern std::optional<chart::PlottedObject> GoToTarget;

// The pick after a go-to by name: gathers the candidates around the centre
// as every pick does, then makes the go-to's object active (at its plotted
// point, or at the centre when the chart did not plot it); without a
// go-to's object, the pick at the centre (SelectChartObject with mode 0
// through core::Hooks()).
void SelectGoToTarget();

}  // namespace objects
