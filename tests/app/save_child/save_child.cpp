// The child process of the kill tests: it performs one kind of the program's
// saves of a user file, over and over, until it is killed.
//
//   orvantix_save_child <kind> <folder>        setup, reference saves, loop
//   orvantix_save_child <kind> <folder> once   one save of the first content
//
// On start (in both modes), a target that does not exist yet gets an old content of its own
// (written directly: it is the file the user had). Then the save runs with
// the first content and with the second, twice over, and the targets after
// the second round's saves are copied to <folder>/expect/<name>.0 and .1
// (the path's slashes made underscores): what a save that is not interrupted
// leaves. The child then prints one line
//   ready <microseconds of the slowest save> <target> <target> ...
// (targets relative to <folder>) and saves the first and the second content
// by turns for ever, so that a kill at any moment most likely lands inside a
// write. The kill test checks after each kill that every target is one of
// its two expected contents, whole.
#include "save_contents.h"

#include "atlas/atlas_files.h"
#include "atlas/atlas_plan.h"
#include "atlas/atlas_runs.h"
#include "catalog/observing_list.h"
#include "chart/outline_file.h"
#include "core/chart_state.h"
#include "core/report_save.h"
#include "core/settings_file.h"
#include "planner/batch_run.h"
#include "planner/outline_compiler.h"
#include "printing/print_target.h"
#include "platform/prompts.h"
#include "platform/rtf.h"
#include "platform/safe_file.h"
#include "skyview/horizon_profile.h"
#include "solarsys/element_save.h"
#include "toolbox/picture_commands.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

// Answers the save dialog with a fixed path and every question with Yes
// (replace the old file); warnings go to stderr, so that a failed save is
// seen in the test's log.
class AnsweringPrompts : public platform::Prompts {
 public:
  QString SavePath;
  platform::Answer Message(const QString& text, const QString& title, platform::Buttons,
                           platform::Icon icon) override {
    if (icon == platform::Icon::Warning || icon == platform::Icon::Critical) {
      std::fprintf(stderr, "save child: message \"%s\": %s\n", qPrintable(title), qPrintable(text));
    }
    return platform::Answer::Yes;
  }
  std::optional<QString> Input(const QString&, const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> OpenFile(const QString&, const QString&, const QString&, int, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> SaveFile(const QString&, const QString&, const QString&, int, const QString&) override {
    return SavePath;
  }
  platform::Colour PickColour(platform::Colour initial) override { return initial; }
  std::optional<platform::FontChoice> PickFont(const platform::FontChoice&) override { return std::nullopt; }
  bool SetupPrinter(QPrinter&) override { return false; }
  std::optional<QString> PickFolder(const QString&, const QString&) override { return std::nullopt; }
};

AnsweringPrompts gPrompts;

using namespace savecontents;

QStringList ListLines(int variant, int count = kListLines) {
  QStringList lines;
  lines.reserve(count);
  for (int i = 0; i < count; ++i) {
    lines << QStringLiteral("NGC %1%2 Gx  And  00 42.7 +41 16 %3 kill test line")
                 .arg(i, 5)
                 .arg(QString(12, u' '))
                 .arg(variant == 0 ? QStringLiteral("first") : QStringLiteral("second"));
  }
  return lines;
}

void FillDocument(QTextDocument& document, int variant) {
  document.clear();
  QTextCursor cursor(&document);
  for (int i = 0; i < kParagraphs; ++i) {
    cursor.insertText(QStringLiteral("Note line %1 of the %2 content: a faint glow at 40x, \u00e9toile double.")
                          .arg(i)
                          .arg(variant == 0 ? QStringLiteral("first") : QStringLiteral("second")));
    cursor.insertBlock();
  }
}

bool WriteDirect(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray OutlineSource(int variant) {
  QByteArray text;
  for (int i = 0; i < kOutlinePoints; ++i) {
    text += QByteArray::number(0.001 * i + variant, 'f', 4) + ", " + QByteArray::number(-30 + 0.005 * i, 'f', 4) +
            "\r\n";
  }
  return text;
}

const QString kElementKey = QStringLiteral(
    "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLL JJJJJJJJJJ QQQQQQQQQQQQ EEEEEEEEEE IIIIIIIIII WWWWWWWWWW NNNNNNNNNN "
    "TTTTTTTTTTTTTT HHHHHH GGGGGG RRRRRRRRRR");

QByteArray ElementFile() {
  QByteArray bytes = "Comet elements for the kill test\r\n[DATA]\r\n" + kElementKey.toLatin1() + "\r\n";
  for (int i = 0; i < kElementLines; ++i) {
    const QString name = i == kElementLines / 2 ? QStringLiteral("C/2099 K1 (KILL)") : QStringLiteral("C/2000 B%1").arg(i);
    bytes += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\r\n")
                 .arg(name, -30)
                 .arg(QStringLiteral("60000"), -10)
                 .arg(QStringLiteral("1.25"), -12)
                 .arg(QStringLiteral("0.5"), -10)
                 .arg(QStringLiteral("10"), -10)
                 .arg(QStringLiteral("20"), -10)
                 .arg(QStringLiteral("30"), -10)
                 .arg(QStringLiteral("20250101.5"), -14)
                 .arg(QStringLiteral("10"), -6)
                 .arg(QStringLiteral("4"), -6)
                 .arg(QStringLiteral("KT"), -10)
                 .toLatin1();
  }
  return bytes;
}

// One kind of save: the files it replaces (relative to the folder), the old
// content each has before the first save, and the save of a content variant.
struct SaveKind {
  QStringList Targets;
  std::function<QByteArray(const QString& target)> OldContent;
  std::function<bool(const QString& folder, int variant)> Save;
};

std::map<QString, SaveKind> Kinds() {
  std::map<QString, SaveKind> kinds;
  const auto old = [](const QString& target) { return "old content of " + target.toLatin1() + "\r\n"; };

  // The settings and the accessory list, as the save command writes them.
  kinds["settings"] = {{QStringLiteral("ORVANTIX.INI"), QStringLiteral("Accessories.INI")}, old,
                       [](const QString& folder, int variant) {
                         core::CurrentChartState.RootFolder = folder;
                         core::CurrentChartState.CentreRA = variant == 0 ? 1.5f : 13.25f;
                         core::CurrentChartState.CentreDec = variant == 0 ? 41.0f : -12.5f;
                         core::AccessoryLines.clear();
                         for (int i = 0; i < 200; ++i) {
                           core::AccessoryLines << QStringLiteral("Eyepiece %1 mm %2").arg(i + 3).arg(variant);
                         }
                         return core::WriteIniFile(core::kWriteOnSave);
                       }};
  kinds["observing_list"] = {{QStringLiteral("PROGRAM.OBS")}, old, [](const QString& folder, int variant) {
                               return catalog::WriteObservingListFile(folder + QStringLiteral("/PROGRAM.OBS"),
                                                                      ListLines(variant));
                             }};
  // The object notes box and the notebook write their document's bytes
  // through the safe replace; the document is what the user typed.
  kinds["object_notes"] = {{QStringLiteral("NOTES/M31.rtf")}, old, [](const QString& folder, int variant) {
                             QTextDocument document;
                             FillDocument(document, variant);
                             const QString path = folder + QStringLiteral("/NOTES/M31.rtf");
                             return platform::WriteFileSafely(path, platform::rtf::DocumentFileBytes(path, document));
                           }};
  kinds["notebook"] = {{QStringLiteral("notebook.txt")}, old, [](const QString& folder, int variant) {
                         QTextDocument document;
                         FillDocument(document, variant);
                         return platform::WriteFileSafely(folder + QStringLiteral("/notebook.txt"),
                                                          platform::rtf::WritePlainText(document));
                       }};
  kinds["horizon"] = {{QStringLiteral("DEFAULT.HOR")}, old, [](const QString& folder, int variant) {
                        skyview::HorizonProfileTable profile;
                        profile.Count = kHorizonNodes;
                        for (int i = 0; i < profile.Count; ++i) {
                          profile.Nodes[static_cast<std::size_t>(i)] = {-180.0f + 0.36f * static_cast<float>(i),
                                                                        static_cast<float>((i * 7 + variant) % 30)};
                        }
                        return skyview::WriteHorizonFile(folder + QStringLiteral("/DEFAULT.HOR"), profile);
                      }};
  // The orbit explorer's save of one comet's elements into a large element
  // file (it also keeps the previous file as .bak).
  kinds["elements"] = {{QStringLiteral("EPHEM/COM_JPL.TXT"), QStringLiteral("EPHEM/COM_JPL.TXT.bak")},
                       [](const QString& target) {
                         return target.endsWith(QStringLiteral(".bak")) ? QByteArray() : ElementFile();
                       },
                       [](const QString& folder, int variant) {
                         const solarsys::ElementFieldTexts fields = {
                             QStringLiteral("C/2099 K1 (KILL)"), QStringLiteral("2460000.5"),
                             variant == 0 ? QStringLiteral("1.5") : QStringLiteral("2.75"), QStringLiteral("0.25"),
                             QStringLiteral("12"), QStringLiteral("45"), QStringLiteral("90"),
                             QStringLiteral("20260315.25"), QStringLiteral("11"), QStringLiteral("4"),
                             variant == 0 ? QStringLiteral("FIRST") : QStringLiteral("SECOND")};
                         return solarsys::SaveElementLine(folder + QStringLiteral("/EPHEM/COM_JPL.TXT"),
                                                          astro::kCometOrbit, fields)
                                    .Status == solarsys::ElementSaveStatus::Saved;
                       }};
  kinds["outline"] = {{QStringLiteral("OUTLINES/KILL.TXT")}, old, [](const QString& folder, int variant) {
                        auto outline = std::make_unique<chart::OutlinePathTable>();
                        const std::vector<chart::OutlinePoint> points = chart::ReadOutlineTextPoints(OutlineSource(variant));
                        outline->PointCount = static_cast<float>(points.size());
                        for (std::size_t i = 0; i < points.size(); ++i) outline->Points[i + 1] = points[i];
                        return platform::WriteFileSafely(folder + QStringLiteral("/OUTLINES/KILL.TXT"),
                                                         chart::OutlineText(*outline, variant == 1));
                      }};
  // The outline compiler: the source changes between the saves (written
  // directly, it is not what is checked), the compiled file is replaced.
  kinds["compiled_outline"] = {{QStringLiteral("OUTLINES/KILL.OUT")}, old, [](const QString& folder, int variant) {
                                 return WriteDirect(folder + QStringLiteral("/OUTLINES/KILL.TXT"),
                                                    OutlineSource(variant)) &&
                                        planner::CompileOutlineFolder(folder).isEmpty();
                               }};
  // The atlas window's save writes the set-up file and the limits file
  // beside it.
  kinds["atlas_setup"] = {{QStringLiteral("ATLAS/big.atl"), QStringLiteral("ATLAS/big.lim")}, old,
                          [](const QString& folder, int variant) {
                            atlas::AtlasSetup setup;
                            for (int i = 0; i < atlas::kStoredTextCount; ++i) {
                              setup.Texts[static_cast<std::size_t>(i)] = QStringLiteral("kill-%1-%2").arg(variant).arg(i);
                            }
                            for (int i = 0; i < atlas::kSwatchCount; ++i) {
                              setup.Colours[static_cast<std::size_t>(i)] = 0x10203 * (i + variant);
                            }
                            setup.Checks[0] = variant;
                            const QString path = folder + QStringLiteral("/ATLAS/big.atl");
                            return platform::WriteFileSafely(path, atlas::AtlasSetupBytes(setup)) &&
                                   platform::WriteFileSafely(atlas::AtlasLimitsPath(path),
                                                             atlas::AtlasLimitsBytes(
                                                                 atlas::PlanAtlas(variant == 0 ? 10.0f : 12.0f).Plan));
                          }};
  // A batch run's result file, its lines as the run makes them.
  kinds["batch_results"] = {{QStringLiteral("output_1-visible.txt")}, old, [](const QString& folder, int variant) {
                              QByteArray bytes;
                              for (const QString& line : ListLines(variant, kBatchLines)) {
                                bytes += planner::BatchResultLine(line.toLatin1(), 1.25f, 120, QStringLiteral("80")) + "\r\n";
                              }
                              return platform::WriteFileSafely(folder + QStringLiteral("/output_1-visible.txt"), bytes);
                            }};
  kinds["picture"] = {{QStringLiteral("picture.bmp")}, old, [](const QString& folder, int variant) {
                        QImage picture(300, 200, QImage::Format_RGB32);
                        picture.fill(variant == 0 ? Qt::darkBlue : Qt::black);
                        QPainter painter(&picture);
                        painter.setPen(Qt::white);
                        painter.drawEllipse(20 + 50 * variant, 20, 200, 150);
                        painter.end();
                        // The picture commands write the picture's BMP bytes through the safe replace.
                        return platform::WriteFileSafely(folder + QStringLiteral("/picture.bmp"),
                                                         toolbox::BmpBytes(picture));
                      }};
  // The report windows' save command: the save dialog names the file and the
  // old file is replaced.
  kinds["report"] = {{QStringLiteral("report.txt")}, old, [](const QString& folder, int variant) {
                       gPrompts.SavePath = folder + QStringLiteral("/report.txt");
                       return core::CopyAndSaveReport(ListLines(variant, kReportLines));
                     }};
  // A printed chart into a PDF file (the print target with no printer
  // installed): one document of a few pages of lines and text.
  kinds["pdf"] = {{QStringLiteral("chart.pdf")}, old, [](const QString& folder, int variant) {
                    printing::PdfTarget target(folder + QStringLiteral("/chart.pdf"),
                                               QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                                               300);
                    std::unique_ptr<printing::PrintDocument> document = target.StartDocument();
                    platform::DrawingSurface& surface = document->Surface();
                    for (int page = 0; page < kPdfPages; ++page) {
                      if (page > 0) document->NewPage();
                      surface.Scale(0, 0, 1000, 1000);
                      for (int i = 0; i < kPdfLines; ++i) {
                        surface.Line(0, i * 3.0 + variant, 1000, 1000 - i * 3.0);
                      }
                      surface.SetCurrentX(100);
                      surface.SetCurrentY(500);
                      surface.Print(QStringLiteral("kill test page %1 %2").arg(page + 1).arg(variant == 0 ? "first" : "second"));
                    }
                    return document->End();
                  }};
  // The atlas generator's data dumps: the files of the charts of a run,
  // written one after the other into the dump folder, which the first one
  // makes.
  kinds["atlas_dump"] = {{QStringLiteral("ATLAS_DUMP/ATLAS8_1.txt"), QStringLiteral("ATLAS_DUMP/ATLAS8_2.txt"),
                          QStringLiteral("ATLAS_DUMP/ATLAS8_proof.txt")},
                         [](const QString&) { return QByteArray(); },
                         [](const QString& folder, int variant) {
                           for (const QString& name : {atlas::AtlasDumpFileName(QStringLiteral("8"), 1),
                                                       atlas::AtlasDumpFileName(QStringLiteral("8"), 2),
                                                       atlas::ProofDumpFileName(QStringLiteral("8"))}) {
                             QString text;
                             for (const QString& line : ListLines(variant, kDumpLines)) text += line + QStringLiteral("\r\n");
                             if (!atlas::WriteAtlasDumpFile(folder, name, text)) return false;
                           }
                           return true;
                         }};
  return kinds;
}

bool CopyTargets(const QString& folder, const QStringList& targets, int variant) {
  for (const QString& target : targets) {
    const QString from = folder + u'/' + target;
    const QString to = folder + QStringLiteral("/expect/") + QString(target).replace(u'/', u'_') +
                       QStringLiteral(".%1").arg(variant);
    QFile::remove(to);
    if (QFileInfo::exists(from) && !QFile::copy(from, to)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::SetPrompts(&gPrompts);
  const QStringList args = app.arguments();
  const std::map<QString, SaveKind> kinds = Kinds();
  if (args.size() < 3 || kinds.count(args[1]) == 0) {
    std::fprintf(stderr, "usage: orvantix_save_child <kind> <folder> [once]\n");
    return 2;
  }
  const SaveKind& kind = kinds.at(args[1]);
  const QString folder = QDir(args[2]).absolutePath();
  for (const QString& target : kind.Targets) {
    const QString path = folder + u'/' + target;
    const QByteArray old = kind.OldContent(target);
    if (!QFileInfo::exists(path) && !old.isEmpty() && !WriteDirect(path, old)) return 3;
  }
  int status = 0;
  if (args.size() > 3 && args[3] == QStringLiteral("once")) {
    status = kind.Save(folder, 0) ? 0 : 1;
  } else {
    QDir().mkpath(folder + QStringLiteral("/expect"));
    // Two rounds, so that a file that keeps the previous version (a backup)
    // has its steady contents in the copies too.
    qint64 slowest = 0;
    for (int save = 0; save < 4; ++save) {
      const int variant = save % 2;
      QElapsedTimer timer;
      timer.start();
      if (!kind.Save(folder, variant)) return 4;
      slowest = std::max(slowest, timer.nsecsElapsed() / 1000);
      if (save >= 2 && !CopyTargets(folder, kind.Targets, variant)) return 5;
    }
    std::printf("ready %lld %s\n", static_cast<long long>(slowest), qPrintable(kind.Targets.join(u' ')));
    std::fflush(stdout);
    for (int variant = 0;; variant = 1 - variant) {
      if (!kind.Save(folder, variant)) {
        status = 6;
        break;
      }
    }
  }
  platform::SetPrompts(nullptr);
  return status;
}
