// Checks on the fonts the program gives its widgets.
#pragma once

#include <QFont>
#include <gtest/gtest.h>

namespace testsupport {

// Success when the font as resolved on this machine gives narrow, wide, digit
// and blank characters one advance width, so that columns of text line up;
// the failure names the resolved family and the widths.
::testing::AssertionResult LinesUpColumns(const QFont& font);

// Success when the font as resolved on this machine draws every character of
// the text (line ends aside): no control character and nothing the font
// lacks, which would show as an empty box. The failure names each such
// character by its code and where it stands.
::testing::AssertionResult DrawsEveryCharacter(const QFont& font, const QString& text);

}  // namespace testsupport
