#!/usr/bin/python3
"""The web package's figures for bench/run, in headless Chromium at a phone's size (tests/web/browser.py):

- the download of a first visit as served (compressed), against 4 MB;
- load to the first drawn frame, a fresh browser profile each time, median of 5, against 2 s;
- the full-farm frame in the browser (the console's `step`, nothing drawn, as headless) against the
  native headless frame of the same run, against 2x;
- the page's memory (WebAssembly memory plus the JavaScript heap) playing the full farm in real time,
  after one minute and after MINUTES, against 128 MB.

Run on its own, it times the full-farm frame of one or more web packages in turns, round after round,
beside the native headless frame when --native names a flockstead_bench, to compare builds on a shared
machine:

    taskset -c 2-4 bench/web_bench.py build/web/site other/site --rounds 5 --native build/release/flockstead_bench

On a busy machine a page's frame can change by a third from one run to the next; --paired TURNS keeps a
warmed-up page of every package open at once and times short runs of them in shuffled turns, so that each
package's figure is set against the first package's in the same moment (the median of those ratios).
"""

import argparse
import gzip
import importlib.machinery
import json
import os
import random
import statistics
import subprocess
import sys
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

FIRST_VISIT = ["", "flockstead.js", "flockstead.wasm", "flockstead.data", "manifest.webmanifest", "sw.js",
               "icon-192.png", "icon-512.png"]
CONSOLE_PAGE = "?console&now=1700000000&seed=1"


def download_bytes(site):
    total = 0
    for name in FIRST_VISIT:
        request = urllib.request.Request(site.url(name), headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(request) as response:
            total += len(response.read())
    return total


def load_seconds(browser, site, runs):
    times = []
    for _ in range(runs):
        with browser.Phone() as phone:
            problem = phone.open(site.url())
            if problem:
                raise RuntimeError("the page did not start: %s" % problem)
            times.append(phone.run("done(window.flockstead.readyTime)") / 1000)
    return statistics.median(times)



# The native frame is timed after 180 game seconds of the full farm (bench/FarmBench.cpp); the browser's
# is timed on a farm as far into its play, 60 frames a game second.
WARM_UP_FRAMES = 180 * 60


def frame_milliseconds(phone, frames):
    """In-page milliseconds per console frame after the warm-up, median of five runs of `frames` frames."""
    phone.console("step %d" % WARM_UP_FRAMES)
    runs = [phone.run("const t = performance.now();"
                      " Module.ccall('flockstead_console', 'string', ['string'], ['step %d']);"
                      " done((performance.now() - t) / %d);" % (frames, frames)) for _ in range(5)]
    return statistics.median(runs)


def full_farm_frame_us(phone, site, full_farm_script):
    """The full farm prepared through the page's console, reopened, then its frame as frame_milliseconds."""
    phone.open(site.url(CONSOLE_PAGE))
    for line in full_farm_script + ["quit"]:
        phone.console(line)
    time.sleep(1.5)
    phone.open(site.url(CONSOLE_PAGE))
    return frame_milliseconds(phone, 600) * 1e3


def page_memory_mb(phone):
    used = phone.run("done([Module.HEAP8.length, performance.memory ? performance.memory.usedJSHeapSize : 0])")
    return (used[0] + used[1]) / (1024 * 1024)


def web_rows(rows, verdict, site_folder, full_farm_script, native_frame_us, minutes, runs=5):
    import browser

    if not os.path.isfile(os.path.join(site_folder, "flockstead.wasm")):
        rows.append(("web figures", "skipped", "no web package in %s (tools/web/build)" % site_folder))
        return
    with browser.Site(site_folder) as site:
        size = download_bytes(site) / 1e6
        rows.append(("web download, compressed", "%.2f MB" % size, "<= 4 MB %s" % verdict(size, 4.0001)))
        load = load_seconds(browser, site, runs)
        rows.append(("web load to first frame", "%.2f s" % load, "<= 2 s %s" % verdict(load, 2.0001)))
        with browser.Phone() as phone:
            frame_us = full_farm_frame_us(phone, site, full_farm_script)
            ratio = frame_us / native_frame_us
            rows.append(("full-farm frame, browser", "%.1f us" % frame_us,
                         "%.2fx native headless, <= 2x %s" % (ratio, verdict(ratio, 2.0001))))
            phone.open(site.url())
            figures = []
            for wait in (60, 60 * (minutes - 1)):
                time.sleep(wait)
                figures.append(page_memory_mb(phone))
            rows.append(("web memory at the full farm", "%.1f / %.1f MB" % tuple(figures),
                         "after 1 / %d min, <= 128 MB %s" % (minutes, verdict(max(figures), 128.0001))))


def native_frame_us(bench):
    """The native headless full-farm frame of one run of the bench, median of its repetitions."""
    output = subprocess.run([bench, "--benchmark_filter=^BM_FullFarmFrame$", "--benchmark_repetitions=3",
                             "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                            check=True, capture_output=True, text=True,
                            env=dict(os.environ, SDL_AUDIODRIVER="dummy")).stdout
    for entry in json.loads(output)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[entry["time_unit"]]
            return entry["real_time"] * scale
    raise RuntimeError("the native bench gave no median")


def paired_frames(browser, folders, script, turns):
    """Every package's page warmed up and left open; then runs of 300 frames, one a package, in shuffled turns."""
    sites = [browser.Site(folder) for folder in folders]
    phones = []
    try:
        for site in sites:
            phones.append(browser.Phone())
            full_farm_frame_us(phones[-1], site, script)
        times = [[] for _ in folders]
        for _ in range(turns):
            for index in random.sample(range(len(folders)), len(folders)):
                times[index].append(phones[index].run(
                    "const t = performance.now(); Module.ccall('flockstead_console', 'string', ['string'],"
                    " ['step 300']); done((performance.now() - t) / 300);") * 1e3)
    finally:
        for phone in phones:
            phone.close()
        for site in sites:
            site.stop()
    for folder, runs in zip(folders, times):
        ratio = statistics.median(run / first for run, first in zip(runs, times[0]))
        print("%-40s median %.1f us, %.3f of the first's in the same turn" % (folder, statistics.median(runs), ratio))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("sites", nargs="*", default=[os.path.join(ROOT, "build", "web", "site")],
                        help="web package folders (build/web/site)")
    parser.add_argument("--rounds", type=int, default=3, help="turns of every package (and the native bench)")
    parser.add_argument("--native", help="a flockstead_bench to time the native headless frame with")
    parser.add_argument("--paired", type=int, metavar="TURNS", help="compare the packages turn by turn instead")
    args = parser.parse_args()
    import browser

    bench_run = importlib.machinery.SourceFileLoader("bench_run", os.path.join(ROOT, "bench", "run")).load_module()
    script = bench_run.full_farm_script()
    if args.paired:
        paired_frames(browser, args.sites, script, args.paired)
        return 0
    names = (["native"] if args.native else []) + args.sites
    figures = {name: [] for name in names}
    sites = [browser.Site(folder) for folder in args.sites]
    try:
        for turn in range(args.rounds):
            if args.native:
                figures["native"].append(native_frame_us(args.native))
            for folder, site in zip(args.sites, sites):
                with browser.Phone() as phone:
                    figures[folder].append(full_farm_frame_us(phone, site, script))
            print("round %d: %s" % (turn + 1, ", ".join("%s %.1f us" % (name, figures[name][-1]) for name in names)),
                  flush=True)
    finally:
        for site in sites:
            site.stop()
    for name in names:
        median = statistics.median(figures[name])
        ratio = " (%.2fx native)" % (median / statistics.median(figures["native"])) if args.native else ""
        print("%-40s median %.1f us%s, runs %s" % (name, median, ratio if name != "native" else "",
                                                   " ".join("%.1f" % figure for figure in figures[name])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
