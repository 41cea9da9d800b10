/*
 * Fills and clears the program-wide chart tables, tests the installation's files, and chooses a
 * serial port. The tables are plain globals that a load or a reset replaces, so no reference into
 * them may be kept across either call. MappedSerialPorts yields the availability flags in the form
 * ProbeSerialPorts takes to pick the active port.
 */
#include "toolbox/toolbox_tables.h"

#include "catalog/constellation_names.h"
#include "catalog/observing_list.h"

#include "core/chart_state.h"
#include "core/file_checks.h"
#include "core/resource_file.h"
#include "platform/paths.h"
#include "platform/serial_link.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace toolbox {

std::vector<chart::FigureSegment> FigureSegments;
std::vector<chart::BrightStar> BrightStars;
QString ProgramTitle = QStringLiteral("Orvantix");
float ReplyDelay = 0.1f;

namespace {


}  // namespace

// ProgramTitle keeps its value, while the reply delay returns to its initial 0.1.
void ResetToolboxTables() {
  FigureSegments.clear();
  BrightStars.clear();
  catalog::ConstellationNames.fill(QString());
  catalog::ResetObservingList();
  ReplyDelay = 0.1f;
}

bool LoadConstelTables(const QString& constelFolder) {
  FigureSegments.clear();
  BrightStars.clear();
  const QString path = platform::ResolvePath(constelFolder, QStringLiteral("CONSTEL.DAT"));
  if (!QFileInfo(path).isFile()) {
    return false;
  }
  chart::StarFile file;
  if (!file.Open(path)) {
    return false;
  }
  // The reader bounds both counts by the table sizes and by the file.
  FigureSegments = file.ReadFigures();
  // With no stars, the count less one would not be a valid last index, so the table stays empty
  // and the load still succeeds.
  if (file.BrightCount() > 0) {
    BrightStars = file.ReadBrightStars(0, file.BrightCount() - 1);
  }
  return true;
}

// The order of the tests decides the message when several files are missing.
QString InstallationCheckMessage(const QString& rootFolder, const QString& constelFolder) {
  // The data-root marker stands for the program file of the root folder.
  if (!core::HoldsRootMarker(rootFolder)) {
    return QStringLiteral("Orvantix root folder not valid");
  }
  if (!core::HasFile(rootFolder, QStringLiteral("TARVO.RES"))) {
    return QStringLiteral("Resource file not found");
  }
  if (!core::HasFile(constelFolder, QStringLiteral("CONSTEL.DAT"))) {
    return QStringLiteral("CONSTEL folder not valid");
  }
  if (!core::HasFile(rootFolder, QStringLiteral("GENERAL/SAC.IND"))) {
    return QStringLiteral("GENERALDB folder not valid");
  }
  return {};
}

FieldFrameTexts SplitFieldFrameSpec(const QString& spec) {
  const qsizetype at = spec.indexOf(QLatin1Char('@'));
  if (at < 0) {
    return {spec, QString()};
  }
  // Later "@" signs stay in the frame part: "A@B@C" gives "A" and "b@c".
  return {spec.left(at), spec.mid(at + 1).toLower()};
}

SerialProbe ProbeSerialPorts(const std::array<bool, kSerialPortCount>& available) {
  SerialProbe probe;
  probe.Enabled = available;
  probe.ActivePort = kSerialPortCount;
  // The last port wins when available; otherwise the lowest available one does. Ports 2 and 3 give
  // 2, ports 1 and 4 give 4, and none leaves 4 active though not enabled.
  if (!probe.Enabled[kSerialPortCount - 1]) {
    for (int i = 0; i < kSerialPortCount; ++i) {
      if (probe.Enabled[static_cast<std::size_t>(i)]) {
        probe.ActivePort = i + 1;
        break;
      }
    }
  }
  return probe;
}

std::array<bool, kSerialPortCount> MappedSerialPorts(const QString& rootFolder) {
  const auto paths = platform::LoadSerialSlots(platform::SerialSlotFile(rootFolder));
  // Slots without a path in the mapping stay false.
  std::array<bool, kSerialPortCount> available{};
  for (std::size_t i = 0; i < available.size() && i < paths.size(); ++i) {
    available[i] = QFileInfo::exists(paths[i]);
  }
  return available;
}

}  // namespace toolbox
