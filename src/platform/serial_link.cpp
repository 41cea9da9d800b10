#include "platform/serial_link.h"

#include "platform/safe_file.h"


#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

QString gDeviceFolder = QStringLiteral("/dev/");

QString SlotName(int slot) { return QStringLiteral("COM%1").arg(slot); }

// The settings text "9600,N,8,1" split into the port's values; false when a
// field is not one the port knows.
struct LineSettings {
  qint32 Baud = 9600;
  QSerialPort::Parity Parity = QSerialPort::NoParity;
  QSerialPort::DataBits DataBits = QSerialPort::Data8;
  QSerialPort::StopBits StopBits = QSerialPort::OneStop;
};

bool ParseLineSettings(const QString& text, LineSettings& out) {
  const QStringList fields = text.split(QLatin1Char(','));
  if (fields.size() != 4) return false;
  bool ok = false;
  const int baud = fields[0].trimmed().toInt(&ok);
  if (!ok || baud <= 0) return false;
  out.Baud = baud;
  const QString parity = fields[1].trimmed().toUpper();
  if (parity == QLatin1String("N")) out.Parity = QSerialPort::NoParity;
  else if (parity == QLatin1String("O")) out.Parity = QSerialPort::OddParity;
  else if (parity == QLatin1String("E")) out.Parity = QSerialPort::EvenParity;
  else if (parity == QLatin1String("M")) out.Parity = QSerialPort::MarkParity;
  else if (parity == QLatin1String("S")) out.Parity = QSerialPort::SpaceParity;
  else return false;
  const int bits = fields[2].trimmed().toInt(&ok);
  if (!ok || bits < 5 || bits > 8) return false;
  out.DataBits = static_cast<QSerialPort::DataBits>(bits);
  const QString stop = fields[3].trimmed();
  if (stop == QLatin1String("1")) out.StopBits = QSerialPort::OneStop;
  else if (stop == QLatin1String("2")) out.StopBits = QSerialPort::TwoStop;
  else return false;
  return true;
}

}  // namespace

QString SerialDeviceFolder() { return gDeviceFolder; }

void SetSerialDeviceFolder(const QString& folder) {
  gDeviceFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString DefaultSerialDevice(int slot) {
  const QString usb = gDeviceFolder + QStringLiteral("ttyUSB%1").arg(slot - 1);
  if (QFileInfo::exists(usb)) return usb;
  return gDeviceFolder + QStringLiteral("ttyS%1").arg(slot - 1);
}

namespace {

// The slot (1..4) a line of the mapping file names, with its device; 0 for
// a comment or a line that names no slot.
int SlotOfLine(const QString& raw, QString* device = nullptr) {
  const QString line = raw.trimmed();
  if (line.startsWith(QLatin1Char('#'))) return 0;
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  if (eq < 0) return 0;
  const QString name = line.left(eq).trimmed().toUpper();
  for (int slot = 1; slot <= kSerialSlotCount; ++slot) {
    if (name != SlotName(slot)) continue;
    if (device != nullptr) *device = line.mid(eq + 1).trimmed();
    return slot;
  }
  return 0;
}

QStringList MappingFileLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// A device name split into the text before its trailing number and the
// number (-1 without one), for ordering ttyUSB2 before ttyUSB10.
std::pair<QString, long long> NumberedName(const QString& name) {
  qsizetype digits = name.size();
  while (digits > 0 && name.at(digits - 1).isDigit()) --digits;
  bool ok = false;
  const long long number = name.mid(digits).toLongLong(&ok);
  return {name.left(digits), ok ? number : -1};
}

// The device files of `folder` whose names match `pattern`, in the order of
// their numbers (ttyUSB2 before ttyUSB10).
QStringList DevicesIn(const QString& folder, const QString& pattern) {
  QStringList names = QDir(folder).entryList({pattern}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return NumberedName(a) < NumberedName(b); });
  for (QString& name : names) name = QDir(folder).filePath(name);
  return names;
}

}  // namespace

QString SerialSlotFile(const QString& rootFolder) {
  return QDir(rootFolder).filePath(QString::fromLatin1(kSerialSlotFileName));
}

std::array<QString, kSerialSlotCount> LoadSerialSlots(const QString& path) {
  std::array<QString, kSerialSlotCount> paths;
  for (const QString& line : MappingFileLines(path)) {
    QString device;
    const int slot = SlotOfLine(line, &device);
    if (slot > 0 && !device.isEmpty()) paths[static_cast<std::size_t>(slot - 1)] = device;
  }
  for (int slot = 1; slot <= kSerialSlotCount; ++slot) {
    QString& device = paths[static_cast<std::size_t>(slot - 1)];
    if (device.isEmpty()) device = DefaultSerialDevice(slot);
  }
  return paths;
}

QStringList SerialDeviceChoices() {
  QStringList devices = DevicesIn(gDeviceFolder, QStringLiteral("ttyUSB*"));
  devices += DevicesIn(gDeviceFolder, QStringLiteral("ttyACM*"));
  devices += DevicesIn(gDeviceFolder + QStringLiteral("serial/by-id"), QStringLiteral("*"));
  return devices;
}

bool SaveSerialSlot(const QString& path, int slot, const QString& device, QString* errorText) {
  const QString written = device.trimmed();
  if (slot < 1 || slot > kSerialSlotCount || written.isEmpty() || written.contains(QLatin1Char('\n')) ||
      written.contains(QLatin1Char('\r'))) {
    if (errorText != nullptr) *errorText = QStringLiteral("Not a device path: ") + device;
    return false;
  }
  QStringList lines = MappingFileLines(path);
  // The file's last line break leaves an empty last piece.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  const QString slotLine = SlotName(slot) + QLatin1Char('=') + written;
  bool placed = false;
  QStringList kept;
  for (const QString& line : lines) {
    if (SlotOfLine(line) != slot) {
      kept.append(line);
    } else if (!placed) {
      // The slot's first line takes the new device; later ones would
      // override it on reading, so they go.
      kept.append(slotLine);
      placed = true;
    }
  }
  if (!placed) kept.append(slotLine);
  return WriteFileSafely(path, (kept.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), false, errorText);
}

QString SerialLineSettings(const QString& settingsText) {
  const qsizetype colon = settingsText.indexOf(QLatin1Char(':'));
  const QString rest = colon < 0 ? settingsText : settingsText.mid(colon + 1);
  qsizetype comma = -1;
  for (int i = 0; i < 3; ++i) {
    comma = rest.indexOf(QLatin1Char(','), comma + 1);
    if (comma < 0) return rest;
  }
  return rest.left(comma + 2);
}

SerialLink::SerialLink(QObject* parent) : QObject(parent), port_(new QSerialPort(this)) {
  connect(port_, &QSerialPort::readyRead, this, [this] { Q_EMIT CommEvent(kCommReceive); });
  connect(port_, &QSerialPort::errorOccurred, this,
          [this](QSerialPort::SerialPortError error) { OnError(static_cast<int>(error)); });
}

SerialLink::~SerialLink() = default;

bool SerialLink::Open(const QString& devicePath, const QString& settings) {
  Close();
  errorText_.clear();
  LineSettings line;
  if (!ParseLineSettings(settings, line)) {
    errorText_ = QStringLiteral("Settings not valid: ") + settings;
    return false;
  }
  opening_ = true;
  port_->setPortName(devicePath);
  bool ok = port_->open(QIODevice::ReadWrite);
  if (!ok) errorText_ = port_->errorString();
  // A rate off the standard list is asked for as a custom rate; a refusal
  // of any setting is a failed open.
  if (ok && !(port_->setBaudRate(line.Baud) && port_->setParity(line.Parity) &&
              port_->setDataBits(line.DataBits) && port_->setStopBits(line.StopBits) &&
              port_->setFlowControl(QSerialPort::NoFlowControl))) {
    errorText_ = port_->errorString();
    port_->close();
    ok = false;
  }
  if (ok) {
    // Mounts powered or woken through the modem lines expect them raised; a
    // pseudo-terminal has none and refuses, which is no failure.
    static_cast<void>(port_->setDataTerminalReady(true));
    static_cast<void>(port_->setRequestToSend(true));
    port_->clear(QSerialPort::Input);
  }
  port_->clearError();
  opening_ = false;
  return ok;
}

void SerialLink::Close() {
  if (!port_->isOpen()) return;
  // What was written goes out before the port closes: a stop command sent
  // just before a disconnect must reach the mount. The wait is bounded, for
  // a line that takes nothing.
  constexpr int kFlushLimitMs = 500;
  QElapsedTimer waited;
  waited.start();
  while (port_->bytesToWrite() > 0 && waited.elapsed() < kFlushLimitMs) {
    if (!port_->waitForBytesWritten(static_cast<int>(kFlushLimitMs - waited.elapsed()))) break;
  }
  port_->close();
}

bool SerialLink::IsOpen() const { return port_->isOpen(); }

bool SerialLink::Write(const QByteArray& bytes) {
  if (!port_->isOpen()) return false;
  return port_->write(bytes) == bytes.size();
}

QByteArray SerialLink::ReadAll() { return port_->isOpen() ? port_->readAll() : QByteArray(); }

void SerialLink::ClearInput() {
  if (port_->isOpen()) {
    port_->readAll();
    port_->clear(QSerialPort::Input);
  }
}

void SerialLink::OnError(int error) {
  const auto code = static_cast<QSerialPort::SerialPortError>(error);
  if (code == QSerialPort::NoError || opening_) return;
  ++errorSignals_;
  if (!port_->isOpen()) return;
  if (code == QSerialPort::ResourceError || code == QSerialPort::ReadError) {
    // The device is gone: close it at once, or Qt reports the read error
    // again on every pass of the event loop.
    port_->close();
    port_->clearError();
    Q_EMIT CommEvent(kCommHangUp);
    return;
  }
  port_->clearError();
  Q_EMIT CommEvent(kCommUnknownError);
}

}  // namespace platform
