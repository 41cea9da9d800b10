/*
 * Collects a mark as each start-up step ends, pairing a monotonic reading with a CPU reading, and
 * turns neighbouring marks into step lengths when the table is built. Times count from the process
 * start, worked out from the kernel's record, or from the first mark when that fails. The marks
 * and their count are plain globals without a lock, so marking, reading and clearing belong on one
 * thread.
 */
#include "platform/startup_steps.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace platform {

namespace {

std::array<StartupMark, kMaxStartupSteps> gMarks;
int gCount = 0;

std::int64_t ClockNs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

std::int64_t MonotonicNs() { return ClockNs(CLOCK_MONOTONIC); }

std::int64_t ProcessCpuNs() { return ClockNs(CLOCK_PROCESS_CPUTIME_ID); }

std::optional<std::int64_t> ProcessStartMonotonicNs() {
  std::ifstream file("/proc/self/stat");
  const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold spaces: count the fields after
  // its closing parenthesis. The start time is field 22; the state after the
  // name is field 3.
  const std::size_t close = stat.rfind(')');
  // A file that could not be read leaves the text empty and ends here too.
  if (close == std::string::npos) {
    return std::nullopt;
  }
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  // Each pass overwrites the field, so after the loop it holds number 22.
  for (int number = 3; number <= 22; ++number) {
    if (!(fields >> field)) {
      return std::nullopt;
    }
  }
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (ticksPerSecond <= 0) {
    return std::nullopt;
  }
  const long double ticks = std::strtold(field.c_str(), nullptr);
  const auto startSinceBootNs = static_cast<std::int64_t>(ticks * 1e9L / ticksPerSecond);
  // The start is counted from boot (the boot-time clock); the monotonic clock
  // differs from it by the time the machine slept.
  const std::int64_t monotonicNow = MonotonicNs();
  const std::int64_t bootNow = ClockNs(CLOCK_BOOTTIME);
  // The process's age is taken off the monotonic time: with boot clock 1000 s, start 990 s and
  // monotonic clock 700 s, the result is 690 s.
  return monotonicNow - (bootNow - startSinceBootNs);
}

void MarkStartupStep(const char* name) {
  // Once the array is full, further marks are dropped and the earlier ones kept.
  if (gCount < kMaxStartupSteps) {
    gMarks[static_cast<std::size_t>(gCount++)] = StartupMark{name, MonotonicNs(), ProcessCpuNs()};
  }
}

int StartupStepCount() { return gCount; }

StartupMark StartupStep(int index) {
  // An index out of range gives an empty mark, whose name is null.
  return index >= 0 && index < gCount ? gMarks[static_cast<std::size_t>(index)] : StartupMark{};
}

void ClearStartupSteps() { gCount = 0; }

std::string StartupStepTable() {
  if (gCount == 0) {
    return {};
  }
  const std::optional<std::int64_t> start = ProcessStartMonotonicNs();
  const std::int64_t origin = start.value_or(gMarks[0].MonotonicNs);
  std::string table = start ? "start-up step                       end ms   step ms    CPU ms  (since the process started)\n"
                            : "start-up step                       end ms   step ms    CPU ms  (since the first step)\n";
  std::int64_t previous = origin;
  // CPU time starts at zero with the process, so the first row then includes what was used before
  // any mark; without a known start, the first row is all zeros.
  std::int64_t previousCpu = start ? 0 : gMarks[0].CpuNs;
  char line[160];
  for (int i = 0; i < gCount; ++i) {
    const StartupMark& mark = gMarks[static_cast<std::size_t>(i)];
    std::snprintf(line, sizeof line, "%-34s %8.1f  %8.1f  %8.1f\n", mark.Name,
                  1e-6 * static_cast<double>(mark.MonotonicNs - origin),
                  1e-6 * static_cast<double>(mark.MonotonicNs - previous),
                  1e-6 * static_cast<double>(mark.CpuNs - previousCpu));
    table += line;
    previous = mark.MonotonicNs;
    previousCpu = mark.CpuNs;
  }
  return table;
}

void ReportStartupSteps() {
  const char* wanted = std::getenv("ORVANTIX_STARTUP_TIMES");
  if (wanted == nullptr || *wanted == '\0' || std::strcmp(wanted, "0") == 0) {
    return;
  }
  std::fputs(StartupStepTable().c_str(), stderr);
}

}  // namespace platform
