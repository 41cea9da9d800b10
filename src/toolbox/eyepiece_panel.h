// The eyepieces and focal modifiers of the toolbox's instrument page and the
// eyepiece overlay of its field list:
// - the eyepiece chooser Combo10 with the apparent fields of the common
//   eyepiece types, which it puts into the field box Text1(8);
// - the accessory buttons Command13(0..3) that add an eyepiece (focal length
//   Text1(11), name Combo10, field Text1(8)) or a focal modifier (factor
//   Text1(9)) before the highlighted row of the accessory box List6, remove
//   that row or clear the box, then rebuild the magnification list List7;
// - a click on List7, which lays the chosen combination's true field on the
//   main map as the eyepiece circle, with its caption and camera frame, and a
//   second click on the same row, which takes it away again.
#pragma once

#include <QListWidget>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace toolbox {

class ObjInfo;

// The entries of Combo10 and the apparent field (degrees) each puts into
// Text1(8); 0 for "[Custom]", which empties the box for the user's value.
struct EyepieceType {
  const char* Name;  // UTF-8
  int ApparentField;
};
inline constexpr std::array<EyepieceType, 8> kEyepieceTypes = {{{"[Custom]", 0},
                                                                {"Nagler", 82},
                                                                {"Panoptic", 68},
                                                                {"Radian", 57},
                                                                {"Plossl", 55},
                                                                {"K\u00F6enig", 65},
                                                                {"Erfle", 60},
                                                                {"Ortho", 45}}};

// The accessory buttons Command13(index).
enum class AccessoryButton { AddEyepiece = 0, Remove = 1, AddModifier = 2, Clear = 3 };

// How many rows the accessory box takes through "add an eyepiece", and how
// many focal-modifier rows through "add a focal modifier".
inline constexpr int kMaxAccessoryRows = 30;
inline constexpr int kMaxModifierRows = 9;

// The title of every refusal of the accessory buttons.
inline const QString kAddRefusedTitle = QStringLiteral("Add was not possible");

// The rows of List6: "10 mm Nagler (82º)" and "Focal modifier x2.5", the
// numbers in the general number text.
QString EyepieceRow(float focalLength, const QString& name, float apparentField);
QString ModifierRow(float factor);

// Whether a row fits a record of the accessories file whole: at most 40
// single-byte characters once the blanks at both ends are taken off, each one
// a character of the file's code page.
bool AccessoryRowFits(const QString& row);

// The List7 row current at the last mouse release on List7; -1 for none.
extern int16_t LastEyepieceRow;

// The magnification list List7: MouseUp reports every mouse release, after
// the list's own handling (which reports a click on a row).
class EyepieceList : public QListWidget {
 public:
  using QListWidget::QListWidget;
  std::function<void()> MouseUp;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// Combo10 chose entry `index`: a named type puts its field into Text1(8) and
// locks the box, "[Custom]" empties and unlocks it.
void ChooseEyepieceType(ObjInfo& box, int index);

// Command13(index), also called as a procedure; any other index does
// nothing.
void AccessoryCommand(ObjInfo& box, AccessoryButton button);

// List7's click on a row and its mouse release.
void EyepieceListClick(int row);
void EyepieceListMouseUp();

// Connects Combo10, Command13(0..3) and List7 to the handlers above.
void ConnectEyepiecePanel(ObjInfo& box);

// Registers DrawFieldFrame (the camera-frame lines of the map's field
// overlay) in core::Hooks().
void RegisterEyepieceHooks();

}  // namespace toolbox
