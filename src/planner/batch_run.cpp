#include "planner/batch_run.h"

#include "catalog/active_object.h"
#include "catalog/name_lookup.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"
#include "objects/visibility_prediction.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/safe_file.h"
#include "toolbox/batch_panel.h"
#include "toolbox/toolbox_access.h"
#include "toolbox/visibility_hooks.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdint>

namespace planner {

namespace {

constexpr int kNameColumns = 17;
constexpr int kResultLineWidth = 160;
constexpr int kApertureColumns = 3;
// No verdict could be reached: the object counts as bypassed.
constexpr float kNoVerdict = -999.0f;
// An index at or below this is written without index and magnification.
constexpr float kLowestShownIndex = -9.0f;
const QString kIndexPattern = QStringLiteral("+#0.000;-#0.000");
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
const QString kReportLineEnd = QStringLiteral("\r\n");

// One class rule: the field it searches, the text, the box.
struct ClassRule {
  QString catalog::ObjectRecord::*Field;
  const char* Text;
  int Box;
};

const ClassRule kClassRules[] = {
    {&catalog::ObjectRecord::ObjectType, "STR", 7},   {&catalog::ObjectRecord::ObjectType, "DBL", 0},
    {&catalog::ObjectRecord::Name2, "GCVS", 1},       {&catalog::ObjectRecord::ObjectType, "NONEX", 2},
    {&catalog::ObjectRecord::ObjectType, "UVSOB", 2}, {&catalog::ObjectRecord::ObjectType, "ASTER", 2},
    {&catalog::ObjectRecord::ObjectType, "BRTNB", 3}, {&catalog::ObjectRecord::ObjectType, "DRKNB", 4},
    {&catalog::ObjectRecord::ObjectType, "SNREM", 5}, {&catalog::ObjectRecord::ObjectType, "GALCL", 6},
};

bool runUnderWay = false;

// Keeps the active object and the chart state and puts them back, and marks
// the run as under way, for as long as it lives.
class RunScope {
 public:
  RunScope() : object_(catalog::ActiveObject), state_(core::CurrentChartState) { runUnderWay = true; }
  ~RunScope() {
    catalog::ActiveObject = object_;
    core::CurrentChartState = state_;
    runUnderWay = false;
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  catalog::ObjectRecord object_;
  core::ChartState state_;
};

// A file or folder text of the panel: relative ones lie in the root folder,
// an empty one is the root folder itself.
QString InRootFolder(const QString& text) {
  return platform::ResolvePath(core::CurrentChartState.RootFolder, text);
}

std::array<bool, 8> BypassBoxes() {
  const core::ToolboxControlStore& store = core::ToolboxControls();
  std::array<bool, 8> boxes{};
  for (int k = 0; k < static_cast<int>(boxes.size()); ++k) {
    boxes[static_cast<std::size_t>(k)] = store.Value(core::ControlName(toolbox::kBatchClassChecks, k)) != 0;
  }
  return boxes;
}

void SetReport(const QString& text) { core::ToolboxControls().SetText(toolbox::kBatchReportBox, text); }

}  // namespace

void PredictForBatch(const catalog::ObjectRecord& rec, float& index, float& best) {
  objects::PredictVisibility(rec, index, best, objects::PredictionMode::Silent, toolbox::ToolboxVisibilityInputs());
}

BatchClass ClassifyBatchRecord(const catalog::ObjectRecord& rec, const std::array<bool, 8>& bypassBoxes) {
  BatchClass verdict = BatchClass::Test;
  for (const ClassRule& rule : kClassRules) {
    if ((rec.*rule.Field).contains(QLatin1String(rule.Text))) {
      verdict = bypassBoxes[static_cast<std::size_t>(rule.Box)] ? BatchClass::Bypass : BatchClass::Reject;
    }
  }
  return verdict;
}

QList<QByteArray> BatchListLines(const QByteArray& bytes) {
  QList<QByteArray> lines = bytes.split('\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  for (QByteArray& line : lines) {
    if (line.endsWith('\r')) line.chop(1);
  }
  return lines;
}

QString BatchListName(const QByteArray& line) { return platform::DecodeCp1252(line.left(kNameColumns)).trimmed(); }

QByteArray BatchResultLine(const QByteArray& listLine, float index, float best, const QString& aperture) {
  QByteArray line = listLine.left(kResultLineWidth);
  line.append(QByteArray(kResultLineWidth - line.size(), ' '));
  line.append(' ');
  if (index > kLowestShownIndex) {
    line.append(platform::EncodeCp1252(core::Format(index, kIndexPattern)));
    line.append(' ');
    line.append(platform::EncodeCp1252(core::Format(best, u"000")));
  }
  line.append(' ');
  line.append(platform::EncodeCp1252(aperture.rightJustified(kApertureColumns)));
  return line;
}

QString BatchSummary(const QString& name, const catalog::ObjectRecord& rec, float index, float best) {
  return name + QLatin1Char(' ') + rec.ObjectType.leftJustified(5, u' ', true) + QLatin1Char(' ') +
         rec.Constellation.leftJustified(3, u' ', true) + QStringLiteral(" MaxVis= ") +
         core::Format(index, kIndexPattern) + QStringLiteral(" OptMag= x") + core::Format(best, u"##0");
}

QString BatchCountsLine(const BatchCounts& c) {
  return QStringLiteral("Obj=%1 Vis=%2 NotV=%3 Byp=%4 Rej=%5")
      .arg(c.Lines)
      .arg(c.Visible)
      .arg(c.NotVisible)
      .arg(c.Bypassed)
      .arg(c.Rejected);
}

bool BatchRunUnderWay() { return runUnderWay; }

void RunBatchVisibility(const BatchPrediction& predict) {
  if (runUnderWay) return;
  RunScope scope;
  core::ToolboxControlStore& store = core::ToolboxControls();

  // The list is read whole before any result file is made, so that nothing
  // the run writes can change what it reads.
  const QString listPath = InRootFolder(store.Text(core::kBatchListBox));
  QFile listFile(listPath);
  if (!QFileInfo(listPath).isFile() || !listFile.open(QIODevice::ReadOnly)) {
    SetReport(QStringLiteral("Could not read ") + listPath);
    return;
  }
  const QByteArray listBytes = listFile.readAll();
  if (listFile.error() != QFileDevice::NoError) {
    SetReport(QStringLiteral("Could not read ") + listPath);
    return;
  }
  listFile.close();

  // The results go into the project folder bt(0); the output folder bt(3)
  // is not the run's.
  const QString folder = platform::FolderText(InRootFolder(store.Text(core::kBatchProjectBox)));
  const QString base = platform::JoinPath(folder, store.Text(toolbox::kBatchStemBox));
  std::array<QString, kBatchResultSuffixes.size()> paths;
  std::array<QByteArray, kBatchResultSuffixes.size()> contents;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    paths[i] = base + QLatin1String(kBatchResultSuffixes[i]);
    // Only checked here: the old results stay whole until the new ones
    // replace them at the end, so that a run that is cut short (the program
    // killed, the power gone) loses nothing.
    if (!platform::CanWriteFileSafely(paths[i])) {
      SetReport(platform::CouldNotWriteMessage(paths[i]));
      return;
    }
  }

  BatchCounts counts;
  QString summary;
  QString report;
  for (const QByteArray& line : BatchListLines(listBytes)) {
    ++counts.Lines;
    const QString listName = BatchListName(line);
    QString name = listName;
    catalog::ActiveObject = catalog::ObjectRecord();
    catalog::ActiveObject.Magnitude = QStringLiteral("99.9");
    float ra = 0;
    float dec = 0;
    std::int16_t found = 0;
    catalog::FindObjectByName(name, core::CurrentChartState, catalog::ActiveObject, ra, dec, found);

    QString verdict;
    const auto put = [&contents](BatchResult result, const QByteArray& text) {
      contents[result].append(text);
      contents[result].append(kLineEnd);
    };
    if (found == 0) {
      put(kBatchNotFound, line);
      verdict = listName + QStringLiteral(" = Not found");
      QApplication::beep();
    } else {
      const BatchClass cls = ClassifyBatchRecord(catalog::ActiveObject, BypassBoxes());
      float index = kNoVerdict;
      float best = 0;
      if (cls == BatchClass::Test) predict(catalog::ActiveObject, index, best);
      if (cls == BatchClass::Reject) {
        put(kBatchRejected, line);
        ++counts.Rejected;
        verdict = name + QStringLiteral(" = Rejected");
      } else if (cls == BatchClass::Bypass || index == kNoVerdict) {
        put(kBatchBypassed, line);
        ++counts.Bypassed;
        verdict = name + QStringLiteral(" = Bypassed");
      } else {
        // An index equal to the threshold as typed counts as reaching it.
        const auto threshold = static_cast<float>(core::LenientNumber(store.Text(toolbox::kBatchThresholdBox)));
        const QByteArray resultLine = BatchResultLine(line, index, best, store.Text(core::kBatchApertureBox));
        summary = BatchSummary(name, catalog::ActiveObject, index, best);
        if (index >= threshold) {
          put(kBatchVisible, resultLine);
          ++counts.Visible;
          verdict = name + QStringLiteral(" = Visible (accepted)");
        } else {
          put(kBatchNotVisible, resultLine);
          ++counts.NotVisible;
          verdict = name + QStringLiteral(" = Not visible (not accepted)");
        }
      }
    }
    report = summary + kReportLineEnd + verdict + kReportLineEnd + BatchCountsLine(counts);
    SetReport(report);
    toolbox::ShowToolboxNow();
    QCoreApplication::processEvents();
  }

  // The result files receive their lines; a file that cannot be written is
  // named below the run's last report and the others are still written.
  // Otherwise the report of a run that read lines ends with the folder the
  // results went to; an empty list leaves the report as it was.
  QString failure;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!platform::WriteFileSafely(paths[i], contents[i]) && failure.isEmpty()) {
      failure = platform::CouldNotWriteMessage(paths[i]);
    }
  }
  if (!failure.isEmpty()) {
    SetReport(report.isEmpty() ? failure : report + kReportLineEnd + failure);
  } else if (!report.isEmpty()) {
    SetReport(report + kReportLineEnd + QString::fromLatin1(kBatchWrittenToText) + folder);
  }
}

void RunBatchVisibility() { RunBatchVisibility(PredictForBatch); }

}  // namespace planner
