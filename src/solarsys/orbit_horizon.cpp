#include "solarsys/orbit_horizon.h"

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/night_info.h"
#include "astro/rise_set.h"
#include "astro/sidereal_time.h"
#include "astro/sky_time.h"
#include "astro/vsop87.h"
#include "core/chart_state.h"
#include "core/observer_site.h"
#include "core/text_helpers.h"
#include "platform/picture_box.h"
#include "skyview/sky_layers.h"
#include "skyview/sky_projection.h"
#include "solarsys/orbit_explorer.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace solarsys {

namespace {

using platform::PackColour;
using skyview::ViewPoint;

constexpr double kRadiansPerDegree = 0.0174532925199433;
constexpr float kTwilightAltitude = -18;
constexpr float kPictureAltitude = 5;
constexpr float kPictureStarLimit = 5.5f;
constexpr int kPictureZoom = 10;  // a half span of 50 degrees
const platform::Colour kBlack = PackColour(0, 0, 0);
const platform::Colour kSunYellow = PackColour(255, 255, 0);
const platform::Colour kBodyCyan = PackColour(0, 255, 255);
constexpr double kMarkerRadius = 1;
constexpr double kSunRadius = 3;
constexpr double kBodyRadius = 2.1;
constexpr double kTickOuter = 7;
constexpr double kTickInner = 2;
constexpr double kNameAbove = 12;

// The perspectives' azimuths (N, E, S, W), from the south, westward.
constexpr float kPerspectiveAzimuths[] = {180, 90, 0, -90};

// A local Julian day rounded to the minute, the precision of its date text,
// so that the 0h of a date is never split into 23:59:59.99 of the day before.
double ToMinute(double localJD) { return std::round(localJD * 1440) / 1440; }

// Sets the sky time to a local Julian day: the clock hours, 0h of its date,
// the universal Julian day and the sidereal times (the night information's
// rule, with the clock hours given).
void SetSkyTime(double localJD, float clockHours) {
  double year = 0;
  double month = 0;
  double day = 0;
  double hours = 0;
  astro::JdToText(ToMinute(localJD), year, month, day, hours);
  const double tz = core::TimeZoneOffset;
  astro::JulianDayAt0h = astro::JulianDay(year, month, day);
  astro::CurrentJulianDay = (hours - tz) / 24 + astro::JulianDayAt0h;
  const float clock = clockHours < 0 ? static_cast<float>(hours) : clockHours;
  astro::LocalClockHours = clock;
  astro::SiderealTimeAt0h = astro::SiderealTimeAt0hOf(astro::JulianDayAt0h);
  float gst = static_cast<float>((clock - tz) * 1.002737908 + astro::SiderealTimeAt0h);
  astro::GreenwichSiderealTime = astro::NormalizeAngle(gst, 2);
  float lst = static_cast<float>(astro::GreenwichSiderealTime - core::SiteLongitude / 15);
  astro::LocalSiderealTime = astro::NormalizeAngle(lst, 2);
}

// Puts the sky time and the night events back to the map time when it goes
// out of scope, whichever way the drawing ends.
struct MapTimeRestorer {
  ~MapTimeRestorer() { astro::ComputeNightInfo(astro::kNightInfoFull); }
};

void PrintCentred(platform::DrawingSurface& s, const QString& text, double x, double top) {
  s.SetCurrentX(x - s.TextWidth(text) / 2);
  s.SetCurrentY(top);
  s.Print(text);
}

// The body's name, centred above it; while the body is on the picture, a
// name that would run over a side of the picture is moved in so that it
// shows whole.
void PrintName(platform::DrawingSurface& s, const QString& text, double x, double top) {
  const double width = std::fabs(s.TextWidth(text));
  const double low = std::min(s.ScaleLeft(), s.ScaleLeft() + s.ScaleWidth());
  const double high = std::max(s.ScaleLeft(), s.ScaleLeft() + s.ScaleWidth());
  double left = x - width / 2;
  if (x >= low && x <= high) left = std::max(low, std::min(left, high - width));
  s.SetCurrentX(left);
  s.SetCurrentY(top);
  s.Print(text);
}

}  // namespace

QString NoAstronomicalNightLabel(const QString& moment) {
  return moment + QStringLiteral(" (midnight: no astronomical night on this date)");
}

double HorizonMomentHours(int time, double gst0, double sunRA, double sunDec, bool& noNight) {
  noNight = false;
  const auto event = [&](int mode) {
    float h0 = mode == 0 ? 0.0f : kTwilightAltitude;
    return astro::SunRiseSetTime(mode, static_cast<float>(gst0), sunRA, sunDec, core::SiteLatitude,
                                 core::SiteLongitude, h0);
  };
  const auto midnight = [&] { return static_cast<double>(event(0)) - 12; };
  if (time == kNightBeginning || time == kNightEnd) {
    const float hours = event(time == kNightBeginning ? 1 : 2);
    if (hours < astro::kMarkerThreshold) return hours;
    noNight = true;
  }
  return midnight();
}

HorizonPicture DrawHorizonPicture(platform::DrawingSurface& s, QSizeF outerSize, const HorizonChoice& choice,
                                  const ExplorerTable& rows, int count, int row, const QString& name) {
  HorizonPicture picture;
  if (choice.Perspective >= 0 && choice.Perspective < 4) {
    core::HorizonAzimuth = kPerspectiveAzimuths[choice.Perspective];
    core::HorizonAltitude = kPictureAltitude;
  }
  s.SetScaleMode(platform::kScalePixels);
  s.Cls();
  if (row < 1 || row > count || row > kExplorerRowCapacity) return picture;
  const MapTimeRestorer restore;
  const auto& r = rows[static_cast<std::size_t>(row)];

  // The row's date, and the Sun at its 0h.
  SetSkyTime(r[kRowDate], astro::LocalClockHours);
  double x = 0;
  double y = 0;
  double z = 0;
  if (astro::SunRectangular(astro::CurrentJulianDay, 0, x, y, z) != astro::SeriesFileStatus::Ok) return picture;
  picture.SunRA = astro::ArcTan2(y, x) / kRadiansPerDegree / 15;
  picture.SunDec = astro::ArcSinD(z / std::sqrt(x * x + y * y + z * z));
  if (picture.SunDec > 90) picture.SunDec -= 360;

  // The moment and its sky time.
  const double hours =
      HorizonMomentHours(choice.Time, astro::SiderealTimeAt0h, picture.SunRA, picture.SunDec, picture.NoAstronomicalNight);
  // The hours count from 0h UT of the date's number; taken to the local
  // clock within 0 .. 24 they fall on the row's own local date whatever the
  // time zone (a dawn or dusk of the UT day would otherwise land on the day
  // before or after in zones far from Greenwich). The midnight is the one
  // that begins the date, nearest its 0h: a solar midnight before 00:00 of
  // the clock belongs to the evening before.
  float localHours = static_cast<float>(hours + core::TimeZoneOffset);
  astro::NormalizeAngle(localHours, 2);
  const bool twilight = (choice.Time == kNightEnd || choice.Time == kNightBeginning) && !picture.NoAstronomicalNight;
  if (!twilight && localHours >= 12) localHours -= 24;
  picture.MomentLocalJD = astro::JulianDayAt0h + localHours / 24.0;
  SetSkyTime(picture.MomentLocalJD, -1);
  const QString moment = astro::JdToText(picture.MomentLocalJD);
  picture.Label = picture.NoAstronomicalNight ? NoAstronomicalNightLabel(moment) : moment;

  // The frame and the surface's scale.
  skyview::SkyViewDrawing& d = picture.Drawing;
  d.Surface = skyview::SkySurface::MapWindow;
  d.Frame = skyview::MakeSkyViewFrame(skyview::SkyViewControls{false, kPictureZoom}, skyview::SkySurface::MapWindow);
  d.Frame.StarLimit = kPictureStarLimit;
  const double span = 2.0 * d.Frame.HalfSpan;
  d.DegreesPerPixel = static_cast<float>(span / std::max(1.0, outerSize.height()));
  d.PixelSize = static_cast<float>(span / std::max(1, s.PixelHeight()));
  s.Refresh();
  d.Scale = skyview::UserScaleOf(d.Frame, skyview::SkySurface::MapWindow, outerSize);
  s.Scale(d.Scale.Left, d.Scale.Top, d.Scale.Width, d.Scale.Height);

  const auto place = [&d](double ra, double dec) {
    return skyview::EquatorialToView(d.Frame, static_cast<float>(ra), static_cast<float>(dec));
  };
  const ViewPoint body = place(r[kRowRA], r[kRowDec]);

  skyview::DrawPictureBackground(d, s);
  s.SetFillStyle(platform::kFillSolid);
  s.SetFillColor(kBlack);
  s.Circle(body.X, body.Y, kMarkerRadius, kBlack);
  s.SetFillStyle(platform::kFillTransparent);
  skyview::DrawPictureGrid(d, s);
  skyview::DrawPictureMilkyWay(d, s);
  skyview::DrawPictureFigures(d, s);
  skyview::DrawPictureStars(d, s);
  skyview::DrawPictureCompass(d, s);

  // The Sun: its place is already of date.
  skyview::SkyViewFrame ofDate = d.Frame;
  ofDate.ToDate = astro::PrecessionMatrix{};
  const ViewPoint sun =
      skyview::EquatorialToView(ofDate, static_cast<float>(picture.SunRA), static_cast<float>(picture.SunDec));
  s.SetFillStyle(platform::kFillSolid);
  s.SetFillColor(kSunYellow);
  s.Circle(sun.X, sun.Y, kSunRadius, kSunYellow);
  s.SetFillStyle(platform::kFillTransparent);
  s.SetForeColor(kSunYellow);
  PrintCentred(s, QStringLiteral("Sun"), sun.X, sun.Y - kSunRadius);

  // The body, its name and its daily path.
  s.Circle(body.X, body.Y, kBodyRadius, kBodyCyan);
  s.Line(body.X - kTickOuter, body.Y, body.X - kTickInner, body.Y, kBodyCyan);
  s.Line(body.X + kTickOuter, body.Y, body.X + kTickInner, body.Y, kBodyCyan);
  s.Line(body.X, body.Y - kTickOuter, body.X, body.Y - kTickInner, kBodyCyan);
  s.Line(body.X, body.Y + kTickOuter, body.X, body.Y + kTickInner, kBodyCyan);
  s.SetForeColor(kBodyCyan);
  const QString label = core::StripBlanks(name);
  PrintName(s, label, body.X, body.Y - kNameAbove + std::fabs(s.TextHeight(label)) / 2);
  for (float ra = 0; ra <= 24; ra += 0.1f) {
    const ViewPoint p = place(ra, r[kRowDec]);
    s.PSet(p.X, p.Y, kBodyCyan);
  }
  s.Refresh();
  picture.Drawn = true;
  return picture;
}

void DrawOrbitHorizon() {
  if (edelorb* window = edelorb::Existing()) horizonte(*window);
}

void horizonte(edelorb& w) {
  const auto firstChecked = [](const std::vector<QRadioButton*>& buttons, std::initializer_list<int> order) {
    for (int i : order) {
      if (buttons[static_cast<std::size_t>(i)]->isChecked()) return i;
    }
    return -1;
  };
  HorizonChoice choice;
  choice.Perspective = firstChecked(w.Option1, {2, 1, 3, 0});
  choice.Time = firstChecked(w.Option2, {2, 1, 0});
  w.WorkingElements.Name = core::StripBlanks(w.WorkingElements.Name);
  const QSize outer = w.Picture3->size();
  const HorizonPicture picture =
      DrawHorizonPicture(w.Picture3->Surface(), QSizeF(outer), choice, w.ExplorerRows, w.ExplorerRowCount,
                         w.List1->currentRow(), w.WorkingElements.Name);
  w.Picture3->update();
  if (!picture.Drawn) {
    w.Label5->hide();
    return;
  }
  w.Label5->setText(picture.Label);
  w.Label5->adjustSize();
  w.Label5->move(w.Picture3->width() - w.Label5->width() - 4, 4);
  w.Label5->show();
  w.Label5->raise();
}

}  // namespace solarsys
