// The toolbox's "Edit" tab: the print and export frame.
#include "toolbox/obj_info.h"

#include "core/app_hooks.h"
#include "core/toolbox_controls.h"

#include "toolbox/map_switches.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>

namespace toolbox {
namespace {

// The printer description's index in the label array Label2.
constexpr int kPrinterLabel = 16;

}  // namespace

void ObjInfo::BuildEditTab() {
  Frame1[5]->setTitle(QStringLiteral("Print"));
  // The size presets of the clipboard picture; a click applies the preset's
  // font and slider settings.
  static const char* const kPresetCaptions[] = {"1024x724", "1536x1086", "2048x1448", "2560x1810",
                                                "3072x2172", "3584x2534", "4096x2896", "Screen",
                                                "400x400",  "640x480",   "800x600"};
  Option9.resize(std::size(kPresetCaptions), nullptr);
  auto* presets = new QButtonGroup(this);
  for (std::size_t i = 0; i < Option9.size(); ++i) {
    Option9[i] = Named(new QRadioButton(QString::fromLatin1(kPresetCaptions[i])), QStringLiteral("Option9(%1)").arg(i));
    Option9[i]->setToolTip(QStringLiteral("Map size to be transferred to the clipboard"));
    presets->addButton(Option9[i]);
    const int index = static_cast<int>(i);
    connect(Option9[i], &QRadioButton::clicked, this, [index] {
      core::CallHook(core::Hooks().Printing.ApplyExportSizePreset, index);
    });
  }
  Combo3 = Named(new QComboBox(this), QStringLiteral("Combo3"));
  for (int pt = 1; pt <= 6; ++pt) {
    Combo3->addItem(QStringLiteral("Line - %1 pt").arg(pt));
  }
  Combo4 = Named(new QComboBox(this), QStringLiteral("Combo4"));
  Combo4->addItems({QStringLiteral("Brief DBase"), QStringLiteral("Full DB #1"), QStringLiteral("Full DB #2")});
  Label10.resize(8, nullptr);
  Label10[4] = Named(new QLabel, QStringLiteral("Label10(4)"));
  // The print sliders (limiting magnitude, star size, details) with their
  // captions and value labels; the store holds a slider's value before its
  // labels are refreshed.
  struct SliderSpec {
    const char* Caption;
    int Minimum, Maximum, Value;
  };
  static const SliderSpec kSliders[] = {{"Mag", 0, 300, 150}, {"Star size", 1, 160, 1}, {"Details", 0, 4, 0}};
  HScroll6.resize(std::size(kSliders), nullptr);
  for (std::size_t i = 0; i < HScroll6.size(); ++i) {
    const SliderSpec& spec = kSliders[i];
    Label10[i] = Named(new QLabel(QString::fromLatin1(spec.Caption)), QStringLiteral("Label10(%1)").arg(i));
    Label10[i + 5] = Named(new QLabel(QStringLiteral("10/%1").arg(i + 5)), QStringLiteral("Label10(%1)").arg(i + 5));
    const QString name = QStringLiteral("HScroll6(%1)").arg(i);
    QScrollBar* bar = Named(new QScrollBar(Qt::Horizontal), name);
    bar->setRange(spec.Minimum, spec.Maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(spec.Value);
    HScroll6[i] = bar;
    core::ToolboxControls().StoreValue(name, spec.Value);
    connect(bar, &QScrollBar::valueChanged, this, [name](int value) {
      core::ToolboxControls().StoreValue(name, value);
      core::CallHook(core::Hooks().Printing.RefreshPrintSliderCaptions);
    });
  }
  // The description of the active printer, written when the frame is shown
  // and after the printer set-up.
  if (Label2.size() <= kPrinterLabel) Label2.resize(kPrinterLabel + 1, nullptr);
  Label2[kPrinterLabel] = Named(new QLabel(QStringLiteral("(Select a printer)")), QStringLiteral("Label2"), kPrinterLabel);
  Label2[kPrinterLabel]->setToolTip(QStringLiteral("Configuration of the active printer"));
  // The print commands: the preview, the print dialog and the printer set-up.
  MakeCommandButton(core::ToolboxCommandId::Draft, QStringLiteral("Preview the printed map"))
      ->setText(QStringLiteral("Draft"));
  MakeCommandButton(core::ToolboxCommandId::Print, QStringLiteral("Print the main map"))
      ->setText(QStringLiteral("Print"));
  MakeCommandButton(core::ToolboxCommandId::PrinterSetup, QStringLiteral("Choose and set up the printer"))
      ->setText(QStringLiteral("Printer"));
  Command17 = Named(new QPushButton(QStringLiteral("Generate Sky Atlas")), QStringLiteral("Command17"));
  Command17->setToolTip(QStringLiteral("Plan and print a sky atlas of numbered charts"));
  connect(Command17, &QPushButton::clicked, this, [] {
    core::CallHook(core::Hooks().Atlas.ShowAtlasWindow);
  });
}

void ObjInfo::LayOutEditTab() {
  ControlGroup print(QString(), Frame1[5]);
  // The presets three to a row in their order of size, so that every caption
  // fits the tab.
  print.Row({Option9[7], Option9[8], Option9[9]}, HideButtonOn(*this, kEditTab));
  print.Row({Option9[10], Option9[0], Option9[1]});
  print.Row({Option9[2], Option9[3], Option9[4]});
  print.Row({Option9[5], Option9[6]});
  for (std::size_t i = 0; i < HScroll6.size(); ++i) print.Row({Label10[i], HScroll6[i], Label10[i + 5]});
  print.Row(Present(Option12));
  print.Field(QStringLiteral("Lines"), Combo3);
  print.Field(QStringLiteral("Data"), Combo4);
  print.Field(QStringLiteral("Font"), Label10[4]);
  print.Field(QStringLiteral("Circle"), Text1[17], QStringLiteral("Reference circle of printed and exported charts"));
  print.Wide(Check2[kShowClipboardBox]);
  print.Row(ToolbarButtonsAt(*this, ToolbarPlace::EditPrint));
  print.Row({CommandButton(core::ToolboxCommandId::Draft), CommandButton(core::ToolboxCommandId::Print),
             CommandButton(core::ToolboxCommandId::PrinterSetup)});
  print.Wide(Label2[kPrinterLabel]);
  print.Row({CommandButton(core::ToolboxCommandId::MaximiseMap), Command17});
  FillPage(SSTab1, kEditTab, {print.Box()});
}

}  // namespace toolbox
