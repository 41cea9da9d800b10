// chart_digest: draws the benchmark set of chart fields (chart_fields.h) and
// prints one line per chart with digests of what was drawn, so that a change
// meant to make drawing faster can be checked to draw exactly the same:
//
//   <chart> primitives=<n> record=<digest> image=<digest> redraw=<same|DIFFERENT>
//
// record: the SHA-256 (first 16 hex digits) of every primitive a recording
//   surface received, with its coordinates, angles, colour, text and the pen,
//   fill and font state it was drawn in, bit for bit;
// image: the same of the pixels of the chart drawn into a 1920 x 1080 image;
// redraw: whether drawing the same chart again at once, on a new recording
//   surface and into a new image, records the same and paints the same
//   pixels (what a drawing keeps for the next, such as the rings of the
//   nebulae that an image surface sets again, must not change it).
//
// Each field is followed by the same field moved 10 pixels right and
// 10 pixels up ("<chart>+drag"), drawn right after it, as a mouse drag
// draws. Usage:
//   chart_digest               print the digests
//   chart_digest --check FILE  compare with the digests in FILE (an earlier
//                              output): exit status 1 when any chart differs
//   chart_digest --draw CHART...
//                              only draw the charts named ("Cygnus/2",
//                              "M31/2+drag"), in turn, into one image, for a
//                              profiler (bench/tools/count_instructions.sh)
//   chart_digest --save DIR    print the digests and write each chart's
//                              1920 x 1080 image to DIR/<chart>.png
//                              ("Cygnus_2.png"), to compare by eye
// The data root is $ORVANTIX_ROOT, as for the benchmarks. The line stamps
// every thread shares are made first, as the program's start-up makes them,
// so the images are those of their pixels (the same as stamps made as lines
// need them: a build before them prints the same digests).
#include "../chart_fields.h"

#include "platform/painter_surface.h"
#include "platform/recording_surface.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct ChartCase {
  std::string Name;
  benchsupport::ChartCentre Centre;
  float Field;
  bool Drag = false;
};

std::vector<ChartCase> Cases() {
  std::vector<ChartCase> cases;
  auto add = [&cases](const benchsupport::ChartCentre& centre, float field) {
    const std::string name = benchsupport::FieldName(centre, field);
    cases.push_back({name, centre, field, false});
    cases.push_back({name + "+drag", centre, field, true});
  };
  for (const benchsupport::ChartCentre& centre : benchsupport::kChartCentres) {
    for (const float field : benchsupport::kChartFields) {
      add(centre, field);
    }
  }
  add(benchsupport::kAndromeda, benchsupport::kAndromedaField);
  return cases;
}

class Digest {
 public:
  template <typename T>
  void Add(const T& value) {
    hash_.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
  }
  void Add(const QString& text) {
    Add(text.size());
    hash_.addData(QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
  }
  std::string Hex() const { return hash_.result().toHex().left(16).toStdString(); }

 private:
  QCryptographicHash hash_{QCryptographicHash::Sha256};
};

std::string RecordDigest(const platform::RecordingSurface& surface) {
  Digest digest;
  for (const platform::SurfacePrimitive& p : surface.Primitives()) {
    digest.Add(static_cast<int>(p.Kind));
    for (const double value : {p.X1, p.Y1, p.X2, p.Y2, p.Radius, p.Aspect, p.StartAngle, p.EndAngle}) {
      digest.Add(value);
    }
    digest.Add(p.Ink);
    digest.Add(p.Text);
    const platform::SurfaceState& s = p.State;
    for (const int value : {s.DrawWidth, s.DrawStyle, s.DrawMode, s.FillStyle, s.FillColor, s.ForeColor, s.BackColor}) {
      digest.Add(value);
    }
    digest.Add(s.Font.Name);
    digest.Add(s.Font.Size);
    digest.Add(s.Font.Bold);
    digest.Add(s.Font.Italic);
  }
  return digest.Hex();
}

std::string ImageDigest(const QImage& image) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (int y = 0; y < image.height(); ++y) {
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
  }
  return hash.result().toHex().left(16).toStdString();
}

core::ChartState StateOf(const ChartCase& c) {
  core::ChartState state = benchsupport::ChartStateFor(c.Centre, c.Field);
  if (c.Drag) {
    // 10 pixels of the map's height in each direction.
    const float step = 10 * c.Field / benchsupport::kChartHeight;
    state.CentreDec = std::min(state.CentreDec - step, 90.0f);
    state.CentreRA -= step / 15;
    if (state.CentreRA < 0) {
      state.CentreRA += 24;
    }
  }
  return state;
}

// Where --save writes the charts' images; empty: nowhere.
QString gSaveFolder;

std::string DigestLine(const ChartCase& c) {
  const core::ChartState start = StateOf(c);
  const chart::RenderOptions options = mapwin::MainMapRenderOptions();
  platform::RecordingSurface recording(benchsupport::kChartWidth, benchsupport::kChartHeight);
  const chart::ChartDrawing drawing = benchsupport::DrawMainChart(start, options, recording);
  if (!drawing.Drawn || !drawing.MissingFiles.isEmpty()) {
    std::fprintf(stderr, "chart_digest: %s was not drawn whole: %s\n", c.Name.c_str(),
                 drawing.MissingFiles.join(u' ').toLocal8Bit().constData());
    return {};
  }
  const std::string record = RecordDigest(recording);
  const std::size_t primitives = recording.Primitives().size();
  platform::RecordingSurface again(benchsupport::kChartWidth, benchsupport::kChartHeight);
  benchsupport::DrawMainChart(start, options, again);
  const bool sameRedraw = RecordDigest(again) == record;
  platform::PainterSurface image(benchsupport::kChartWidth, benchsupport::kChartHeight);
  benchsupport::DrawMainChart(start, options, image);
  image.Flush();
  const std::string pixels = ImageDigest(image.Image());
  platform::PainterSurface imageAgain(benchsupport::kChartWidth, benchsupport::kChartHeight);
  benchsupport::DrawMainChart(start, options, imageAgain);
  imageAgain.Flush();
  const bool samePixels = ImageDigest(imageAgain.Image()) == pixels;
  if (!gSaveFolder.isEmpty()) {
    const QString file = gSaveFolder + u'/' + QString::fromStdString(c.Name).replace(u'/', u'_') + QStringLiteral(".png");
    if (!image.Image().save(file)) std::fprintf(stderr, "chart_digest: cannot write %s\n", qPrintable(file));
  }
  return c.Name + " primitives=" + std::to_string(primitives) + " record=" + record +
         " image=" + pixels + " redraw=" + (sameRedraw && samePixels ? "same" : "DIFFERENT");
}

// The lines of an earlier output, by chart name.
QHash<QString, QString> ReadDigests(const QString& path, bool& ok) {
  QHash<QString, QString> lines;
  QFile file(path);
  ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
  QTextStream in(&file);
  while (ok && !in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (!line.isEmpty()) {
      lines.insert(line.section(u' ', 0, 0), line);
    }
  }
  return lines;
}

}  // namespace

// Draws the named charts in turn into one image; false when a name is not
// one of the set.
bool DrawOnly(const std::vector<std::string>& names) {
  const std::vector<ChartCase> cases = Cases();
  platform::PainterSurface image(benchsupport::kChartWidth, benchsupport::kChartHeight);
  for (const std::string& name : names) {
    const auto found = std::find_if(cases.begin(), cases.end(), [&](const ChartCase& c) { return c.Name == name; });
    if (found == cases.end()) {
      std::fprintf(stderr, "chart_digest: no chart %s in the set\n", name.c_str());
      return false;
    }
    const core::ChartState start = StateOf(*found);
    benchsupport::DrawMainChart(start, mapwin::MainMapRenderOptions(), image);
    image.Flush();
  }
  return true;
}

int main(int argc, char** argv) {
  benchsupport::EnsureGuiApplication();
  platform::MakeCommonStamps();
  if (argc >= 3 && std::strcmp(argv[1], "--draw") == 0) {
    return DrawOnly(std::vector<std::string>(argv + 2, argv + argc)) ? 0 : 2;
  }
  QString checkPath;
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
    checkPath = QString::fromLocal8Bit(argv[2]);
  } else if (argc == 3 && std::strcmp(argv[1], "--save") == 0) {
    gSaveFolder = QString::fromLocal8Bit(argv[2]);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: chart_digest [--check FILE | --save DIR | --draw CHART...]\n");
    return 2;
  }
  QHash<QString, QString> expected;
  if (!checkPath.isEmpty()) {
    bool ok = false;
    expected = ReadDigests(checkPath, ok);
    if (!ok) {
      std::fprintf(stderr, "chart_digest: cannot read %s\n", argv[2]);
      return 2;
    }
  }
  int differences = 0;
  for (const ChartCase& c : Cases()) {
    const std::string line = DigestLine(c);
    if (line.empty()) {
      return 2;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (line.find("redraw=DIFFERENT") != std::string::npos) {
      ++differences;
    }
    if (!checkPath.isEmpty()) {
      const QString before = expected.value(QString::fromStdString(c.Name));
      if (before != QString::fromStdString(line)) {
        std::fprintf(stderr, "DIFFERS %s\n  was %s\n", c.Name.c_str(), before.toLocal8Bit().constData());
        ++differences;
      }
    }
  }
  if (differences > 0) {
    std::fprintf(stderr, "chart_digest: %d chart(s) differ\n", differences);
    return 1;
  }
  return 0;
}
