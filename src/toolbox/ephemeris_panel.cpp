/*
 * Creates the ephemeris controls in one step and arranges them in a second, with the control lists
 * of the toolbox as the link between them. A control's place in its list equals the index in its
 * name, and the layout picks boxes by that index. The building must therefore come first and run
 * once, since a second run would append new controls behind the old ones. A button click passes
 * only its index on to the table hook.
 */
#include "toolbox/ephemeris_panel.h"

#include "core/app_hooks.h"
#include "core/colour_tables.h"
#include "platform/widget_colours.h"
#include "toolbox/obj_info.h"
#include "toolbox/toolbox_widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <array>

namespace toolbox {

namespace {

// The index is the only thing that tells boxes apart, since captions repeat: "rise" is box 2 for
// the Sun, 15 for the Moon and 33 for the planets. A caption missing from the table would still
// compile and leave a null entry at its end.
constexpr int kColumnBoxCount = 37;
// The column boxes' captions, by box.
constexpr std::array<const char*, kColumnBoxCount> kColumnBoxCaptions = {
    "Sun RA and DEC", "Constellation", "rise", "transit", "set", "midnight", "night duration",
    "civil", "nautical", "astronomical", "astronomical", "nautical", "civil",
    "Moon RA and DEC", "Constellation", "rise", "transit", "set", "% illuminated", "Elongation",
    "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto",
    "Magnitude", "Elongation", "Constellation", "Phase angle", "Distance in AU", "rise", "set", "transit",
    "% illuminated"};
// The boxes ticked when the panel is made: 0, 2, 4, 9, 10, 13 to 19, 28 to 36.
bool TickedAtStart(int box) {
  // Boxes 9 and 10 are the two astronomical twilights. The planets, 20 to 27, start unticked
  // although their data columns, 28 and up, start ticked.
  return box == 0 || box == 2 || box == 4 || box == 9 || box == 10 || (box >= 13 && box <= 19) || box >= 28;
}
constexpr std::array<const char*, 4> kSpanCaptions = {"one month", "two months", "six months", "one year"};

constexpr int kStripMinimumWidth = 120;

// Keeps the order of the given indexes, which becomes the order in the grid. The indexes are not
// checked, so Check16 must already be filled.
std::vector<QWidget*> Boxes(const ObjInfo& box, std::initializer_list<int> indexes) {
  std::vector<QWidget*> widgets;
  for (int i : indexes) widgets.push_back(Controls(box).Check16[static_cast<std::size_t>(i)]);
  return widgets;
}

}  // namespace

void BuildEphemerisPanel(ObjInfo& box) {
  for (int i = 0; i < 2; ++i) {
    QPushButton* button = Named(new QPushButton, QStringLiteral("Command18"), i);
    button->setText(i == 0 ? QStringLiteral("Phases of the Moon") : QStringLiteral("Display ephemerides"));
    // The hook is looked up at the click, not here, so it may be set after the panel has been
    // built.
    QObject::connect(button, &QPushButton::clicked, &box, [i] {
      core::CallHook(core::Hooks().TimePlots.EphemerisTableCommand, static_cast<core::EphemerisTableButton>(i));
    });
    Controls(box).Command18.push_back(button);
  }
  // The group keeps the spans exclusive whichever parent the layout gives them; each id is the
  // option's index.
  auto* spans = new QButtonGroup(&box);
  for (int i = 0; i < static_cast<int>(kSpanCaptions.size()); ++i) {
    QRadioButton* option = Named(new QRadioButton(QString::fromLatin1(kSpanCaptions[i])), QStringLiteral("Option4"), i);
    option->setChecked(i == 0);
    spans->addButton(option, i);
    Controls(box).Option4.push_back(option);
  }
  for (int i = 0; i < kColumnBoxCount; ++i) {
    QCheckBox* check = Named(new QCheckBox(QString::fromLatin1(kColumnBoxCaptions[static_cast<std::size_t>(i)])),
                             QStringLiteral("Check16"), i);
    check->setChecked(TickedAtStart(i));
    Controls(box).Check16.push_back(check);
  }
  Controls(box).Picture11 = Named(new ProgressStrip, QStringLiteral("Picture11"));
  Controls(box).Picture11->setMinimumWidth(kStripMinimumWidth);
  Controls(box).Label29 = Named(new QLabel(QString::fromLatin1(kProgressIdleCaption)), QStringLiteral("Label29"));
}

// The groups below place each box from 0 to 36 exactly once. A new column box needs its index
// added to one of them to appear on the page.
void LayOutEphemerisPanel(ObjInfo& box, int page) {
  ControlGroup tables(QStringLiteral("Ephemerides"));
  // One button a row: side by side they are wider than the narrow toolbox.
  tables.Wide(Controls(box).Command18[0]);
  tables.Wide(Controls(box).Command18[1]);
  tables.Grid({Controls(box).Option4.begin(), Controls(box).Option4.end()}, 2);
  tables.Row({Controls(box).Picture11}, Controls(box).Label29);

  ControlGroup sun(QStringLiteral("Sun"));
  sun.Grid(Boxes(box, {0, 1, 2, 3, 4, 5, 6}), 2);
  ControlGroup dusk(QStringLiteral("Twilights end"));
  dusk.Grid(Boxes(box, {7, 8, 9}), 3);
  ControlGroup dawn(QStringLiteral("Twilights start"));
  // Runs backwards because box 10 is the astronomical twilight and 12 the civil one: the row then
  // reads civil, nautical, astronomical, like the dusk row above.
  dawn.Grid(Boxes(box, {12, 11, 10}), 3);
  ControlGroup moon(QStringLiteral("Moon"));
  moon.Grid(Boxes(box, {13, 14, 15, 16, 17, 18, 19}), 2);
  ControlGroup planets(QStringLiteral("Planets"));
  planets.Grid(Boxes(box, {20, 21, 22, 23, 24, 25, 26, 27}), 2);
  ControlGroup quantities(QStringLiteral("Planet data"));
  quantities.Grid(Boxes(box, {28, 29, 30, 31, 32, 33, 34, 35, 36}), 2);
  FillPage(Controls(box).SSTab5, page,
           {tables.Box(), sun.Box(), dusk.Box(), dawn.Box(), moon.Box(), planets.Box(), quantities.Box()});
}

}  // namespace toolbox
