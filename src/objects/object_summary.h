// The object summary line, as the objects subsystem names it: the line itself
// is built by the catalogue layer (catalog/object_summary.h), below every
// subsystem that shows it.
#pragma once

#include "catalog/object_summary.h"

namespace objects {

using catalog::FormatObjectSummary;
using catalog::kObjectListSummaryStyle;
using catalog::kSummaryStyle;

}  // namespace objects
