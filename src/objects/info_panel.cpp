#include "objects/info_panel.h"

#include "astro/angles.h"
#include "astro/ephemeris_helpers.h"
#include "astro/precession.h"
#include "astro/rise_set.h"
#include "astro/sky_time.h"
#include "catalog/active_object.h"
#include "catalog/atlas_charts.h"
#include "catalog/field_text.h"
#include "catalog/object_designations.h"
#include "catalog/object_summary.h"
#include "catalog/record_helpers.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/number_text.h"
#include "core/display_options.h"
#include "core/observer_site.h"
#include "core/text_helpers.h"
#include "platform/clipboard.h"
#include "platform/paths.h"

#include <QFileInfo>

#include <cmath>
#include <functional>

namespace objects {

namespace {

constexpr int kRaWidth = 7;
constexpr int kDecWidth = 6;
constexpr int kLocalTimeStyle = 1;
constexpr int kPanelSummaryWidth = 40;
const QString kPanelCrLf = QStringLiteral("\r\n");
const QString kNoValue = QStringLiteral("[NO]");
const QString kDegreeMark = QStringLiteral(" \u00BA");

// The first "/" of a position text back to a blank.
QString WithoutSlash(QString text) {
  const qsizetype at = text.indexOf(u'/');
  if (at >= 0) text[at] = u' ';
  return text;
}

// Captions and tool tips of the five labels whose meaning follows the kind
// of object, in the order Label1(4), (7), (8), (13), (14).
struct KindCaption {
  const char* Caption;
  const char* ToolTip;
};
using KindCaptions = std::array<KindCaption, 5>;

constexpr KindCaptions kDoubleStarCaptions = {{
    {"Pos.Angle", "Angle main-sec component from north eastwards (and system)"},
    {"Mag-1", "Magnitude of the main component"},
    {"Dist", "Distance between components in arcsec"},
    {"Spec", "Spectral class"},
    {"Mag-2", "Magnitude of the second component"},
}};
constexpr KindCaptions kVariableStarCaptions = {{
    {"Spec", "Spectral class"},
    {"Mag-1", "Main magnitude"},
    {"Period (d)", "Period for cyclic variables in days"},
    {"% asym", "Asymmetry factor (percentage)"},
    {"Mag-2", "Secondary magnitude"},
}};
constexpr KindCaptions kStarCaptions = {{
    {"Spec", "Spectral class"},
    {"Mag", "Visual magnitude"},
    {"Light years", "Distance in light years"},
    {"DBL", "Distante to the second component (double stars)"},
    {"B - V", "Color index (photographic minus visual magnitude)"},
}};
constexpr KindCaptions kOtherCaptions = {{
    {"Class", "Object class (SBa, II3r, etc)"},
    {"Mag", "Visual magnitude"},
    {"Size", "Major x minor axis"},
    {"N/PA", "Number of stars / position angle"},
    {"Br*", "Central star (PLNNB) / Brightest star (clusters)"},
}};

const KindCaptions& CaptionsFor(const catalog::ObjectRecord& rec) {
  if (rec.ObjectType.startsWith(QLatin1String("DBL"))) return kDoubleStarCaptions;
  if (rec.Name2.startsWith(QLatin1String("GCVS"))) return kVariableStarCaptions;
  if (rec.ObjectType.startsWith(QLatin1String("STR"))) return kStarCaptions;
  return kOtherCaptions;
}

QString FieldTo(const QString& text, int width) { return core::FitToWidth(text, width, core::kAlignLeft); }

// rec's place texts in the form the panel shows, "HH MM.M" and "sDD MM";
// (ra, dec) the place they read as before.
void ToShownPlace(catalog::ObjectRecord& rec, float& ra, float& dec) {
  rec.RaText = WithoutSlash(rec.RaText);
  rec.DecText = WithoutSlash(rec.DecText);
  catalog::ParseRecordRaDec(rec, ra, dec);
  rec.RaText = FieldTo(core::FormatSexagesimal(ra, catalog::kRaTextStyle), kRaWidth);
  rec.DecText = FieldTo(core::FormatSexagesimal(dec, catalog::kDecTextStyle), kDecWidth);
}

// The chart label of the active object; its two names come back upper-cased.
QString ActiveObjectLabel() {
  catalog::ObjectRecord& rec = catalog::ActiveObject;
  QString label;
  catalog::MakeChartLabel(label, rec.Name1, rec.Name2, rec.ObjectType);
  return label;
}

QString LocalEventTime(float universalHours) {
  if (universalHours >= astro::kRiseSetTimeNever) return kNoValue;
  float local = universalHours + core::TimeZoneOffset;
  astro::NormalizeAngle(local, 2);
  return core::FormatSexagesimal(local, kLocalTimeStyle);
}

}  // namespace

core::ObjectInfoPanel ObjectInfo() {
  core::ObjectInfoPanel panel;
  catalog::ObjectRecord& rec = catalog::ActiveObject;
  // An object's record takes the panel's form of its place; the custom point
  // keeps its own place texts, so that every line written from it holds its
  // place in the one form of the custom point.
  catalog::ObjectRecord placed = rec;
  float ra = 0;
  float dec = 0;
  ToShownPlace(placed, ra, dec);
  if (!catalog::IsCustomPosition(rec)) {
    rec.RaText = placed.RaText;
    rec.DecText = placed.DecText;
  }

  // What the panel shows of the record: a body's record keeps the fields it
  // has no value for cleared, and these show as blanks; the custom point
  // shows its name and position only (its other fields are another
  // object's), so its magnitude box is blank too, not 0.
  const catalog::ObjectRecord shown = catalog::WrittenRecord(placed);
  const KindCaptions& captions = CaptionsFor(shown);
  for (std::size_t i = 0; i < captions.size(); ++i) {
    panel.KindCaptions[i] = QString::fromUtf8(captions[i].Caption);
    panel.KindToolTips[i] = QString::fromUtf8(captions[i].ToolTip);
  }

  panel.Fields = {shown.Name1,
                  shown.Name2,
                  shown.RaText,
                  shown.DecText,
                  shown.Constellation,
                  shown.ObjectType,
                  shown.ClassText,
                  catalog::IsCustomPosition(rec) ? shown.Magnitude
                                                 : core::PlainNumberText(core::ParseNumber(rec.Magnitude)),
                  shown.SizeText,
                  shown.StarsOrPa,
                  shown.BrightestStar,
                  shown.SkyAtlasChart,
                  shown.UranometriaChart,
                  shown.Description,
                  shown.Notes};

  QString label = ActiveObjectLabel();
  const QString noteName = MakeNoteFileName(label, chart::Abbreviations);
  const QString notesFolder = platform::ResolvePath(core::CurrentChartState.RootFolder, QStringLiteral("NOTES"));
  core::CurrentFileName = noteName.isEmpty()
                        ? QString()
                        : platform::ResolvePath(notesFolder + u'/', noteName + QStringLiteral(".RTF"));

  if (!core::CurrentFileName.isEmpty() && QFileInfo(core::CurrentFileName).isFile()) {
    panel.NotesFile = core::CurrentFileName;
  }

  panel.MillenniumChart = catalog::AtlasChartMillennium(ra, dec);
  panel.HbcChart = catalog::AtlasChartHBC(ra, dec);
  panel.U2Chart = catalog::AtlasChartU2(ra, dec);
  return panel;
}

namespace {

// The summary texts of the active object, shown nowhere yet: the toolbox's
// name and position boxes (and the card's caption) and the summary.
struct SummaryTexts {
  core::ObjectSummaryBoxes Boxes;
  ActiveObjectSummary Summary;
};
SummaryTexts ActiveObjectSummaryTexts(const QString& separator);

// The Info frame of the active object; without a notes file the notes box
// shows the one-line summary, which `summaryLine` gives.
void ShowInfoFrame(const std::function<QString()>& summaryLine) {
  core::ObjectInfoPanel panel = ObjectInfo();
  if (panel.NotesFile.isEmpty()) {
    const QString line = summaryLine();
    if (!line.contains(QLatin1String("CUSTOM"))) panel.NotesText = line;
  }
  core::CallHook(core::Hooks().ToolboxPanels.ShowObjectInfoPanel, panel);
}

}  // namespace

void ShowObjectInfo() {
  ShowInfoFrame([] { return ShowActiveObjectSummary(QStringLiteral(" ")).Line; });
  // The horizon boxes are written when an object is picked; the custom point
  // has no rise, transit, set, azimuth or altitude of an object to show, and
  // those of the object picked before it must not stand beside its name.
  if (catalog::IsCustomPosition(catalog::ActiveObject)) {
    core::CallHook(core::Hooks().ToolboxPanels.ShowObjectHorizonBoxes, core::ObjectHorizonBoxes{});
  }
}

void ShowPreviewedObjectInfo() {
  ShowInfoFrame([] { return ActiveObjectSummaryTexts(QStringLiteral(" ")).Summary.Line; });
  // Its own rise, transit, set, azimuth and altitude beside its name.
  float ra = 0;
  float dec = 0;
  catalog::ParseRecordRaDec(catalog::ActiveObject, ra, dec);
  ObjectHorizonInfo(ra, dec);
}

ActiveObjectSummary ShowActiveObjectSummary(const QString& separator) {
  const SummaryTexts texts = ActiveObjectSummaryTexts(separator);
  core::CallHook(core::Hooks().ToolboxPanels.ShowObjectSummaryBoxes, texts.Boxes);
  // The clipboard follows the user's selections, not the start-up's go-to.
  if (core::StartingUp != -1) platform::clipboard().SetText(texts.Summary.Line);
  return texts.Summary;
}

namespace {

SummaryTexts ActiveObjectSummaryTexts(const QString& separator) {
  catalog::ObjectRecord& rec = catalog::ActiveObject;
  const bool onCard = separator == kPanelCrLf;
  core::ObjectSummaryBoxes boxes;
  boxes.Name = rec.Name1.trimmed();

  // What the card and the line show of the record: the custom point shows
  // its name and position only, with no constellation, type, summary,
  // description or notes (its other fields are another object's), its place
  // in the panel's form while its record keeps its own texts; any other
  // object shows the record itself, whose texts the steps below trim as they
  // read them.
  const bool custom = catalog::IsCustomPosition(rec);
  catalog::ObjectRecord customShown;
  if (custom) {
    customShown = catalog::WrittenRecord(rec);
    float ra = 0;
    float dec = 0;
    ToShownPlace(customShown, ra, dec);
  }
  catalog::ObjectRecord& shown = custom ? customShown : rec;
  boxes.RaText = WithoutSlash(shown.RaText);
  boxes.DecText = WithoutSlash(shown.DecText);
  QString names = core::StripBlanks(rec.Name1);
  if (!shown.Name2.trimmed().isEmpty()) names += core::StripBlanks(QStringLiteral("/") + shown.Name2);
  QString pos = shown.RaText + u' ' + shown.DecText + u' ' + shown.Constellation;
  pos.replace(u'/', u' ');
  // The custom point has no summary (its header line is "[CUSTOM]" alone).
  QString summ;
  if (!custom) catalog::FormatObjectSummary(catalog::kSummaryStyle, rec, summ, kPanelSummaryWidth);
  const QString label = ActiveObjectLabel();
  if (onCard) boxes.CardCaption = catalog::HeaderLineOf(rec, label, summ);

  // The type and the summary; the custom point has neither, and no slash
  // stands for them.
  QString line3 = custom ? QString() : core::StripBlanks(shown.ObjectType + u'/' + summ);
  QString words = line3;
  if (core::CurrentDisplayOptions.FullCards != 0) {
    if (!shown.Description.trimmed().isEmpty()) {
      const QString d = core::StripBlanks(shown.Description);
      line3 += (line3.isEmpty() ? QString() : separator) + d;
      words += u' ' + d + u' ';
    }
    if (!shown.Notes.trimmed().isEmpty()) {
      const QString n = core::StripBlanks(shown.Notes);
      line3 += (line3.isEmpty() ? QString() : separator) + n;
      words += u' ' + n;
    }
  }

  ActiveObjectSummary result;
  catalog::ParseRecordRaDec(rec, result.Ra, result.Dec);
  QString kind = catalog::TrimTrailingBlanks(shown.ObjectType);
  if (shown.Name2.contains(QLatin1String("GCVS "))) kind = QStringLiteral("VARST");
  result.Line = names + u' ' + pos + u' ' + kind + u':' + words + u' ' + catalog::AtlasChartText(result.Ra, result.Dec);
  const QString tail = core::CurrentDisplayOptions.RiseSetOnCards != 0 ? result.Line : QString();

  QString card = names + (names.isEmpty() ? QString() : separator) + pos + (pos.isEmpty() ? QString() : separator) +
                 line3 + (line3.isEmpty() ? QString() : separator) + tail;
  if (onCard && card.endsWith(kPanelCrLf)) card.chop(kPanelCrLf.size());
  // Fields never loaded (zero characters) go out as blanks, on the card and
  // on the clipboard.
  result.Line = catalog::ShownFieldText(result.Line);
  result.Card = catalog::ShownFieldText(card);
  return {boxes, result};
}

}  // namespace

core::ObjectHorizonBoxes ObjectHorizon(float ra, float dec) {
  core::ObjectHorizonBoxes boxes;
  double placeRa = ra;
  double placeDec = dec;
  astro::PrecessJ2000ToDate(astro::MapJulianDay(), placeRa, placeDec);
  const double latitude = core::SiteLatitude;
  double lst = astro::SiderealTimeAt0h + 1.002737908 * (astro::LocalClockHours - core::TimeZoneOffset) -
               core::SiteLongitude / 15.0;
  astro::Normalize24(lst);
  double hourAngle = 15 * lst - 15 * placeRa;
  astro::Normalize360(hourAngle);

  const double h = hourAngle * astro::kDegreesToRadians;
  const double phi = latitude * astro::kDegreesToRadians;
  const double delta = placeDec * astro::kDegreesToRadians;
  const double a = std::cos(h) * std::sin(phi) - std::cos(phi) * std::tan(delta);
  double azimuth = astro::Atan2Deg(std::sin(h), a);
  astro::Normalize360(azimuth);
  if (azimuth > 180) azimuth -= 360;
  const double s = std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(h);
  const double altitude = astro::ArcSineAsTangentDeg(s);
  boxes.Azimuth = core::FormatFixedWidth(azimuth, 6, core::kAlignRight, u"###0.0") + kDegreeMark;
  boxes.Altitude = core::FormatFixedWidth(altitude, 5, core::kAlignRight, u"##0.0") + kDegreeMark;

  const auto gst0 = static_cast<float>(astro::SiderealTimeAt0h);
  const std::array<std::pair<int, QString*>, 3> events = {
      {{2, &boxes.Rise}, {0, &boxes.Transit}, {1, &boxes.Set}}};
  for (const auto& [mode, text] : events) {
    float h0 = 0;
    const float hours = astro::RiseSetTime(mode, gst0, placeRa, placeDec, core::SiteLatitude, core::SiteLongitude, h0);
    *text = LocalEventTime(hours);
  }
  return boxes;
}

void ObjectHorizonInfo(float ra, float dec) {
  const core::ObjectHorizonBoxes boxes = ObjectHorizon(ra, dec);
  core::CallHook(core::Hooks().ToolboxPanels.ShowObjectHorizonBoxes, boxes);
}

QString MakeNoteFileName(QString& label,
                         const std::array<chart::AbbreviationPair, chart::kAbbreviationPairs + 1>& abbreviations) {
  const QString s = core::StripBlanks(label).toUpper();
  QString base = s;
  for (int i = 1; i <= chart::kAbbreviationPairs; ++i) {
    const chart::AbbreviationPair& pair = abbreviations[static_cast<std::size_t>(i)];
    if (s.left(pair.LongPrefix.size()) == pair.LongPrefix) {
      base = pair.ShortPrefix + s.mid(pair.LongPrefix.size());
      break;
    }
  }
  const qsizetype mcg = s.indexOf(QLatin1String("MCG"));
  if (mcg >= 0) base = s.mid(mcg + 3);
  for (const char* cut : {"DWARF", "'STRIPLET", ",", "GALAXYCL"}) {
    const qsizetype at = s.indexOf(QLatin1String(cut));
    if (at >= 0) base = s.left(at);
  }
  if (s.startsWith(QLatin1String("NGC")) && s.contains(u'-')) base = s.left(s.indexOf(u'-'));

  for (const char* zeroAfter : {"-0", "+0"}) {
    if (base.size() <= 8) break;
    const qsizetype at = base.indexOf(QLatin1String(zeroAfter));
    if (at >= 0) base.remove(at + 1, 1);
  }
  if (base.size() > 8) base.truncate(8);
  base.replace(u'.', u'_');
  base.replace(u'+', u'_');
  return platform::SafeFileName(base);
}

}  // namespace objects
