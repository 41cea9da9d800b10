// The outline compiler: every text source OUTLINES/<NAME>.TXT of the root
// folder (the points the map window's outline editor saves) becomes the
// record file OUTLINES/<NAME>.OUT that the chart draws.
#pragma once

#include <QString>
#include <QStringList>

namespace planner {

// The stem of a name of the outline folder's listing: the name trimmed and
// upper-cased, up to and including the "." of its first ".TXT" ("m31.txt"
// and "M31.TXT.BAK" give "M31."); empty when the name holds no ".TXT".
QString OutlineSourceStem(const QString& fileName);

// Compiles the sources of rootFolder's OUTLINES/ (found without regard to
// case): for every plain file whose name has a stem, the source stem + "TXT"
// (any case) is read as pairs of numbers and the target stem + "OUT" (upper
// case) replaced safely by their records; an older target of that name in
// another case is removed, so the folder never holds both. A source that
// cannot be opened or read as pairs of numbers, or whose target cannot be
// written, leaves its target as it was and the compile goes on. Returns the
// listing names of those files, each once, in listing order.
QStringList CompileOutlineFolder(const QString& rootFolder);

// The compile on the chart state's root folder; when files failed, one
// message names them.
void CompileOutlines();

}  // namespace planner
