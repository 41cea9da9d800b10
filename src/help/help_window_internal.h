// What the help window's files (help_window.cpp, help_lists.cpp) share: the
// count of constellation pages and the filling of a list without running its
// handler. Not for use outside these files.
#pragma once

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

namespace help::window_internal {

inline constexpr int kConstellationCount = 88;

// Empties a list without running its handler; it then has no position.
inline void Empty(QComboBox* combo) {
  const QSignalBlocker block(combo);
  combo->clear();
}

inline void Append(QComboBox* combo, const QStringList& items) {
  const QSignalBlocker block(combo);
  const int position = combo->currentIndex();
  combo->addItems(items);
  // Filling a list leaves its position where it was (none for a new list).
  combo->setCurrentIndex(position);
}

}  // namespace help::window_internal
