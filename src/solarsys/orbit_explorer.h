// The orbit explorer `edelorb` ("Comets / minor planets evolution
// explorer"): a modal window on one comet or minor planet, opened by the
// Solar tab's "Explore" buttons with the last retrieved elements. Its tabs:
// the editable orbital elements (saved back into the element file), the
// ephemeris of 73 dates ten days apart with the brightest magnitude, the
// physical data of the selected date, the path chart, the property graph and
// the horizon picture (the last three drawn through app hooks). A selector
// overlays the body's trail on the main map.
//
// While the window is open, core::CurrentChartState holds the explorer's own
// chart settings and the main map's state waits in ExplorerChartState; every
// way out of the window puts the main state back.
#pragma once

#include "astro/body_records.h"
#include "core/chart_state.h"
#include "core/single_window.h"
#include "solarsys/orbit_ephemeris.h"

#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class PictureBox;
}

namespace solarsys {

class edelorb final : public QDialog, public core::SingleWindow<edelorb> {
 public:
  explicit edelorb(QWidget* parent = nullptr);
  ~edelorb() override;

  // The open window, or null.

  // --- controls ---
  QTabWidget* SSTab1 = nullptr;
  std::vector<QLineEdit*> Text1;   // 0 .. 13
  std::vector<QLabel*> Label1;     // 0 .. 10
  QLabel* Image1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QListWidget* List1 = nullptr;    // the ephemeris
  QListWidget* List2 = nullptr;    // the physical data
  platform::PictureBox* Picture1 = nullptr;  // the path chart
  QFrame* Shape1 = nullptr;        // the body's marker on the path chart
  QFrame* Shape2 = nullptr;        // the Sun's marker
  QLabel* Label2 = nullptr;        // the path chart's read-out
  QLabel* Label6 = nullptr;        // the path chart's hint
  QComboBox* Combo1 = nullptr;     // the graph's quantity
  platform::PictureBox* Picture2 = nullptr;  // the property graph
  std::vector<QFrame*> Line2;      // the graph's cursor lines, index 2
  std::vector<QFrame*> Line3;
  QLabel* Label3 = nullptr;        // the graph's read-out
  QLabel* Label5 = nullptr;
  platform::PictureBox* Picture3 = nullptr;  // the horizon picture
  std::vector<QRadioButton*> Option1;  // perspective N, E, S, W
  std::vector<QRadioButton*> Option2;  // night end, midnight, night beginning
  QComboBox* Combo8 = nullptr;     // the main-map trail
  std::vector<QPushButton*> Command1;  // Exit, New, Save
  QMenu* pzoom = nullptr;          // the path chart's pop-up menu

  // --- the window's state ---
  astro::OrbitalElements WorkingElements;
  astro::BodyPosition WorkingPosition;
  ExplorerTable ExplorerRows{};
  int16_t ExplorerRowCount = 0;
  int16_t ActiveRow = 0;
  core::ChartState ExplorerChartState;
  float ExplorerField = 150;
  double ExplorerCentreJD = 0;
  // How many times the table has been built.
  int TableBuilds = 0;

  // The activation: colours, the body, the caption and fields, the
  // explorer's chart settings, the table.
  void Activate();
  // A tab chosen by the user.
  void UserSelectsTab(int tab);
  // The element fields into WorkingElements; false (with the message and tab
  // 0) when one of the nine numbers is 0.
  bool ApplyElementFields();
  // Enter in an element field.
  void EnterInField();
  // "New": tab 0 and empty element fields.
  void NewBody();
  // "Save".
  void SaveElements();
  // "Exit".
  void ExitExplorer();
  // A choice in the trail selector.
  void ShowOrbitTrail();
  // Builds the table, the ephemeris list, the brightest magnitude and the
  // physical data.
  void ListOrbitEphemeris();
  // The physical data of the selected row.
  void ShowPhysicalData();
  // A mouse release on the ephemeris list or on the physical-data list.
  void EphemerisListReleased(Qt::MouseButton button);
  void PhysicalDataReleased(Qt::MouseButton button);
  // The table built when it is empty.
  void EnsureTable();
  // Whether the explorer is on a comet.
  bool CometCase() const;

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  // The builders of the tabs' pages and of the controls below the tabs.
  void BuildElementsTab(QWidget* page);
  QListWidget* BuildListTab(QWidget* page, const QString& name);
  void BuildPathTab(QWidget* page);
  void BuildPropertiesTab(QWidget* page);
  void BuildHorizonTab(QWidget* page);
  void BuildTrailAndButtons();
  void ApplyColours();
  void SelectTabFromCode(int tab);
  void DispatchTab(int tab);
  bool activated_ = false;
  bool unloaded_ = false;
  bool selectingTab_ = false;
};

// Opens the explorer modally with the captions of its distance and time
// labels (the ShowOrbitExplorer hook).
void ShowOrbitExplorer(const QString& distanceCaption, const QString& timeCaption);

// Registers ShowOrbitExplorer.
void RegisterOrbitExplorerHooks();

}  // namespace solarsys
