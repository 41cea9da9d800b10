/*
 * Keeps the user's accessories as lines of text in List6 and shows a chosen magnification line as
 * an eyepiece circle on the map. Adding checks the input boxes, builds a row and inserts it, after
 * which the magnification list is rebuilt from the changed accessories. In that second list a
 * click draws the circle and the field frame, and a click on the row already shown removes them.
 * This toggle depends on order: the click must be handled before the mouse release records the row
 * in LastEyepieceRow.
 */
#include "toolbox/eyepiece_panel.h"

#include "chart/plotted_objects.h"
#include "core/app_hooks.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/settings_file.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_tools.h"
#include "objects/magnification_table.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "toolbox/obj_info.h"
#include "toolbox/observing_list_panel.h"
#include "toolbox/visibility_hooks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace toolbox {

// The row recorded at the last mouse release in the magnification list, -1 for none. During a
// click it still holds the row from the click before.
int16_t LastEyepieceRow = -1;

namespace {

// The focal-length box of the current eyepiece, Text1(11).
constexpr int kEyepieceFocalBox = 11;
constexpr int kApparentFieldBox = 8;
constexpr int kModifierFactorBox = 9;

// List6 keeps plain text only, so the wording of a row is what marks it as a modifier; the count
// in ModifierRows relies on objects::IsModifierLine recognising it.
const QString kModifierPrefix = QStringLiteral("Focal modifier x");

using core::Controls;

void Refuse(const QString& text) { platform::prompts().Message(text, kAddRefusedTitle, platform::Buttons::Ok); }

// Modifiers are counted apart from the eyepieces in the same list because they have a limit of
// their own, kMaxModifierRows.
int ModifierRows(const QListWidget& list) {
  int count = 0;
  for (int i = 0; i < list.count(); ++i) {
    if (objects::IsModifierLine(list.item(i)->text())) ++count;
  }
  return count;
}

// The highlighted row of the accessory box, or -1.
int HighlightedRow(const QListWidget& list) {
  // A list can have a current row that is not selected. Without the second test an insert or a
  // removal would act on a row the user does not see highlighted.
  const int row = list.currentRow();
  return row >= 0 && row < list.count() && list.item(row)->isSelected() ? row : -1;
}

// Puts a row before the highlighted row, or at the end.
void InsertAccessoryRow(QListWidget& list, const QString& row) {
  // With row 2 highlighted the new row becomes row 2 and the old one moves to 3.
  const int at = HighlightedRow(list);
  list.insertItem(at < 0 ? list.count() : at, row);
}

// "Invalid name" for a row that the accessories file would cut or damage.
bool CheckRowFits(const QString& row) {
  if (AccessoryRowFits(row)) return true;
  Refuse(QStringLiteral("Invalid name"));
  return false;
}

// Returns true only when a row was inserted. Each refusal shows one message and leaves List6
// unchanged.
bool AddEyepiece(ObjInfo& box) {
  if (Controls(box).List6->count() >= kMaxAccessoryRows) {
    Refuse(QStringLiteral("No room for store more accessories"));
    return false;
  }
  const float focalLength = core::ParseNumber(Controls(box).Text1[kEyepieceFocalBox]->text());
  const float field = core::ParseNumber(Controls(box).Text1[kApparentFieldBox]->text());
  // Written as a negated comparison so that a NaN is refused along with zero and negative numbers.
  // If both values are bad, only the focal length is reported.
  if (!(focalLength > 0) || !(field > 0)) {
    Refuse(!(focalLength > 0) ? QStringLiteral("Eyepiece focal distance should be >0")
                              : QStringLiteral("Specify the apparent field of the eyepiece"));
    return false;
  }
  // The magnification list reads the apparent field after the row's first
  // "(", so a name may hold none: "Zoom(8-24)" would give a field of 8.
  const QString name = Controls(box).Combo10->currentText();
  if (name.contains(QLatin1Char('('))) {
    Refuse(QStringLiteral("Invalid name"));
    return false;
  }
  const QString row = EyepieceRow(focalLength, name, field);
  if (!CheckRowFits(row)) return false;
  InsertAccessoryRow(*Controls(box).List6, row);
  return true;
}

bool AddModifier(ObjInfo& box) {
  if (ModifierRows(*Controls(box).List6) >= kMaxModifierRows) {
    Refuse(QStringLiteral("No room for store more accessories"));
    return false;
  }
  const float factor = core::ParseNumber(Controls(box).Text1[kModifierFactorBox]->text());
  if (!(factor > 0)) {
    Refuse(QStringLiteral("The focal code should be >0 (e.g, 0.63 or 2.5)"));
    return false;
  }
  const QString row = ModifierRow(factor);
  if (!CheckRowFits(row)) return false;
  InsertAccessoryRow(*Controls(box).List6, row);
  return true;
}

}  // namespace

// EyepieceRow(25, "Plossl", 52) gives "25 mm Plossl (52º)". The sign is U+00BA, which code page
// 1252 contains, so it passes AccessoryRowFits.
QString EyepieceRow(float focalLength, const QString& name, float apparentField) {
  return core::GeneralNumberText(focalLength) + QStringLiteral(" mm ") + name + QStringLiteral(" (") +
         core::GeneralNumberText(apparentField) + QStringLiteral("\u00BA)");
}

QString ModifierRow(float factor) { return kModifierPrefix + core::GeneralNumberText(factor); }

// Blanks at the ends do not count towards the size. Each accepted character has a single code in
// the code page, so the character count can be compared with the record size directly; a row of
// exactly that size fits.
bool AccessoryRowFits(const QString& row) {
  const QString text = row.trimmed();
  if (text.size() > core::kAccessoryRecordSize) return false;
  for (const QChar c : text) {
    if (platform::Cp1252Code(c) < 0) return false;
  }
  return true;
}

// If MouseUp ran before the base call, LastEyepieceRow would already hold the clicked row and a
// first click would be taken for a second one. It also runs for a release that hits no row.
void EyepieceList::mouseReleaseEvent(QMouseEvent* event) {
  // The list's own handling reports a click on a row first.
  QListWidget::mouseReleaseEvent(event);
  if (MouseUp) MouseUp();
}

// A type with a field of 0 has no preset: the box is emptied and opened for typing. Other types
// fill and lock it, and AddEyepiece reads the text either way. An index outside the table leaves
// the box as it is.
void ChooseEyepieceType(ObjInfo& box, int index) {
  if (index < 0 || index >= static_cast<int>(kEyepieceTypes.size())) return;
  QLineEdit* field = Controls(box).Text1[kApparentFieldBox];
  const int degrees = kEyepieceTypes[static_cast<std::size_t>(index)].ApparentField;
  if (degrees == 0) {
    field->clear();
    field->setEnabled(true);
  } else {
    field->setText(core::GeneralNumberText(degrees));
    field->setEnabled(false);
  }
}

// A refused add returns before the rebuild at the end, as the accessories have not changed.
void AccessoryCommand(ObjInfo& box, AccessoryButton button) {
  switch (button) {
    case AccessoryButton::AddEyepiece:
      if (!AddEyepiece(box)) return;
      break;
    case AccessoryButton::AddModifier:
      if (!AddModifier(box)) return;
      break;
    case AccessoryButton::Remove: {
      const int row = HighlightedRow(*Controls(box).List6);
      if (row >= 0) {
        // takeItem only detaches the row and passes its ownership to the caller, so it has to be
        // deleted here.
        delete Controls(box).List6->takeItem(row);
        // Nothing stays highlighted, so a second press removes nothing more.
        Controls(box).List6->setCurrentRow(-1);
      }
      break;
    }
    case AccessoryButton::Clear:
      if (ConfirmClearWholeList()) {
        Controls(box).List6->clear();
      }
      break;
    default:
      return;
  }
  BuildMagnificationList();
}

// Say row 3 is clicked three times. The first click finds -1 and draws, and the release records 3;
// the second matches 3 and hides, and the release records the -1 stored here; the third draws
// again.
void EyepieceListClick(int row) {
  core::ToolboxControlStore& store = Controls();
  const QStringList lines = store.Lines(core::kMagnificationList);
  if (core::StartingUp == -1 || lines.isEmpty()) return;
  if (row == LastEyepieceRow) {
    store.SetValue(core::kMagnificationList, -1);
    mapwin::ShowFieldFrameControls(false);
    return;
  }
  if (row < 0 || row >= lines.size()) return;
  // The overlay goes where the eyepiece circle stands now.
  const mapwin::OverlayBox& circle = mapwin::Tools().Overlays.Shape2;
  // Half the height is subtracted because y falls from the top edge downwards: Left 100, Top 300
  // and a size of 40 by 40 give the centre 120, 280.
  chart::ClickX = circle.Left + circle.Width / 2;
  chart::ClickY = circle.Top - circle.Height / 2;
  float radius = 0;
  QString caption;
  // A line that yields no circle leaves the overlay where it was, but the click point has been set
  // by then.
  if (!mapwin::EyepieceCircleOf(lines[row], radius, caption)) return;
  mapwin::PlaceEyepieceCircle(chart::ClickX, chart::ClickY, radius, caption);
  core::CallHook(core::Hooks().ToolboxPanels.DrawFieldFrame, core::ParseNumber(store.Text(core::kRotationBox)));
}

void EyepieceListMouseUp() {
  const core::ToolboxControlStore& store = Controls();
  LastEyepieceRow = static_cast<int16_t>(store.HasValue(core::kMagnificationList)
                                             ? store.Value(core::kMagnificationList)
                                             : -1);
}

void ConnectEyepiecePanel(ObjInfo& box) {
  QObject::connect(Controls(box).Combo10, &QComboBox::activated, &box, [&box](int index) { ChooseEyepieceType(box, index); });
  for (int i = 0; i < static_cast<int>(Controls(box).Command13.size()); ++i) {
    // The button's position is cast to AccessoryButton, so the order of Command13 must match the
    // values of that enumeration.
    QObject::connect(Controls(box).Command13[static_cast<std::size_t>(i)], &QPushButton::clicked, &box,
                     [&box, i] { AccessoryCommand(box, static_cast<AccessoryButton>(i)); });
  }
  QObject::connect(Controls(box).List7, &QListWidget::clicked, &box,
                   [](const QModelIndex& index) { EyepieceListClick(index.row()); });
  // The plain list class has no release callback; with it, LastEyepieceRow would not be updated
  // from here and a repeated click would draw again instead of hiding.
  if (auto* list = dynamic_cast<EyepieceList*>(Controls(box).List7)) list->MouseUp = [] { EyepieceListMouseUp(); };
}

// EyepieceListClick reaches the field frame through this hook, so it has to be set before the
// first click on a magnification row.
void RegisterEyepieceHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.ToolboxPanels.DrawFieldFrame = [](float angle) { mapwin::PlaceFieldFrame(angle); };
}

}  // namespace toolbox
