// The serial port of the telescope link: one SerialLink per COM slot over a
// QSerialPort, with the slot's device path, a settings text "9600,N,8,1",
// open and close, output and input, and the port's events as codes, and the
// small text file that maps the COM slots 1..4 to device paths.
//
// Qt reports no modem-line change, break, framing or parity events, so a
// link raises only three codes: characters received, a hang-up (the port was
// lost: QSerialPort's ResourceError, or its ReadError, which Qt 6.4 repeats
// for ever after a hang-up; the link has closed the port before it reports
// it) and any other port error while the port is open.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class QSerialPort;

namespace platform {

inline constexpr int kSerialSlotCount = 4;

// Event codes of a link.
inline constexpr int kCommReceive = 2;         // characters received
inline constexpr int kCommHangUp = -1;         // the port was lost and is closed
inline constexpr int kCommUnknownError = -2;   // another error; the port stays open

// The folder the default device paths are looked up in ("/dev/"); tests
// point it at a folder of their own. The folder ends with "/".
QString SerialDeviceFolder();
void SetSerialDeviceFolder(const QString& folder);

// The default device of COM slot n (1..4): ttyUSB(n-1) of the device folder
// when it exists, else ttyS(n-1).
QString DefaultSerialDevice(int slot);

// The name of the slot mapping file beside the settings file.
inline constexpr const char* kSerialSlotFileName = "SERIALPORTS.TXT";
// The slot mapping file of the root folder `rootFolder`.
QString SerialSlotFile(const QString& rootFolder);

// The device paths of COM1..COM4 read from the slot mapping file `path`:
// lines "COMn=path" (blanks around both parts ignored, lines starting with
// "#" and lines that name no slot skipped). A slot the file does not name
// takes its default device. Reading never writes: the file is the user's own,
// and a program that is quit without saving leaves the root folder as it was.
std::array<QString, kSerialSlotCount> LoadSerialSlots(const QString& path);

// The serial devices present in the device folder, for the user to choose
// from: ttyUSB* and ttyACM* (in their number order), then the stable names
// of serial/by-id/.
QStringList SerialDeviceChoices();

// Points COM slot `slot` (1..4) at `device` in the slot mapping file `path`:
// the slot's line "COMn=device" takes the place of the slot's old line (or
// follows the others), every other line stays as it was, and the file is
// replaced safely. A device that is empty or holds a line break, or a slot
// outside 1..4, is refused. False, with `errorText`, when nothing was
// written.
bool SaveSerialSlot(const QString& path, int slot, const QString& device, QString* errorText = nullptr);

class SerialLink : public QObject {
  Q_OBJECT

 public:
  explicit SerialLink(QObject* parent = nullptr);
  ~SerialLink() override;

  int PortNumber() const { return portNumber_; }
  void SetPortNumber(int port) { portNumber_ = port; }

  // Opens `devicePath` with `settings` ("9600,N,8,1": baud rate, parity
  // letter N, O, E, M or S, data bits 5 to 8, stop bits 1 or 2); an open
  // link is closed first. Any rate is asked for, a rate off the standard
  // list as a custom rate; a setting the port refuses closes it again and
  // fails. DTR and RTS are raised where the device allows it (a pseudo-
  // terminal refuses, which is no failure). The receive buffer starts
  // empty. False, with ErrorText(), when the port could not be opened or set.
  bool Open(const QString& devicePath, const QString& settings);
  void Close();
  bool IsOpen() const;
  QString ErrorText() const { return errorText_; }

  // Writes the bytes in one write; false when the port is closed or the
  // write was refused.
  bool Write(const QByteArray& bytes);
  // Returns and removes everything received.
  QByteArray ReadAll();
  // Empties the receive buffer.
  void ClearInput();

  // How many port errors Qt has reported since the link was made (each is
  // handled once; the count lets tests see that nothing repeats for ever).
  int ErrorSignals() const { return errorSignals_; }

 Q_SIGNALS:
  // An event of the port: kCommReceive, kCommHangUp or kCommUnknownError.
  void CommEvent(int code);

 private:
  void OnError(int error);

  QSerialPort* port_;
  int portNumber_ = 0;
  bool opening_ = false;
  int errorSignals_ = 0;
  QString errorText_;
};

// The line settings of a settings text, as the link opens a port with them:
// the text after its first ":" (all of it without one) up to the character
// that follows its third comma. "COM1:9600,N,8,1,RS,CD,CS0,DS0" gives
// "9600,N,8,1"; a text with fewer than three commas is kept whole.
QString SerialLineSettings(const QString& settingsText);

}  // namespace platform
