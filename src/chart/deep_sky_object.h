// One catalogue record on a chart: whether the object is shown at all (sky
// window, display switches, designation filter, magnitude rules that tighten
// with the field, the atlas generator's settings), its symbol code and colour
// by type, its size, and then its symbol, label, outline file, line of the
// atlas data dump and entry in PlottedObjects.
#pragma once

#include "catalog/catalogue_files.h"
#include "chart/drawing_context.h"
#include "core/colour_tables.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>

namespace chart {

// The symbol code and colour of a 5-character type: symbol is set (empty
// first), colour receives the colour (white first) and is returned. The star
// colours follow the type's spectral letter when spectralColours ("Spec") is
// set. The overload without it takes the "Spec" display option
// (core::CurrentDisplayOptions.SpectralColours).
platform::Colour ObjectTypeSymbol(const QString& kind, QString& symbol, const core::ColourTable& colours,
                                  platform::Colour& colour, bool spectralColours);
platform::Colour ObjectTypeSymbol(const QString& kind, QString& symbol, const core::ColourTable& colours,
                                  platform::Colour& colour);

// The magnitude and the two sizes (arcminutes) of a record: m is the
// magnitude field read as a number, 99.9 for "[NO]"; A0 and the second size
// come from the size text ("5.2'X2.1'", "12'", "30''", "<1'"), 0 when it
// holds none or for double and variable stars. The second size is left 0
// when the text holds no second size unless the first is repeated.
struct ObjectSize {
  float M = 0;
  float A0 = 0;
  float Second = 0;
};
ObjectSize ParseObjectSize(const QString& magnitude, const QString& type, const QString& sizeText);

// The designation filter of crowded and wide charts: objects with an NGC, IC
// or Messier name, dark nebulae, GCVS variables, double stars and stars.
bool PassesDesignationFilter(const catalog::ObjectRecord& rec);

// The magnitude rules by field f (degrees) for an object of magnitude m
// (0 when the field holds no number) on a chart of limit L: true when the
// object stays.
bool PassesMagnitudeBands(const catalog::ObjectRecord& rec, float field, float m, float limit);

// What the atlas-page filter decides for one object.
struct AtlasFilterResult {
  bool Keep = true;
  bool NoLabel = false;   // a faint galaxy of the galaxy database: drawn without label
  QString ObjectType;     // the type, possibly rewritten (GLOCL, BRTNB, OPNCL, CL+NB)
};
// The atlas generator's own filter: rec's type, m and m2 (magnitudes as the
// step reads them), B (second semi-axis, degrees, may be raised for open
// clusters, with A0) and the database code. The outline test is the
// caller's.
AtlasFilterResult AtlasPageFilter(const catalog::ObjectRecord& rec, int databaseCode, float m, float m2,
                                  float field, float degreesPerPixel, const QString& galaxyBox,
                                  const AtlasPageOptions& atlas, float& b, float& a0);

// The crop of a chart printed from the print dialog: false when the
// dialog's boxes drop the object (rec's own type, m and m2 as the step reads
// them, B its second semi-axis in degrees, the galaxies box as typed).
// An empty box keeps what the field's own rules keep; an unticked type box,
// "GALCL" included, drops that kind (Hickson groups stay).
bool KeptByPrintDialogBoxes(const catalog::ObjectRecord& rec, int databaseCode, float m, float m2, float b,
                            const QString& galaxyBox, const core::DeepSkyBoxes& boxes, bool galaxyClusters);

// The line of the atlas data dump for rec: the chart number (4 characters,
// when above 0), then the observing-list layout (label in 17 characters, RA,
// Dec, constellation, type or VARST) and the summary in 80 characters.
QString AtlasDumpLine(const catalog::ObjectRecord& rec, int16_t chartNumber);

// The outline files of the root folder's OUTLINES folder, listed once per
// drawing: the path of a record's outline file (from its first name, kept to
// safe characters), or nothing when there is none.
class OutlineFolder {
 public:
  std::optional<QString> OutlineFor(const QString& name1);

 private:
  bool listed_ = false;
  QString folder_;
  QSet<QString> names_;  // upper case
  QHash<QString, QString> actual_;
};

// Working values that live for one deep-sky pass.
struct DeepSkyPassState {
  float SymbolScale = 0;  // 7.15 / field
  // The label's drawing angle the previous object left (labels of stars and
  // variable stars take that side).
  float DrawingAngle = 0;
  OutlineFolder Outlines;
};

enum class DeepSkyStep {
  Dropped,  // not drawn, not recorded
  Drawn,
  Stop,  // the plotted-object count passed 32000: the pass ends here
};

// The per-object step for record recordNumber of volume `volume` of database
// `databaseCode`.
DeepSkyStep DrawDeepSkyObject(DrawingContext& drawing, DeepSkyPassState& pass, const catalog::ObjectRecord& rec,
                              int recordNumber, int databaseCode, int volume);

}  // namespace chart
