// The effects the undocked viewer applies to an object's picture, each on the
// result of the ones before it, in this order:
//   1. magnification about the picture's centre and pan (a pan of 100 moves
//      the picture right, or down, by half its magnified width, or height);
//      the parts of the picture's area it no longer covers are black; left
//      out at 100 % without pan;
//   2. "Inverse": the colours inverted;
//   3. "More contrast": the picture ANDed with a mid-grey brush;
//   4. "Flip horizontally": mirrored left to right;
//   5. "Flip vertically": mirrored top to bottom.
// The result keeps the picture's size.
#pragma once

#include <QImage>

namespace viewer {

// The grey that "More contrast" ANDs the picture with.
inline constexpr QRgb kContrastBrush = 0x808080;

struct PictureEffects {
  double Zoom = 1;   // magnification, 1 = 100 %
  int PanX = 0;      // -100 .. 100, per cent
  int PanY = 0;
  bool Inverse = false;
  bool MoreContrast = false;
  bool FlipHorizontally = false;
  bool FlipVertically = false;
};

QImage ApplyPictureEffects(const QImage& picture, const PictureEffects& effects);

}  // namespace viewer
