#!/usr/bin/env python3
"""Prints the figures of Google Benchmark JSON results with their ratios.

    ratios.py RESULT.json...

Times are the CPU time of the benchmark's thread, which a busy machine
disturbs less than the wall-clock time; a benchmark that times itself
(".../manual_time", such as a start-up measured in a child process) is shown
with the time it measured. A benchmark whose label is
"ref=<name>" is a figure: it is printed with the median time of its
repetitions, the median time of the benchmark <name> of
the same results, and the ratio of the two. Benchmarks that are nobody's
reference and have none are printed with their time alone.

A figure with a goal says so in its counters: "target_ms" is the most its
time may be, "target_ratio" the most its ratio to its reference may be. The
column "goal" shows the goal and "of goal" the figure's share of it (above
1.00 misses it, marked with "!"). Counters named "step NN name" are the times
of a start-up's steps (ms since the process started), "cpu step NN name" the
process's CPU time at their ends: they are printed under their figure as a
table with the median of each over the repetitions.
"""

import json
import statistics
import sys

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(paths):
    runs = {}
    peaks = {}
    labels = {}
    errors = {}
    targets = {}
    steps = {}
    order = []
    for path in paths:
        with open(path) as handle:
            data = json.load(handle)
        for bench in data.get("benchmarks", []):
            name = bench.get("run_name", bench["name"])
            if name not in order:
                order.append(name)
            if bench.get("error_occurred"):
                errors[name] = bench.get("error_message", "error")
                continue
            if bench.get("run_type", "iteration") != "iteration":
                continue
            time = bench["real_time"] if name.endswith("/manual_time") else bench["cpu_time"]
            runs.setdefault(name, []).append(time * UNIT_MS[bench.get("time_unit", "ns")])
            if "peak_mib" in bench:
                peaks[name] = max(peaks.get(name, 0.0), bench["peak_mib"])
            for key in ("target_ms", "target_ratio"):
                if key in bench:
                    targets[name] = (key, bench[key])
            for key, value in bench.items():
                if key.startswith(("step ", "cpu step ")) and isinstance(value, (int, float)):
                    steps.setdefault(name, {}).setdefault(key, []).append(value)
            if bench.get("label"):
                labels[name] = bench["label"]
    return order, runs, peaks, labels, errors, targets, steps


def resolve(reference, medians):
    """The benchmark a label names: its exact name, or the one run of that
    benchmark with arguments or options after a "/" (BM_X/iterations:20)."""
    if reference in medians:
        return reference
    runs = [name for name in medians if name.split("/", 1)[0] == reference]
    return runs[0] if len(runs) == 1 else reference


def show(ms):
    return f"{ms:10.3f} ms" if ms >= 0.1 else f"{ms * 1000:10.2f} us"


def goal(target, time, ratio):
    """The goal column and the share of the goal, as text."""
    if target is None:
        return ""
    key, value = target
    if key == "target_ms":
        share = time / value if value > 0 else None
        text = f"{show(value).strip():>10}"
    else:
        share = ratio / value if ratio is not None and value > 0 else None
        text = f"{value:9.2f}x"
    if share is None:
        return f"  {text}"
    return f"  {text}  {share:6.2f}{'!' if share > 1 else ' '}"


def show_steps(name, steps):
    """The steps of a start-up: each step's end and length, in ms since the
    process started, and the CPU time of the step where the counters
    "cpu step NN name" give it (medians over the repetitions)."""
    rows = sorted((key, values) for key, values in steps.items() if key.startswith("step "))
    print(f"  {'start-up step (' + name + ')':<44}  {'end ms':>8}  {'step ms':>8}  {'CPU ms':>8}")
    previous = 0.0
    previous_cpu = 0.0
    for key, values in rows:
        end = statistics.median(values)
        label = key.split(" ", 2)[2] if key.count(" ") >= 2 else key
        cpu_values = steps.get("cpu " + key)
        cpu = f"{statistics.median(cpu_values) - previous_cpu:8.1f}" if cpu_values else ""
        print(f"  {label:<44}  {end:8.1f}  {end - previous:8.1f}  {cpu}")
        previous = end
        if cpu_values:
            previous_cpu = statistics.median(cpu_values)


def main(paths):
    order, runs, peaks, labels, errors, targets, steps = load(paths)
    medians = {name: statistics.median(times) for name, times in runs.items()}
    references = {resolve(label[4:], medians) for label in labels.values() if label.startswith("ref=")}
    width = max((len(name) for name in order), default=10)
    print(f"{'figure':<{width}}  {'CPU time':>13}  {'reference':>13}  {'ratio':>7}  {'goal':>10}  {'of goal':>7}  "
          "reference")
    for name in order:
        if name in errors:
            print(f"{name:<{width}}  skipped: {errors[name]}")
            continue
        if name not in medians:
            continue
        label = labels.get(name, "")
        if label.startswith("ref="):
            reference = resolve(label[4:], medians)
            if reference in medians and medians[reference] > 0:
                ratio = medians[name] / medians[reference]
                target = goal(targets.get(name), medians[name], ratio) or f"  {'':>10}  {'':>7}"
                print(f"{name:<{width}}  {show(medians[name])}  {show(medians[reference])}  {ratio:7.2f}{target}"
                      f"  {reference}")
            else:
                target = goal(targets.get(name), medians[name], None) or f"  {'':>10}  {'':>7}"
                print(f"{name:<{width}}  {show(medians[name])}  {'':>13}  {'':>7}{target}  {reference} (not run)")
        elif name not in references or name in targets:
            print(f"{name:<{width}}  {show(medians[name])}  {'':>13}  {'':>7}{goal(targets.get(name), medians[name], None)}")
        if name in peaks:
            print(f"{name + ' peak memory':<{width}}  {peaks[name]:10.1f} MiB")
        if name in steps:
            show_steps(name, steps[name])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
