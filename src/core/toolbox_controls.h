// The values of the toolbox's controls, kept as program state. The toolbox
// holds the master copies of the map fields, the map time and the display
// switches; the other windows read and set them here by the control's name
// (core/control_names.h), never through a widget. The toolbox window copies
// each control into this store when the user changes it and listens for
// writes made by the other windows, so the two never drift apart. Tests fill
// the store directly.
//
// Model code reads no control here. The program's store copies each value
// written for a control that a display option mirrors into
// core::CurrentDisplayOptions, where model code reads it; the chart drawing
// takes the rest of what it needs from chart::RenderOptions.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace core {

class ToolboxControlStore {
 public:
  ToolboxControlStore() = default;
  ToolboxControlStore(const ToolboxControlStore&) = default;
  // Assigning to the program's store also sets the display options its
  // values mirror.
  ToolboxControlStore& operator=(const ToolboxControlStore& other);

  // The text of a text box or the caption of a combo box ("" when unset).
  QString Text(const QString& control) const;
  // The value of a check box, option button, tab strip, scroll bar or the
  // selected index of a list (0 when unset).
  int Value(const QString& control) const;
  // The lines of a list or combo box (empty when unset).
  QStringList Lines(const QString& control) const;
  bool HasText(const QString& control) const { return Texts.contains(control); }
  bool HasValue(const QString& control) const { return Values.contains(control); }

  // Model writes: the listener (the toolbox window) shows the new value.
  void SetText(const QString& control, const QString& text);
  void SetValue(const QString& control, int value);
  void SetLines(const QString& control, const QStringList& lines);

  // Window writes: the user changed a control; no listener is told.
  void StoreText(const QString& control, const QString& text) { Texts.insert(control, text); }
  void StoreValue(const QString& control, int value);
  void StoreLines(const QString& control, const QStringList& lines) { LineLists.insert(control, lines); }

  // Told of every model write with the control's name.
  using Listener = std::function<void(const QString& control)>;
  void SetListener(Listener listener) { ChangeListener = std::move(listener); }

  // Forgets every value and the listener.
  void Clear();

 private:
  void Notify(const QString& control) const;
  // The program's store keeps the mirrored display options in step.
  bool IsProgramStore() const;

  QHash<QString, QString> Texts;
  QHash<QString, int> Values;
  QHash<QString, QStringList> LineLists;
  Listener ChangeListener;
};

// The program's store.
ToolboxControlStore& ToolboxControls();
// The same store under the short name the toolbox and window files use
// (`using core::Controls;`).
inline ToolboxControlStore& Controls() { return ToolboxControls(); }

// A control's name with its index, as its objectName: "Text2(2)".
QString ControlName(const QString& array, int index);

}  // namespace core
