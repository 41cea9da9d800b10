// orvantix_helpbuild: compiles a help source into a help file, or writes a
// help file back as a source.
//
//   orvantix_helpbuild SOURCE OUTPUT.HLP [SOURCE OUTPUT.HLP ...]
//   orvantix_helpbuild --decompile INPUT.HLP OUTPUT
//
// The source format is described in src/help/help_source.h. Several pairs are
// compiled in their order in one run (the data pipeline compiles a hundred
// files, and a run costs more to start than a file to compile). An error is
// printed as "FILE:LINE: message" (FILE alone when no line is to blame), that
// file is not written and the run stops there; the files of the pairs before
// it are written. An output replaces its file only once it is complete.
//
// Exit status 0 on success, 1 for an error in the input, 2 for a usage error
// or a file that cannot be read or written.
#include "help/help_source.h"
#include "platform/safe_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

void PrintError(const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }

bool ReadAll(const QString& path, QByteArray& bytes) {
  QFile file(path);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
    PrintError(QStringLiteral("%1: cannot be read").arg(path));
    return false;
  }
  bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    PrintError(QStringLiteral("%1: cannot be read").arg(path));
    return false;
  }
  return true;
}

int Write(const QString& path, const QByteArray& bytes) {
  QString problem;
  if (!platform::WriteFileSafely(path, bytes, false, &problem)) {
    PrintError(QStringLiteral("%1: %2").arg(path, problem.isEmpty() ? QStringLiteral("cannot be written") : problem));
    return 2;
  }
  return 0;
}

int Usage() {
  PrintError(QStringLiteral("usage: orvantix_helpbuild SOURCE OUTPUT.HLP [SOURCE OUTPUT.HLP ...]\n"
                            "       orvantix_helpbuild --decompile INPUT.HLP OUTPUT"));
  return 2;
}

int Compile(const QString& input, const QString& output) {
  QByteArray bytes;
  if (!ReadAll(input, bytes)) return 2;
  const help::CompiledHelp compiled = help::CompileHelpSource(bytes);
  if (!compiled.Ok) {
    const help::SourceError& e = compiled.Error;
    PrintError(e.Line > 0 ? QStringLiteral("%1:%2: %3").arg(input).arg(e.Line).arg(e.Message)
                          : QStringLiteral("%1: %2").arg(input, e.Message));
    return 1;
  }
  return Write(output, compiled.Bytes);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  const bool decompile = !args.isEmpty() && args.first() == QLatin1String("--decompile");
  if (decompile) {
    args.removeFirst();
    if (args.size() != 2) return Usage();
    const QString& input = args.at(0);
    QByteArray bytes;
    if (!ReadAll(input, bytes)) return 2;
    const help::DecompiledHelp source = help::DecompileHelpFile(bytes);
    if (!source.Ok) {
      PrintError(QStringLiteral("%1: %2").arg(input, source.Error));
      return 1;
    }
    return Write(args.at(1), source.Source);
  }
  if (args.isEmpty() || args.size() % 2 != 0) return Usage();
  for (qsizetype k = 0; k < args.size(); k += 2) {
    if (const int status = Compile(args.at(k), args.at(k + 1)); status != 0) return status;
  }
  return 0;
}
