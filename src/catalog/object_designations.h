// The short designation of a catalogue object, built from its two names and
// its kind: the label a chart writes beside the object, and the label the
// search lists, the observing list and the keyboard jumps show.
#pragma once

#include <QString>

namespace catalog {

// The chart label of an object from its two names and its kind (the 5-character
// type). name1 and name2 come back upper-cased.
void MakeChartLabel(QString& label, QString& name1, QString& name2, const QString& kind);
// The same for list search and keyboard jumps ("N224" for NGC 224).
void MakeListLabel(QString& label, QString& name1, QString& name2, const QString& kind);

}  // namespace catalog
