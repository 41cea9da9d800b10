/*
 * Runs the fuzz targets inside one offscreen Qt application whose data root is a temporary folder,
 * with prompts that answer themselves. Start builds that process state once, and the root, file
 * and part helpers read it through a shared pointer, so it has to run before them. For each input
 * a target resets the drawing state and message count, then writes the input's bytes, whole or cut
 * into parts, as files below the root. Charts can be drawn to a recording or a painted surface,
 * and a failed check ends in an abort.
 */
#include "fuzz_support.h"

#include "astro/series_file.h"
#include "astro/sky_time.h"
#include "chart/chart_drawing.h"
#include "chart/chart_layers.h"
#include "chart/outline_overlay.h"
#include "chart/plotted_objects.h"
#include "chart/sky_outline_data.h"
#include "core/display_options.h"
#include "core/observer_site.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/resource_file.h"
#include "core/toolbox_controls.h"
#include "platform/cached_file.h"
#include "platform/paths.h"
#include "platform/painter_surface.h"
#include "platform/prompts.h"
#include "platform/recording_surface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace fuzzsupport {

namespace {

// Zeroed by ResetState, so the count covers what was shown since the last reset.
int g_messages = 0;

// Answers every question as a user closing the box would, and records how
// many messages were shown.
class SilentPrompts : public platform::Prompts {
 public:
  // Only message boxes add to the count; the other prompts return without touching it.
  platform::Answer Message(const QString&, const QString&, platform::Buttons buttons, platform::Icon) override {
    ++g_messages;
    return platform::CancellingAnswer(buttons);
  }
  std::optional<QString> Input(const QString&, const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> OpenFile(const QString&, const QString&, const QString&, int, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> SaveFile(const QString&, const QString&, const QString&, int, const QString&) override {
    return std::nullopt;
  }
  platform::Colour PickColour(platform::Colour initial) override { return initial; }
  std::optional<platform::FontChoice> PickFont(const platform::FontChoice&) override { return std::nullopt; }
  bool SetupPrinter(QPrinter&) override { return false; }
  std::optional<QString> PickFolder(const QString&, const QString&) override { return std::nullopt; }
};

// Start allocates this and nothing here deletes it, so the prompts object handed to SetPrompts by
// address stays valid until the process ends.
struct Process {
  std::unique_ptr<QGuiApplication> app;
  std::unique_ptr<QTemporaryDir> temp;
  QString root;
  SilentPrompts prompts;
};

Process* g_process = nullptr;

}  // namespace

void Start() {
  // A repeated call returns here, without resetting any state.
  if (g_process) return;
  // Both environment variables are set before the QGuiApplication is built, because Qt picks its
  // platform plugin then; "offscreen" needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const QString runtimeDir = QDir::tempPath() + QStringLiteral("/orvantix-fuzz-runtime-%1").arg(getuid());
  QDir().mkpath(runtimeDir);
  QFile::setPermissions(runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  setenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit().constData(), 1);
  g_process = new Process;
  // QGuiApplication keeps references to argc and argv, so they must live as long as it does; hence
  // static.
  static int argc = 1;
  static char name[] = "orvantix-fuzz";
  static char* argv[] = {name, nullptr};
  g_process->app = std::make_unique<QGuiApplication>(argc, argv);
  // Files are rewritten for every input: a folder in memory where there is one.
  const QString shm = QStringLiteral("/dev/shm");
  const QString base = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
  g_process->temp = std::make_unique<QTemporaryDir>(base + QStringLiteral("/orvantix-fuzz-XXXXXX"));
  if (!g_process->temp->isValid()) Fail("no temporary folder");
  // The trailing slash lets callers form a path as Root() + name.
  g_process->root = g_process->temp->path() + QStringLiteral("/root/");
  QDir().mkpath(g_process->root);
  platform::SetPrompts(&g_process->prompts);
  core::StartupRootChoice = core::RootFolderChoice{};
  core::StartupRootChoice.overrideFolder = g_process->root;
  ResetState();
}

// ResetState deletes no files, so writing the resource file once at start-up serves the later
// inputs too.
void StartWithBareResourceFile() {
  Start();
  WriteRootFile(QStringLiteral("TARVO.RES"), QByteArray("' resource file\r\n"));
}

const QString& Root() { return g_process->root; }

// The name may hold subfolders, as in "GENERAL/SAC.DAT"; they are made first. Empty bytes still
// leave a file, of length zero, which differs from a missing one.
void WriteRootFile(const QString& name, const QByteArray& bytes) {
  const QString path = Root() + name;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    Fail("could not write a file of the data root");
  }
}

void RemoveRootFile(const QString& name) { QFile::remove(Root() + name); }

void ResetState() {
  chart::ResetDrawingState();
  g_messages = 0;
}

namespace {

// Sets the view in the shared CurrentChartState and does not put the earlier values back.
void DrawMainChartOn(platform::DrawingSurface& surface, float ra, float dec, float field,
                     const chart::RenderOptions& options) {
  core::ChartState& state = core::CurrentChartState;
  state.CentreRA = ra;
  state.CentreDec = dec;
  state.FieldOfView = field;
  state.RedrawEnabled = -1;
  state.EquatorialGrid = -1;
  const chart::ChartOwner owner{chart::kMapWindowOwner, chart::ChartTarget::MapWindow};
  chart::DrawChart(chart::kMainMapMode, core::ScreenColours, surface, owner, options);
}

}  // namespace

// Returns how many primitives the chart recorded, without painting any pixels.
int DrawMainChart(float ra, float dec, float field, const chart::RenderOptions& options) {
  platform::RecordingSurface surface;
  DrawMainChartOn(surface, ra, dec, field, options);
  return static_cast<int>(surface.Primitives().size());
}

void PaintMainChart(float ra, float dec, float field, const chart::RenderOptions& options) {
  constexpr int kWidth = 320;
  constexpr int kHeight = 240;
  platform::PainterSurface surface(kWidth, kHeight);
  DrawMainChartOn(surface, ra, dec, field, options);
}

int MessageCount() { return g_messages; }

// Copies the data, so the result does not depend on the fuzzer's buffer.
QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Cuts at no more than parts - 1 separators; later ones stay in the last part. With "|" standing
// for the separator and parts = 2, "a|b|c" gives "a" and "b|c". Too few separators give fewer
// parts, but there is at least one, even for empty input.
std::vector<QByteArray> SplitParts(const QByteArray& input, int parts) {
  std::vector<QByteArray> result;
  const QByteArray separator(kPartSeparator);
  qsizetype from = 0;
  while (static_cast<int>(result.size()) < parts - 1) {
    const qsizetype at = input.indexOf(separator, from);
    if (at < 0) break;
    result.push_back(input.mid(from, at - from));
    from = at + separator.size();
  }
  result.push_back(input.mid(from));
  return result;
}

std::vector<QByteArray> ResetAndWriteParts(const std::uint8_t* data, std::size_t size,
                                           const std::vector<QString>& names) {
  ResetState();
  const std::vector<QByteArray> parts = SplitParts(Bytes(data, size), static_cast<int>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i < parts.size()) {
      WriteRootFile(names[i], parts[i]);
    } else {
      // Without this, a file written for an earlier input would still be there. For two names and
      // an input with no separator, the first file gets all the bytes and the second is removed.
      RemoveRootFile(names[i]);
    }
  }
  return parts;
}

// SplitParts undoes this when given the same count, provided the joined bytes hold no separator
// match ahead of the ones added here.
QByteArray JoinParts(const std::vector<QByteArray>& parts) {
  QByteArray joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += kPartSeparator;
    joined += parts[i];
  }
  return joined;
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::fflush(stderr);
  // libFuzzer reports the abort as a crash and saves the input that led to it.
  std::abort();
}

}  // namespace fuzzsupport
