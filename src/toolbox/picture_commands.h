// The toolbox's background-picture commands: a picture file or the
// clipboard's picture put under the map, the chart moved, turned and scaled
// onto the picture from the reference markers, the map's picture saved as a
// BMP file, and the viewer picture's adjustments reset.
//
// They read and write the toolbox's controls through core::ToolboxControls();
// a check box set from code runs its click handling as a user's click would
// (the toolbox window runs it when it shows the change, and it runs here
// when there is no window).
#pragma once

#include "core/commands.h"

#include <QImage>
#include <QString>

namespace toolbox {

// The dispatcher's background-picture commands: RestorePictureDefaults,
// MoveOntoPicture, LoadBackgroundPicture, RotateScaleOntoPicture,
// SaveMapPicture and PasteBackgroundPicture. Any other command does nothing.
void BackgroundPictureCommand(core::ToolboxCommandId command);

// The name a picture is saved under as BMP: the file name's extension
// replaced by "BMP" ("SKY.PNG" and "SKY" give "SKY.BMP"); the folders stay as
// they are, dots included.
QString BmpFileName(const QString& path);

// A picture as the bytes of a BMP file (empty when it cannot be encoded).
QByteArray BmpBytes(const QImage& picture);

// The angle (degrees, -180..180) that turns the vector a onto the direction
// of the vector p: positive counter-clockwise in the chart plane (y up).
float SignedAngleDeg(float ax, float ay, float px, float py);

}  // namespace toolbox
