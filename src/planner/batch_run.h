// The batch visibility run: every name of a list file is looked up in the
// object databases and sorted, by the class boxes of the batch panel and by
// the visibility prediction for the panel's telescope, into five result files
// (visible, not visible, bypassed, rejected, not found).
#pragma once

#include "catalog/catalogue_files.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace planner {

// The prediction the run asks for each record it tests: the visibility
// index (-999 when no verdict can be reached) and the best magnification.
using BatchPrediction = std::function<void(const catalog::ObjectRecord& rec, float& index, float& best)>;

// The program's prediction for the run: silent mode, with the batch panel's
// aperture bt(5) and naked-eye limit bt(6).
void PredictForBatch(const catalog::ObjectRecord& rec, float& index, float& best);

// The suffixes of the result files, in their order.
enum BatchResult { kBatchVisible, kBatchNotVisible, kBatchBypassed, kBatchRejected, kBatchNotFound };
inline constexpr std::array<const char*, 5> kBatchResultSuffixes = {
    "_1-visible.txt", "_2-not_visible.txt", "_3-bypassed.txt", "_4-rejected.txt", "_5-not_found.txt"};

// What the class rules make of a found record.
enum class BatchClass { Test, Bypass, Reject };

// The class rules in their order: "STR" in the type (box 7), "DBL" (box 0),
// "GCVS" in the second name (box 1), "NONEX", "UVSOB" and "ASTER" (box 2),
// "BRTNB" (3), "DRKNB" (4), "SNREM" (5), "GALCL" (6). Every rule that holds
// bypasses (box ticked) or rejects (not ticked); the last one decides.
BatchClass ClassifyBatchRecord(const catalog::ObjectRecord& rec, const std::array<bool, 8>& bypassBoxes);

// The lines of a list file: ends LF or CR LF; a last line without its end
// counts; the lines keep their bytes.
QList<QByteArray> BatchListLines(const QByteArray& bytes);

// The name of a list line: its first 17 characters, blanks trimmed.
QString BatchListName(const QByteArray& line);

// A result line (without its line end): the list line padded or cut to 160
// characters, a blank, when the index is above -9 the index "+#0.000;-#0.000",
// a blank and the best magnification "000", then a blank and the aperture
// right-aligned in at least three columns.
QByteArray BatchResultLine(const QByteArray& listLine, float index, float best, const QString& aperture);

// The summary of a tested object: name, type, constellation, " MaxVis= "
// and the index, " OptMag= x" and the best magnification.
QString BatchSummary(const QString& name, const catalog::ObjectRecord& rec, float index, float best);

// The counters of a run.
struct BatchCounts {
  int Lines = 0;
  int Visible = 0;
  int NotVisible = 0;
  int Bypassed = 0;
  int Rejected = 0;
};

// "Obj=n Vis=n NotV=n Byp=n Rej=n".
QString BatchCountsLine(const BatchCounts& counts);

// The line that ends the report of a run, followed by the folder the result
// files went to.
inline constexpr char kBatchWrittenToText[] = "Results written to ";

// Runs the list file of the batch panel through `predict`: the result files
// are created afresh in the project folder bt(0) with the stem bt(4) (the
// output folder bt(3) is not used), and the report box bt(7) shows after
// each line the last summary, the line's verdict and the counts; the event
// loop runs after each line, and the report ends with kBatchWrittenToText and
// the folder. An empty list makes five empty result files and leaves bt(7)
// as it was. A relative list file or project folder is taken inside the root
// folder, an empty project folder means the root folder. A list file that
// cannot be read, or a result file that cannot be written, ends the run with
// that said in bt(7); a project folder that cannot take the files is found
// before the first line, and its older results stay as they were. The active
// object and the chart state are put back on every way out. A run started
// while one is under way does nothing.
void RunBatchVisibility(const BatchPrediction& predict);
// The run with the program's prediction.
void RunBatchVisibility();

// Whether a run is under way.
bool BatchRunUnderWay();

}  // namespace planner
