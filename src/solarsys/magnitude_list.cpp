/*
 * Rearranges the lines of the comet or minor-planet list so that each starts with its magnitude,
 * sorts them as text and shows them in one reused modal dialog. ShowMagnitudeList empties and
 * refreshes the dialog, fills it from the toolbox's control store and blocks until it closes. A
 * click goes the other way: the name is cut from the clicked line and looked up in the toolbox's
 * list. Both directions rely on fixed character positions, so the layout of a list line and the
 * offsets used here have to change together.
 */
#include "solarsys/magnitude_list.h"

#include "core/app_hooks.h"
#include "core/clipboard_copy.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "mapwin/window_places.h"
#include "platform/fixed_pitch_font.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "solarsys/solar_tab.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace solarsys {

namespace {

// The Solar tab strip's page of the comets.
constexpr int kCometsPage = 1;
// ScreenColours entries of the frames and of the labels.
constexpr int kFrameColour = 8;
constexpr int kLabelColour = 10;

using platform::TwipsToWholePixels;

bool CometsPageShown() { return core::ToolboxControls().Value(core::kSolarTabs) == kCometsPage; }

}  // namespace

QString MagnitudeListLine(const QString& listLine) {
  // For example, "Ori 12.3m 0007 = Ceres" becomes "12.3m Ori 0007 = Ceres"; the name starts at
  // offset 17 in both, which SelectFromMagnitudeList relies on.
  return listLine.mid(4, 6) + listLine.left(4) + listLine.mid(10, 5) + listLine.mid(15);
}

QStringList MagnitudeListLines(const QStringList& listLines) {
  QStringList lines;
  for (const QString& line : listLines) {
    const QString rearranged = MagnitudeListLine(line);
    if (!rearranged.trimmed().isEmpty()) lines << rearranged;
  }
  // Text order agrees with numeric order for magnitudes from 0 to 99.9 because MinorBodyListLine
  // pads them to four characters: " 9.5" comes before "12.3", as a space sorts below a digit.
  std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  return lines;
}

mcomast& mcomast::Instance() {
  static mcomast* window = new mcomast;
  return *window;
}

mcomast::mcomast() {
  setObjectName(QStringLiteral("mcomast"));
  setWindowTitle(QStringLiteral("List by magnitude (right-click to copy to the clipboard)"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(TwipsToWholePixels(6135), TwipsToWholePixels(5370));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(0, 0, TwipsToWholePixels(6045), TwipsToWholePixels(285));
  QFont note(QStringLiteral("Liberation Sans"));
  note.setPointSizeF(8.25);
  Label1->setFont(note);
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  // Each edge is converted before the subtraction, so the bottom lands exactly on the converted
  // 5100 twips, however the single terms are rounded.
  List1->setGeometry(0, TwipsToWholePixels(285), TwipsToWholePixels(6105), TwipsToWholePixels(5100) - TwipsToWholePixels(285));
  List1->setFont(platform::FixedPitchFont(8.25));
  List1->setToolTip(QStringLiteral("Click to select in the main list"));
  // A list widget receives its mouse events through its viewport, so a filter on List1 itself
  // would miss the clicks.
  List1->viewport()->installEventFilter(this);
  connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    SelectFromMagnitudeList(List1->row(item));
  });
}

void mcomast::Load() {
  setWindowIcon(QApplication::windowIcon());
  platform::SetWindowColour(this, core::ScreenColours[kFrameColour]);
  platform::SetForeColour(Label1, core::ScreenColours[kLabelColour]);
  mapwin::PlaceWindowCoveringLeast(*this);
  Label1->setText(CometsPageShown()
                      ? QStringLiteral("Magnitude data depend on H and G, and can be extremely uncertain for comets")
                      : QStringLiteral("Magnitude data for asteroids are reliable (H and G data from JPL available)"));
}

bool mcomast::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    QStringList lines;
    for (int i = 0; i < List1->count(); ++i) lines << List1->item(i)->text();
    core::CopyToClipboard(lines);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void mcomast::SelectFromMagnitudeList(int row) {
  if (row < 0 || row >= List1->count()) return;
  const QString name = List1->item(row)->text().mid(17).trimmed();
  // The page shown decides the table, so it has to agree with the one given to ShowMagnitudeList.
  const MinorBodyTable table = CometsPageShown() ? MinorBodyTable::Comets : MinorBodyTable::Asteroids;
  const QString list = table == MinorBodyTable::Comets ? core::kCometList : core::kAsteroidList;
  const QStringList lines = core::ToolboxControls().Lines(list);
  // The first line with the same name wins; without a match the selection stays as it was, but the
  // window still closes.
  for (int i = 0; i < lines.size(); ++i) {
    if (lines[i].mid(16).trimmed() != name) continue;
    core::ToolboxControls().SetValue(list, i);
    SelectMinorBody(table);
    break;
  }
  accept();
  core::CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
}

void ShowMagnitudeList(MinorBodyTable table) {
  mcomast& window = mcomast::Instance();
  window.List1->clear();
  window.Load();
  const QString list = table == MinorBodyTable::Comets ? core::kCometList : core::kAsteroidList;
  window.List1->addItems(MagnitudeListLines(core::ToolboxControls().Lines(list)));
  window.exec();
}

}  // namespace solarsys
