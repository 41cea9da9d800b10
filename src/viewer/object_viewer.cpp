#include "viewer/object_viewer.h"

#include "catalog/active_object.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/file_checks.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_view.h"
#include "objects/picture_lookup.h"
#include "platform/paths.h"
#include "platform/screen_fit.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "toolbox/info_card.h"
#include "toolbox/map_switches.h"
#include "toolbox/toolbox_access.h"
#include "toolbox/viewer_sliders.h"
#include "viewer/eyepiece_sketch.h"
#include "viewer/photo.h"
#include "viewer/picture_effects.h"
#include "viewer/viewer_maps.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <cmath>

namespace viewer {

namespace {

// The map background colour's entry of ScreenColours.
constexpr std::size_t kMapBackgroundEntry = 15;

using core::Controls;
bool Ticked(const QString& control) { return Controls().Value(control) != 0; }
QString Check2(int index) { return core::ControlName(QStringLiteral("Check2"), index); }

using core::CallHook;

using platform::TwipsToWholePixels;

QSize DockedSize() {
  return QSize(platform::TwipsToWholePixels(toolbox::kDockedViewerWidthTwips),
               platform::TwipsToWholePixels(toolbox::kDockedViewerHeightTwips));
}

// " Main " and "View", the toolbox shown and refreshed.
void ToolboxToViewerPage() {
  Controls().SetValue(core::kMainTabs, 0);
  Controls().SetValue(core::kMainInnerTabs, 0);
  CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
  toolbox::RefreshToolbox();
}

// With "Keep locked this frame" ticked while the telescope link is open the
// toolbox comes back to its viewer page.
void KeepTelescopeFrame() {
  if (Ticked(core::kKeepFrameCheck) && core::CallHook(core::Hooks().Telescope.TelescopeLinkOpen)) ToolboxToViewerPage();
}

// The observation help page of a newly chosen object: a keyword from the
// lookup, the help file in the root folder, "Obs DB" ticked and option 1.
void OpenObservationHelp(const QString& keyword, core::ViewerOption option) {
  if (keyword.isEmpty() || option != core::ViewerOption::DefaultView || !Ticked(core::kObsDbCheck)) return;
  const QString root = core::CurrentChartState.RootFolder;
  const QString name = QString::fromLatin1(core::kObservationHelpFile);
  if (!core::HasFile(root, name)) return;
  CallHook(core::Hooks().Help.OpenObservationHelp, platform::ResolvePath(root, name), core::StripBlanks(keyword));
}

QWidget* MapWidget() { return dynamic_cast<QWidget*>(mapwin::CurrentMapView()); }

void ShowMapWindow() {
  if (QWidget* map = MapWidget(); map != nullptr && !map->isVisible()) map->show();
}

// A picture larger than the screen's available area would put the caption
// bar out of reach: it is shown scaled down, its shape kept, so that the
// whole window fits.
QImage FitPictureToScreen(const QImage& picture, const QWidget& window) {
  const QRect area = platform::AvailableArea(window);
  const QSize room(area.width() - TwipsToWholePixels(kViewerPictureExtraWidthTwips),
                   area.height() - TwipsToWholePixels(kViewerPictureExtraHeightTwips));
  if (area.isEmpty() || room.isEmpty() || (picture.width() <= room.width() && picture.height() <= room.height())) {
    return picture;
  }
  return picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A picture file read whole; a null picture when it cannot be decoded.
QImage ReadPicture(const QString& path) {
  QImageReader reader(path);
  reader.setAutoTransform(false);
  return reader.read();
}

PictureEffects EffectsFromToolbox(double zoom) {
  PictureEffects e;
  e.Zoom = zoom;
  e.PanX = Controls().Value(toolbox::ViewerPanBar(core::PanAxis::Horizontal));
  e.PanY = Controls().Value(toolbox::ViewerPanBar(core::PanAxis::Vertical));
  e.Inverse = Ticked(Check2(toolbox::kInverseImageBox));
  e.MoreContrast = Ticked(Check2(toolbox::kMoreContrastBox));
  e.FlipHorizontally = Ticked(Check2(toolbox::kFlipImageHBox));
  e.FlipVertically = Ticked(Check2(toolbox::kFlipImageVBox));
  return e;
}

// The end of a call that failed: the windows shown, nothing reported.
void EndAfterFailure(bool docked) {
  CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
  toolbox::RefreshToolbox();
  if (!docked) {
    Photo& photo = Photo::Instance();
    photo.show();
    photo.update();
  }
  ShowMapWindow();
  KeepTelescopeFrame();
}

// The docked picture stretched to the docked viewer's area, the information
// card hidden; false while there is no toolbox.
bool ShowDockedPicture(const QImage& picture) {
  const QSize size = DockedSize();
  const QPixmap shown = QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  if (!toolbox::ShowDockedPhoto(shown, size)) return false;
  toolbox::HideDockedInfoCard();
  return true;
}

// The chart, sketch or small map of an object without a picture.
void DrawWithoutPicture(const catalog::ObjectRecord& rec) {
  const bool chartMode = Ticked(core::kViewerMapOption) || Ticked(core::kViewerFindOption);
  switch (ChooseViewerDrawing(rec, chartMode)) {
    case ViewerDrawing::FieldMap: RenderMapView(rec, 0, 0); break;
    case ViewerDrawing::EyepieceSketch: DrawEyepieceSketch(rec); break;
    case ViewerDrawing::VariableStarMap: RenderViewerMap(rec); break;
  }
}

}  // namespace

ViewerDrawing ChooseViewerDrawing(const catalog::ObjectRecord& rec, bool mapOrFindSelected) {
  if (rec.ObjectType.contains(QLatin1Char('?')) || mapOrFindSelected) return ViewerDrawing::FieldMap;
  if (rec.ObjectType.startsWith(QLatin1String("DBL"))) return ViewerDrawing::EyepieceSketch;
  if (rec.Name2.startsWith(QLatin1String("GCVS"))) return ViewerDrawing::VariableStarMap;
  return ViewerDrawing::FieldMap;
}

QString ViewerCaption(const catalog::ObjectRecord& rec) {
  QString names = rec.Name1;
  if (!core::TrimBlanks(rec.Name2).isEmpty()) names += QLatin1Char('/') + rec.Name2;
  return QStringLiteral("Viewer - ") + core::StripBlanks(names);
}

namespace {

// 6. The docked picture: no effects, no overlay.
void ShowPictureDocked(Photo& photo, const QString& imagePath, const QString& keyword, core::ViewerOption option,
                       bool docked) {
  const QImage picture = ReadPicture(imagePath);
  if (picture.isNull() || !ShowDockedPicture(picture)) {
    EndAfterFailure(docked);
    return;
  }
  ToolboxToViewerPage();
  photo.hide();
  OpenObservationHelp(keyword, option);
  CallHook(core::Hooks().ToolboxWindow.FocusToolboxControl, core::kKeyPicture);
  KeepTelescopeFrame();
}

// 7, 8. The window's size, at the map window's lower-left corner: the
// picture's, read into `picture`, or the chart's. False after a picture that
// could not be read.
bool PlaceViewerWindow(Photo& photo, bool showPicture, const QString& imagePath, bool docked, QImage& picture) {
  if (showPicture) {
    picture = ReadPicture(imagePath);
    if (picture.isNull()) {
      EndAfterFailure(docked);
      return false;
    }
    picture = FitPictureToScreen(picture.convertToFormat(QImage::Format_RGB32), photo);
    photo.Picture2->SetPicture(picture);
    photo.SetOuterSizePixels(QSize(picture.width() + TwipsToWholePixels(kViewerPictureExtraWidthTwips),
                                   picture.height() + TwipsToWholePixels(kViewerPictureExtraHeightTwips)));
  } else {
    photo.Picture2->Surface().Cls();
    photo.Picture1->SetPictureSize(QSize(TwipsToWholePixels(kDisplayTwips), TwipsToWholePixels(kDisplayTwips)));
    photo.SetOuterSizeTwips(kViewerChartWidthTwips, kViewerChartHeightTwips);
  }
  // At the map window's lower-left corner.
  if (const QWidget* map = MapWidget()) {
    const QRect frame = map->frameGeometry();
    photo.PlaceBottomLeft(frame.left(), frame.bottom());
  }
  return true;
}

// 9. The undocked picture with the effects, each on the result of the ones
// before, and the outline over it.
void ShowPictureWithEffects(Photo& photo, const QImage& picture) {
  toolbox::HideDockedInfoCard();
  // "Double size" stays ticked only at 200 % (the whole per cent, read
  // before any division so that 201 % never rounds down to 200).
  const float percent = core::ParseNumber(Controls().Text(core::kViewerZoomBox));
  const double zoom = percent / 100.0;
  if (static_cast<int>(std::floor(percent)) != toolbox::kDoubleMagnification) {
    Controls().SetValue(core::kDoubleSizeCheck, 0);
  }
  core::SavedChartState = core::CurrentChartState;
  const QImage shown = ApplyPictureEffects(picture, EffectsFromToolbox(zoom));
  photo.Picture2->SetPicture(shown);
  photo.Picture1->SetPicture(shown);
  photo.Label1->hide();
  DrawObjectOverlay(Ticked(core::kProfileCheck) ? 1 : 0);
  platform::SetBackColour(&photo, core::kBlack);
  core::CurrentChartState = core::SavedChartState;
}

// 10. No picture: the card, or the chart of the object, docked or in the
// floating window. True when the floating window is to be shown.
bool ShowWithoutPicture(catalog::ObjectRecord& rec, Photo& photo, int listMode, bool docked, const QString& keyword,
                        core::ViewerOption option) {
  if (option == core::ViewerOption::PicturesOnly) return false;
  if (listMode == static_cast<int>(ViewerListMode::PictureOrData)) {
    // The card shows on the toolbox's viewer page; the floating window keeps
    // its state, its display already hidden.
    toolbox::ShowInfoCardText();
    ToolboxToViewerPage();
    return false;
  }
  toolbox::HideDockedInfoCard();
  if (docked) toolbox::ClearDockedPicture();
  const int16_t backgroundMode = core::CurrentChartState.BackgroundImageMode;
  core::CurrentChartState.BackgroundImageMode = 0;
  const int32_t background = core::ScreenColours[kMapBackgroundEntry];
  photo.Picture1->Surface().SetBackColor(background);
  photo.Picture1->Surface().Cls();
  toolbox::ClearDockedChart();
  DrawWithoutPicture(rec);
  core::CurrentChartState.BackgroundImageMode = backgroundMode;
  if (docked) {
    Controls().SetValue(core::kMainTabs, 0);
    Controls().SetValue(core::kMainInnerTabs, 0);
    OpenObservationHelp(keyword, option);
    toolbox::ShowDockedChart();
    CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
    CallHook(core::Hooks().ToolboxWindow.FocusToolboxControl, core::kKeyPicture);
    toolbox::RefreshToolbox();
    KeepTelescopeFrame();
    return false;
  }
  platform::SetBackColour(&photo, background);
  return true;
}

// 11. The floating window.
void ShowFloatingViewer(Photo& photo, const QString& keyword, core::ViewerOption option) {
  photo.Picture1->show();
  photo.show();
  photo.update();
  CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
  ShowMapWindow();
  photo.raise();
  OpenObservationHelp(keyword, option);
  photo.activateWindow();
  KeepTelescopeFrame();
}

}  // namespace

void ShowObjectViewer(catalog::ObjectRecord& rec, core::ViewerOption option, QString& imagePath) {
  const int listMode = Controls().Value(core::kViewerModeList);
  // 1. The card alone.
  if (listMode == static_cast<int>(ViewerListMode::Data)) {
    toolbox::ShowInfoCardText();
    ToolboxToViewerPage();
    return;
  }
  // 2. The picture: the caller's, or the first the lookup finds.
  QString keyword;
  if (imagePath.isEmpty()) {
    keyword = objects::FindObjectImages(rec, core::CurrentChartState);
    imagePath = objects::FirstObjectImage();
    core::ViewerImageFile = imagePath;
  }
  const bool docked = Ticked(core::kDockedCheck);
  const bool pictureMode = Ticked(core::kViewerPictureOption);
  Photo& photo = Photo::Instance();
  // 3.
  if (pictureMode || docked) photo.Picture1->hide();
  // 4.
  const bool showPicture = pictureMode && !imagePath.isEmpty() && QFileInfo(imagePath).isFile();
  // 5.
  if (docked) {
    if (photo.isVisible()) photo.hide();
  } else {
    photo.setWindowState(photo.windowState() & ~Qt::WindowMinimized);
    photo.setWindowTitle(ViewerCaption(rec));
  }
  if (showPicture && docked) {
    ShowPictureDocked(photo, imagePath, keyword, option, docked);
    return;
  }
  QImage picture;
  if (!PlaceViewerWindow(photo, showPicture, imagePath, docked, picture)) return;
  if (showPicture) {
    ShowPictureWithEffects(photo, picture);
  } else if (!ShowWithoutPicture(rec, photo, listMode, docked, keyword, option)) {
    return;
  }
  ShowFloatingViewer(photo, keyword, option);
}

void RegisterObjectViewerHooks() {
  core::AppHooks& h = core::Hooks();
  h.Viewer.ShowObjectViewer = [](core::ViewerOption option, const QString& picturePath) {
    QString path = picturePath;
    ShowObjectViewer(catalog::ActiveObject, option, path);
  };
  // The lookup always serves the active object: its designation is of use
  // only to the viewer, which calls the lookup itself.
  h.Viewer.FindObjectImages = [](const QString&) { objects::FindObjectImages(catalog::ActiveObject, core::CurrentChartState); };
}

}  // namespace viewer
