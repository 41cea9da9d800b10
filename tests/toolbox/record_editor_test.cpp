// The database tools of the toolbox: the builder and the index rebuild on a
// chosen file, and the record editor's "Get current" and "Correct it !" on a
// database built by the program's own builder.
#include "objects/objects_fixture.h"

#include "catalog/database_builder.h"
#include "catalog/name_lookup.h"
#include "toolbox/record_editor.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace objectstest;
using core::ToolboxCommandId;

QString EditorBox(int index) { return core::ControlName(core::kInfoBoxes, index); }

class RecordEditor : public ObjectsFixture {
 protected:
  void SetUp() override {
    ObjectsFixture::SetUp();
    toolbox::ResetRecordEditor();
    BuildDatabase(QStringLiteral("GENERAL"),
                  {
                      {"NGC 1", "", "GALXY", "05 30.0", "+00 30", "11.2", "first", "2'x1'", "Sb", "40"},
                      {"NGC 2", "M 99", "OPNCL", "05 30.0", "-00 40", "6.3", "second", "30'", "II2r", "120"},
                      {"NGC 3", "", "PLNNB", "05 33.0", "+00 00", "9.0", "third", "20\""},
                  });
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode) { ++redraws_; };
    // A, B and C plotted: B and C lie together, A apart.
    chart::ResetPlottedObjects();
    chart::AppendPlottedObject(kGeneral, 0, 1, 170, 0);
    chart::AppendPlottedObject(kGeneral, 0, 2, 181, 0);
    chart::AppendPlottedObject(kGeneral, 0, 3, 181.2f, 0);
  }
  void TearDown() override {
    toolbox::ResetRecordEditor();
    ObjectsFixture::TearDown();
  }

  static void PickAt(float x) {
    chart::ClickX = x;
    chart::ClickY = 0;
    objects::SelectChartObject(core::PickMode::Nearest);
  }
  static void Run(ToolboxCommandId command) { toolbox::DatabaseCommand(command); }
  static void Tick(int field, int value) {
    core::ToolboxControls().SetValue(core::ControlName(QStringLiteral("Check7"), field), value);
  }
  std::vector<catalog::ObjectRecord> Records() const { return General(); }

  int redraws_ = 0;
};

TEST_F(RecordEditor, GetCurrentRefusesBeforeAnyPick) {
  for (ToolboxCommandId command : {ToolboxCommandId::CorrectionSource, ToolboxCommandId::CorrectionTarget}) {
    prompts_.ExpectMessage(QStringLiteral("Pick an object on the map first (right click on it)"),
                           QStringLiteral("Get current"), platform::Buttons::Ok);
    Run(command);
  }
  prompts_.VerifyDone();
  EXPECT_EQ(toolbox::CorrectionTarget.RecordNumber, -1);
  EXPECT_EQ(core::ToolboxControls().Text(EditorBox(toolbox::kSourceFirstBox + 14)), QString());
}

TEST_F(RecordEditor, TargetOutsideTheDatabasesIsRefused) {
  // A comet, an asteroid, a planet and a galaxy of the galaxy file.
  for (int code : {250, 251, 252, 255}) {
    chart::ResetPlottedObjects();
    chart::AppendPlottedObject(static_cast<uint8_t>(code), 0, 1, 180, 0);
    objects::PickedLocator = {1, static_cast<uint8_t>(code), 0, 1};
    prompts_.ExpectMessage(
        QStringLiteral("Only an object of the databases can be corrected, not a comet, an asteroid, a planet "
                       "or a galaxy of the galaxy file"),
        QStringLiteral("Get current"), platform::Buttons::Ok);
    Run(ToolboxCommandId::CorrectionTarget);
    prompts_.VerifyDone();
    EXPECT_EQ(toolbox::CorrectionTarget.RecordNumber, -1) << code;
  }
}

// Pick A as the source, pick B, N makes C active: the target is C, the
// object the user made active, not the cursor's candidate.
TEST_F(RecordEditor, GetCurrentTakesTheObjectMadeActive) {
  PickAt(170);
  Run(ToolboxCommandId::CorrectionSource);
  EXPECT_EQ(toolbox::CorrectionSource.Name1.trimmed(), QStringLiteral("NGC 1"));
  PickAt(181);
  ASSERT_EQ(catalog::ActiveObject.Name1.trimmed(), QStringLiteral("NGC 2"));
  objects::SelectChartObject(core::PickMode::NextCandidate);
  ASSERT_EQ(catalog::ActiveObject.Name1.trimmed(), QStringLiteral("NGC 3"));
  Run(ToolboxCommandId::CorrectionTarget);
  EXPECT_EQ(toolbox::CorrectionTarget.RecordNumber, 3);
  EXPECT_EQ(toolbox::CorrectionTarget.DatabaseCode, kGeneral);
  EXPECT_EQ(toolbox::CorrectionTarget.Volume, 0);
  EXPECT_EQ(core::ToolboxControls().Text(EditorBox(toolbox::kTargetFirstBox + 14)), QStringLiteral("NGC 3           "));
  EXPECT_EQ(core::ToolboxControls().Text(EditorBox(toolbox::kSourceFirstBox + 14)), QStringLiteral("NGC 1           "));
  EXPECT_EQ(core::CurrentChartState.ActiveRecordNumber, 3);
}

// Ticked fields with text replace the target's whole field; a ticked blank
// field keeps the target's; the keyed Name1 is found under its new name only.
TEST_F(RecordEditor, CorrectionCopiesTickedFieldsAndRebuildsTheIndex) {
  PickAt(181);  // NGC 2 as the source, renamed as a source of another database would be
  Run(ToolboxCommandId::CorrectionSource);
  catalog::RecordField(1, toolbox::CorrectionSource, QStringLiteral("NGC 7331"));
  PickAt(170);  // NGC 1 as the target
  Run(ToolboxCommandId::CorrectionTarget);
  const std::vector<catalog::ObjectRecord> all = Records();
  const catalog::ObjectRecord& before = all[0];
  Tick(0, 1);   // Name1 "NGC 2"
  Tick(6, 1);   // Magnitude "6,3"
  Tick(14, 1);  // Notes: blank in the source
  Run(ToolboxCommandId::CorrectRecord);
  prompts_.VerifyDone();
  const std::vector<catalog::ObjectRecord> after = Records();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].Name1, toolbox::CorrectionSource.Name1);
  EXPECT_EQ(after[0].Magnitude, toolbox::CorrectionSource.Magnitude);
  EXPECT_EQ(after[0].Notes, before.Notes);
  EXPECT_EQ(after[0].Description, before.Description);
  EXPECT_EQ(after[1], all[1]);
  EXPECT_EQ(after[2], all[2]);
  EXPECT_EQ(toolbox::CorrectionTarget.RecordNumber, -1);
  EXPECT_EQ(redraws_, 1);
  for (int box = toolbox::kSourceFirstBox; box < toolbox::kTargetFirstBox + 15; ++box) {
    EXPECT_EQ(core::ToolboxControls().Text(EditorBox(box)), QString()) << box;
  }
  // The lookup finds record 1 under its new name, and nothing under the old.
  const auto lookUp = [](const QString& typed) {
    QString name = typed;
    catalog::ObjectRecord rec;
    float ra = 0;
    float dec = 0;
    int16_t found = 0;
    core::ChartState state = core::CurrentChartState;
    catalog::FindObjectByName(name, state, rec, ra, dec, found);
    return std::pair<int16_t, int32_t>(found, state.ActiveRecordNumber);
  };
  EXPECT_EQ(lookUp(QStringLiteral("NGC 1")).first, 0);
  EXPECT_EQ(lookUp(QStringLiteral("NGC 7331")), (std::pair<int16_t, int32_t>(1, 1)));
  EXPECT_EQ(lookUp(QStringLiteral("NGC 3")), (std::pair<int16_t, int32_t>(1, 3)));
}

// No box ticked writes the record back unchanged, empties the boxes, clears
// the target and redraws; pressed again it does nothing.
TEST_F(RecordEditor, CorrectionWithoutTicksAndTwice) {
  const QString dat = root_ + QStringLiteral("GENERAL/SAC.DAT");
  QFile file(dat);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  file.close();
  PickAt(170);
  Run(ToolboxCommandId::CorrectionSource);
  Run(ToolboxCommandId::CorrectionTarget);
  Run(ToolboxCommandId::CorrectRecord);
  Run(ToolboxCommandId::CorrectRecord);
  EXPECT_EQ(redraws_, 1);
  EXPECT_EQ(toolbox::CorrectionTarget.RecordNumber, -1);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);
  EXPECT_EQ(core::ToolboxControls().Text(EditorBox(toolbox::kSourceFirstBox)), QString());
}

TEST_F(RecordEditor, EditorShowsPositionsAndMagnitudesInItsLayout) {
  catalog::ObjectRecord rec;
  catalog::RecordField(1, rec, QStringLiteral("NGC 1976"));
  catalog::RecordField(5, rec, QStringLiteral("05/34.5"));
  catalog::RecordField(6, rec, QStringLiteral("-05/23"));
  catalog::RecordField(7, rec, QStringLiteral("4,5"));
  const catalog::ObjectRecord kept = rec;
  toolbox::ShowRecordInEditor(toolbox::kSourceFirstBox, rec, 1);
  EXPECT_EQ(rec, kept);
  const auto box = [](int k) { return core::ToolboxControls().Text(EditorBox(toolbox::kSourceFirstBox + k)); };
  EXPECT_EQ(box(12), QStringLiteral("05 34.5"));
  EXPECT_EQ(box(11), QStringLiteral("-05 23"));
  EXPECT_EQ(box(5), QStringLiteral("4.5"));
  EXPECT_EQ(box(14), QStringLiteral("NGC 1976        "));
  EXPECT_EQ(box(9).size(), 44);
  // An empty magnitude shows 0.
  catalog::RecordField(7, rec, QStringLiteral("    "));
  rec.Magnitude = QString(4, u' ');
  toolbox::ShowRecordInEditor(toolbox::kTargetFirstBox, rec, 1);
  EXPECT_EQ(core::ToolboxControls().Text(EditorBox(toolbox::kTargetFirstBox + 5)), QStringLiteral("0"));
}

// Index 28 builds from the chosen text file, 29 rebuilds the chosen volume's
// index; a cancelled dialog or a missing file does nothing.
TEST_F(RecordEditor, BuilderToolsRunOnTheChosenFile) {
  const QString folder = root_ + QStringLiteral("USER1/");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString source = folder + QStringLiteral("list.txt");
  catalogtest::WriteFile(source, catalogtest::SourceText({"NGC 7000", "", "BRTNB", "20 59.3", "+44 31", "4.0", "n"}));
  prompts_.ExpectOpenFile(
      QStringLiteral("Select the source text file (SAC52 format) to be converted in SAC*.DAT/IND"), source);
  Run(ToolboxCommandId::BuildDatabases);
  prompts_.VerifyDone();
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("SAC.DAT")));
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("SAC.IND")));
  EXPECT_EQ(prompts_.Asked().back().Folder, root_);
  EXPECT_EQ(prompts_.Asked().back().Filter, QStringLiteral("All Files|*.*|TXT files|*.txt"));
  EXPECT_EQ(prompts_.Asked().back().FilterIndex, 2);

  ASSERT_TRUE(QFile::remove(folder + QStringLiteral("SAC.IND")));
  prompts_.ExpectOpenFile(QStringLiteral("Select the SAC*.DAT file to be indexed (only one each time)"),
                          folder + QStringLiteral("SAC.DAT"));
  Run(ToolboxCommandId::RebuildIndex);
  prompts_.VerifyDone();
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("SAC.IND")));
  EXPECT_TRUE(core::ToolboxControls().Text(EditorBox(toolbox::kBuilderLogBox)).contains(QStringLiteral("ENDED")));

  // Cancelled, and a file that does not exist.
  prompts_.ExpectOpenFile(QStringLiteral("Select the SAC*.DAT file to be indexed (only one each time)"), std::nullopt);
  prompts_.ExpectOpenFile(QStringLiteral("Select the SAC*.DAT file to be indexed (only one each time)"),
                          folder + QStringLiteral("SAC9.DAT"));
  Run(ToolboxCommandId::RebuildIndex);
  Run(ToolboxCommandId::RebuildIndex);
  prompts_.VerifyDone();
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("SAC9.IND")));
}

}  // namespace
