// The times of the start-up sequence's steps, for finding where start-up
// time goes: each step is marked with the monotonic clock when it ends, and
// the marks are reported as milliseconds since the process started. With the
// environment variable ORVANTIX_STARTUP_TIMES set (to anything but "0") the
// program writes the table to stderr once the first chart is drawn; the
// start-up benchmark reads the marks itself. Marking costs a clock read; the
// marks stop at kMaxStartupSteps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

inline constexpr int kMaxStartupSteps = 40;

struct StartupMark {
  const char* Name = nullptr;  // a string literal
  std::int64_t MonotonicNs = 0;
  std::int64_t CpuNs = 0;  // the process's CPU time (all its threads)
};

// Nanoseconds of the monotonic clock (CLOCK_MONOTONIC, the same in every
// process of the machine).
std::int64_t MonotonicNs();

// When this process started, on the monotonic clock: read from the kernel's
// record of the process (/proc/self/stat, in clock ticks, usually 10 ms).
std::optional<std::int64_t> ProcessStartMonotonicNs();

// The process's CPU time so far, all threads (ns).
std::int64_t ProcessCpuNs();

// Marks the end of a step; name must live as long as the program (a literal).
void MarkStartupStep(const char* name);
// The marks so far, in order, and their count.
int StartupStepCount();
StartupMark StartupStep(int index);
// Forgets every mark.
void ClearStartupSteps();

// The marks as a table: each step's end and its own length, in ms since the
// process started (since the first mark when the start is not known), and
// the CPU time of each step.
std::string StartupStepTable();
// Writes the table to stderr when ORVANTIX_STARTUP_TIMES asks for it.
void ReportStartupSteps();

}  // namespace platform
