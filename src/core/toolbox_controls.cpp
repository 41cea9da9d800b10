#include "core/toolbox_controls.h"

namespace core {

QString ToolboxControlStore::Text(const QString& control) const { return Texts.value(control); }

int ToolboxControlStore::Value(const QString& control) const { return Values.value(control, 0); }

QStringList ToolboxControlStore::Lines(const QString& control) const { return LineLists.value(control); }

void ToolboxControlStore::SetText(const QString& control, const QString& text) {
  Texts.insert(control, text);
  Notify(control);
}

void ToolboxControlStore::SetValue(const QString& control, int value) {
  Values.insert(control, value);
  Notify(control);
}

void ToolboxControlStore::SetLines(const QString& control, const QStringList& lines) {
  LineLists.insert(control, lines);
  Notify(control);
}

void ToolboxControlStore::Clear() {
  Texts.clear();
  Values.clear();
  LineLists.clear();
  ChangeListener = nullptr;
}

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
