// Shared pieces of the file-reader fuzz targets: a data root in a temporary
// folder, program state put back to its built-in values before every input,
// prompts that answer nothing, and the split of one input into several files.
#pragma once

#include "chart/render_options.h"
#include "platform/drawing_surface.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzzsupport {

// Starts Qt on the offscreen platform, makes the data root and installs the
// silent prompts. Called from LLVMFuzzerInitialize (and by the seed writer).
void Start();

// Start() with a resource file that holds no section, for targets whose
// drawings look for one.
void StartWithBareResourceFile();

// The data root of this process, ending in "/".
const QString& Root();

// Writes bytes to a file of the data root (folders made as needed); a name
// of a file that exists is replaced.
void WriteRootFile(const QString& name, const QByteArray& bytes);
// Removes a file of the data root when it exists.
void RemoveRootFile(const QString& name);

// Puts the program state back to its built-in values with the data root as
// root folder, and forgets every kept file and folder listing, so that no
// input sees what an earlier one left.
void ResetState();

// Draws the main map of the current chart state centred on (ra hours, dec
// degrees) with a field of `field` degrees on a recording surface, without
// the coordinate grid; returns the number of primitives drawn.
int DrawMainChart(float ra, float dec, float field, const chart::RenderOptions& options);
// The same drawing painted into a small image through the painter surface, as
// the map window paints it, so that what the drawing hands to the painter is
// exercised too.
void PaintMainChart(float ra, float dec, float field, const chart::RenderOptions& options);

// The number of messages shown since the last ResetState.
int MessageCount();

// The input as bytes.
QByteArray Bytes(const std::uint8_t* data, std::size_t size);

// The separator between the files of an input that stands for several files.
inline constexpr char kPartSeparator[] = "\n==ORVANTIX-NEXT-FILE==\n";

// The input cut at its separators into at most `parts` files: the last one
// takes the rest; with fewer separators the list is shorter (the files it
// lacks are missing).
std::vector<QByteArray> SplitParts(const QByteArray& input, int parts);
// Puts the state back (ResetState) and writes the files of an input to the
// data root: part i of `input` to names[i]; a name the input has no part for
// is removed. Returns the parts.
std::vector<QByteArray> ResetAndWriteParts(const std::uint8_t* data, std::size_t size,
                                           const std::vector<QString>& names);
// The inverse of SplitParts, for the seed writer.
QByteArray JoinParts(const std::vector<QByteArray>& parts);

// Stops the run with a message when a property of a reader's result fails.
[[noreturn]] void Fail(const char* what);
#define FUZZ_CHECK(condition)                              \
  do {                                                     \
    if (!(condition)) ::fuzzsupport::Fail(#condition);    \
  } while (false)

}  // namespace fuzzsupport
