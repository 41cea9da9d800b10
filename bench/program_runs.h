// What the benchmarks that run the program itself share: prompts that never
// wait for a user, a root folder of the benchmarks' own linked to the data
// folder, and fresh processes that report their times through a pipe.
#pragma once

#include "bench_support.h"

#include "core/chart_state.h"
#include "core/settings_file.h"
#include "platform/prompts.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

namespace benchsupport {

using WallClock = std::chrono::steady_clock;

inline double SecondsSince(WallClock::time_point start) {
  return std::chrono::duration<double>(WallClock::now() - start).count();
}

inline double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// A benchmark never waits for a user: every prompt is written to stderr and
// cancelled, and Asked records that one came.
class NoPrompts final : public platform::Prompts {
 public:
  bool Asked = false;
  platform::Answer Message(const QString& text, const QString& title, platform::Buttons buttons,
                           platform::Icon) override {
    Note(title + QStringLiteral(": ") + text);
    return platform::ButtonsOffer(buttons, platform::Answer::Cancel) ? platform::Answer::Cancel
                                                                     : platform::Answer::Ok;
  }
  std::optional<QString> Input(const QString& prompt, const QString& title, const QString&) override {
    Note(title + QStringLiteral(": ") + prompt);
    return std::nullopt;
  }
  std::optional<QString> OpenFile(const QString& title, const QString&, const QString&, int,
                                  const QString&) override {
    Note(title);
    return std::nullopt;
  }
  std::optional<QString> SaveFile(const QString& title, const QString&, const QString&, int,
                                  const QString&) override {
    Note(title);
    return std::nullopt;
  }
  platform::Colour PickColour(platform::Colour initial) override {
    Note(QStringLiteral("colour"));
    return initial;
  }
  std::optional<platform::FontChoice> PickFont(const platform::FontChoice&) override {
    Note(QStringLiteral("font"));
    return std::nullopt;
  }
  bool SetupPrinter(QPrinter&) override {
    Note(QStringLiteral("printer"));
    return false;
  }
  std::optional<QString> PickFolder(const QString& title, const QString&) override {
    Note(title);
    return std::nullopt;
  }

 private:
  void Note(const QString& what) {
    Asked = true;
    std::fprintf(stderr, "bench: unexpected prompt: %s\n", what.toLocal8Bit().constData());
  }
};

// A root folder of the benchmarks' own: the data root's entries linked into
// a temporary folder with a settings file of the built-in state, so that
// nothing is written into the data folder. Made once per process (before any
// fork, so that children share it); empty when it could not be made.
inline const QString& ProgramRoot() {
  static QTemporaryDir temp;
  static const QString root = [] {
    if (!temp.isValid()) {
      return QString();
    }
    const QString folder = temp.path() + QStringLiteral("/root/");
    QDir().mkpath(folder);
    QDirIterator entries(DataRoot(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    while (entries.hasNext()) {
      entries.next();
      if (entries.fileName().compare(QString::fromLatin1(core::kSettingsFileName), Qt::CaseInsensitive) == 0) {
        continue;
      }
      if (!QFile::link(entries.filePath(), folder + entries.fileName())) {
        return QString();
      }
    }
    core::StartupRootChoice = core::RootFolderChoice{};
    core::StartupRootChoice.overrideFolder = folder;
    if (!core::SetDefaults() || !core::WriteIniFile(1)) {
      return QString();
    }
    return folder;
  }();
  return root;
}

// Reads a child's report from the pipe's reading end fd (closed here) and
// waits for the child pid; nullopt when the child failed, reported nothing or
// reported Ok == 0.
template <class Report>
std::optional<Report> ReadChildReport(int fd, pid_t pid) {
  static_assert(std::is_trivially_copyable_v<Report>);
  Report report{};
  std::size_t got = 0;
  while (got < sizeof report) {
    const ssize_t n = read(fd, reinterpret_cast<char*>(&report) + got, sizeof report - got);
    if (n <= 0) {
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  int status = 0;
  waitpid(pid, &status, 0);
  if (got != sizeof report || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.Ok == 0) {
    return std::nullopt;
  }
  return report;
}

// Writes a child's report to the pipe's writing end fd and ends the child.
template <class Report>
[[noreturn]] void EndChildWithReport(int fd, const Report& report) {
  const ssize_t written = write(fd, &report, sizeof report);
  close(fd);
  std::fflush(nullptr);
  _exit(written == static_cast<ssize_t>(sizeof report) ? 0 : 1);
}

// Forks a child with a pipe to this process: the child runs
// `inChild(writeFd)`, which must end the process (it is ended with 127 if it
// returns), and the report it writes is read here. Nullopt when the pipe or
// the fork failed, or as ReadChildReport says.
template <class Report, class InChild>
std::optional<Report> ReportFromChild(InChild inChild) {
  std::fflush(nullptr);
  int fds[2];
  if (pipe(fds) != 0) {
    return std::nullopt;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    close(fds[0]);
    inChild(fds[1]);
    _exit(127);
  }
  close(fds[1]);
  return ReadChildReport<Report>(fds[0], pid);
}

// Runs `child` in a fresh process and returns what it reported; nullopt when
// the process failed, reported nothing, reported Ok == 0 or ran past two
// minutes. Report is a plain struct of numbers with a member Ok.
template <class Child>
auto RunInChild(Child child) -> std::optional<std::invoke_result_t<Child>> {
  return ReportFromChild<std::invoke_result_t<Child>>([&child](int fd) {
    alarm(120);
    EndChildWithReport(fd, child());
  });
}

}  // namespace benchsupport
