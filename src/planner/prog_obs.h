// ProgObs, the observing-list window: the whole lines of the observing list
// (its box List1 is a view of catalog::ObservingList()), a tab strip of
// whole-sky plots, maps and a picture around a reference position, and the
// double click that centres the main map on a row. Created once and never
// closed: every way out hides it.
#pragma once

#include "catalog/catalogue_files.h"
#include "core/chart_state.h"
#include "core/single_window.h"
#include "planner/list_charts.h"

#include <QListWidget>
#include <QWidget>

#include <cstdint>
#include <functional>

class QTabBar;

namespace platform {
class PictureBox;
}

namespace planner {

// The title and text of the message an empty list gives.
extern const QString kEmptyListTitle;
QString EmptyListMessage();

// List1: reports its mouse releases after its own click handling, as the
// window's Click comes before its MouseUp.
class ListBox : public QListWidget {
 public:
  using QListWidget::QListWidget;
  std::function<void()> Click;
  std::function<void()> DoubleClick;
  std::function<void(Qt::MouseButton button)> MouseUp;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool doubleClicked_ = false;
};

class ProgObs : public QWidget, public core::SingleWindow<ProgObs> {
 public:
  explicit ProgObs(QWidget* parent = nullptr);
  ~ProgObs() override;

  // The program's window, created on first use; the window when it exists.
  using core::SingleWindow<ProgObs>::Instance;
  // Existing(): the window when it exists, else nullptr (core::SingleWindow).

  // Shows the window (not modal); its activation follows.
  void ShowWindow();
  // Each activation: normal size; with rows the map window and the toolbox
  // are disabled, without rows the empty-list message is shown and the
  // window hides; then tab 0.
  void Activate();
  // Any request to close: the window hides, the map window and the toolbox
  // are enabled and the main map is redrawn.
  void QueryUnload();
  // The tab strip's click: List1 on tab 0, Picture1 on the others, then the
  // tab is drawn.
  void TabClicked(int tab);
  // Draws a tab: nothing on tab 0, the picture on tab 13, the whole-sky
  // plots and the maps of the list (list_charts.h) on the others; the
  // tooltip follows the tab.
  void DrawListChart(int tab);
  // A row chosen by a click: its object becomes the reference position.
  void SelectRow();
  // The double click: centres the main map on the row's object.
  void CentreOnRow();
  // A mouse release on the list: the right button copies every line.
  void ListMouseUp(Qt::MouseButton button);
  // A mouse release on the picture at a point of its user scale.
  void PictureMouseUp(float x, float y);
  // The picture of the current row's object on the "Photo" tab.
  void ShowListObjectPicture();

  int CurrentTab() const;
  void SetTab(int tab);

  // Controls.
  QTabBar* SSTab1 = nullptr;
  ListBox* List1 = nullptr;
  platform::PictureBox* Picture1 = nullptr;

  // Fields that live as long as the window.
  std::int16_t LastClickedRow = -1;
  float ListCentreRA = 0;
  float ListCentreDec = 0;
  catalog::ObjectRecord ListRecord;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // List1 shows the model's lines.
  void ShowModelLines();
  void EnableMainWindows(bool enabled);

  QSize pictureSize_;
  int listener_ = 0;
  bool activating_ = false;
};

// Registers AppendObservingList and ShowObservingList.
void RegisterObservingListHooks();

}  // namespace planner
