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
            if bench.get("label"):
                labels[name] = bench["label"]
    return order, runs, peaks, labels, errors


def resolve(reference, medians):
    """The benchmark a label names: its exact name, or the one run of that
    benchmark with arguments or options after a "/" (BM_X/iterations:20)."""
    if reference in medians:
        return reference
    runs = [name for name in medians if name.split("/", 1)[0] == reference]
    return runs[0] if len(runs) == 1 else reference


def show(ms):
    return f"{ms:10.3f} ms" if ms >= 0.1 else f"{ms * 1000:10.2f} us"


def main(paths):
    order, runs, peaks, labels, errors = load(paths)
    medians = {name: statistics.median(times) for name, times in runs.items()}
    references = {resolve(label[4:], medians) for label in labels.values() if label.startswith("ref=")}
    width = max((len(name) for name in order), default=10)
    print(f"{'figure':<{width}}  {'CPU time':>13}  {'reference':>13}  {'ratio':>7}  reference")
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
                print(f"{name:<{width}}  {show(medians[name])}  {show(medians[reference])}  {ratio:7.2f}  {reference}")
            else:
                print(f"{name:<{width}}  {show(medians[name])}  {'':>13}  {'':>7}  {reference} (not run)")
        elif name not in references:
            print(f"{name:<{width}}  {show(medians[name])}")
        if name in peaks:
            print(f"{name + ' peak memory':<{width}}  {peaks[name]:10.1f} MiB")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
