// The toolbox on a small root folder with the observing list's hooks of the
// program, a catalogue that holds M 31, and the observing-list window.
#pragma once

#include "toolbox/toolbox_fixture.h"

#include "catalog/catalog_fixture.h"
#include "catalog/observing_list.h"
#include "planner/prog_obs.h"

namespace plannertest {

using toolbox::ObjInfo;
using toolboxtest::ReadAll;
using toolboxtest::Touch;

class PlannerTest : public toolboxtest::ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    // GENERAL holds M 31 (NGC 224) and M 42.
    catalogtest::WriteVolume(
        root_ + QStringLiteral("GENERAL/"), 0,
        {catalogtest::Record({{catalog::kFieldName1, "NGC 224"},
                              {catalog::kFieldName2, "M 31"},
                              {catalog::kFieldRaText, "00 42.7"},
                              {catalog::kFieldDecText, "+41 16"},
                              {catalog::kFieldConstellation, "AND"},
                              {catalog::kFieldObjectType, "GALXY"},
                              {catalog::kFieldMagnitude, "3.4"}}),
         catalogtest::Record({{catalog::kFieldName1, "NGC 1976"},
                              {catalog::kFieldName2, "M 42"},
                              {catalog::kFieldRaText, "05 35.4"},
                              {catalog::kFieldDecText, "-05 27"},
                              {catalog::kFieldConstellation, "ORI"},
                              {catalog::kFieldObjectType, "BRTNB"},
                              {catalog::kFieldMagnitude, "4.0"}})});
    planner::RegisterObservingListHooks();
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode) { ++redraws_; };
    core::Hooks().SkyView.DrawHorizonView = [this] { ++skyViews_; };
    core::Hooks().Map.SetMapWindowEnabled = [this](bool enabled) { mapEnabled_ = enabled; };
  }

  void TearDown() override {
    delete planner::ProgObs::Existing();
    catalog::ResetObservingList();
    ToolboxTest::TearDown();
  }

  static catalog::ObservingListModel& List() { return catalog::ObservingList(); }
  static QStringList Rows(const QListWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.count(); ++i) rows << list.item(i)->text();
    return rows;
  }

  int redraws_ = 0;
  int skyViews_ = 0;
  bool mapEnabled_ = true;
};

// Lines of the list in the layout the cross search writes. M 42's line holds
// a rounded position of its own, so that a found object (05 35.4, -05 27)
// tells itself from the line's position.
inline const QString kM31Line = QStringLiteral("M 31             00 42.7 +41 16 AND GALXY Andromeda");
inline const QString kM42Line = QStringLiteral("M 42             05 30.0 -05 00 ORI BRTNB Orion");
// A line no database holds, with its own position.
inline const QString kUnknownLine = QStringLiteral("MYSTAR           10 30.0 +20 15 LEO STAR  my own");
inline const QString kNoPositionLine = QStringLiteral("Bring the red torch");

}  // namespace plannertest
