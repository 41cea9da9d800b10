// The toolbox's map time controls wired to their handlers (toolbox/map_time.h):
// the keys and focus of the Text1 boxes, the month calendar's date click, the
// tick of Timer4 and the hour and event buttons; and what the handlers show
// that the control store does not hold (the calendar's date, the blanked year
// monitor).
#include "toolbox/obj_info.h"

#include "core/map_time.h"
#include "platform/clock.h"
#include "platform/picture_box.h"
#include "toolbox/map_time.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <vector>

namespace toolbox {

namespace {

// The all-sky clock's tick, milliseconds.
constexpr int kSkyClockTickMs = 1000;

// Forwards Enter and the loss of focus of the Text1 boxes to the map time's
// handlers, while their toolbox is the program's toolbox (not while it is
// taken down).
class TimeBoxFilter : public QObject {
 public:
  explicit TimeBoxFilter(ObjInfo& box) : QObject(&box), box_(&box), boxes_(Controls(box).Text1) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (ObjInfo::Existing() != box_) return false;
    const int index = IndexOf(watched);
    if (index < 0) return false;
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        TimeBoxEnter(index);
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // The focus moved to another control of the program; a window that
      // comes in front (a message, a menu) takes none from the box.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) TimeBoxLostFocus(index);
    }
    return false;
  }

 private:
  int IndexOf(const QObject* watched) const {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      if (boxes_[i] != nullptr && boxes_[i] == watched) return static_cast<int>(i);
    }
    return -1;
  }

  const ObjInfo* box_;
  std::vector<QLineEdit*> boxes_;
};

}  // namespace

void ConnectTimeControls(ObjInfo& box) {
  auto* filter = new TimeBoxFilter(box);
  for (QLineEdit* text : Controls(box).Text1) {
    if (text != nullptr) text->installEventFilter(filter);
  }
  // The box changes through the fields, the calendar, the buttons and the
  // plots; typing into it does nothing.
  Controls(box).Text1[kDateTimeBoxIndex]->setReadOnly(true);

  QObject::connect(Controls(box).MonthView1, &QCalendarWidget::clicked, &box, [&box](QDate date) {
    CalendarDateClicked(date);
    if (auto* now = box.findChild<QWidget*>(QStringLiteral("Command2(16)"))) {
      now->setFocus(Qt::OtherFocusReason);
    }
  });
  Controls(box).Timer4->setInterval(kSkyClockTickMs);
  QObject::connect(Controls(box).Timer4, &QTimer::timeout, &box, [] { SkyClockTick(); });
  for (int i = 0; i < static_cast<int>(Controls(box).Command15.size()); ++i) {
    QObject::connect(Controls(box).Command15[i], &QPushButton::clicked, &box, [i] { HourButtonClick(i); });
  }
  for (int i = 0; i < static_cast<int>(Controls(box).Command16.size()); ++i) {
    if (Controls(box).Command16[i] == nullptr) continue;
    QObject::connect(Controls(box).Command16[i], &QPushButton::clicked, &box, [i] { EventButtonClick(i); });
  }
  // The clock follow waits a minute from the toolbox's creation.
  core::ClockUpdateTimer = platform::clock().MonotonicMs();

  MapTimeWindow& calls = MapTimeWindowCalls();
  calls.ShowCalendarDate = [calendar = QPointer<QCalendarWidget>(Controls(box).MonthView1)](const QDate& date) {
    if (calendar == nullptr) return;
    // Only a user's click is the calendar's date click.
    const QSignalBlocker quiet(calendar);
    calendar->setSelectedDate(date);
  };
  calls.BlankYearMonitor = [picture = QPointer<platform::PictureBox>(Controls(box).Picture7), lineX = QPointer<QFrame>(Controls(box).Line2[2]),
                            lineY = QPointer<QFrame>(Controls(box).Line3[2]), value = QPointer<QLabel>(Controls(box).Label8[9]),
                            date = QPointer<QLabel>(Controls(box).Label8[10])] {
    if (picture != nullptr) {
      picture->Surface().Cls();
      picture->update();
    }
    if (lineX != nullptr) lineX->hide();
    if (lineY != nullptr) lineY->hide();
    if (value != nullptr) value->clear();
    if (date != nullptr) date->clear();
  };
}

}  // namespace toolbox
