#include "core/toolbox_controls.h"

#include "core/control_names.h"
#include "core/display_options.h"
#include "core/map_time.h"

namespace core {

QString ToolboxControlStore::Text(const QString& control) const { return Texts.value(control); }

int ToolboxControlStore::Value(const QString& control) const { return Values.value(control, 0); }

QStringList ToolboxControlStore::Lines(const QString& control) const { return LineLists.value(control); }

void ToolboxControlStore::SetText(const QString& control, const QString& text) {
  Texts.insert(control, text);
  Notify(control);
  // A write of the map time box runs the box's change handling (once: when
  // the toolbox showed the text, its box has already reported it).
  if (IsProgramStore() && control == kDateTimeBox) MapTimeBoxWritten(text);
}

void ToolboxControlStore::SetValue(const QString& control, int value) {
  StoreValue(control, value);
  Notify(control);
}

void ToolboxControlStore::StoreValue(const QString& control, int value) {
  Values.insert(control, value);
  if (IsProgramStore()) MirrorDisplayOption(control, value);
}

void ToolboxControlStore::SetLines(const QString& control, const QStringList& lines) {
  LineLists.insert(control, lines);
  Notify(control);
}

ToolboxControlStore& ToolboxControlStore::operator=(const ToolboxControlStore& other) {
  if (this == &other) return *this;
  Texts = other.Texts;
  Values = other.Values;
  LineLists = other.LineLists;
  ChangeListener = other.ChangeListener;
  if (IsProgramStore()) {
    ResetMirroredDisplayOptions();
    for (auto it = Values.cbegin(); it != Values.cend(); ++it) MirrorDisplayOption(it.key(), it.value());
  }
  return *this;
}

void ToolboxControlStore::Clear() {
  Texts.clear();
  Values.clear();
  LineLists.clear();
  ChangeListener = nullptr;
  if (IsProgramStore()) ResetMirroredDisplayOptions();
}

bool ToolboxControlStore::IsProgramStore() const { return this == &ToolboxControls(); }

void ToolboxControlStore::Notify(const QString& control) const {
  if (ChangeListener) {
    ChangeListener(control);
  }
}

ToolboxControlStore& ToolboxControls() {
  static ToolboxControlStore store;
  return store;
}

QString ControlName(const QString& array, int index) {
  return QStringLiteral("%1(%2)").arg(array).arg(index);
}

}  // namespace core
