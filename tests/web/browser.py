"""The web package in headless Chromium at a phone's size, for the browser checks.

    with Site(folder) as site, Phone() as phone:
        phone.open(site.url("?console&now=1700000000"))
        phone.console("get Coin")

Site serves the package with web/serve.py on a free loopback port; Phone is Debian's chromium (or the
one named in FLOCKSTEAD_CHROMIUM) through chromedriver and the system's Selenium, with a fresh
profile, a 390 x 844 viewport at pixel ratio 3 and touch.
"""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

ROOT = pathlib.Path(__file__).resolve().parents[2]
VIEWPORT = {"width": 390, "height": 844, "pixelRatio": 3.0, "touch": True}
READY_SECONDS = 60


class BrowserFailure(Exception):
    pass


def find_program(setting, *names):
    chosen = os.environ.get(setting)
    if chosen:
        return chosen
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise BrowserFailure("none of %s is installed (or name it in %s)" % (", ".join(names), setting))


class Site:
    """web/serve.py on the package folder, on 127.0.0.1 and a port of its own; stop() ends it."""

    def __init__(self, folder):
        self.folder = pathlib.Path(folder)
        if not (self.folder / "flockstead.wasm").is_file():
            raise BrowserFailure("no web package in %s (tools/web/build makes it)" % folder)
        self.process = None
        self.port = None
        self.start()

    def start(self):
        command = [sys.executable, str(ROOT / "web" / "serve.py"), str(self.folder), "--port", str(self.port or 0)]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if "http://127.0.0.1:" not in line:
            self.stop()
            raise BrowserFailure("the server did not start: %r" % line)
        self.port = int(line.rsplit(":", 1)[1].strip().rstrip("/"))

    def url(self, suffix=""):
        return "http://127.0.0.1:%d/%s" % (self.port, suffix)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        if self.process:
            self.process.stdout.close()
        self.process = None

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.stop()


class Phone:
    """Headless Chromium as a phone; the profile (and so the saved game) lasts as long as the object."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="flockstead-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = find_program("FLOCKSTEAD_CHROMIUM", "chromium", "chromium-browser")
        for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + self.profile]:
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            # Chromium refuses to start as root with its sandbox on.
            options.add_argument("--no-sandbox")
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": VIEWPORT})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        service = Service(find_program("FLOCKSTEAD_CHROMEDRIVER", "chromedriver"))
        try:
            self.driver = webdriver.Chrome(service=service, options=options)
        except WebDriverException:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.driver.set_script_timeout(READY_SECONDS)

    def run(self, script, *arguments):
        """Runs an async script body: `done(value)` answers."""
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];" + script, *arguments)

    def open(self, url):
        """Loads the page and waits until the game is ready; returns None, or the page's failure."""
        self.driver.get(url)
        return self.wait_ready()

    def reload(self):
        self.driver.refresh()
        return self.wait_ready()

    def wait_ready(self):
        return self.run("window.flockstead.ready.then(() => done(null), (error) => done(String(error.message)));")

    def console(self, line):
        answer = self.run("window.flockstead.console(arguments[0]).then(done, (e) => done('error: ' + e));", line)
        return answer

    def log(self):
        try:
            return [entry["message"] for entry in self.driver.get_log("browser")]
        except WebDriverException:
            return []

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
