// The toolbox's mirror of its controls in core::ToolboxControls(): every
// control's value is stored as the user changes it, and a model write to the
// store is shown in the control's widget. Also the program state that follows
// some boxes, and the handlers of the display boxes and the main tab strip,
// connected after the store's own so that they see the stored value.
#include "toolbox/obj_info.h"

#include "core/control_names.h"
#include "core/map_time.h"
#include "core/observer_site.h"
#include "core/settings_file.h"
#include "core/toolbox_controls.h"
#include "toolbox/batch_panel.h"
#include "toolbox/map_fields.h"
#include "toolbox/map_switches.h"
#include "toolbox/notes_box.h"
#include "toolbox/record_editor.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace toolbox {

namespace {

// A text as a box of several lines shows it: CR LF as one line break.
QString ShownLines(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

void ObjInfo::ConnectStore() {
  core::ToolboxControlStore& store = core::ToolboxControls();
  MirrorBoxes(store);
  MirrorListsAndTabs(store);
  ConnectProgramState();
  ListenToModelWrites(store);
}

void ObjInfo::MirrorBoxes(core::ToolboxControlStore& store) {
  for (QLineEdit* box : findChildren<QLineEdit*>()) {
    const QString name = box->objectName();
    if (name.isEmpty()) continue;
    connect(box, &QLineEdit::textChanged, this,
            [name](const QString& text) { core::ToolboxControls().StoreText(name, text); });
    store.StoreText(name, box->text());
  }
  // The boxes of several lines: the batch panel's and the database
  // builder's log.
  for (const QString& name :
       {kBatchReportBox, core::kOutlineStatusBox, core::ControlName(core::kInfoBoxes, kBuilderLogBox)}) {
    auto* box = findChild<QPlainTextEdit*>(name);
    if (box == nullptr) continue;
    // The box shows a CR LF of the stored text as one line break: the store
    // keeps its text while the box shows the same lines.
    connect(box, &QPlainTextEdit::textChanged, this, [name, box] {
      core::ToolboxControlStore& s = core::ToolboxControls();
      const QString shown = box->toPlainText();
      if (ShownLines(s.Text(name)) != shown) s.StoreText(name, shown);
    });
    store.StoreText(name, box->toPlainText());
  }
  for (QCheckBox* box : findChildren<QCheckBox*>()) {
    const QString name = box->objectName();
    connect(box, &QCheckBox::toggled, this,
            [name](bool on) { core::ToolboxControls().StoreValue(name, on ? 1 : 0); });
    store.StoreValue(name, box->isChecked() ? 1 : 0);
  }
  for (QRadioButton* option : findChildren<QRadioButton*>()) {
    const QString name = option->objectName();
    connect(option, &QRadioButton::toggled, this,
            [name](bool on) { core::ToolboxControls().StoreValue(name, on ? 1 : 0); });
    store.StoreValue(name, option->isChecked() ? 1 : 0);
  }
}

void ObjInfo::MirrorListsAndTabs(core::ToolboxControlStore& store) {
  for (QComboBox* combo : findChildren<QComboBox*>()) {
    const QString name = combo->objectName();
    if (name.isEmpty()) continue;
    connect(combo, &QComboBox::currentIndexChanged, this, [name, combo](int index) {
      core::ToolboxControls().StoreValue(name, index);
      core::ToolboxControls().StoreText(name, combo->currentText());
    });
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    store.StoreLines(name, items);
    store.StoreValue(name, combo->currentIndex());
    store.StoreText(name, combo->currentText());
  }
  for (QListWidget* list : findChildren<QListWidget*>()) {
    const QString name = list->objectName();
    const auto storeLines = [this, name, list] {
      // A model write already stored the lines the list now shows.
      if (showingModelWrite_) return;
      QStringList lines;
      for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
      core::ToolboxControls().StoreLines(name, lines);
    };
    connect(list->model(), &QAbstractItemModel::rowsInserted, this, storeLines);
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, storeLines);
    connect(list->model(), &QAbstractItemModel::modelReset, this, storeLines);
    connect(list->model(), &QAbstractItemModel::dataChanged, this, storeLines);
    connect(list, &QListWidget::currentRowChanged, this,
            [name](int row) { core::ToolboxControls().StoreValue(name, row); });
    storeLines();
    store.StoreValue(name, list->currentRow());
  }
  for (QTabWidget* tabs : findChildren<QTabWidget*>()) {
    const QString name = tabs->objectName();
    connect(tabs, &QTabWidget::currentChanged, this,
            [name](int tab) { core::ToolboxControls().StoreValue(name, tab); });
    store.StoreValue(name, tabs->currentIndex());
  }

  for (QPushButton* button : findChildren<QPushButton*>()) {
    const QString name = button->objectName();
    if (name.isEmpty()) continue;
    const QVariant picture = button->property(kToolPictureProperty);
    store.StoreText(name, picture.isValid() ? picture.toString() : button->text());
  }
}

void ObjInfo::ConnectProgramState() {
  // Program state that mirrors some boxes.
  for (int i = 0; i < 6; ++i) {
    connect(Text13[i], &QLineEdit::textChanged, this,
            [i](const QString& text) { core::SiteBoxes.Text13[static_cast<std::size_t>(i)] = text; });
  }
  connect(Text1[12], &QLineEdit::textChanged, this, [](const QString& text) { core::SiteBoxes.GmtOffset = text; });
  connect(Text2[kSiteAltitudeBoxIndex], &QLineEdit::textChanged, this, [](const QString& text) { core::SiteBoxes.Altitude = text; });
  // The map time box: every change of its text runs its change handling once.
  connect(Text1[10], &QLineEdit::textChanged, this, [](const QString& text) { core::MapTimeBoxWritten(text); });
  const auto storeAccessories = [this] {
    core::AccessoryLines.clear();
    for (int i = 0; i < List6->count(); ++i) core::AccessoryLines << List6->item(i)->text();
  };
  connect(List6->model(), &QAbstractItemModel::rowsInserted, this, storeAccessories);
  connect(List6->model(), &QAbstractItemModel::rowsRemoved, this, storeAccessories);
  connect(List6->model(), &QAbstractItemModel::dataChanged, this, storeAccessories);
  connect(List6->model(), &QAbstractItemModel::modelReset, this, storeAccessories);
  storeAccessories();

  // Handlers of the display boxes and the main tab strip.
  for (int i = 0; i < kDisplayBoxCount; ++i) {
    connect(Check1[i], &QCheckBox::toggled, this, [this, i] { ApplyDisplayToggle(i); });
  }
  // A mouse release on "Zenith" redraws once more, after the box's own
  // click handling has run.
  Check1[kZenithBox]->installEventFilter(this);
  connect(Check1[kZenithBox], &QCheckBox::clicked, this, [this] {
    if (!zenithMouseRelease_) return;
    zenithMouseRelease_ = false;
    RedrawView();
  });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { OnMainTabChanged(tab); });
}

void ObjInfo::ListenToModelWrites(core::ToolboxControlStore& store) {
  // Model writes show in the widgets; the widgets' own signals then store
  // the same value again, which tells nobody, so nothing loops.
  store.SetListener([this](const QString& control) {
    // A tool tip kept under the control's name with the suffix.
    if (control.endsWith(core::kToolTipSuffix)) {
      QWidget* owner = findChild<QWidget*>(control.chopped(core::kToolTipSuffix.size()));
      if (owner != nullptr) owner->setToolTip(core::ToolboxControls().Text(control));
      return;
    }
    // A control shown or hidden by the value under its name with the suffix.
    if (control.endsWith(kVisibleSuffix)) {
      QWidget* owner = findChild<QWidget*>(control.chopped(kVisibleSuffix.size()));
      if (owner != nullptr) owner->setVisible(core::ToolboxControls().Value(control) != 0);
      return;
    }
    if (control == core::kSkyClockEnabled) {
      if (core::ToolboxControls().Value(control) != 0) Timer4->start(); else Timer4->stop();
      return;
    }
    if (notes_->ShowModelWrite(control)) return;
    QWidget* widget = findChild<QWidget*>(control);
    if (widget == nullptr) return;
    const bool wasShowing = showingModelWrite_;
    showingModelWrite_ = true;
    ShowModelWrite(widget, control);
    showingModelWrite_ = wasShowing;
  });
}

void ObjInfo::ShowModelWrite(QWidget* widget, const QString& control) {
  core::ToolboxControlStore& s = core::ToolboxControls();
  {  // one branch per kind of control
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
      if (box->text() != s.Text(control)) {
        box->setText(s.Text(control));
        // A text longer than the box shows from its start, not its end, unless
        // the user is typing in that box.
        if (!box->hasFocus()) box->home(false);
      }
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
      if (lines->toPlainText() != ShownLines(s.Text(control))) lines->setPlainText(s.Text(control));
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      check->setChecked(s.Value(control) != 0);
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      if (s.Value(control) != 0) option->setChecked(true);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      const QStringList lines = s.Lines(control);
      QStringList current;
      for (int i = 0; i < combo->count(); ++i) current << combo->itemText(i);
      if (!lines.isEmpty() && lines != current) {
        combo->clear();
        combo->addItems(lines);
      }
      if (s.Value(control) != combo->currentIndex()) combo->setCurrentIndex(s.Value(control));
      if (combo->isEditable() && s.HasText(control) && combo->currentText() != s.Text(control)) {
        combo->setEditText(s.Text(control));
      }
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
      const QStringList lines = s.Lines(control);
      QStringList current;
      for (int i = 0; i < list->count(); ++i) current << list->item(i)->text();
      // Lines that keep their number are rewritten in place and lines added
      // at the end are appended, so the selection stays where it was.
      if (lines != current) {
        if (lines.size() == current.size()) {
          for (int i = 0; i < lines.size(); ++i) {
            if (current[i] != lines[i]) list->item(i)->setText(lines[i]);
          }
        } else if (lines.size() > current.size() && lines.mid(0, current.size()) == current) {
          list->addItems(lines.mid(current.size()));
        } else {
          list->clear();
          list->addItems(lines);
        }
      }
      // A selection the model made shows as the selected row (-1: none).
      const int row = s.Value(control);
      if (s.HasValue(control) && row != list->currentRow() && row >= -1 && row < list->count()) {
        list->setCurrentRow(row);
      }
    } else if (auto* strip = dynamic_cast<ProgressStrip*>(widget)) {
      strip->SetPercent(s.Value(control));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (s.HasText(control) && label->text() != s.Text(control)) label->setText(s.Text(control));
      // The header line may be cut: its tool tip holds the whole text; the map
      // time label shows its text as its tip too.
      if (label == Label11[0] || label == Label11[1]) label->setToolTip(label->text());
      // The fold and extend labels tell which columns the window shows.
      if (label == Label16 || label == Label20[0]) ArrangeColumns();
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
      const QStringList captions = s.Lines(control);
      for (int i = 0; i < std::min<int>(captions.size(), tabs->count()); ++i) tabs->setTabText(i, captions[i]);
      tabs->setCurrentIndex(s.Value(control));
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
      if (bar->value() != s.Value(control)) bar->setValue(s.Value(control));
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      // A picture button's text is the name of the picture it shows.
      if (button->property(kToolPictureProperty).isValid()) {
        button->setProperty(kToolPictureProperty, s.Text(control));
      } else if (s.HasText(control)) {
        button->setText(s.Text(control));
      }
      // A command button's value is whether it is enabled ("Move" and
      // "Rotate + Escale" wait for the picture's markers).
      if (s.HasValue(control)) button->setEnabled(s.Value(control) != 0);
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
      frame->setVisible(s.Value(control) != 0);
    }
  }
}

}  // namespace toolbox
