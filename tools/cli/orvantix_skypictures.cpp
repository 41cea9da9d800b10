// orvantix_skypictures: renders the program's window pictures from the sky
// data of a data folder, for the data pipeline.
//
//   orvantix_skypictures --root ROOT --out FOLDER --legend LEGEND
//
// Each picture is a chart drawn by the program's own renderer (the drawing
// code of the map, in its standard colours) from the star, Milky Way,
// constellation and deep-sky files of ROOT, with a fixed chart state, so that
// the same data give the same pictures:
//
//   NIGHT.PNG         600 x 340: the winter sky from Taurus to Canis Major,
//                     Orion in the middle, stars to magnitude 6 with the
//                     constellation figures and the Milky Way and no grid;
//                     the splash's texts lie on its darkened upper left.
//   PRESENTACION.PNG  the docked viewer's size: the Pleiades, stars to
//                     magnitude 9.5, the program's name in a strip above.
//   QUICKHELP.PNG     480 x 250: a chart of 8 degrees around M 31 with its
//                     deep-sky objects and numbered marks of the map's mouse
//                     actions, and beside it the actions and keys of LEGEND.
//
// LEGEND is a UTF-8 text of one action a line, tab-separated: the group
// ("Mouse" or "Keys"), the action ("left click", "F1 to F10") and what it
// does. The first four mouse actions get the marks 1 to 4 on the chart, in
// this order: a click point, a box dragged downwards, an arrow dragged
// upwards and a point on the object in the middle.
//
// The pictures are written as PNG files into FOLDER (each into a temporary
// file that is renamed when complete). One line is printed per picture:
//
//   made<TAB>NAME<TAB>WIDTHxHEIGHT<TAB>star pixels
//
// Exit status 0 when every picture was made; 1 when a chart shows no stars
// (the star file of ROOT is missing or empty) or a file cannot be written
// (nothing is then left of that picture); 2 for a usage error or an
// unreadable legend.
#include "astro/sky_time.h"
#include "chart/chart_drawing.h"
#include "chart/chart_layers.h"
#include "chart/outline_overlay.h"
#include "chart/plotted_objects.h"
#include "chart/sky_outline_data.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/display_options.h"
#include "core/observer_site.h"
#include "core/resource_file.h"
#include "core/toolbox_controls.h"
#include "platform/cached_file.h"
#include "platform/painter_surface.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "toolbox/info_card.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kNightWidth = 600;
constexpr int kNightHeight = 340;
constexpr int kQuickHelpWidth = 480;
constexpr int kQuickHelpHeight = 250;
constexpr int kQuickHelpChart = 230;  // the square chart of the quick reference
constexpr int kMargin = 10;
// Fewer star pixels than this in a chart means that no star was drawn.
constexpr int kLeastStarPixels = 40;

void PrintLine(FILE* stream, const QString& text) { std::fprintf(stream, "%s\n", text.toUtf8().constData()); }

struct LegendRow {
  QString Group;
  QString Action;
  QString Effect;
};

// A chart of the data folder: centre, vertical field and what it shows.
struct ChartScene {
  float Ra = 0;      // hours
  float Dec = 0;     // degrees
  float Field = 0;   // degrees, vertical
  bool DeepSky = false;
  bool Labels = false;
  float Limit = 0;   // faintest star magnitude; 0 for the map's automatic limit
};

// Pixels clearly brighter than the background: the stars (and the figures'
// and labels' pixels, which are fewer).
int StarPixels(const QImage& image) {
  const int32_t colour = core::ScreenColours[15];
  const int back = qGray(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(row[x]) > back + 80) ++count;
    }
  }
  return count;
}

// The chart of a scene; stars counts its star pixels.
QImage DrawScene(const ChartScene& scene, const QSize& size, int& stars) {
  // The program-wide state of a drawing as the map starts: the built-in
  // chart state and colours of ROOT, no hooks, the real layers, a zero site
  // and sky time (no planet, horizon or ecliptic is drawn).
  chart::ResetDrawingState();
  core::ChartState& s = core::CurrentChartState;
  s.CentreRA = scene.Ra;
  s.CentreDec = scene.Dec;
  s.FieldOfView = scene.Field;
  s.StarLimit = scene.Limit;
  s.EquatorialGrid = -1;
  s.ShowLegend = 0;
  s.ShowMagnitudes = 0;
  s.RedrawEnabled = -1;
  chart::RenderOptions options;
  options.MilkyWay = 1;
  options.SpectralColours = 1;
  options.DeepSkyObjects = scene.DeepSky ? 1 : 0;
  options.ObjectLabels = scene.Labels ? 1 : 0;
  // The chart frame takes the background colour: the picture has no border.
  core::ColourTable colours = core::ScreenColours;
  colours[23] = colours[15];
  // Cleared to the map's background, as a chart copy is.
  platform::PainterSurface surface(size.width(), size.height());
  surface.SetBackColor(colours[15]);
  surface.Cls();
  chart::DrawChart(chart::kPictureMode, colours, surface, {QStringLiteral("Pictures"), chart::ChartTarget::PictureBox},
                   options);
  surface.Flush();
  const QImage image = surface.Image().convertToFormat(QImage::Format_RGB32);
  stars = StarPixels(image);
  return image;
}

QFont PixelFont(int pixels, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// A darkening from the top-left corner, where the splash's texts lie, so
// that they read over the brightest stars.
void ShadeTextCorner(QImage& image) {
  QPainter painter(&image);
  QLinearGradient shade(0, 0, image.width() * 0.75, image.height() * 0.6);
  shade.setColorAt(0, QColor(2, 6, 22, 170));
  shade.setColorAt(1, QColor(2, 6, 22, 0));
  painter.fillRect(image.rect(), shade);
}

QImage MakeNight(int& stars) {
  // Orion in the middle, Taurus and the Pleiades to the upper right,
  // Gemini to the upper left and Sirius below: the stars to magnitude 6.
  QImage image = DrawScene({5.7f, 12.0f, 62.0f, false, false, 6.0f}, QSize(kNightWidth, kNightHeight), stars);
  ShadeTextCorner(image);
  return image;
}

QImage MakePresentacion(int& stars) {
  const QSize size(platform::TwipsToWholePixels(toolbox::kDockedViewerWidthTwips),
                   platform::TwipsToWholePixels(toolbox::kDockedViewerHeightTwips));
  QImage image = DrawScene({3.79f, 24.0f, 5.0f, false, false, 9.5f}, size, stars);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The strip lies at the top: the toolbox's page shows the upper part of
  // the box on a small screen.
  const QRect strip(0, 0, size.width(), 34);
  painter.fillRect(strip, QColor(0, 10, 24, 200));
  painter.setPen(QColor(230, 230, 255));
  painter.setFont(PixelFont(17, true));
  painter.drawText(strip.adjusted(8, 0, -8, -14), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Orvantix"));
  painter.setFont(PixelFont(10, false));
  painter.setPen(QColor(170, 190, 230));
  painter.drawText(strip.adjusted(8, 0, -8, -3), Qt::AlignLeft | Qt::AlignBottom,
                   QStringLiteral("The Pleiades, M 45, in Taurus"));
  return image;
}

// A numbered mark: a yellow disc with the number in the map's background blue.
void NumberMark(QPainter& painter, const QPointF& centre, int number) {
  constexpr double kRadius = 8;
  painter.setPen(QPen(QColor(0, 32, 64), 1));
  painter.setBrush(QColor(255, 220, 90));
  painter.drawEllipse(centre, kRadius, kRadius);
  painter.setFont(PixelFont(11, true));
  painter.setPen(QColor(0, 32, 64));
  painter.drawText(QRectF(centre.x() - kRadius, centre.y() - kRadius, 2 * kRadius, 2 * kRadius), Qt::AlignCenter,
                   QString::number(number));
}

void Arrow(QPainter& painter, const QPointF& from, const QPointF& to) {
  painter.drawLine(from, to);
  const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
  constexpr double kHead = 7;
  constexpr double kSpread = 0.45;
  QPainterPath head;
  head.moveTo(to);
  head.lineTo(to.x() - kHead * std::cos(angle - kSpread), to.y() - kHead * std::sin(angle - kSpread));
  head.lineTo(to.x() - kHead * std::cos(angle + kSpread), to.y() - kHead * std::sin(angle + kSpread));
  head.closeSubpath();
  painter.fillPath(head, painter.pen().color());
}

// The marks of the mouse actions on the chart, at its own pixels.
void MarkMouseActions(QPainter& painter, int actions) {
  const QColor mark(255, 220, 90);
  painter.setBrush(Qt::NoBrush);
  if (actions >= 1) {
    // A click point: the chart centres there.
    painter.setPen(QPen(mark, 1.5));
    const QPointF click(60, 52);
    painter.drawEllipse(click, 5, 5);
    painter.drawLine(click + QPointF(-9, 0), click + QPointF(-5, 0));
    painter.drawLine(click + QPointF(5, 0), click + QPointF(9, 0));
    NumberMark(painter, click + QPointF(0, -17), 1);
  }
  if (actions >= 2) {
    // A box dragged downwards: it becomes the field.
    painter.setPen(QPen(mark, 1.2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    const QRectF box(140, 140, 62, 56);
    painter.drawRect(box);
    painter.setPen(QPen(mark, 1.5));
    Arrow(painter, box.topLeft() + QPointF(6, 6), box.bottomRight() - QPointF(6, 6));
    NumberMark(painter, box.topLeft() + QPointF(-10, -8), 2);
  }
  if (actions >= 3) {
    // A drag upwards: the chart zooms out.
    painter.setPen(QPen(mark, 1.5));
    Arrow(painter, QPointF(40, 200), QPointF(78, 150));
    NumberMark(painter, QPointF(30, 212), 3);
  }
  if (actions >= 4) {
    // The object in the middle, picked with the right button.
    const QPointF centre(kQuickHelpChart / 2.0, kQuickHelpChart / 2.0);
    painter.setPen(QPen(mark, 1.5, Qt::DotLine));
    painter.drawEllipse(centre, 18, 18);
    NumberMark(painter, centre + QPointF(20, -22), 4);
  }
}

// The legend as rich text: a heading a group, then one paragraph a row, the
// action (with its mark's number) in bold.
QString LegendText(const std::vector<LegendRow>& rows) {
  QString html;
  QString group;
  int number = 0;
  for (const LegendRow& row : rows) {
    if (row.Group != group) {
      group = row.Group;
      html += QStringLiteral("<p style=\"margin-top:%1px; margin-bottom:2px; color:#80c8ff; font-weight:bold; "
                             "font-size:12px\">%2</p>")
                  .arg(html.isEmpty() ? 0 : 6)
                  .arg(group.toHtmlEscaped());
    }
    QString action = row.Action.toHtmlEscaped();
    if (row.Group == QLatin1String("Mouse") && number < 4) action = QStringLiteral("%1&nbsp;&nbsp;").arg(++number) + action;
    html += QStringLiteral("<p style=\"margin:0px; margin-left:4px; color:#e6e6ff\"><span style=\"color:#ffdc5a; "
                           "font-weight:bold\">%1</span>&nbsp; %2</p>")
                .arg(action, row.Effect.toHtmlEscaped());
  }
  return html;
}

std::optional<QImage> MakeQuickHelp(const std::vector<LegendRow>& legend, int& stars, QString& problem) {
  const QImage chart = DrawScene({0.7123f, 41.27f, 8.0f, true, true, 9.0f}, QSize(kQuickHelpChart, kQuickHelpChart), stars);
  QImage image(kQuickHelpWidth, kQuickHelpHeight, QImage::Format_RGB32);
  image.fill(QColor(0, 17, 34));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPoint corner(kMargin, (kQuickHelpHeight - kQuickHelpChart) / 2);
  painter.drawImage(corner, chart);
  int mouseActions = 0;
  for (const LegendRow& row : legend) {
    if (row.Group == QLatin1String("Mouse")) ++mouseActions;
  }
  painter.save();
  painter.translate(corner);
  painter.setClipRect(QRect(0, 0, kQuickHelpChart, kQuickHelpChart));
  MarkMouseActions(painter, std::min(mouseActions, 4));
  painter.restore();
  painter.setPen(QColor(79, 79, 79));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(corner, QSize(kQuickHelpChart, kQuickHelpChart)).adjusted(0, 0, -1, -1));
  const int left = corner.x() + kQuickHelpChart + kMargin;
  QTextDocument text;
  text.setDefaultFont(PixelFont(10, false));
  text.setDocumentMargin(0);
  text.setHtml(LegendText(legend));
  text.setTextWidth(kQuickHelpWidth - left - kMargin / 2);
  if (text.size().height() > kQuickHelpChart) {
    problem = QStringLiteral("the legend's %1 actions need %2 pixels, more than the %3 of QUICKHELP.PNG")
                  .arg(legend.size())
                  .arg(std::ceil(text.size().height()))
                  .arg(kQuickHelpChart);
    return std::nullopt;
  }
  painter.save();
  painter.translate(left, corner.y());
  text.drawContents(&painter);
  painter.restore();
  painter.end();
  return image;
}

bool ReadLegend(const QString& path, std::vector<LegendRow>& rows, QString& problem) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    problem = QStringLiteral("cannot read the legend %1").arg(path);
    return false;
  }
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (int n = 0; n < lines.size(); ++n) {
    const QStringList cells = lines[n].trimmed().split(QLatin1Char('\t'));
    if (cells.size() != 3 || cells[1].trimmed().isEmpty() || cells[2].trimmed().isEmpty()) {
      problem = QStringLiteral("%1, line %2: not \"group<TAB>action<TAB>effect\"").arg(path).arg(n + 1);
      return false;
    }
    rows.push_back({cells[0].trimmed(), cells[1].trimmed(), cells[2].trimmed()});
  }
  if (rows.empty()) {
    problem = QStringLiteral("the legend %1 holds no action").arg(path);
    return false;
  }
  return true;
}

bool Save(const QImage& image, const QString& path, QString& problem) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
    problem = QStringLiteral("cannot write %1").arg(path);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Renders the program's window pictures from a data folder."));
  const QCommandLineOption rootOption(QStringLiteral("root"), QStringLiteral("The data root folder."),
                                      QStringLiteral("ROOT"));
  const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The folder the pictures go to."),
                                     QStringLiteral("FOLDER"));
  const QCommandLineOption legendOption(QStringLiteral("legend"), QStringLiteral("The quick reference's actions."),
                                        QStringLiteral("LEGEND"));
  parser.addOptions({rootOption, outOption, legendOption});
  parser.process(app);
  if (!parser.isSet(rootOption) || !parser.isSet(outOption) || !parser.isSet(legendOption)) {
    PrintLine(stderr, QStringLiteral("usage: orvantix_skypictures --root ROOT --out FOLDER --legend LEGEND"));
    return 2;
  }
  std::vector<LegendRow> legend;
  QString problem;
  if (!ReadLegend(parser.value(legendOption), legend, problem)) {
    PrintLine(stderr, problem);
    return 2;
  }
  core::StartupRootChoice = core::RootFolderChoice{};
  core::StartupRootChoice.overrideFolder = parser.value(rootOption);
  const QString out = platform::FolderText(QDir(parser.value(outOption)).absolutePath());
  if (!QDir().mkpath(out)) {
    PrintLine(stderr, QStringLiteral("cannot make the folder %1").arg(out));
    return 1;
  }

  struct Made {
    QString Name;
    QImage Image;
    int Stars = 0;
  };
  std::vector<Made> pictures(3);
  pictures[0].Name = QStringLiteral("NIGHT.PNG");
  pictures[0].Image = MakeNight(pictures[0].Stars);
  pictures[1].Name = QStringLiteral("PRESENTACION.PNG");
  pictures[1].Image = MakePresentacion(pictures[1].Stars);
  pictures[2].Name = QStringLiteral("QUICKHELP.PNG");
  const std::optional<QImage> quickHelp = MakeQuickHelp(legend, pictures[2].Stars, problem);
  if (!quickHelp) {
    PrintLine(stderr, problem);
    return 1;
  }
  pictures[2].Image = *quickHelp;
  for (const Made& made : pictures) {
    if (made.Stars < kLeastStarPixels) {
      PrintLine(stderr, QStringLiteral("the chart of %1 shows no stars (%2 star pixels): is the star file CONSTEL.DAT "
                                       "in %3?")
                            .arg(made.Name)
                            .arg(made.Stars)
                            .arg(parser.value(rootOption)));
      return 1;
    }
  }
  for (const Made& made : pictures) {
    if (!Save(made.Image, out + made.Name, problem)) {
      PrintLine(stderr, problem);
      return 1;
    }
    PrintLine(stdout, QStringLiteral("made\t%1\t%2x%3\t%4")
                          .arg(made.Name)
                          .arg(made.Image.width())
                          .arg(made.Image.height())
                          .arg(made.Stars));
  }
  return 0;
}
