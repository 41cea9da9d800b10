// Helpers the toolbox window's files share to make its controls: a tab strip
// of empty pages, the layout of one page, a widget named as its control, and
// the screen palette's colours the controls are painted with.
#pragma once

#include "core/colour_tables.h"
#include "core/toolbox_controls.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

class QLayout;
class QTabWidget;

namespace toolbox {

// A tab strip with its captions, each page an empty widget with a vertical
// layout.
QTabWidget* TabStrip(const QStringList& captions);

// The layout of page `index` of a strip made by TabStrip.
QLayout* PageLayout(QTabWidget* tabs, int index);

// Gives a widget its control name and returns it.
template <class W>
W* Named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// Gives a widget of a control array its name with the index, "Text2(2)".
template <class W>
W* Named(W* widget, const QString& array, int index) {
  widget->setObjectName(core::ControlName(array, index));
  return widget;
}

// The colour number of one entry of the screen palette.
inline int32_t ScreenEntry(int entry) { return core::ScreenColours[static_cast<std::size_t>(entry)]; }

}  // namespace toolbox
