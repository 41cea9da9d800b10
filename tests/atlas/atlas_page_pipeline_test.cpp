// An atlas page printed to PDF on the data folder the pipeline builds: the
// page of the 25 degree atlas that holds Orion's label, with the label
// overlay, the neighbour numbers and the frame, read back with poppler.
#include "app/app_fixture.h"

#include "platform/clock.h"

#include "atlas/atlas_page.h"
#include "atlas/atlas_window.h"
#include "printing/print_job.h"
#include "printing/print_target.h"
#include "support/poppler.h"

#include <QCheckBox>
#include <QRegularExpression>

#include <algorithm>

#include <cmath>

namespace apptest {
namespace {

class AtlasPagePipelineData : public PipelineStartTest {};

TEST_F(AtlasPagePipelineData, APageOfTheZoom25AtlasCarriesItsLabelsNumbersAndFrame) {
  if (!testsupport::PopplerPresent()) GTEST_SKIP() << "poppler-utils not installed";
  platform::FakeClock clock(QDateTime(QDate(2025, 3, 20), QTime(21, 0, 0)));
  platform::ScopedClock useClock(clock);
  ASSERT_TRUE(core::WriteIniFile(1));
  app::RegisterProgramHooks();
  app::ProgramWindows windows;
  app::Main(windows);
  atlas::Atlas& window = atlas::Atlas::Open();
  const atlas::AtlasPlan& plan = window.Plan();
  ASSERT_EQ(plan.AtlasChartCount, 84);

  QFile labelFile(root_ + QStringLiteral("conslab.txt"));
  ASSERT_TRUE(labelFile.open(QIODevice::ReadOnly));
  const std::vector<atlas::ConstellationLabel> labels = atlas::ReadConstellationLabels(labelFile.readAll());
  // The chart whose sky holds Orion's label.
  const auto orion = std::find_if(labels.begin(), labels.end(),
                                  [](const atlas::ConstellationLabel& l) { return l.Text == QStringLiteral("Orion"); });
  ASSERT_NE(orion, labels.end());
  int chart = 0;
  for (int j = 1; j <= plan.AtlasChartCount && chart == 0; ++j) {
    const auto& limits = plan.AtlasChartLimits[j - 1];
    if (limits[0] <= orion->Ra && orion->Ra <= limits[1] && limits[3] <= orion->Dec && orion->Dec <= limits[2]) chart = j;
  }
  ASSERT_GT(chart, 0);

  window.Check1[atlas::kNextLevelCheck]->setChecked(false);
  core::ChartState& s = core::CurrentChartState;
  const core::ChartState startState = s;
  QTemporaryDir dir;
  constexpr int kPdfDpi = 300;
  constexpr int kPngDpi = 150;
  // Where each label that passes the visibility test lies on the page, in
  // pixels of the rendered page.
  std::vector<std::pair<QString, QRect>> inside;
  // Prints the page, with or without the label overlay, to a PDF file.
  const auto printPage = [&](bool labelled) {
    const QString pdf = dir.filePath(labelled ? QStringLiteral("labelled.pdf") : QStringLiteral("plain.pdf"));
    window.Check1[atlas::kLabelOverlayCheck]->setChecked(labelled);
    s = startState;
    s.CentreRA = plan.AtlasChartCentres[chart - 1][0];
    s.CentreDec = plan.AtlasChartCentres[chart - 1][1];
    s.FieldOfView = 25;
    s.StarLimit = 8.5f;
    s.PrintDecGridStep = 10;
    s.PrintRaGridStep = 60;
    printing::ScopedPdfTarget injected(pdf, QPageSize(QPageSize::A4), kPdfDpi);
    std::unique_ptr<printing::PrintTarget> target = printing::OpenPrintTarget(window.windowTitle());
    EXPECT_NE(target, nullptr);
    if (!target) return pdf;
    std::unique_ptr<printing::PrintDocument> document;
    const chart::WorkingValues drawn = window.PrintAtlasChart(*target, document);
    EXPECT_NE(document, nullptr);
    if (!document) return pdf;
    platform::DrawingSurface& page = document->Surface();
    window.PrintNeighbourNumbers(page, chart);
    const float bottomDec = s.CentreDec - s.FieldOfView * 0.5f;
    printing::PrintAtlasFrame(page, QString::number(chart), bottomDec, window.FrameSettings(), drawn);
    if (labelled) {
      const platform::SurfaceFont chartFont = page.Font();
      page.SetFontName(QString::fromLatin1(atlas::kOverlayFontName));
      page.SetFontSize(10);
      const atlas::SkyToPage project = atlas::PageProjection(drawn);
      for (const atlas::ConstellationLabel& label : labels) {
        double x = 0, y = 0;
        project(static_cast<float>(label.Ra), static_cast<float>(label.Dec), x, y);
        if (!atlas::InsideOverlayArea(page, x, y)) continue;
        const double w = std::fabs(page.TextWidth(label.Text)) / 2;
        const double h = std::fabs(page.TextHeight(label.Text)) / 2;
        const QPointF a = page.ToDevice(x - w, y + h) * kPngDpi / kPdfDpi;
        const QPointF b = page.ToDevice(x + w, y - h) * kPngDpi / kPdfDpi;
        inside.emplace_back(label.Text, QRectF(a, b).normalized().toAlignedRect());
      }
      page.SetFont(chartFont);
    }
    EXPECT_TRUE(document->End());
    return pdf;
  };
  const QString plainPdf = printPage(false);
  const QString pdf = printPage(true);
  ASSERT_FALSE(inside.empty());
  EXPECT_TRUE(std::any_of(inside.begin(), inside.end(), [](const auto& l) { return l.first == QStringLiteral("Orion"); }));
  EXPECT_EQ(testsupport::ReadPdfInfo(pdf).Pages, 1);

  // The neighbour numbers and the frame's texts are text; the outline labels
  // and the page label are not.
  const QString text = QString::fromUtf8(testsupport::RunPoppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
  const std::array<int, atlas::kNeighbourPlaces> numbers = atlas::NeighbourChartNumbers(plan, chart);
  for (int n : numbers) {
    ASSERT_GT(n, 0);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(n)))) << n << text.toStdString();
  }
  EXPECT_TRUE(text.contains(QStringLiteral("Sky atlas generated with Orvantix "))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("[+-]\\d+\\s*[\u00B0\u00BA]")))) << "declination labels: " << text.toStdString();
  for (const auto& [label, box] : inside) EXPECT_FALSE(text.contains(label)) << label.toStdString();

  // The label overlay is what differs between the two pages: ink in the box
  // of every label, and nowhere else.
  const QImage image = testsupport::RenderFirstPdfPage(pdf, dir.path(), kPngDpi);
  const QImage plain = testsupport::RenderFirstPdfPage(plainPdf, dir.path(), kPngDpi);
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.size(), plain.size());
  EXPECT_GT(image.width(), image.height()) << "a landscape page";
  const auto differs = [&](int x, int y) {
    const QColor a = image.pixelColor(x, y), b = plain.pixelColor(x, y);
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 60;
  };
  std::vector<int> ink(inside.size(), 0);
  int stray = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!differs(x, y)) continue;
      bool near = false;
      for (std::size_t k = 0; k < inside.size(); ++k) {
        if (inside[k].second.adjusted(-3, -3, 3, 3).contains(QPoint(x, y))) {
          ++ink[k];
          near = true;
        }
      }
      stray += !near;
    }
  }
  for (std::size_t k = 0; k < inside.size(); ++k) {
    EXPECT_GT(ink[k], 5 * inside[k].first.size()) << inside[k].first.toStdString();
  }
  EXPECT_EQ(stray, 0);
}

}  // namespace
}  // namespace apptest
