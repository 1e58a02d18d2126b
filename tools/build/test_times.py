#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the table of docs/tests.md that says what each platform's tiers
cost, from the test command's own timing in the Linux build, the output of
its last run (Testing/run.log): each test's time, summed by platform and
tier, and the whole run's time. The
machine's processors (processors.json) name the column it fills; the columns
of other counts stay as they were.

    tools/build/test_times.py [BUILD]    (BUILD: build, by default)
"""
import json
import re
import subprocess
import sys
from pathlib import Path

PLATFORMS = ["linux", "sanitizers", "windows", "browser", "arm64", "debian13"]
TIERS = ["build", "quick", "in-process", "soak", "real-window", "page", "packaging", "source", "other"]
BEGIN = "<!-- tools/build/test_times.py writes this table -->"
END = "<!-- end of the table -->"


def tests_of(build):
    """Each test's platform and tiers, as CTest lists them."""
    listed = json.loads(subprocess.run(["ctest", "--test-dir", str(build), "--show-only=json-v1"],
                                       check=True, capture_output=True, text=True).stdout)
    found = {}
    for test in listed["tests"]:
        labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
        platform = next((p for p in PLATFORMS if p in labels), "linux")
        tiers = [t for t in TIERS if t in labels] or ["build" if test["name"].endswith("/build") else "other"]
        found[test["name"]] = (platform, tiers)
    return found


def seconds_of(log):
    """Each test's time in the run."""
    return {name: float(seconds) for name, seconds in
            re.findall(r"^ *\d+/\d+ Test +#\d+: (\S+) \.+ *(?:\*\*\*)?\w+ +([\d.]+) sec", log, re.M)}


def run_seconds(log):
    """The whole run's time, as CTest said it."""
    found = re.search(r"^Total Test time \(real\) = +([\d.]+) sec", log, re.M)
    return float(found.group(1)) if found else None


def cell(count, seconds):
    return f"{count}: {seconds:.0f} s" if count else ""


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    doc = Path(__file__).resolve().parent.parent / "docs/tests.md"
    resources = json.loads((build / "processors.json").read_text())
    column = f"{resources['local'][0]['cpu_percent'][0]['slots'] // 100} processors"

    sums = {}
    log = (build / "Testing/run.log").read_text(errors="replace")
    times = seconds_of(log)
    for name, (platform, tiers) in tests_of(build).items():
        if name not in times:
            continue
        for tier in tiers:
            count, seconds = sums.get((platform, tier), (0, 0.0))
            sums[(platform, tier)] = (count + 1, seconds + times[name])
    rows = {f"{p} | {t}": cell(*sums[(p, t)]) for p in PLATFORMS for t in TIERS if (p, t) in sums}
    seconds = run_seconds(log)
    rows["the whole run | all"] = f"{seconds / 60:.1f} min" if seconds is not None else ""

    text = doc.read_text()
    before, rest = text.split(BEGIN + "\n")
    table, after = rest.split(END)
    # The columns measured before, on other processor counts, by row.
    lines = [line for line in table.splitlines() if line.startswith("|")]
    columns = [c.strip() for c in lines[0].strip("|").split("|")][2:] if lines else []
    kept = {}
    for line in lines[2:]:
        fields = [c.strip() for c in line.strip("|").split("|")]
        kept[f"{fields[0]} | {fields[1]}"] = dict(zip(columns, fields[2:]))
    columns = sorted(set(columns) | {column}, key=lambda c: int(c.split()[0]))
    for row, value in rows.items():
        kept.setdefault(row, {})[column] = value
    for row in kept:
        if row not in rows:
            kept[row][column] = ""
    order = [f"{p} | {t}" for p in PLATFORMS for t in TIERS] + ["the whole run | all"]
    out = ["| platform | tier | " + " | ".join(columns) + " |", "|---|---|" + "---|" * len(columns)]
    for row in sorted((r for r in kept if r in order), key=order.index):
        out.append(f"| {row} | " + " | ".join(kept[row].get(c, "") for c in columns) + " |")
    doc.write_text(before + BEGIN + "\n" + "\n".join(out) + "\n" + END + after)


if __name__ == "__main__":
    main()
