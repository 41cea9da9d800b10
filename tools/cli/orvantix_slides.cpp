// orvantix_slides: makes the slides of the quick visual help, for the data
// pipeline.
//
//   orvantix_slides --root ROOT --list SLIDES.txt --out FOLDER
//
// The program's own windows are opened offscreen on the data folder ROOT (its
// entries linked into a temporary root, so that nothing is written into
// ROOT), with a fixed clock, and set up scene by scene as SLIDES.txt says.
// Each scene's windows are grabbed (their own pictures, never the desktop),
// laid out as the screen shows them, scaled into the slide and marked with
// numbered callouts; a strip below the picture holds the title, a caption and
// the callouts' texts. The slides are written as FOLDER/HELP1.JPG,
// HELP2.JPG, ... and listed, one "HELPn.JPG = Title" line each, in
// FOLDER/HELP.INF, in the order of the list.
//
// The slide list is a UTF-8 text of blocks. A block starts with
// "slide: Title"; the lines after it, "key: value", run in order:
//
//   requires: PATH        skip the slide when ROOT/PATH does not exist
//   goto: NAME            the toolbox's object box: NAME, then Enter
//   field: DEGREES        the toolbox's field box, then Enter
//   show: WINDOW          map (the map window and the toolbox), toolbox,
//                         list (the observing list), atlas, help (the help
//                         reader on the active object's constellation),
//                         print (the print dialog), preview (the print
//                         preview's draft), lx200 (the toolbox connected to a
//                         simulated LX200 mount)
//   list: NAME, NAME, ... objects put on the observing list (before show)
//   mount: RA DEC         where the simulated mount points (hours, degrees)
//   tab: TEXT             chooses the tab captioned TEXT in the scene's
//                         windows, as a click does
//   click: TARGET         clicks the button TARGET
//   type: TARGET = TEXT   types TEXT into the box TARGET, then Enter
//   caption: TEXT         the slide's caption (several lines are joined)
//   callout: TARGET | TEXT  a numbered mark on TARGET, explained by TEXT
//
// A TARGET is "@x,y" (a point of the scene's picture, each in 0..1), a
// quoted caption ("Connect": the button, label, group box, tab or drop-down
// list showing that text) or #ObjectName. Lines starting with '#' and empty lines are skipped.
// Before the first slide, "clock: YYYY-MM-DD HH:MM" fixes the program's
// clock (local time).
//
// Exit status 0 when every slide that is not skipped was made, 1 when a
// slide failed (its problem is printed; nothing is listed then), 2 for a usage
// error or an unreadable list. One line is printed per slide:
//
//   made<TAB>HELPn.JPG<TAB>title
//   skipped<TAB>title<TAB>reason
#include "app/startup.h"
#include "atlas/atlas_window.h"
#include "catalog/active_object.h"
#include "catalog/index_search.h"
#include "catalog/name_lookup.h"
#include "catalog/observing_list.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/commands.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "core/toolbox_controls.h"
#include "help/help_window.h"
#include "mapwin/map_view.h"
#include "mapwin/map_window.h"
#include "mountsim/mount_simulator.h"
#include "planner/prog_obs.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"
#include "platform/serial_link.h"
#include "printing/preview.h"
#include "printing/print_chart.h"
#include "toolbox/obj_info.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace {

// The slide show's picture: 11625 x 9045 twips at 15 twips a pixel.
constexpr int kSlideWidth = 775;
constexpr int kSlideHeight = 603;
// The strip under the picture: title, caption and the callouts' texts.
constexpr int kStripHeight = 150;
constexpr int kMargin = 10;
constexpr int kCalloutRadius = 11;
constexpr int kCalloutGap = 16;  // from a widget's edge to its mark
constexpr int kJpegQuality = 90;
constexpr int kMaxCallouts = 6;
// How long a scene settles after each step (timers, drawings, replies).
constexpr int kSettleMs = 400;
constexpr int kConnectWaitMs = 5000;

void PrintLine(FILE* stream, const QString& text) { std::fprintf(stream, "%s\n", text.toUtf8().constData()); }

// ---------------------------------------------------------------------------
// The slide list

struct Step {
  QString Key;
  QString Value;
  int Line = 0;
};

struct SlideSource {
  QString Title;
  QString Caption;
  std::vector<Step> Steps;
  std::vector<std::pair<QString, QString>> Callouts;  // target, text
  int Line = 0;
};

struct SlideList {
  QDateTime Clock{QDate(2025, 11, 15), QTime(21, 30)};
  std::vector<SlideSource> Slides;
};

std::optional<SlideList> ReadSlideList(const QString& path, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("%1: cannot be read").arg(path);
    return std::nullopt;
  }
  SlideList list;
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  const QString name = QFileInfo(path).fileName();
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    const int number = i + 1;
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const int colon = line.indexOf(QLatin1Char(':'));
    if (colon <= 0) {
      error = QStringLiteral("%1:%2: expected \"key: value\"").arg(name).arg(number);
      return std::nullopt;
    }
    const QString key = line.left(colon).trimmed().toLower();
    const QString value = line.mid(colon + 1).trimmed();
    if (key == QLatin1String("slide")) {
      if (value.isEmpty() || value.contains(QLatin1Char('='))) {
        error = QStringLiteral("%1:%2: a slide title must be given and hold no '='").arg(name).arg(number);
        return std::nullopt;
      }
      list.Slides.push_back(SlideSource{value, {}, {}, {}, number});
      continue;
    }
    if (list.Slides.empty()) {
      if (key == QLatin1String("clock")) {
        const QDateTime clock = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm"));
        if (!clock.isValid()) {
          error = QStringLiteral("%1:%2: the clock is written YYYY-MM-DD HH:MM").arg(name).arg(number);
          return std::nullopt;
        }
        list.Clock = clock;
        continue;
      }
      error = QStringLiteral("%1:%2: \"%3\" before the first slide").arg(name).arg(number).arg(key);
      return std::nullopt;
    }
    SlideSource& slide = list.Slides.back();
    if (key == QLatin1String("caption")) {
      slide.Caption += (slide.Caption.isEmpty() ? QString() : QStringLiteral(" ")) + value;
    } else if (key == QLatin1String("callout")) {
      const int bar = value.indexOf(QLatin1Char('|'));
      if (bar <= 0 || static_cast<int>(slide.Callouts.size()) >= kMaxCallouts) {
        error = QStringLiteral("%1:%2: a callout is \"TARGET | TEXT\", at most %3 a slide")
                    .arg(name)
                    .arg(number)
                    .arg(kMaxCallouts);
        return std::nullopt;
      }
      slide.Callouts.emplace_back(value.left(bar).trimmed(), value.mid(bar + 1).trimmed());
    } else {
      static const QStringList kSteps = {"requires", "goto", "field", "show", "list", "mount",
                                         "tab",      "click", "type"};
      if (!kSteps.contains(key)) {
        error = QStringLiteral("%1:%2: unknown key \"%3\"").arg(name).arg(number).arg(key);
        return std::nullopt;
      }
      slide.Steps.push_back(Step{key, value, number});
    }
  }
  if (list.Slides.empty()) {
    error = QStringLiteral("%1: no slide").arg(name);
    return std::nullopt;
  }
  return list;
}

// ---------------------------------------------------------------------------
// The program around the scenes

// Nothing may wait for a person: every question gets the answer of closing
// its box, and is reported.
class QuietPrompts final : public platform::Prompts {
 public:
  platform::Answer Message(const QString& text, const QString& title, platform::Buttons buttons,
                           platform::Icon) override {
    Asked(title + QStringLiteral(": ") + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    return platform::CancellingAnswer(buttons);
  }
  std::optional<QString> Input(const QString& prompt, const QString& title, const QString&) override {
    Asked(title + QStringLiteral(": ") + prompt);
    return std::nullopt;
  }
  std::optional<QString> OpenFile(const QString& title, const QString&, const QString&, int,
                                  const QString&) override {
    Asked(title);
    return std::nullopt;
  }
  std::optional<QString> SaveFile(const QString& title, const QString&, const QString&, int,
                                  const QString&) override {
    Asked(title);
    return std::nullopt;
  }
  platform::Colour PickColour(platform::Colour initial) override { return initial; }
  std::optional<platform::FontChoice> PickFont(const platform::FontChoice&) override { return std::nullopt; }
  bool SetupPrinter(QPrinter&) override { return false; }
  std::optional<QString> PickFolder(const QString& title, const QString&) override {
    Asked(title);
    return std::nullopt;
  }

 private:
  static void Asked(const QString& what) { PrintLine(stderr, QStringLiteral("note: the program asked: ") + what); }
};

// The offscreen platform says that it cannot raise windows or pass size
// hints on; that is no news here.
QtMessageHandler standardHandler = nullptr;

void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (standardHandler != nullptr) standardHandler(type, context, message);
}

// Lets the event loop run for `ms` milliseconds.
void Settle(int ms = kSettleMs) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until `done` holds or `ms` milliseconds have passed.
bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    Settle(50);
  }
  return true;
}

QString Plain(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }

// A widget of `windows` (visible, in the windows' order) by its object name
// ("#Name") or its caption ("\"Text\""); for a tab, the tab bar and the tab's
// rectangle in it.
struct Found {
  QWidget* Widget = nullptr;
  QRect Area;  // in the widget's coordinates
};

Found FindTarget(const std::vector<QWidget*>& windows, const QString& target) {
  const bool byName = target.startsWith(QLatin1Char('#'));
  const QString wanted =
      byName ? target.mid(1) : (target.size() >= 2 && target.startsWith(QLatin1Char('"')) && target.endsWith(QLatin1Char('"'))
                                    ? target.mid(1, target.size() - 2)
                                    : target);
  for (QWidget* window : windows) {
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
      if (!widget->isVisibleTo(window) && widget != window) continue;
      if (byName) {
        if (widget->objectName() == wanted) return {widget, widget->rect()};
        continue;
      }
      if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
          if (Plain(tabs->tabText(i)).compare(wanted, Qt::CaseInsensitive) == 0) return {tabs, tabs->tabRect(i)};
        }
        continue;
      }
      QString text;
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
      else if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
      else if (auto* group = qobject_cast<QGroupBox*>(widget)) text = group->title();
      else if (auto* combo = qobject_cast<QComboBox*>(widget)) text = combo->currentText();
      if (text.isEmpty() || Plain(text).compare(wanted, Qt::CaseInsensitive) != 0) continue;
      // A group box is pointed at by its title.
      if (qobject_cast<QGroupBox*>(widget) != nullptr) {
        const QFontMetrics metrics(widget->font());
        return {widget, QRect(0, 0, metrics.horizontalAdvance(text) + 8, metrics.height())};
      }
      return {widget, widget->rect()};
    }
  }
  return {};
}

// Sends Enter to a text box, as a user's key press does.
void PressEnter(QWidget* widget) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(widget, &release);
}

void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->setText(text);
  PressEnter(edit);
}

// One grabbed scene: its picture and the callouts' points in it.
// A widget's callout stands beside it, joined to its edge by a short line,
// so that the mark hides nothing of it: left of a caption (a label, a check
// box, a group box's title), whose text starts at its left edge, right of
// other controls. A point's callout stands on it.
enum class Side { On, Left, Right };

struct CalloutPoint {
  QPoint At;
  Side Beside = Side::On;
};

struct Scene {
  QImage Picture;
  std::vector<CalloutPoint> Points;
};

// The windows as the screen shows them, each grabbed on its own and laid
// where it stands, inside the rectangle that holds them all.
Scene GrabWindows(const std::vector<QWidget*>& windows, const SlideSource& slide, QString& error) {
  QRect bounds;
  for (QWidget* window : windows) bounds |= window->geometry();
  Scene scene;
  scene.Picture = QImage(bounds.size(), QImage::Format_RGB32);
  scene.Picture.fill(Qt::black);
  {
    QPainter painter(&scene.Picture);
    for (QWidget* window : windows) painter.drawPixmap(window->geometry().topLeft() - bounds.topLeft(), window->grab());
  }
  for (const auto& [target, text] : slide.Callouts) {
    if (target.startsWith(QLatin1Char('@'))) {
      const QStringList xy = target.mid(1).split(QLatin1Char(','));
      bool okX = false;
      bool okY = false;
      const double x = xy.value(0).toDouble(&okX);
      const double y = xy.value(1).toDouble(&okY);
      if (xy.size() != 2 || !okX || !okY || x < 0 || x > 1 || y < 0 || y > 1) {
        error = QStringLiteral("callout point %1 is not @x,y in 0..1").arg(target);
        return {};
      }
      scene.Points.push_back({QPoint(qRound(x * bounds.width()), qRound(y * bounds.height())), Side::On});
      continue;
    }
    const Found found = FindTarget(windows, target);
    if (found.Widget == nullptr) {
      error = QStringLiteral("callout target %1 is not in the scene").arg(target);
      return {};
    }
    const bool caption = qobject_cast<QLabel*>(found.Widget) != nullptr ||
                         qobject_cast<QCheckBox*>(found.Widget) != nullptr ||
                         qobject_cast<QRadioButton*>(found.Widget) != nullptr ||
                         qobject_cast<QGroupBox*>(found.Widget) != nullptr;
    const int x = caption ? found.Area.left() : found.Area.right();
    const QPoint edge = found.Widget->mapToGlobal(QPoint(x, found.Area.center().y()));
    scene.Points.push_back({edge - bounds.topLeft(), caption ? Side::Left : Side::Right});
  }
  return scene;
}

// ---------------------------------------------------------------------------
// Drawing the slide

QFont SlideFont(int pixels, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

void DrawMark(QPainter& painter, const QPointF& centre, int number, int radius) {
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(QColor(255, 214, 0));
  painter.drawEllipse(centre, radius, radius);
  painter.setFont(SlideFont(radius + 3, true));
  painter.setPen(Qt::black);
  painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
                   QString::number(number));
}

QImage DrawSlide(const Scene& scene, const SlideSource& slide) {
  QImage image(kSlideWidth, kSlideHeight, QImage::Format_RGB32);
  image.fill(QColor(16, 20, 36));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The scene, scaled to fit above the strip and centred.
  const QRect area(0, 0, kSlideWidth, kSlideHeight - kStripHeight);
  const QSize size = scene.Picture.size().scaled(area.size(), Qt::KeepAspectRatio);
  const QRect placed(QPoint(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2),
                     size);
  painter.drawImage(placed, scene.Picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  const double scale = static_cast<double>(size.width()) / std::max(1, scene.Picture.width());
  std::vector<QPointF> marks;
  const double step = kCalloutRadius + kCalloutGap;
  for (std::size_t i = 0; i < scene.Points.size(); ++i) {
    const CalloutPoint& callout = scene.Points[i];
    const QPointF point(placed.left() + callout.At.x() * scale, placed.top() + callout.At.y() * scale);
    QPointF mark = point;
    if (callout.Beside != Side::On) {
      // On its side, or on the other when the slide ends there.
      double side = callout.Beside == Side::Left ? -1 : 1;
      if (point.x() + side * step < kCalloutRadius || point.x() + side * step > kSlideWidth - kCalloutRadius) {
        side = -side;
      }
      mark = QPointF(point.x() + side * step, point.y());
    }
    // Kept whole inside the slide's picture area, and clear of the marks
    // before it (moved up, or down near the top).
    const auto clampMark = [&](QPointF m) {
      return QPointF(std::clamp(m.x(), kCalloutRadius + 2.0, kSlideWidth - kCalloutRadius - 2.0),
                     std::clamp(m.y(), placed.top() + kCalloutRadius + 2.0, placed.bottom() - kCalloutRadius - 2.0));
    };
    mark = clampMark(mark);
    const auto overlaps = [&](const QPointF& m) {
      return std::any_of(marks.begin(), marks.end(), [&](const QPointF& other) {
        return std::hypot(m.x() - other.x(), m.y() - other.y()) < 2 * kCalloutRadius + 3;
      });
    };
    const double shift = mark.y() - 3 * kCalloutRadius > placed.top() ? -(2 * kCalloutRadius + 4) : 2 * kCalloutRadius + 4;
    for (int tries = 0; tries < 8 && overlaps(mark); ++tries) mark = clampMark(QPointF(mark.x(), mark.y() + shift));
    marks.push_back(mark);
    if (callout.Beside != Side::On) {
      painter.setPen(QPen(QColor(255, 214, 0), 3));
      painter.drawLine(point, mark);
      painter.setPen(QPen(Qt::black, 1));
      painter.setBrush(QColor(255, 214, 0));
      painter.drawEllipse(point, 3, 3);
    }
    DrawMark(painter, mark, static_cast<int>(i) + 1, kCalloutRadius);
  }
  // The strip: title, caption, then the callouts in two columns.
  const QRect strip(0, kSlideHeight - kStripHeight, kSlideWidth, kStripHeight);
  painter.fillRect(strip, QColor(28, 40, 72));
  painter.setPen(QColor(255, 214, 0));
  painter.drawLine(strip.topLeft(), strip.topRight());
  int y = strip.top() + 6;
  painter.setFont(SlideFont(17, true));
  painter.setPen(Qt::white);
  painter.drawText(QRect(kMargin, y, kSlideWidth - 2 * kMargin, 22), Qt::AlignLeft | Qt::AlignVCenter, slide.Title);
  y += 24;
  painter.setFont(SlideFont(13, false));
  painter.setPen(QColor(220, 226, 240));
  const QRect captionBox(kMargin, y, kSlideWidth - 2 * kMargin, 36);
  painter.drawText(captionBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, slide.Caption);
  y += 40;
  const int columnWidth = (kSlideWidth - 2 * kMargin) / 2;
  constexpr int kRow = 26;
  for (std::size_t i = 0; i < slide.Callouts.size(); ++i) {
    const int column = static_cast<int>(i) % 2;
    const int row = static_cast<int>(i) / 2;
    const QPoint origin(kMargin + column * columnWidth, y + row * kRow);
    DrawMark(painter, QPointF(origin.x() + 9, origin.y() + 11), static_cast<int>(i) + 1, 9);
    painter.setFont(SlideFont(12, false));
    painter.setPen(Qt::white);
    painter.drawText(QRect(origin.x() + 24, origin.y(), columnWidth - 30, kRow - 2),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, slide.Callouts[i].second);
  }
  return image;
}

// ---------------------------------------------------------------------------
// The scenes

class SlideMaker {
 public:
  SlideMaker(QString root, QString work) : root_(std::move(root)), work_(std::move(work)) {}

  // Starts the program on the working root; false with a message when it
  // does not start normally.
  bool Start(QString& error) {
    if (!mount_.Open()) {
      error = QStringLiteral("no simulated mount: ") + mount_.ErrorText();
      return false;
    }
    // COM1 is the simulated mount; the other ports lead nowhere.
    QByteArray slots = "COM1=" + mount_.SlavePath().toUtf8() + "\n";
    for (int i = 2; i <= 4; ++i) slots += "COM" + QByteArray::number(i) + "=" + (work_ + "/absent").toUtf8() + "\n";
    if (!platform::WriteFileSafely(work_ + QString::fromLatin1(platform::kSerialSlotFileName), slots)) {
      error = QStringLiteral("cannot write the port map");
      return false;
    }
    core::StartupRootChoice = core::RootFolderChoice{};
    core::StartupRootChoice.overrideFolder = work_;
    core::ResetStartupState();
    if (!core::SetDefaults() || !core::WriteIniFile(1)) {
      error = QStringLiteral("cannot write the settings file into the working root");
      return false;
    }
    app::RegisterProgramHooks();
    windows_ = std::make_unique<app::ProgramWindows>();
    app::Main(*windows_);
    if (toolbox::ObjInfo::Existing() == nullptr) {
      error = QStringLiteral("the program did not start normally on %1").arg(root_);
      return false;
    }
    Settle(1000);
    return true;
  }

  // Makes one slide; nullopt with `reason` when skipped, with `error` when
  // it failed.
  std::optional<QImage> Make(const SlideSource& slide, QString& reason, QString& error) {
    Reset();
    std::vector<QWidget*> windows = {&Map(), &Box()};
    QString shown = QStringLiteral("map");
    std::optional<Scene> modal;
    for (const Step& step : slide.Steps) {
      const QString& v = step.Value;
      if (step.Key == QLatin1String("requires")) {
        if (!Exists(v)) {
          reason = v + QStringLiteral(" is not in the data folder");
          return std::nullopt;
        }
      } else if (step.Key == QLatin1String("goto")) {
        TypeInto(toolbox::Controls(Box()).Text2[1], v);
      } else if (step.Key == QLatin1String("field")) {
        TypeInto(toolbox::Controls(Box()).Text2[2], v);
      } else if (step.Key == QLatin1String("list")) {
        if (!AddToList(v, error)) return Failed(step, error);
      } else if (step.Key == QLatin1String("mount")) {
        const QStringList parts = v.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 2) return Failed(step, error = QStringLiteral("mount: RA DEC"));
        mount_.Model().SetPosition(parts[0].toDouble(), parts[1].toDouble());
      } else if (step.Key == QLatin1String("show")) {
        shown = v;
        if (!Show(v, windows, slide, modal, error)) return Failed(step, error);
      } else if (step.Key == QLatin1String("tab")) {
        const Found found = FindTarget(windows, QLatin1Char('"') + v + QLatin1Char('"'));
        auto* tabs = qobject_cast<QTabBar*>(found.Widget);
        if (tabs == nullptr) return Failed(step, error = QStringLiteral("no tab \"%1\"").arg(v));
        tabs->setCurrentIndex(tabs->tabAt(found.Area.center()));
      } else if (step.Key == QLatin1String("click")) {
        auto* button = qobject_cast<QAbstractButton*>(FindTarget(windows, v).Widget);
        if (button == nullptr) return Failed(step, error = QStringLiteral("no button %1").arg(v));
        button->click();
      } else if (step.Key == QLatin1String("type")) {
        const int equals = v.indexOf(QLatin1Char('='));
        auto* edit = qobject_cast<QLineEdit*>(FindTarget(windows, v.left(equals).trimmed()).Widget);
        if (equals < 0 || edit == nullptr) return Failed(step, error = QStringLiteral("no text box %1").arg(v));
        TypeInto(edit, v.mid(equals + 1).trimmed());
      }
      Settle();
    }
    Scene scene;
    if (modal) {
      scene = *modal;
    } else {
      for (QWidget* window : windows) window->raise();
      Settle();
      scene = GrabWindows(windows, slide, error);
      if (scene.Picture.isNull()) return Failed(slide, error);
    }
    if (scene.Picture.isNull()) return Failed(slide, error);
    return DrawSlide(scene, slide);
  }

 private:
  static mapwin::MapWindow& Map() { return mapwin::MapWindow::Instance(); }
  static toolbox::ObjInfo& Box() { return toolbox::ObjInfo::Instance(); }

  std::optional<QImage> Failed(const Step& step, const QString& error) {
    error_ = QStringLiteral("line %1: %2").arg(step.Line).arg(error);
    return std::nullopt;
  }
  std::optional<QImage> Failed(const SlideSource& slide, const QString& error) {
    error_ = QStringLiteral("line %1: %2").arg(slide.Line).arg(error);
    return std::nullopt;
  }

 public:
  const QString& LastError() const { return error_; }

 private:
  bool Exists(const QString& relative) const {
    return QFileInfo::exists(platform::ResolvePath(root_, relative));
  }

  // Every window but the map and the toolbox closed, the telescope
  // disconnected, the list emptied, the toolbox on its first tab.
  void Reset() {
    if (help::HelpWindow* help = help::HelpWindow::Existing(); help != nullptr && help->isVisible()) help->CloseHelp();
    if (planner::ProgObs* list = planner::ProgObs::Existing(); list != nullptr && list->isVisible()) {
      list->QueryUnload();
    }
    if (atlas::Atlas* atlas = atlas::Atlas::Existing()) atlas->close();
    if (printing::PrintChart* print = printing::PrintChart::Existing(); print != nullptr && print->isVisible()) {
      print->close();
    }
    Settle(800);
    if (connected_) {
      toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kLx200Tab);
      if (toolbox::Controls(Box()).Command9[0]->text() == QStringLiteral("Disconnect")) toolbox::Controls(Box()).Command9[0]->click();
      connected_ = false;
      Settle();
    }
    catalog::ObservingList().Clear();
    Map().setEnabled(true);
    Box().setEnabled(true);
    Map().show();
    Box().show();
    toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kMainTab);
    Settle();
  }

  bool AddToList(const QString& names, QString& error) {
    QStringList lines;
    for (const QString& entry : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      QString name = entry.trimmed().toUpper();
      core::ChartState state = core::CurrentChartState;
      catalog::ObjectRecord rec;
      float ra = 0;
      float dec = 0;
      int16_t found = 0;
      catalog::FindObjectByName(name, state, rec, ra, dec, found);
      if (found != 1) {
        error = QStringLiteral("%1 is not in the catalogues").arg(entry.trimmed());
        return false;
      }
      lines << catalog::ObservingListLine(catalog::DescribeListedObject(rec));
    }
    if (const auto& append = core::Hooks().Planner.AppendObservingList) append(lines);
    return true;
  }

  bool Show(const QString& what, std::vector<QWidget*>& windows, const SlideSource& slide,
            std::optional<Scene>& modal, QString& error) {
    if (what == QLatin1String("map")) {
      windows = {&Map(), &Box()};
    } else if (what == QLatin1String("toolbox")) {
      windows = {&Box()};
    } else if (what == QLatin1String("lx200")) {
      windows = {&Box()};
      toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kLx200Tab);
      Settle();
      toolbox::Controls(Box()).Command9[0]->click();
      connected_ = true;
      if (!WaitFor([] { return toolbox::Controls(Box()).Command9[0]->text() == QStringLiteral("Disconnect"); }, kConnectWaitMs)) {
        error = QStringLiteral("the telescope did not connect to the simulated mount");
        return false;
      }
      // A few position polls.
      Settle(1500);
    } else if (what == QLatin1String("list")) {
      planner::ProgObs& list = planner::ProgObs::Instance();
      if (const auto& show = core::Hooks().Planner.ShowObservingList) show();
      Settle();
      if (!list.isVisible()) {
        error = QStringLiteral("the observing list did not open (is the list empty?)");
        return false;
      }
      windows = {&list};
    } else if (what == QLatin1String("atlas")) {
      atlas::Atlas& atlas = atlas::Atlas::Open();
      Settle();
      atlas.PlanAtlasCharts();
      windows = {&atlas};
    } else if (what == QLatin1String("help")) {
      help::HelpWindow& help = help::HelpWindow::Instance();
      help.ShowAndFocus();
      Settle();
      help.ShowActiveConstellation();
      windows = {&Map(), &help};
    } else if (what == QLatin1String("print")) {
      printing::PrintChart& print = printing::PrintChart::Instance();
      print.ShowDialog();
      windows = {&Map(), &print};
    } else if (what == QLatin1String("preview")) {
      // The preview waits for its window to close: it is grabbed, then
      // closed, from inside its own event loop.
      QString grabError;
      QTimer::singleShot(kSettleMs * 2, [&] {
        printing::Preview* preview = printing::Preview::Current();
        if (preview == nullptr) {
          grabError = QStringLiteral("the print preview did not open");
          return;
        }
        modal = GrabWindows({preview}, slide, grabError);
        preview->reject();
      });
      if (const auto& command = core::Hooks().ToolboxWindow.ToolboxCommand) command(core::ToolboxCommandId::Draft);
      if (!modal || modal->Picture.isNull()) {
        error = grabError.isEmpty() ? QStringLiteral("the print preview did not open") : grabError;
        return false;
      }
    } else {
      error = QStringLiteral("unknown window \"%1\"").arg(what);
      return false;
    }
    for (QWidget* window : windows) window->show();
    return true;
  }

  QString root_;
  QString work_;
  mountsim::MountSimulator mount_;
  std::unique_ptr<app::ProgramWindows> windows_;
  bool connected_ = false;
  QString error_;
};

// Links the entries of the data folder into the working root.
bool LinkDataFolder(const QString& data, const QString& root) {
  QDirIterator entries(data, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  while (entries.hasNext()) {
    entries.next();
    if (!QFile::link(entries.filePath(), root + entries.fileName())) return false;
  }
  return true;
}

QByteArray JpegBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", kJpegQuality);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen: the windows are drawn into their own pictures, no display is
  // used, and the user's settings stay untouched (the home folders are
  // redirected into the working folder).
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir work;
  if (!work.isValid()) {
    PrintLine(stderr, QStringLiteral("orvantix_slides: no temporary folder"));
    return 2;
  }
  const QByteArray home = QFile::encodeName(work.path() + QStringLiteral("/home"));
  QDir().mkpath(QString::fromLocal8Bit(home) + QStringLiteral("/runtime"));
  QFile::setPermissions(QString::fromLocal8Bit(home) + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("HOME", home);
  qputenv("XDG_CONFIG_HOME", home);
  qputenv("XDG_DATA_HOME", home);
  qputenv("XDG_CACHE_HOME", home);
  qputenv("XDG_RUNTIME_DIR", home + "/runtime");

  standardHandler = qInstallMessageHandler(FilterMessages);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvantix"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Makes the slides of the quick visual help."));
  parser.addHelpOption();
  const QCommandLineOption rootOption(QStringLiteral("root"), QStringLiteral("The data folder."),
                                      QStringLiteral("ROOT"));
  const QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("The slide list."),
                                      QStringLiteral("FILE"));
  const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The folder the slides go into."),
                                     QStringLiteral("FOLDER"));
  parser.addOption(rootOption);
  parser.addOption(listOption);
  parser.addOption(outOption);
  parser.process(app);
  if (!parser.isSet(rootOption) || !parser.isSet(listOption) || !parser.isSet(outOption)) {
    PrintLine(stderr, QStringLiteral("usage: orvantix_slides --root ROOT --list SLIDES.txt --out FOLDER"));
    return 2;
  }
  const QString root = platform::FolderText(QFileInfo(parser.value(rootOption)).absoluteFilePath());
  if (!QFileInfo(root + QStringLiteral("TARVO.RES")).isFile()) {
    PrintLine(stderr, QStringLiteral("orvantix_slides: not a data folder (no TARVO.RES): ") + root);
    return 2;
  }
  QString error;
  const std::optional<SlideList> list = ReadSlideList(parser.value(listOption), error);
  if (!list) {
    PrintLine(stderr, QStringLiteral("orvantix_slides: ") + error);
    return 2;
  }
  const QString out = platform::FolderText(QFileInfo(parser.value(outOption)).absoluteFilePath());
  if (!QDir().mkpath(out)) {
    PrintLine(stderr, QStringLiteral("orvantix_slides: cannot make ") + out);
    return 2;
  }
  const QString workRoot = work.path() + QStringLiteral("/root/");
  QDir().mkpath(workRoot);
  if (!LinkDataFolder(root, workRoot)) {
    PrintLine(stderr, QStringLiteral("orvantix_slides: cannot link the data folder into ") + workRoot);
    return 2;
  }

  platform::FakeClock clock(list->Clock);
  platform::ScopedClock useClock(clock);
  QuietPrompts quiet;
  platform::ScopedPrompts usePrompts(quiet);
  SlideMaker maker(root, workRoot);
  if (!maker.Start(error)) {
    PrintLine(stderr, QStringLiteral("orvantix_slides: ") + error);
    return 1;
  }
  QByteArray index;
  int made = 0;
  for (const SlideSource& slide : list->Slides) {
    QString reason;
    const std::optional<QImage> image = maker.Make(slide, reason, error);
    if (!image) {
      if (!reason.isEmpty()) {
        PrintLine(stdout, QStringLiteral("skipped\t%1\t%2").arg(slide.Title, reason));
        continue;
      }
      PrintLine(stderr, QStringLiteral("orvantix_slides: slide \"%1\": %2").arg(slide.Title, maker.LastError()));
      return 1;
    }
    const QString name = QStringLiteral("HELP%1.JPG").arg(made + 1);
    if (!platform::WriteFileSafely(out + name, JpegBytes(*image))) {
      PrintLine(stderr, QStringLiteral("orvantix_slides: cannot write ") + out + name);
      return 1;
    }
    ++made;
    index += platform::EncodeCp1252(QString(name + QStringLiteral(" = ") + slide.Title)) + "\r\n";
    PrintLine(stdout, QStringLiteral("made\t%1\t%2").arg(name, slide.Title));
  }
  if (made == 0 || !platform::WriteFileSafely(out + QStringLiteral("HELP.INF"), index)) {
    PrintLine(stderr, QStringLiteral("orvantix_slides: no slide was made or HELP.INF cannot be written"));
    return 1;
  }
  return 0;
}
