#!/usr/bin/python3
"""Plays a console script on the headless game and checks every answer it gives.

    tests/acceptance/run.py BINARY SCRIPT [--frame-time S] [--keep-save FILE] [--verbose]
    tests/acceptance/run.py --web SITE SCRIPT [--frame-time S] [--verbose]

The game is started on a fresh save file as
    BINARY --headless --save TMPFILE --now 1700000000 --seed 1 --script -
and the script's commands are fed to it one at a time. With --web, SITE is the web package's folder
(build/web/site): it is served on loopback and opened in headless Chromium at a phone's size as
    ?console&now=1700000000&seed=1
with a fresh profile, and the commands go to the page's console (window.flockstead.console).

Script lines are console commands. Besides the console's own comments, the script uses:
- `## TITLE`: the start of a step; a failure names the step, the line and the command.
- a query (`text`, `active`, `count`, `get`) ends with `#= EXPECTED`: the line the game prints must
  match EXPECTED. In EXPECTED, `{name}` matches a number and remembers it under that name, and
  `{=expression}` must read as the value of the expression over the remembered names (a whole value
  is written without a decimal point; `whole(x)` rounds as the game does, halves away from zero).
  Everything else must match letter for letter.
- `{=expression}` may also stand in a command's argument (`clock {=left + 3600}`).
- `#check EXPRESSION`: the expression over the remembered names must hold.
- `#repeat N` ... `#end`: the lines between are played N times (blocks do not nest).
- `#repeat N until QUERY #= EXPECTED` ... `#end`: the lines between are played until, after a round,
  the query's answer matches EXPECTED; the step fails when N rounds pass without it. Play that waits
  for the game (the bar to fill, the coins to cover a price) says so instead of counting rounds.
- `#restart EXPRESSION`: the game quits (and must exit cleanly) and starts again on the same save file,
  its clock at the Unix time the expression gives.

After every other command the runner asks the game for a key that is never stored and waits for its
answer, so an error printed by any command is caught at the command that printed it.
`--frame-time S` plays every `frametime` command of the script with S instead, to show that the
outcome does not hang on the length of the frames.
Exit status 0 when every answer matched and the game ended cleanly.
"""

import argparse
import math
import os
import re
import subprocess
import sys
import tempfile
import time

START_TIME = 1700000000
SEED = 1
QUERIES = {"text", "active", "count", "position", "get"}
# Commands whose answers are more than one line; a script that wants them is a debugging session.
UNSUPPORTED = {"events", "dump"}
SYNC_KEY = "AcceptanceRunnerSync"
SYNC_ANSWER = "missing"
NUMBER = r"-?[0-9]+(?:\.[0-9]+)?(?:e[-+]?[0-9]+)?"
FIELD = re.compile(r"\{(=?)([^{}]+)\}")


class Failure(Exception):
    pass


class Line:
    def __init__(self, number, step, command, expected, check=None):
        self.number = number
        self.step = step
        self.command = command
        self.expected = expected
        self.check = check
        self.restart = None
        self.round = None
        self.loop = None  # (most rounds, body lines, the query that ends the loop)

    def where(self):
        place = "line %d" % self.number
        if self.round is not None:
            place += ", round %d" % self.round
        if self.loop is not None:
            what = "#repeat %d until %s" % (self.loop[0], self.loop[2].command)
        else:
            what = self.command or ("#check " + self.check if self.check else "#restart " + self.restart)
        return "step '%s', %s: %s" % (self.step, place, what)


def parse_repeat(stripped, number, step, block, start):
    """Reads '#repeat N' or '#repeat N until QUERY #= EXPECTED'; returns the open block."""
    head, _, expected = stripped.partition(" #= ")
    words = head.split()
    if block is not None or len(words) < 2 or not words[1].isdigit():
        raise Failure("line %d: '#repeat N' needs a count and cannot nest" % number)
    if len(words) == 2 and not expected:
        return (int(words[1]), start, None)
    if len(words) < 4 or words[2] != "until" or words[3] not in QUERIES or not expected:
        raise Failure("line %d: write '#repeat N until QUERY #= EXPECTED'" % number)
    return (int(words[1]), start, Line(number, step, " ".join(words[3:]), expected.strip()))


def repeated(body, count):
    copies = []
    for round_ in range(1, count + 1):
        for line in body:
            copy = Line(line.number, line.step, line.command, line.expected, line.check)
            copy.round = round_
            copies.append(copy)
    return copies


def parse_script(path):
    lines = []
    step = "start"
    block = None
    with open(path, encoding="utf-8") as handle:
        for number, raw in enumerate(handle, start=1):
            text = raw.rstrip("\n")
            stripped = text.strip()
            if stripped.startswith("##"):
                step = stripped.lstrip("#").strip()
                continue
            if stripped.startswith("#repeat"):
                block = parse_repeat(stripped, number, step, block, len(lines))
                continue
            if stripped == "#end":
                if block is None:
                    raise Failure("line %d: '#end' without '#repeat'" % number)
                count, start, until = block
                body = lines[start:]
                del lines[start:]
                if until is None:
                    lines.extend(repeated(body, count))
                else:
                    loop = Line(until.number, step, "", None)
                    loop.loop = (count, body, until)
                    lines.append(loop)
                block = None
                continue
            if stripped.startswith("#check "):
                lines.append(Line(number, step, "", None, stripped[len("#check "):].strip()))
                continue
            if stripped.startswith("#restart "):
                restart = Line(number, step, "", None)
                restart.restart = stripped[len("#restart "):].strip()
                lines.append(restart)
                continue
            expected = None
            marker = text.find(" #= ")
            if marker >= 0:
                expected = text[marker + 4:].strip()
                text = text[:marker]
            elif text.rstrip().endswith(" #="):
                expected = ""
                text = text.rstrip()[:-3]
            command = text.split(" #", 1)[0].strip()
            if command.startswith("#"):
                command = ""
            if not command:
                continue
            line = Line(number, step, command, expected)
            verb = command.split()[0]
            if verb in UNSUPPORTED:
                raise Failure("%s: '%s' answers with many lines; leave it out" % (line.where(), verb))
            if verb in QUERIES and expected is None:
                raise Failure("%s: a query needs '#= EXPECTED'" % line.where())
            if verb not in QUERIES and expected is not None:
                raise Failure("%s: only queries have an expected answer" % line.where())
            lines.append(line)
    if block is not None:
        raise Failure("the script ends inside a '#repeat' block")
    return lines


def whole(value):
    """A whole number as the game rounds its amounts: halves away from zero."""
    return int(math.copysign(math.floor(abs(value) + 0.5), value))


def evaluate(expression, names, line):
    try:
        value = eval(expression, {"__builtins__": {}, "whole": whole, "min": min, "max": max}, dict(names))
    except Exception as error:  # a wrong expression in the script is the script's fault
        raise Failure("%s: cannot work out {=%s}: %s" % (line.where(), expression, error))
    if isinstance(value, float) and value.is_integer():
        value = int(value)
    return str(value)


def substitute(command, names, line):
    return FIELD.sub(lambda m: evaluate(m.group(2), names, line) if m.group(1) else m.group(0), command)


def match(expected, answer, names, line):
    """Matches the answer against the expected pattern; returns the numbers it remembers."""
    pattern = ""
    captures = []
    position = 0
    for field in FIELD.finditer(expected):
        pattern += re.escape(expected[position:field.start()])
        if field.group(1):
            pattern += re.escape(evaluate(field.group(2), names, line))
        else:
            name = field.group(2).strip()
            if not name.isidentifier():
                raise Failure("%s: '{%s}' is not a name to remember" % (line.where(), name))
            pattern += "(" + NUMBER + ")"
            captures.append(name)
        position = field.end()
    pattern += re.escape(expected[position:])
    found = re.fullmatch(pattern, answer)
    if not found:
        shown = FIELD.sub(lambda m: evaluate(m.group(2), names, line) if m.group(1) else m.group(0), expected)
        raise Failure("%s\n    expected: %s\n    got:      %s" % (line.where(), shown, answer))
    remembered = {}
    for name, text in zip(captures, found.groups()):
        number = float(text)
        remembered[name] = int(number) if number.is_integer() else number
    return remembered


class Game:
    def __init__(self, binary, save, stderr, now=START_TIME):
        self.process = subprocess.Popen(
            [binary, "--headless", "--save", save, "--now", str(now), "--seed", str(SEED), "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=stderr, text=True, encoding="utf-8",
            env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))

    def send(self, command):
        try:
            self.process.stdin.write(command + "\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            raise Failure("the game ended before '%s'" % command)

    def answer(self, line):
        text = self.process.stdout.readline()
        if not text:
            code = self.process.wait()
            raise Failure("%s\n    the game ended (exit status %d) without answering" % (line.where(), code))
        return text.rstrip("\n")

    def finish(self):
        try:
            self.send("quit")
            self.process.stdin.close()
        except (Failure, BrokenPipeError):
            pass
        rest = self.process.stdout.read()
        return self.process.wait(), rest

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class PageGame:
    """The game in a browser page, driven through window.flockstead.console like the headless game's
    standard input: a restart quits the page's game and opens the page again on the same profile."""

    def __init__(self, page, now=START_TIME):
        self.page = page
        self.pending = []
        self.unsent = []
        self.failed = False
        self.ended = False
        problem = page.phone.open(page.site.url("?console&now=%s&seed=%d" % (now, SEED)))
        if problem:
            raise Failure("the page did not start the game: %s" % problem)

    def send(self, command):
        if self.ended:
            raise Failure("the game ended before '%s'" % command)
        # Commands wait until an answer is wanted and then go to the page together, in order.
        self.unsent.append(command)
        if command.split()[0] == "quit":
            self.ended = True

    def flush(self):
        commands, self.unsent = self.unsent, []
        if not commands:
            return
        answers = self.page.phone.run(
            "(async () => { const answers = [];"
            " for (const line of arguments[0]) answers.push(await window.flockstead.console(line));"
            " return answers; })().then(done, (error) => done(['error: ' + error]));", commands)
        for command, answer in zip(commands, answers):
            # A query answers one line, which may be empty; other commands answer nothing unless they fail.
            lines = answer.split("\n") if answer or command.split()[0] in QUERIES else []
            self.failed |= any(line.startswith("error:") for line in lines)
            self.pending.extend(lines)

    def answer(self, line):
        self.flush()
        if not self.pending:
            raise Failure("%s\n    the page's console gave no answer" % line.where())
        return self.pending.pop(0)

    def finish(self):
        if not self.ended:
            self.send("quit")
        self.flush()
        rest = "\n".join(self.pending)
        self.pending = []
        # What the game stored as it ended is on its way to IndexedDB: a second covers it.
        time.sleep(1.5)
        return (1 if self.failed else 0), rest

    def kill(self):
        pass


class Page:
    """The server and the browser of a --web run, shared by the games of its restarts."""

    def __init__(self, site_folder):
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
        import browser

        self.site = browser.Site(site_folder)
        try:
            self.phone = browser.Phone()
        except Exception:
            self.site.stop()
            raise

    def close(self):
        try:
            self.phone.close()
        finally:
            self.site.stop()


def end(game, line):
    code, rest = game.finish()
    where = line.where() if line else "the end"
    if rest.strip():
        raise Failure("%s\n    output after the last command: %s" % (where, rest.strip()))
    if code != 0:
        raise Failure("%s\n    the game exited with status %d" % (where, code))


class Player:
    """Plays script lines on the game, remembering the numbers the answers carry."""

    def __init__(self, launch, stderr, verbose, frame_time):
        self.launch, self.stderr = launch, stderr
        self.verbose, self.frame_time = verbose, frame_time
        self.names = {}
        self.game = launch(START_TIME)
        self.quit = False

    def play(self, lines):
        for line in lines:
            if self.quit:
                return
            if line.loop is not None:
                self.play_loop(line)
            elif line.check is not None:
                self.check(line)
            elif line.restart is not None:
                self.restart(line)
            else:
                self.command(line)

    def play_loop(self, line):
        count, body, until = line.loop
        for round_ in range(1, count + 1):
            self.play(repeated(body, 1))
            answer = self.query(until, substitute(until.command, self.names, until))
            try:
                self.names.update(match(until.expected, answer, self.names, until))
                return
            except Failure:
                continue
        raise Failure("%s\n    still not '%s' after %d rounds" % (line.where(), until.expected, count))

    def check(self, line):
        if evaluate(line.check, self.names, line) != "True":
            shown = ", ".join("%s=%s" % item for item in sorted(self.names.items()))
            raise Failure("%s\n    does not hold; remembered: %s" % (line.where(), shown))

    def restart(self, line):
        now = evaluate(line.restart, self.names, line)
        end(self.game, line)
        self.stderr.write("---- restarted at %s\n" % now)
        self.stderr.flush()
        self.game = self.launch(now)

    def query(self, line, command):
        self.game.send(command)
        answer = self.game.answer(line)
        if answer.startswith("error:"):
            raise Failure("%s\n    %s" % (line.where(), answer))
        if self.verbose:
            print("      -> %s" % answer, flush=True)
        return answer

    def command(self, line):
        command = substitute(line.command, self.names, line)
        if self.frame_time is not None and command.split()[0] == "frametime":
            command = "frametime " + self.frame_time
        if self.verbose:
            print("%4d  %s" % (line.number, command), flush=True)
        if command.split()[0] in QUERIES:
            self.names.update(match(line.expected, self.query(line, command), self.names, line))
            return
        self.game.send(command)
        if command.split()[0] == "quit":
            self.quit = True
            return
        self.game.send("get " + SYNC_KEY)
        answer = self.game.answer(line)
        if answer.startswith("error:"):
            raise Failure("%s\n    %s" % (line.where(), answer))
        if answer != SYNC_ANSWER:
            raise Failure("%s\n    unexpected output: %s" % (line.where(), answer))


def play(launch, lines, stderr, verbose, frame_time):
    player = Player(launch, stderr, verbose, frame_time)
    try:
        player.play(lines)
        end(player.game, None)
    finally:
        player.game.kill()
    return player.names


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary", help="the game, or with --web the web package's folder")
    parser.add_argument("script")
    parser.add_argument("--frame-time", help="play the script's frametime commands with these seconds")
    parser.add_argument("--keep-save", help="play on this save file and keep it")
    parser.add_argument("--verbose", action="store_true", help="print every command and answer")
    parser.add_argument("--web", action="store_true", help="play the web package in headless Chromium")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="flockstead-accept-") as folder:
        save = args.keep_save or os.path.join(folder, "save.db")
        if args.keep_save and os.path.exists(save):
            os.remove(save)
        log_path = os.path.join(folder, "game.log")
        try:
            lines = parse_script(args.script)
            with open(log_path, "w", encoding="utf-8") as log:
                if args.web:
                    page = Page(args.binary)
                    try:
                        names = play(lambda now: PageGame(page, now), lines, log, args.verbose, args.frame_time)
                    finally:
                        log.write("\n".join(page.phone.log()[-20:]) + "\n")
                        page.close()
                else:
                    launch = lambda now: Game(args.binary, save, log, now)
                    names = play(launch, lines, log, args.verbose, args.frame_time)
        except Failure as failure:
            print("\nFAILED %s\n%s" % (os.path.basename(args.script), failure), file=sys.stderr)
            if os.path.exists(log_path):
                with open(log_path, encoding="utf-8", errors="replace") as log:
                    tail = log.read().splitlines()[-20:]
                if tail:
                    print("last lines the game logged:\n  " + "\n  ".join(tail), file=sys.stderr)
            return 1
    print("passed %s: %d commands; remembered %s" % (
        os.path.basename(args.script), len(lines), ", ".join("%s=%s" % item for item in sorted(names.items()))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
