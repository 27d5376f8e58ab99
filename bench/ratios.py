#!/usr/bin/env python3
"""Turns the JSON output of mocuna_bench (--benchmark_out) into the Markdown tables of RESULTS.md:
ratios to the raw API first, then the plain figures. Takes the median when repetitions were run.
With --round-trips BEFORE AFTER: the PostgreSQL commands' round trips and times of two runs side by
side (runs with MOCUNA_BENCH_RTT_MS set)."""
import json
import sys
from collections import defaultdict


def load(path):
    runs = {}
    for bench in json.load(open(path))["benchmarks"]:
        if bench.get("error_occurred"):
            continue
        name = bench["run_name"].replace("/real_time", "")
        if bench.get("run_type") == "aggregate" and bench.get("aggregate_name") != "median":
            continue
        runs[name] = bench
    return runs


def ms(bench):
    scale = {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}[bench["time_unit"]]
    return bench["real_time"] * scale


def main(path):
    runs = load(path)
    keys = defaultdict(set)  # (driver) -> sizes
    for name in runs:
        parts = name.split("/")
        keys[parts[1]].add(int(parts[2]))

    def get(scenario, driver, size, extra=None):
        name = f"{scenario}/{driver}/{size}" + (f"/{extra}" if extra is not None else "")
        return runs.get(name)

    def ratio(a, b):
        return f"{ms(a) / ms(b):.2f}x" if a and b else "–"

    def fig(bench, counter=None, unit="ms"):
        if not bench:
            return "–"
        if counter:
            value = bench[counter] * (1e3 if unit == "ms" else 1e6)
            return f"{value:.3g} {unit}"
        return f"{ms(bench):.3g} ms"

    print("| scenario | goal | driver | " + " | ".join(f"10^{len(str(s)) - 1}" for s in sorted(keys["sqlite"])) + " |")
    print("|---|---|---|" + "---|" * len(keys["sqlite"]))
    rows = [
        ("1 window shown and painted / raw", "≤ 1.5x", lambda d, s: ratio(get("S1_ShowWindow", d, s), get("S1_ShowWindow_Raw", d, s))),
        ("1 data module's share (open both queries, first screen) / raw", "≤ 1.5x", lambda d, s: ratio(get("S1_OpenQueries", d, s), get("S1_ShowWindow_Raw", d, s))),
        ("1 window shown and painted / stock Qt window", "≤ 0.8x", lambda d, s: ratio(get("S1_ShowWindow", d, s), get("S1_ShowWindow_QtPeer", d, s))),
        ("1 window at this size / at 10^3", "≤ 2x", lambda d, s: ratio(get("S1_ShowWindow", d, s), get("S1_ShowWindow", d, 1000))),
        ("1 raw at this size / at 10^3", "(baseline)", lambda d, s: ratio(get("S1_ShowWindow_Raw", d, s), get("S1_ShowWindow_Raw", d, 1000))),
        ("1 peak memory (VmHWM) / at 10^3", "≤ 2x", lambda d, s: (f"{get('S1_PeakMemory', d, s)['peak_kB'] / get('S1_PeakMemory', d, 1000)['peak_kB']:.2f}x" if get('S1_PeakMemory', d, s) and get('S1_PeakMemory', d, 1000) else "–")),
        ("2 scroll to the end and back / raw read of the whole list", "(report)", lambda d, s: ratio(get("S2_ScrollDocuments", d, s), get("S2_ScrollDocuments_Raw", d, s))),
        ("2 scroll to the end and back / stock Qt view", "≤ 1.0x", lambda d, s: ratio(get("S2_ScrollDocuments", d, s), get("S2_ScrollDocuments_QtPeer", d, s))),
        ("3 move, window / stock Qt window", "≤ 0.8x", lambda d, s: ratio(get("S3_MoveDocuments", d, s), get("S3_MoveDocuments_QtPeer", d, s))),
        ("3 move, window / raw line query", "≤ 1.5x", lambda d, s: ratio(get("S3_MoveDocuments", d, s), get("S3_MoveDocuments_Raw", d, s))),
        ("3 move, data module's share / raw", "≤ 1.5x", lambda d, s: ratio(get("S3_MoveDocuments_Data", d, s), get("S3_MoveDocuments_Raw", d, s))),
    ] + [
        (f"4 save {n} lines / raw", "≤ 1.3x", (lambda n: lambda d, s: ratio(get("S4_SaveLines", d, s, n), get("S4_SaveLines_Raw", d, s, n)))(n))
        for n in (1, 10, 100, 1000)
    ]
    for label, goal, cell in rows:
        for driver in sorted(keys):
            print(f"| {label} | {goal} | {driver} | " + " | ".join(cell(driver, s) for s in sorted(keys[driver])) + " |")

    print()
    print("| figure | driver | " + " | ".join(f"10^{len(str(s)) - 1}" for s in sorted(keys["sqlite"])) + " |")
    print("|---|---|" + "---|" * len(keys["sqlite"]))
    figures = [
        ("1 window shown and painted", lambda d, s: fig(get("S1_ShowWindow", d, s))),
        ("1 stock Qt window shown and painted", lambda d, s: fig(get("S1_ShowWindow_QtPeer", d, s))),
        ("1 data module's share", lambda d, s: fig(get("S1_OpenQueries", d, s))),
        ("1 raw: document query (first screen) + first line query", lambda d, s: fig(get("S1_ShowWindow_Raw", d, s))),
        ("1 peak memory VmHWM (kB)", lambda d, s: (f"{get('S1_PeakMemory', d, s)['peak_kB']:.0f}" if get('S1_PeakMemory', d, s) else "–")),
        ("2 scroll to the end and back", lambda d, s: fig(get("S2_ScrollDocuments", d, s))),
        ("2 stock Qt view scrolled the same way", lambda d, s: fig(get("S2_ScrollDocuments_QtPeer", d, s))),
        ("2 rows held at the end (= rows visited)", lambda d, s: (f"{get('S2_ScrollDocuments', d, s)['rows_held']:.0f}" if get('S2_ScrollDocuments', d, s) else "–")),
        ("2 raw: read the whole list", lambda d, s: fig(get("S2_ScrollDocuments_Raw", d, s))),
        ("3 per move, window", lambda d, s: fig(get("S3_MoveDocuments", d, s), "per_move")),
        ("3 per move, stock Qt window", lambda d, s: fig(get("S3_MoveDocuments_QtPeer", d, s), "per_move")),
        ("3 per move, data module", lambda d, s: fig(get("S3_MoveDocuments_Data", d, s), "per_move", "us")),
        ("3 per move, raw", lambda d, s: fig(get("S3_MoveDocuments_Raw", d, s), "per_move", "us")),
    ] + [
        (f"4 save {n} lines (raw)", (lambda n: lambda d, s: f"{fig(get('S4_SaveLines', d, s, n))} ({fig(get('S4_SaveLines_Raw', d, s, n))})")(n))
        for n in (1, 10, 100, 1000)
    ] + [
        ("5 Enter walk with a new price, per line", lambda d, s: fig(get("S5_EnterWalk", d, s), "per_line", "us")),
        ("6 prepare the report of 1000 lines", lambda d, s: fig(get("S6_PrepareReport", d, s))),
        ("6 pages", lambda d, s: (f"{get('S6_PrepareReport', d, s)['pages']:.0f}" if get('S6_PrepareReport', d, s) else "–")),
    ]
    for label, cell in figures:
        for driver in sorted(keys):
            print(f"| {label} | {driver} | " + " | ".join(cell(driver, s) for s in sorted(keys[driver])) + " |")


# The commands of the round-trip table: label, goal, benchmark and its extra argument, commands per
# iteration.
COMMANDS = [
    ("save 1 line", "≤ 3", "S4_SaveLines", 1, 1),
    ("save 10 lines", "≤ 3", "S4_SaveLines", 10, 1),
    ("save 100 lines", "≤ 3", "S4_SaveLines", 100, 1),
    ("save 1000 lines", "≤ 3", "S4_SaveLines", 1000, 1),
    ("open the window's queries (`S1_OpenQueries`)", "≤ 2", "S1_OpenQueries", None, 1),
    ("move to another document (`S3_MoveDocuments_Data`, per move)", "1", "S3_MoveDocuments_Data", None, 200),
    ("audit or withdrawal, with the list read again (`S7_AuditAndWithdraw`, per command)", "≤ 3",
     "S7_AuditAndWithdraw", None, 2),
    ("raw client: save 1 line", "–", "S4_SaveLines_Raw", 1, 1),
    ("raw client: save 100 lines", "–", "S4_SaveLines_Raw", 100, 1),
    ("raw client: first screen and lines (`S1_ShowWindow_Raw`)", "–", "S1_ShowWindow_Raw", None, 1),
]


def round_trips(before_path, after_path):
    before, after = load(before_path), load(after_path)
    sizes = sorted({int(name.split("/")[2]) for name in after if "/postgres/" in name})

    def cell(runs, name, commands):
        bench = runs.get(name)
        if not bench or "round_trips" not in bench:
            return "–", "–"
        time = ms(bench) / commands
        return f"{bench['round_trips']:.1f}", f"{time / 1000:.3g} s" if time >= 1000 else f"{time:.3g} ms"

    print("| command (benchmark) | goal | documents | round trips before | after | time before | after |")
    print("|---|---|---|---|---|---|---|")
    for label, goal, scenario, extra, commands in COMMANDS:
        for size in sizes:
            name = f"{scenario}/postgres/{size}" + (f"/{extra}" if extra is not None else "")
            trips_before, time_before = cell(before, name, commands)
            trips_after, time_after = cell(after, name, commands)
            if trips_before == trips_after == "–":
                continue
            print(f"| {label} | {goal} | 10^{len(str(size)) - 1} | {trips_before} | {trips_after} | {time_before} | {time_after} |")


if __name__ == "__main__":
    if sys.argv[1] == "--round-trips":
        round_trips(sys.argv[2], sys.argv[3])
    else:
        main(sys.argv[1])
