// The main chart redraw: a whole main-map drawing into a 1920 x 1080 image,
// at fields of 120, 60, 30, 10, 2 and 0.5 degrees, centred on Orion, the
// Virgo cluster, Cygnus in the Milky Way and the north celestial pole, with
// the layers the program's main map shows by default (the toolbox's default
// switches: deep-sky objects, LEDA galaxies, the Sun, Moon and planets,
// boundaries, the Milky Way ...).
//
// Each redraw is compared with a bare pass over the same chart: the star file
// the drawing reads, its zone index, the zones of the same sky window up to
// the same limit, and the projection of every star read, with nothing drawn.
// The ratio shows what the drawing costs beyond reading and projecting its
// stars. The star layer alone is compared with the same bare pass, and the
// deep-sky layer alone with a bare pass over the catalogue zones it reads.
#include "chart_fields.h"

#include "catalog/record_helpers.h"
#include "chart/chart_layers.h"
#include "chart/deep_sky_pass.h"
#include "chart/leda_layer.h"
#include "chart/plotted_objects.h"
#include "chart/sky_outline_data.h"
#include "chart/sky_window.h"
#include "chart/star_file.h"
#include "chart/star_layer.h"
#include "platform/painter_surface.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <string>
#include <utility>
#include <vector>

namespace {

using benchsupport::ChartCentre;
using benchsupport::ChartStateFor;

bool HasChartData(benchmark::State& state) {
  return benchsupport::HasDataFiles(state, {"CONSTEL.DAT", "CMBound.dat", "MWAY.dat", "TARVO.RES"});
}

chart::ChartDrawing Redraw(const core::ChartState& start, const chart::RenderOptions& options,
                           platform::PainterSurface& image) {
  chart::ChartDrawing drawing = benchsupport::DrawMainChart(start, options, image);
  image.Flush();
  return drawing;
}

void BM_Redraw(benchmark::State& state, ChartCentre centre, float field, const std::string& barePass) {
  if (!HasChartData(state)) {
    return;
  }
  benchsupport::SetReference(state, barePass);
  // A warm redraw fits in one frame at 60 Hz.
  state.counters["target_ms"] = benchsupport::kFrameTargetMs;
  const core::ChartState start = ChartStateFor(centre, field);
  const chart::RenderOptions options = mapwin::MainMapRenderOptions();
  platform::PainterSurface image(benchsupport::kChartWidth, benchsupport::kChartHeight);
  // The first drawing loads the sky outline tables, once per program.
  const chart::ChartDrawing first = Redraw(start, options, image);
  if (!first.Drawn || !first.MissingFiles.isEmpty()) {
    state.SkipWithError(("the chart was not drawn: " + first.MissingFiles.join(u' ').toStdString()).c_str());
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(Redraw(start, options, image));
  }
}

// The bare pass of a chart: the working values (limit, sky window, frame,
// projection) come from one drawing made before the timing.
void BM_BarePass(benchmark::State& state, ChartCentre centre, float field) {
  if (!HasChartData(state)) {
    return;
  }
  const core::ChartState start = ChartStateFor(centre, field);
  platform::PainterSurface image(benchsupport::kChartWidth, benchsupport::kChartHeight);
  const chart::ChartDrawing drawing = Redraw(start, mapwin::MainMapRenderOptions(), image);
  const chart::WorkingValues& v = drawing.Values;
  const QString path = chart::ChooseStarFilePath(v.Limit, core::CurrentChartState);
  int64_t projected = 0;
  for (auto _ : state) {
    chart::StarFile file;
    if (!file.Open(path) || !file.ReadZoneIndex()) {
      state.SkipWithError("the star file could not be read");
      return;
    }
    const chart::ZoneCells cells = chart::WindowCells(v.Window);
    chart::VisitZoneStars(file, cells, v.Limit, v.FaintestStarMagnitude, [&](const chart::ZoneStar& star, float) {
      float dec = star.Dec;
      float x = 0;
      float y = 0;
      chart::ProjectPoint(v, star.Ra, dec, x, y);
      projected += x >= v.XMin && x <= v.XMax && y >= v.YMin && y <= v.YMax;
    });
    benchmark::DoNotOptimize(projected);
  }
  state.counters["stars"] = benchmark::Counter(static_cast<double>(projected), benchmark::Counter::kAvgIterations);
}

// A drawing's context for running one layer alone, as the drawing ran it:
// the chart state as drawn and the drawing's working values, on the image
// the drawing drew on (its user scale still set).
struct LayerRun {
  core::ChartState Start;
  chart::RenderOptions Options;
  platform::PainterSurface Image{benchsupport::kChartWidth, benchsupport::kChartHeight};
  chart::ChartDrawing Drawing;

  bool Prepare(benchmark::State& state, const ChartCentre& centre, float field) {
    if (!HasChartData(state)) {
      return false;
    }
    Start = ChartStateFor(centre, field);
    Options = mapwin::MainMapRenderOptions();
    Drawing = Redraw(Start, Options, Image);
    if (!Drawing.Drawn || !Drawing.MissingFiles.isEmpty()) {
      state.SkipWithError("the chart was not drawn whole");
      return false;
    }
    return true;
  }

  // Runs layer(d) on a fresh copy of the drawing's values and state.
  template <class Layer>
  void Run(Layer layer) {
    core::CurrentChartState = Drawing.DrawnState;
    chart::ChartDrawing result = Drawing;
    chart::WorkingValues values = Drawing.Values;
    chart::DrawingContext d{chart::kMainMapMode, core::ScreenColours, Image, benchsupport::MapOwner(), Options,
                            result, values};
    layer(d);
    Image.Flush();
  }
};

// Times layer(d) of a chart alone, against the bare pass named.
template <class Layer>
void TimeLayer(benchmark::State& state, const ChartCentre& centre, float field, const std::string& barePass,
               Layer layer) {
  LayerRun run;
  if (!run.Prepare(state, centre, field)) {
    return;
  }
  benchsupport::SetReference(state, barePass);
  for (auto _ : state) {
    run.Run(layer);
  }
}

// The deep-sky layer of a chart alone (its catalogue volumes and, on narrow
// fields, the LEDA galaxies), as the drawing runs it.
void BM_DeepSkyLayer(benchmark::State& state, ChartCentre centre, float field, const std::string& barePass) {
  TimeLayer(state, centre, field, barePass, [](chart::DrawingContext& d) {
    chart::PlottedCount = 0;
    chart::DeepSkyPass(d);
  });
}

// The bare pass over the catalogue zones the deep-sky layer reads: the
// volumes the drawing read, each over the same entries of its RA index, and
// on narrow fields the LEDA file's zones of the sky window; each record's
// place read once from the file's bytes (kept in memory, as a warm drawing
// has them) and tested against the sky window; nothing drawn.
void BM_BareDeepSkyPass(benchmark::State& state, ChartCentre centre, float field) {
  std::vector<std::pair<int, QString>> reads;
  chart::SetDeepSkyReadObserver([&reads](int code, int, const QString& path) { reads.emplace_back(code, path); });
  LayerRun run;
  const bool prepared = run.Prepare(state, centre, field);
  chart::SetDeepSkyReadObserver(nullptr);
  if (!prepared) {
    return;
  }
  const chart::SkyWindow window = run.Drawing.Values.Window;
  struct Volume {
    QByteArray Dat;
    QByteArray RaColumn;
    chart::RaRanges Ranges;
  };
  std::vector<Volume> volumes;
  QByteArray leda;
  auto readAll = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  for (const auto& [code, path] : reads) {
    if (code == catalog::kGalaxyFileDatabase) {
      leda = readAll(path);
      continue;
    }
    Volume volume;
    volume.Dat = readAll(path);
    const QFileInfo dat(path);
    const QString index = dat.path() + u'/' + dat.completeBaseName() + QStringLiteral(".IND");
    const int n = static_cast<int>(volume.Dat.size() / catalog::kObjectRecordSize);
    volume.RaColumn = readAll(index).mid(catalog::IndexEntryPosition(n, 4, 1) - 1, 2 * n);
    if (n == 0 || volume.RaColumn.size() != 2 * n) {
      continue;
    }
    chart::DeepSkyVolume searched;
    const QString name = dat.completeBaseName();
    const int number = name.size() > 3 ? name.mid(3).toInt() : 0;
    if (!searched.Open(dat.path() + u'/', number)) {
      continue;
    }
    float low = window.RaLow;
    float high = window.RaHigh;
    volume.Ranges = chart::SearchVolumeRa(searched, low, high);
    volumes.push_back(volume);
  }
  int64_t inside = 0;
  for (auto _ : state) {
    for (const Volume& volume : volumes) {
      auto visit = [&](int k) {
        const int recNo = qFromLittleEndian<quint16>(volume.RaColumn.constData() + 2 * (k - 1));
        const qsizetype at = static_cast<qsizetype>(recNo - 1) * catalog::kObjectRecordSize;
        if (recNo < 1 || at + catalog::kObjectRecordSize > volume.Dat.size()) {
          return;
        }
        float ra = 0;
        float dec = 0;
        catalog::ParseRecordPlace(QByteArrayView(volume.Dat).sliced(at, catalog::kObjectRecordSize), ra, dec);
        inside += dec >= window.DecLow && dec <= window.DecHigh;
      };
      for (int k = volume.Ranges.First1; k <= volume.Ranges.Last1; ++k) visit(k);
      for (int k = volume.Ranges.First2; k <= volume.Ranges.Last2; ++k) {
        if (k < volume.Ranges.First1 || k > volume.Ranges.Last1) visit(k);
      }
    }
    if (!leda.isEmpty()) {
      const chart::ZoneCells cells = chart::WindowCells(window);
      for (const float ra : cells.Columns) {
        for (const float dec : cells.Rows) {
          const qint64 entry = static_cast<qint64>(chart::ZoneNumber(ra, dec)) * chart::kLedaZoneEntrySize;
          const qint64 first = qFromLittleEndian<qint32>(leda.constData() + entry);
          const int count = qFromLittleEndian<qint16>(leda.constData() + entry + 4);
          for (int k = 0; k < count; ++k) {
            const std::optional<chart::LedaGalaxy> galaxy =
                chart::ReadLedaRecord(leda, first + static_cast<qint64>(k) * chart::kLedaRecordSize);
            if (!galaxy) {
              break;
            }
            inside += galaxy->Dec >= window.DecLow && galaxy->Dec <= window.DecHigh;
          }
        }
      }
    }
    benchmark::DoNotOptimize(inside);
  }
  state.counters["places"] = benchmark::Counter(static_cast<double>(inside), benchmark::Counter::kAvgIterations);
}

// The star layer of a chart alone (opening its star file, the bright stars
// and the zones), as the drawing runs it, against the bare star pass.
void BM_StarLayer(benchmark::State& state, ChartCentre centre, float field, const std::string& barePass) {
  TimeLayer(state, centre, field, barePass, [](chart::DrawingContext& d) {
    // The pen and fill the drawing gives the star layer.
    d.Surface.SetDrawWidth(core::CurrentChartState.LineWidth);
    d.Surface.SetFillColor(d.Colour(17));
    d.Surface.SetFillStyle(platform::kFillSolid);
    d.Surface.SetDrawStyle(platform::kDrawStyleSolid);
    chart::OpenChartStarFile(d);
    chart::DrawStars(d);
    chart::CloseChartStarFile(d);
  });
}

const bool kRegistered = [] {
  for (const ChartCentre& centre : benchsupport::kChartCentres) {
    for (const float field : benchsupport::kChartFields) {
      const std::string suffix = benchsupport::FieldName(centre, field);
      const std::string bare = "BM_BarePass/" + suffix;
      benchmark::RegisterBenchmark(("BM_Redraw/" + suffix).c_str(), BM_Redraw, centre, field, bare)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(bare.c_str(), BM_BarePass, centre, field)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("BM_StarLayer/" + suffix).c_str(), BM_StarLayer, centre, field, bare)
          ->Unit(benchmark::kMillisecond);
      // Fields above 100 degrees show no deep-sky objects.
      if (field <= 100) {
        const std::string bareDeepSky = "BM_BareDeepSkyPass/" + suffix;
        benchmark::RegisterBenchmark(("BM_DeepSkyLayer/" + suffix).c_str(), BM_DeepSkyLayer, centre, field,
                                     bareDeepSky)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(bareDeepSky.c_str(), BM_BareDeepSkyPass, centre, field)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}();

}  // namespace
