// A refresh of the undocked viewer in the "Pic" mode, with the picture
// lookup, on the data folder's picture folders, their listings kept from the
// run before (warm):
//   - M 42, whose survey picture DSS/N/1/N1976.JPG the viewer loads and
//     shows with the toolbox's default effects (100 %, no pan);
//   - a galaxy without any picture, refreshed with "pictures only": the
//     lookup, the window sized and placed, nothing drawn.
// The reference of both is the lookup alone for M 42 (its Messier refresh
// through the name search included).
#include "bench_support.h"

#include "catalog/active_object.h"
#include "catalog/name_lookup.h"
#include "core/control_names.h"
#include "objects/picture_lookup.h"
#include "viewer/object_viewer.h"
#include "viewer/photo.h"

#include <cstdint>

namespace {

void UsePictureFolders() {
  benchsupport::UseDataRoot();
  benchsupport::UseToolboxDefaults();
  core::ResetHooks();
  auto& folders = core::CurrentChartState.ImageFolders;
  folders[core::kSurveyPictures] = benchsupport::DataRoot() + QStringLiteral("DSS/");
  folders[core::kPictureDatabase] = benchsupport::DataRoot() + QStringLiteral("IMAGEDB/");
  folders[core::kUserPictures] = benchsupport::DataRoot() + QStringLiteral("IMAGEDB/USER/");
  core::ToolboxControlStore& c = core::ToolboxControls();
  c.SetValue(core::kViewerCheck, 1);
  c.SetValue(core::kDockedCheck, 0);
  c.SetValue(core::kViewerPictureOption, 1);
  c.SetValue(core::kViewerMapOption, 0);
  c.SetValue(core::kViewerFindOption, 0);
  c.SetValue(core::kViewerModeList, 0);
  c.SetText(core::kViewerZoomBox, QStringLiteral("100 %"));
}

catalog::ObjectRecord M42() {
  catalog::ObjectRecord rec;
  QString name = QStringLiteral("M 42");
  float ra = 0;
  float dec = 0;
  std::int16_t found = 0;
  catalog::FindObjectByName(name, core::CurrentChartState, rec, ra, dec, found);
  return rec;
}

catalog::ObjectRecord WithoutPicture() {
  catalog::ObjectRecord rec;
  catalog::RecordField(catalog::kFieldName1, rec, QStringLiteral("UGC 5"));
  catalog::RecordField(catalog::kFieldObjectType, rec, QStringLiteral("GALXY"));
  catalog::RecordField(catalog::kFieldRaText, rec, QStringLiteral("00 03.1"));
  catalog::RecordField(catalog::kFieldDecText, rec, QStringLiteral("-01 55"));
  return rec;
}

void BM_PictureLookup(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"DSS/N/1/N1976.JPG", "GENERAL/SAC.DAT"})) return;
  benchsupport::EnsureGuiApplication();
  UsePictureFolders();
  const catalog::ObjectRecord m42 = M42();
  for (auto _ : state) {
    catalog::ObjectRecord rec = m42;
    benchmark::DoNotOptimize(objects::FindObjectImages(rec, core::CurrentChartState));
  }
  if (objects::FirstObjectImage().isEmpty()) state.SkipWithError("no picture of M 42 found");
}

void BM_ViewerRefreshWithPicture(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"DSS/N/1/N1976.JPG", "GENERAL/SAC.DAT"})) return;
  benchsupport::SetReference(state, "BM_PictureLookup");
  benchsupport::EnsureGuiApplication();
  UsePictureFolders();
  catalog::ActiveObject = M42();
  viewer::Photo::Instance();
  for (auto _ : state) {
    QString path;
    viewer::ShowObjectViewer(catalog::ActiveObject, core::ViewerOption::Refresh, path);
    benchmark::DoNotOptimize(path);
  }
  if (core::ViewerImageFile.isEmpty()) state.SkipWithError("no picture of M 42 shown");
  viewer::Photo::Instance().hide();
}

void BM_ViewerRefreshWithoutPicture(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"GENERAL/SAC.DAT"})) return;
  benchsupport::SetReference(state, "BM_PictureLookup");
  benchsupport::EnsureGuiApplication();
  UsePictureFolders();
  catalog::ActiveObject = WithoutPicture();
  viewer::Photo::Instance();
  for (auto _ : state) {
    QString path;
    viewer::ShowObjectViewer(catalog::ActiveObject, core::ViewerOption::PicturesOnly, path);
    benchmark::DoNotOptimize(path);
  }
}

BENCHMARK(BM_PictureLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewerRefreshWithPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewerRefreshWithoutPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
