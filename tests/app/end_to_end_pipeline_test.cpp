// The whole program on the data folder the pipeline builds, as a user meets
// it: start-up on the folder, the toolbox's name box typed with M 31, M 42
// and the Sun, the field box typed with 60, 10 and 1 degrees, then the exit
// answered No to the save question. The main chart's plotted-object table
// must hold the expected objects near the centre, and nothing in the data
// folder may change.
#include "app_fixture.h"

#include "astro/angles.h"
#include "astro/series_fixture.h"
#include "astro/sky_time.h"
#include "catalog/catalogue_files.h"
#include "catalog/observing_list.h"
#include "chart/chart_layers.h"
#include "chart/plotted_objects.h"
#include "chart/sky_window.h"
#include "core/map_time.h"
#include "core/number_text.h"
#include "mapwin/map_window.h"
#include "platform/clock.h"
#include "toolbox/map_fields.h"
#include "toolbox/obj_info.h"

#include <cmath>
#include <map>
#include <memory>

#ifdef ORVANTIX_HAVE_ERFA
#include <erfa.h>
#endif

namespace apptest {
namespace {

// One entry of the plotted-object table with its names.
struct Plotted {
  chart::PlottedObject Entry;
  QStringList Names;  // the record's two designations, blanks folded
};

QString Folded(const QString& name) { return name.simplified().toUpper(); }

class EndToEndPipelineData : public PipelineStartTest {
 protected:
  void SetUp() override {
    PipelineStartTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The settings file of an earlier session lives in the test's root, never
    // in the shared folder, and a file the program replaced there would show
    // as a changed link.
    data_ = seriestest::PipelineDataRoot();
    dataBefore_ = EntriesOf(data_);
    ASSERT_GT(dataBefore_.Files().size(), 20u);
    // The settings file a user's earlier session left: the built-in state.
    ASSERT_TRUE(core::WriteIniFile(1));
    rootBefore_ = EntriesOf(root_);
  }

  // The stored entries of the plotted-object table with the names of their
  // records (database objects) or the body's name (code 252).
  std::vector<Plotted> PlottedTable() const {
    std::vector<Plotted> table;
    const int stored = std::min<int>(chart::PlottedCount, chart::kPlottedObjectCapacity);
    std::map<std::pair<int, int>, std::unique_ptr<catalog::CatalogueVolume>> volumes;
    for (int i = 0; i < stored; ++i) {
      Plotted p{chart::PlottedObjects[static_cast<std::size_t>(i)], {}};
      const int code = p.Entry.DatabaseCode;
      if (code >= 1 && code <= 15) {
        auto& volume = volumes[{code, p.Entry.Volume}];
        if (!volume) {
          volume = std::make_unique<catalog::CatalogueVolume>();
          volume->OpenVolume(catalog::DatabaseFolderPath(root_, code), p.Entry.Volume);
        }
        catalog::ObjectRecord rec;
        if (volume->IsOpen() && volume->ReadRecord(p.Entry.RecordNumber, rec)) {
          p.Names = {Folded(rec.Name1), Folded(rec.Name2)};
        }
      }
      table.push_back(p);
    }
    return table;
  }

  // The first entry that carries `name`, else nullptr.
  static const Plotted* Find(const std::vector<Plotted>& table, const QString& name) {
    for (const Plotted& p : table) {
      if (p.Names.contains(Folded(name))) return &p;
    }
    return nullptr;
  }

  // Whether the chart point lies inside the last drawing's frame.
  bool InFrame(const chart::PlottedObject& entry) const {
    const chart::WorkingValues& v = Map().LastDrawing().Values;
    return entry.ChartX >= v.XMin && entry.ChartX <= v.XMax && entry.ChartY >= v.YMin && entry.ChartY <= v.YMax;
  }

  // Chart-plane degrees from the chart centre (180, 0).
  static double FromCentre(const chart::PlottedObject& entry) {
    return std::hypot(entry.ChartX - 180.0, static_cast<double>(entry.ChartY));
  }

  QString data_;
  testsupport::FolderSnapshot dataBefore_;
  testsupport::FolderSnapshot rootBefore_;
};

// The map time: the computer's clock, stopped at a spring afternoon.
const QDateTime kNow(QDate(2025, 3, 20), QTime(15, 30, 0));
const float kFields[] = {60, 10, 1};

TEST_F(EndToEndPipelineData, GoToObjectsAtThreeFieldsThenQuitWithoutSaving) {
  platform::FakeClock clock(kNow);
  platform::ScopedClock useClock(clock);
  app::RegisterProgramHooks();
  app::ProgramWindows windows;
  app::Main(windows);
  ASSERT_TRUE(prompts_.Asked().empty()) << prompts_.Asked().front().Text.toStdString();
  toolbox::ObjInfo* box = toolbox::ObjInfo::Existing();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Map().isVisible());
  ASSERT_TRUE(box->isVisible());
  // The map time box took the clock.
  EXPECT_EQ(core::MapTimeText, QStringLiteral("2025-03-20 15:30:00"));

  struct Target {
    const char* Typed;
    const char* Centre;                    // the record name of the centre object; empty for the Sun
    std::vector<const char*> Neighbours;  // expected in the frame at 10 and 1 degrees
  };
  const Target targets[] = {
      {"M 31", "M 31", {"M 32", "M 110"}},
      {"M 42", "M 42", {"M 43"}},
      {"Sun", "", {}},
  };
  for (const Target& target : targets) {
    SCOPED_TRACE(target.Typed);
    for (const float field : kFields) {
      SCOPED_TRACE(testing::Message() << field << " degrees");
      // The field typed first, then the name and Enter, which applies the
      // map boxes and goes to the name.
      TypeIntoBox(toolbox::kFieldBoxIndex, core::GeneralNumberText(field).trimmed(), false);
      TypeIntoBox(toolbox::kNameBoxIndex, QString::fromLatin1(target.Typed));
      const chart::ChartDrawing& drawing = Map().LastDrawing();
      ASSERT_TRUE(drawing.Drawn);
      EXPECT_FLOAT_EQ(drawing.DrawnState.FieldOfView, field);
      EXPECT_TRUE(drawing.MissingFiles.isEmpty()) << drawing.MissingFiles.join(u' ').toStdString();
      const std::vector<Plotted> table = PlottedTable();
      ASSERT_FALSE(table.empty());

      if (*target.Centre != '\0') {
        // The object gone to is drawn at the centre; at 60 degrees the table
        // may be full before it comes.
        const Plotted* centre = Find(table, QString::fromLatin1(target.Centre));
        if (field < 60 || chart::PlottedCount < chart::kPlottedObjectCapacity) {
          ASSERT_NE(centre, nullptr);
        }
        if (centre != nullptr) {
          EXPECT_LT(FromCentre(centre->Entry), 1e-3 * field);
        }
        if (field < 60) {
          for (const char* neighbour : target.Neighbours) {
            const Plotted* p = Find(table, QString::fromLatin1(neighbour));
            ASSERT_NE(p, nullptr) << neighbour;
            EXPECT_TRUE(InFrame(p->Entry)) << neighbour;
            EXPECT_LT(FromCentre(p->Entry), 1.0) << neighbour;
          }
        }
        continue;
      }

      // The Sun: the name box names it (not the object gone to before), a
      // body entry (index 8 of the bodies) is at the centre, and its place on
      // the sky is that of an independent ephemeris at the map time.
      EXPECT_EQ(toolbox::Controls(*box).Text2[toolbox::kNameBoxIndex]->text().compare(QStringLiteral("Sun"), Qt::CaseInsensitive), 0)
          << toolbox::Controls(*box).Text2[toolbox::kNameBoxIndex]->text().toStdString();
      const Plotted* sun = nullptr;
      for (const Plotted& p : table) {
        if (p.Entry.DatabaseCode == chart::kSolarSystemBodyCode && p.Entry.RecordNumber == 8) sun = &p;
      }
      // The bodies come last: at 60 degrees the table may be full before.
      if (field == 60 && chart::PlottedCount >= chart::kPlottedObjectCapacity) {
        EXPECT_GE(chart::PlanetsDrawn, 1);
        continue;
      }
      ASSERT_NE(sun, nullptr) << chart::PlottedCount << " plotted";
      EXPECT_LT(FromCentre(sun->Entry), 1e-3 * field);
      float ra = 0;
      float dec = 0;
      chart::ChartPointToSky(drawing.Values, sun->Entry.ChartX, sun->Entry.ChartY, ra, dec);
      const double jd = astro::CurrentJulianDay;
      // The map time less the time-zone offset of the settings, as a Julian
      // day (2025-03-20 0h UT is JD 2460754.5).
      EXPECT_NEAR(jd, 2460754.5 + (15.5 - core::TimeZoneOffset) / 24, 1.0 / 1440);
#ifdef ORVANTIX_HAVE_ERFA
      // ERFA's Earth (VSOP2000-based, BCRS within 0.02" of the mean equator
      // and equinox of J2000.0) gives the geometric geocentric Sun the chart
      // plots; its Julian day taken as dynamical time, as the program does.
      // Below 25 degrees the chart computes the Sun from the full theory
      // (within 2" of the reference, plus the single-precision chart plane);
      // above, from the planet table of the night (about 0.01 degree).
      double pvh[2][3];
      double pvb[2][3];
      eraEpv00(jd, 0, pvh, pvb);
      double sunRa = 0;
      double sunDec = 0;
      double toSun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
      eraC2s(toSun, &sunRa, &sunDec);
      const double separation = eraSeps(ra * M_PI / 12, dec * M_PI / 180, eraAnp(sunRa), sunDec) * 180 / M_PI;
      EXPECT_LT(separation * 3600, field <= 25 ? 5.0 : 60.0) << "ra " << ra << " dec " << dec;
      RecordProperty(QStringLiteral("sun_arcsec_at_%1").arg(field).toStdString(), seriestest::Figure(separation * 3600));
#endif
    }
  }

  // Quit from the toolbox; the program's end is recorded instead of leaving
  // the test's event loop.
  int ended = 0;
  box->EndProgram = [&ended] { ++ended; };
  // The data folder's sample list PROGRAM.OBS was loaded at the start, so
  // the question also offers to save the list.
  ASSERT_TRUE(QFileInfo(data_ + QStringLiteral("PROGRAM.OBS")).isFile());
  EXPECT_FALSE(catalog::ObservingList().IsEmpty());
  prompts_.ExpectMessage(QStringLiteral("Save the configuration file (Orvantix.INI)\r\n"
                                        "and the current observing list in PROGRAM.OBS?"),
                         QStringLiteral("Exit from the program"), platform::Buttons::YesNoCancel,
                         platform::Answer::No);
  EXPECT_TRUE(box->close());
  prompts_.VerifyDone();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(core::Exiting, -1);
  EXPECT_FALSE(Map().isVisible());

  // Nothing changed: neither the data folder's files (bytes and times) nor
  // the test's root, whose links and settings file are as they were.
  EXPECT_EQ(EntriesOf(data_).ChangedNames(dataBefore_), std::vector<std::string>{});
  EXPECT_EQ(EntriesOf(root_).ChangedNames(rootBefore_), std::vector<std::string>{});
}

}  // namespace
}  // namespace apptest
