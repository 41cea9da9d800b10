// Checks on the fonts the program gives its widgets.
#pragma once

#include <QFont>
#include <gtest/gtest.h>

namespace testsupport {

// Success when the font as resolved on this machine gives narrow, wide, digit
// and blank characters one advance width, so that columns of text line up;
// the failure names the resolved family and the widths.
::testing::AssertionResult LinesUpColumns(const QFont& font);

}  // namespace testsupport
