#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what each platform's tiers cost in the test command's last run in
the Linux build, from its own output (Testing/run.log): each test's time,
summed by platform and tier, and the whole run's time, on the machine's
processors (processors.json). build.sh test prints it after the run.

    tools/build/test_times.py [BUILD]    (BUILD: build, by default)
"""
import json
import re
import subprocess
import sys
from pathlib import Path

PLATFORMS = [line.split(" |")[0] for line in
             (Path(__file__).resolve().parents[2] / "platforms/list.txt").read_text().splitlines()
             if re.match(r"^[a-z0-9]+ \|", line)]
TIERS = ["build", "quick", "in-process", "soak", "real-window", "page", "packaging", "source", "other"]


def tests_of(build):
    """Each test's platform and tiers, as CTest lists them."""
    listed = json.loads(subprocess.run(["ctest", "--test-dir", str(build), "--show-only=json-v1"],
                                       check=True, capture_output=True, text=True).stdout)
    found = {}
    for test in listed["tests"]:
        labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
        platform = next((p for p in PLATFORMS if p in labels), "linux")
        tiers = [t for t in TIERS if t in labels] or ["build" if test["name"].endswith(("/build", "/every_test")) else "other"]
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
    resources = json.loads((build / "processors.json").read_text())
    processors = resources["local"][0]["cpu_percent"][0]["slots"] // 100

    sums = {}
    log = (build / "Testing/run.log").read_text(errors="replace")
    times = seconds_of(log)
    for name, (platform, tiers) in tests_of(build).items():
        if name not in times:
            continue
        for tier in tiers:
            count, seconds = sums.get((platform, tier), (0, 0.0))
            sums[(platform, tier)] = (count + 1, seconds + times[name])
    print(f"What each platform's tiers cost on {processors} processors (tests: their time added up):")
    print("| platform | tier | tests: time |")
    print("|---|---|---|")
    for platform in PLATFORMS:
        for tier in TIERS:
            if (platform, tier) in sums:
                print(f"| {platform} | {tier} | {cell(*sums[(platform, tier)])} |")
    seconds = run_seconds(log)
    if seconds is not None:
        print(f"| the whole run | all | {seconds / 60:.1f} min |")


if __name__ == "__main__":
    main()
