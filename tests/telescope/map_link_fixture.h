// The serial link's tests with the map window: a host that counts the
// overlays' repaints and keeps the telescope card, a fake map view, and
// chart redraws that run their set-up and frame only.
#pragma once

#include "link_fixture.h"
#include "mapwin/map_fixture.h"

#include "chart/chart_layers.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_tools.h"
#include "telescope/telescope_commands.h"
#include "toolbox/toolbox_tables.h"

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>

namespace telescopetest {

class TelescopeMapHost : public mapwin::MapToolHost {
 public:
  mapwin::ScaleRect Scale() const override { return {0, 90, 360, -180}; }
  QRect OuterFrame() const override { return {0, 0, 800, 600}; }
  QSizeF CaptionSize(const QString& /*caption*/) const override { return {1, 1}; }
  bool InsetVisible() const override { return false; }
  void SetInsetVisible(bool /*visible*/) override {}
  bool ObjectListVisible() const override { return false; }
  void SetObjectListVisible(bool /*visible*/) override {}
  void SetPointer(mapwin::MapPointer /*pointer*/) override {}
  void SetCaption(const QString& /*caption*/) override {}
  void BringToFront() override {}
  void TakeFocus() override {}
  void ClearChart() override {}
  QImage BackgroundPicture() const override { return {}; }
  void OverlaysChanged() override { ++Repaints; }
  void SetTelescopeCard(const QString& caption) override { Card = caption; }
  void SetTelescopeCardVisible(bool visible) override { CardVisible = visible; }

  int Repaints = 0;
  QString Card;
  bool CardVisible = false;
};

class MapLinkTest : public linktest::LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    mapwin::ResetMapTools();
    mapwin::SetMapToolHost(&host_);
    mapwin::SetMapView(&view_);
    // A redraw runs its set-up and frame only.
    chart::Layers() = chart::ChartLayers{};
    toolbox::ReplyDelay = 0.1f;
  }

  void TearDown() override {
    mapwin::SetMapToolHost(nullptr);
    mapwin::SetMapView(nullptr);
    mapwin::ResetMapTools();
    chart::ResetLayers();
    LinkTest::TearDown();
  }

  // The toolbox made with a mount behind COM1 (the active port), connected
  // through the connect button; the mount's record emptied.
  mountsim::MountSimulator& ConnectedOnCom1() {
    mountsim::MountSimulator& mount = NewMount();
    MapSlots({mount.SlavePath(), Absent(2), Absent(3), Absent(4)});
    Create();
    QTest::mouseClick(toolbox::Controls(*toolbox_).Command9[0], Qt::LeftButton);
    EXPECT_TRUE(telescope::TelescopeCommands::Of(*toolbox::TelescopeTab()).Connected());
    mount.ClearRecord();
    return mount;
  }

  TelescopeMapHost host_;
  maptest::FakeMapView view_;
};

}  // namespace telescopetest
