// The magnitude list `mcomast`: a small modal window that shows the lines of
// the comet or minor-planet list ordered by their magnitude text. A click on
// a line selects that body in the toolbox's list (which retrieves it) and
// closes the window; a right click copies the list to the clipboard.
#pragma once

#include "solarsys/minor_body_tables.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

namespace solarsys {

// The magnitude-list line of a list line (characters 5-10, then 1-4, then
// 11-15, then 16 on): "mag m CON 0001 = name".
QString MagnitudeListLine(const QString& listLine);
// The magnitude-list lines of a list's lines: each rearranged, the blank
// ones left out, in ascending text order without regard to case (lines of
// the same text keep their order).
QStringList MagnitudeListLines(const QStringList& listLines);

class mcomast final : public QDialog {
 public:
  // The window, made on first use.
  static mcomast& Instance();

  QLabel* Label1 = nullptr;
  QListWidget* List1 = nullptr;

  // Sets the icon, the colours, the place and the note (by the Solar tab
  // strip's page at that moment).
  void Load();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  mcomast();
  void SelectFromMagnitudeList(int row);
};

// Commands 10 and 11: the window with the lines of the table's list, shown
// modally; the note follows the Solar tab strip's page.
void ShowMagnitudeList(MinorBodyTable table);

}  // namespace solarsys
