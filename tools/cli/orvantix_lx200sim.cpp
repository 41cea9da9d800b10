// orvantix_lx200sim: a simulated LX200 mount for trying the telescope link by
// hand, without a telescope.
//
//   orvantix_lx200sim [--device PATH] [--latitude DEG] [--longitude DEG]
//                     [--ra HOURS] [--dec DEG] [--degree-sign df|star]
//                     [--precision short|long] [--seconds-mark apostrophe|colon]
//                     [--alignment polar|altaz|land] [--strict-forms] [--quiet]
//
// With --device it answers on that terminal device, one end of a pair that
// socat makes:
//   socat -d -d pty,raw,echo=0,link=./vtty0 pty,raw,echo=0,link=./vtty1
//   orvantix_lx200sim --device ./vtty0
// and the program's COM slot is pointed at the other end (./vtty1). Without
// --device it opens a pseudo-terminal of its own and prints the path to point
// the COM slot at. The mount's clock is the computer's until a driver sets it
// (":SL", ":SC"); its sidereal time follows that clock at the site (longitude
// measured westward, also set by ":Sg"); the mount starts on the meridian at
// the celestial equator unless --ra and --dec say otherwise. With
// --strict-forms it refuses a target in the form of the other precision.
// Every command received and every reply is printed, with bytes below 32 and
// above 126 as [code]. It runs until interrupted or until the device hangs up
// (exit status 1; 2 for a usage error or a device that cannot be opened).
#include "astro/sidereal_time.h"
#include "mountsim/mount_simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

void PrintLine(FILE* stream, const QString& text) {
  std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
  std::fflush(stream);
}

QString Shown(const QByteArray& bytes) {
  QString text;
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    text += code < 32 || code > 126 ? QStringLiteral("[%1]").arg(code) : QString(QLatin1Char(byte));
  }
  return text;
}

// The local sidereal time of the mount's clock at its site.
double LocalSiderealTime(const mountsim::MountModel& model) {
  const double julianDay = model.UniversalTime().toMSecsSinceEpoch() / 86400000.0 + 2440587.5;
  return astro::SiderealTimesAt(julianDay, model.WestLongitude(), 0).LocalSiderealTime;
}

// Sets the mount's clock to the computer's and its sidereal time to match.
void FollowClock(mountsim::MountModel& model) {
  model.SetClock(QDateTime::currentDateTimeUtc());
  model.SetSiderealTime(LocalSiderealTime(model));
}

std::optional<double> NumberOption(const QCommandLineParser& parser, const QString& name, double fallback) {
  if (!parser.isSet(name)) return fallback;
  bool ok = false;
  const double value = parser.value(name).toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// The value of a choice option: its index in `choices`, -1 when not one of them.
int ChoiceOption(const QCommandLineParser& parser, const QString& name, const QStringList& choices) {
  return parser.isSet(name) ? static_cast<int>(choices.indexOf(parser.value(name).toLower())) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("A simulated LX200 mount on a terminal device."));
  parser.addHelpOption();
  parser.addOptions({
      {QStringLiteral("device"), QStringLiteral("Answer on this terminal device (one end of a socat pair)."),
       QStringLiteral("path")},
      {QStringLiteral("latitude"), QStringLiteral("Site latitude, degrees north (default 45)."),
       QStringLiteral("degrees")},
      {QStringLiteral("longitude"), QStringLiteral("Site longitude, degrees west (default 0)."),
       QStringLiteral("degrees")},
      {QStringLiteral("ra"), QStringLiteral("Starting right ascension, hours."), QStringLiteral("hours")},
      {QStringLiteral("dec"), QStringLiteral("Starting declination, degrees (default 0)."),
       QStringLiteral("degrees")},
      {QStringLiteral("degree-sign"), QStringLiteral("df (byte 0xDF, the default) or star."),
       QStringLiteral("sign")},
      {QStringLiteral("precision"), QStringLiteral("short (the default) or long."), QStringLiteral("precision")},
      {QStringLiteral("seconds-mark"), QStringLiteral("apostrophe (the default) or colon."),
       QStringLiteral("mark")},
      {QStringLiteral("alignment"), QStringLiteral("polar (the default), altaz or land: the answer to ACK."),
       QStringLiteral("mode")},
      {QStringLiteral("strict-forms"),
       QStringLiteral("Refuse a target whose form is not that of the precision, as strict mounts do.")},
      {QStringLiteral("quiet"), QStringLiteral("Print nothing but the device path and errors.")},
  });
  parser.process(app);

  const std::optional<double> latitude = NumberOption(parser, QStringLiteral("latitude"), 45);
  const std::optional<double> longitude = NumberOption(parser, QStringLiteral("longitude"), 0);
  mountsim::MountSimulator mount;
  mountsim::MountModel& model = mount.Model();
  model.SetSite(latitude.value_or(0), longitude.value_or(0));
  FollowClock(model);
  const std::optional<double> ra = NumberOption(parser, QStringLiteral("ra"), model.SiderealTime());
  const std::optional<double> dec = NumberOption(parser, QStringLiteral("dec"), 0);
  const int sign = ChoiceOption(parser, QStringLiteral("degree-sign"), {QStringLiteral("df"), QStringLiteral("star")});
  const int precision =
      ChoiceOption(parser, QStringLiteral("precision"), {QStringLiteral("short"), QStringLiteral("long")});
  const int mark =
      ChoiceOption(parser, QStringLiteral("seconds-mark"), {QStringLiteral("apostrophe"), QStringLiteral("colon")});
  const int alignment = ChoiceOption(parser, QStringLiteral("alignment"),
                                     {QStringLiteral("polar"), QStringLiteral("altaz"), QStringLiteral("land")});
  if (!latitude || std::abs(*latitude) > 90 || !longitude || !ra || !dec || std::abs(*dec) > 90 || sign < 0 ||
      precision < 0 || mark < 0 || alignment < 0) {
    PrintLine(stderr, QStringLiteral("orvantix_lx200sim: an option has a value out of range; see --help"));
    return 2;
  }

  model.SetPosition(*ra, *dec);
  model.SetTarget(*ra, *dec);
  mount.SetDialect({sign == 1 ? mountsim::DegreeSign::Star : mountsim::DegreeSign::Byte0xDF,
                    precision == 1 ? mountsim::Precision::Long : mountsim::Precision::Short,
                    mark == 1 ? mountsim::SecondsMark::Colon : mountsim::SecondsMark::Apostrophe});
  model.SetAlignment(static_cast<mountsim::Alignment>(alignment));
  model.SetStrictForms(parser.isSet(QStringLiteral("strict-forms")));

  const QString device = parser.value(QStringLiteral("device"));
  if (!(device.isEmpty() ? mount.Open() : mount.Attach(device))) {
    PrintLine(stderr, QStringLiteral("orvantix_lx200sim: %1").arg(mount.ErrorText()));
    return 2;
  }
  PrintLine(stdout, QStringLiteral("LX200 mount on %1").arg(device.isEmpty() ? mount.SlavePath() : device));

  if (!parser.isSet(QStringLiteral("quiet"))) {
    QObject::connect(&mount, &mountsim::MountSimulator::CommandReceived,
                     [](const QByteArray& command) { PrintLine(stdout, QStringLiteral("<- ") + Shown(command)); });
    QObject::connect(&mount, &mountsim::MountSimulator::BytesWritten,
                     [](const QByteArray& bytes) { PrintLine(stdout, QStringLiteral("-> ") + Shown(bytes)); });
  }
  QObject::connect(&mount, &mountsim::MountSimulator::LinkLost, &app, [&app] {
    PrintLine(stderr, QStringLiteral("orvantix_lx200sim: the device hung up"));
    app.exit(1);
  });

  QTimer clock;
  QObject::connect(&clock, &QTimer::timeout, [&model] { FollowClock(model); });
  clock.start(1000);
  return app.exec();
}
