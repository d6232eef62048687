"""The web package's figures for bench/run, in headless Chromium at a phone's size (tests/web/browser.py):

- the download of a first visit as served (compressed), against 4 MB;
- load to the first drawn frame, a fresh browser profile each time, median of 5, against 2 s;
- the full-farm frame in the browser (the console's `step`, nothing drawn, as headless) against the
  native headless frame of the same run, against 2x;
- the page's memory (WebAssembly memory plus the JavaScript heap) playing the full farm in real time,
  after one minute and after MINUTES, against 128 MB.
"""

import gzip
import os
import statistics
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
            phone.open(site.url(CONSOLE_PAGE))
            for line in full_farm_script + ["quit"]:
                phone.console(line)
            time.sleep(1.5)
            phone.open(site.url(CONSOLE_PAGE))
            frame_us = frame_milliseconds(phone, 600) * 1e3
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
