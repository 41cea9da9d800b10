// The toolbox's "Info" tab: the strip of the active object's data, notes,
// day, month and year views and the search.
#include "toolbox/obj_info.h"

#include "core/control_names.h"
#include "toolbox/notes_box.h"
#include "toolbox/search_buttons.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QIcon>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace toolbox {

namespace {
// The notes box shows at least this many pixels of text.
constexpr int kNotesBoxMinimumHeight = 180;
constexpr int kNotesButtonsPerRow = 5;
}  // namespace

void ObjInfo::BuildInfoTab() {
  SSTab3 = Named(TabStrip({QStringLiteral("Data"), QStringLiteral("Notes"), QStringLiteral("Day"),
                           QStringLiteral("Month"), QStringLiteral("Year"), QStringLiteral("Find")}),
                 QStringLiteral("SSTab3"));
  BuildNotesControls();
}

// The "Notes" page: the notes box RTF1 and its buttons Command7(0..9).
void ObjInfo::BuildNotesControls() {
  RTF1 = Named(new NotesEdit(this), core::kNotesBox);
  RTF1->setToolTip(
      QStringLiteral("Write down your notes here (pictures and maps can be pasted). Save the file when finish"));
  RTF1->setMinimumHeight(kNotesBoxMinimumHeight);
  Command7.resize(kNotesButtonCount);
  for (int i = 0; i < kNotesButtonCount; ++i) {
    QPushButton* button = Named(new QPushButton(this), QStringLiteral("Command7"), i);
    MakeToolButton(button);
    button->setIcon(GlyphIcon(QString::fromUtf8(kNotesButtonGlyphs[static_cast<std::size_t>(i)])));
    button->setToolTip(QString::fromUtf8(kNotesButtonTips[static_cast<std::size_t>(i)]));
    // A click leaves the keyboard focus in the box, so that formatting the
    // notes does not count as leaving them; the keyboard still reaches the
    // buttons.
    button->setFocusPolicy(Qt::TabFocus);
    Command7[static_cast<std::size_t>(i)] = button;
  }
  notes_ = new NotesBox(RTF1, Command7, this);
}

void ObjInfo::NotesCommand(int index) { notes_->NotesCommand(index); }

void ObjInfo::LayOutInfoTab() {
  PageLayout(SSTab1, kInfoTab)->addWidget(SSTab3);
  PutBesideTabs(SSTab3, HideButtonOn(*this, kInfoTab));
  ControlGroup candidates(QStringLiteral("Objects around the last pick"));
  QPushButton* previous = ToolButton(core::ToolButton::PreviousCandidate);
  QPushButton* next = ToolButton(core::ToolButton::NextCandidate);
  previous->setToolTip(QStringLiteral("Previous object around the last pick (key P)"));
  next->setToolTip(QStringLiteral("Next object around the last pick (key N)"));
  candidates.Row({previous, next});
  FillPage(SSTab3, 0, {candidates.Box()});
  ControlGroup notes(QStringLiteral("Notes of the active object"));
  // Two rows of five: the file and font buttons with bold and italic, then
  // the other styles and the alignments.
  notes.Buttons(Present(Command7), kNotesButtonsPerRow);
  notes.Wide(RTF1);
  FillPage(SSTab3, 1, {notes.Box()});
  ControlGroup finder(QStringLiteral("Finder chart"));
  finder.Grid(Present(Check10), 2);
  FillPage(SSTab3, 5, {finder.Box()});
}

}  // namespace toolbox
