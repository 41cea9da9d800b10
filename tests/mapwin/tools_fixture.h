// Fixture of the mouse-tool tests: the map fixture plus a fake tool host whose
// user scale is the chart plane of an 800 x 600 pixel window (10 pixels a
// degree, centre (180, 0)), and helpers that send one event.
#pragma once

#include "map_fixture.h"

#include "astro/chart_projection.h"
#include "mapwin/map_keys.h"
#include "mapwin/map_tools.h"

#include <QStringList>

namespace maptest {

// Setters store what the tools send in public fields, so a test can preset a state or read the
// result back; the front, focus and clear calls go to Log, which keeps their order.
class FakeToolHost : public mapwin::MapToolHost {
 public:
  mapwin::ScaleRect Scale() const override { return ScaleValue; }
  QRect OuterFrame() const override { return Frame; }
  // Every caption is 6 x 1 chart units.
  QSizeF CaptionSize(const QString&) const override { return QSizeF(6, 1); }
  bool Enabled() const override { return EnabledValue; }
  bool InsetVisible() const override { return Inset; }
  void SetInsetVisible(bool visible) override { Inset = visible; }
  bool ObjectListVisible() const override { return List; }
  void SetObjectListVisible(bool visible) override { List = visible; }
  void SetPointer(mapwin::MapPointer pointer) override { Pointer = pointer; }
  void SetCaption(const QString& caption) override { Caption = caption; }
  void BringToFront() override {
    Log << QStringLiteral("map");
    Active = true;
  }
  void TakeFocus() override { Log << QStringLiteral("focus"); }
  void ClearChart() override { Log << QStringLiteral("clear"); }
  QImage BackgroundPicture() const override { return Background; }
  // Ignored, because the tests read the overlay state straight from the tools.
  void OverlaysChanged() override {}

  // Left, top, width and height; the height is negative because chart y grows upwards. The plane
  // runs from x 140 to 220 and from y 30 down to -30, and 800 pixels over 80 units give 10 a
  // degree.
  mapwin::ScaleRect ScaleValue{140, 30, 80, -60};
  QRect Frame{0, 0, 800, 600};
  bool EnabledValue = true;
  // Brought forward as the active window.
  bool Active = false;
  bool Inset = false;
  bool List = false;
  mapwin::MapPointer Pointer = mapwin::MapPointer::Default;
  QString Caption;
  QStringList Log;
  QImage Background;
};

class ToolsTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    mapwin::ResetMapTools();
    mapwin::ResetMapKeys();
    mapwin::SetMapToolHost(&host_);
    core::ChartState& s = core::CurrentChartState;
    s.CentreRA = 6;
    s.CentreDec = 20;
    s.FieldOfView = 10;
    s.MapRotation = 0;
    s.PlanetariumMode = 0;
    s.BackgroundImageMode = 0;
    // Takes the state just filled in, so the centre, field and rotation have to be assigned first.
    astro::SetUpProjection(s);
    chart::ClickX = 180;
    chart::ClickY = 0;
    // Both hooks write to the host's Log, so toolbox calls are recorded in sequence with the map's
    // own; a test may replace them.
    core::Hooks().ToolboxWindow.ShowToolbox = [this] { host_.Log << QStringLiteral("toolbox"); };
    core::Hooks().ToolboxWindow.HideToolbox = [this] { host_.Log << QStringLiteral("toolbox hidden"); };
  }
  void TearDown() override {
    // The tools were given the address of a fixture member, so it is withdrawn before the fixture
    // is destroyed.
    mapwin::SetMapToolHost(nullptr);
    mapwin::ResetMapTools();
    // These flags are globals: a test that stops early with a tool still armed would otherwise
    // pass it on to the next.
    core::RotateToolActive = 0;
    core::CcdRotateToolActive = 0;
    core::ToolboxPlacing = 0;
    MapTest::TearDown();
  }

  static mapwin::MouseArgs Args(int16_t button, int16_t shift, float x, float y) {
    return mapwin::MouseArgs{button, shift, x, y};
  }
  void Down(int16_t button, int16_t shift, float x, float y) {
    mapwin::MouseArgs a = Args(button, shift, x, y);
    mapwin::Tools().MouseDown(a);
  }
  void Move(int16_t button, int16_t shift, float x, float y) {
    mapwin::MouseArgs a = Args(button, shift, x, y);
    mapwin::Tools().MouseMove(a);
  }
  // Returns the arguments as they stand after the handler has run, so a test can inspect them.
  mapwin::MouseArgs Up(int16_t button, int16_t shift, float x, float y) {
    mapwin::MouseArgs a = Args(button, shift, x, y);
    mapwin::Tools().MouseUp(a);
    return a;
  }
  mapwin::MapOverlays& Overlays() { return mapwin::Tools().Overlays; }

  // GoogleTest builds a new fixture for each test, so Log, Caption and the flags start fresh.
  FakeToolHost host_;
};

}  // namespace maptest
