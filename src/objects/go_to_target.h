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

// Whether the last go-to left the custom point "[Custom]" at its new centre
// as the active object: one that named no object (typed coordinates, a
// constellation, a position line of a target list) or whose centring made
// the custom point (a listed comet or asteroid). The go-to sets it.
extern bool GoToLeftCustomPoint;

// Whether the last go-to found nothing: a name that no catalogue,
// constellation or body holds, after which the map, the active object and
// all that shows it stay as they were. The go-to sets it.
extern bool GoToFoundNothing;

// The pick after a go-to by name: gathers the candidates around the centre
// as every pick does, then makes the go-to's object active (at its plotted
// point, or at the centre when the chart did not plot it); without a
// go-to's object, the pick at the centre (SelectChartObject with mode 0
// through core::Hooks()). After a go-to that left the custom point active,
// or one that found nothing, there is nothing to pick: the plotted object
// nearest the centre is not what the user went to.
void SelectGoToTarget();

}  // namespace objects
