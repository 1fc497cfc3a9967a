"""Drives the real game in a real window, from outside its process, for the `window` tests.

Each test is a small Python 3 script run by CTest (see CMakeLists.txt here, unread_window_test):

    from unread_window import Game, run

    def test(game: Game) -> None:
        game.start("--scene", "PlayScene")          # the game, in a window on its own display
        game.wait_log("Entered the Play State")     # a line of its log (regular expression)
        game.click_node("Phone/Lock")               # a left click at the middle of a node
        game.click_text("Messages")                 # ... or of the node whose label shows this
        game.key("Escape")                          # a key, as X names it (xdotool)
        game.expect_log(r"Entered the Home State")  # waits for it, fails when it never comes
        game.screenshot("home.png")                 # what the display shows, as a PNG

    run(test)

Every game runs on a display of its own: an Xvfb started with -displayfd, which picks a free
display number, so parallel tests never share one. Input comes from xdotool, through the X
server, as a player's mouse and keyboard do. Where the nodes are comes from the game itself
(`unread --node-rects FILE`, rewritten after every drawn frame), so a test names a node by its
path, never by guessed pixels.

Waits are on things that happen (a log line, a node, a text, a changed picture), each with a
generous limit; nothing sleeps for a fixed time to let the game catch up. The log is read from
the game's standard error; `wait_log` looks at lines after the one it last matched, so a test
reads as a sequence of events.

The test's environment (set by unread_window_test):
  UNREAD_EXE     the game's program
  UNREAD_ASSETS  the bundled assets
  UNREAD_WORK    a fresh folder for this test: the data folder, the log, the node file, pictures
  UNREAD_SHOTS   optional: a folder where `screenshot` also keeps a copy of each picture

Exit status: 0 passed, 1 failed (the reason and the log's tail are printed), 77 skipped (no
Xvfb or xdotool on this machine: scripts/install-deps.sh installs them).
"""

from __future__ import annotations

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import threading
import time
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Optional

SKIP = 77
DEFAULT_WAIT = 20.0  # seconds: generous, for a loaded machine running tests in parallel


class Failure(Exception):
    """A failed expectation: the test ends, saying what was found instead."""


@dataclass
class NodeRect:
    path: str
    x: int
    y: int
    width: int
    height: int
    top: Optional[bool]  # for controls: whether a tap at the middle reaches them
    text: str

    @property
    def middle(self) -> tuple[int, int]:
        return self.x + self.width // 2, self.y + self.height // 2


def read_node_rects(file: Path) -> list[NodeRect]:
    try:
        lines = file.read_text(encoding="utf-8", errors="replace").splitlines()
    except FileNotFoundError:
        return []
    nodes = []
    for line in lines:
        fields = line.split("\t")
        if len(fields) < 7:
            continue
        top = None if fields[5] == "-" else fields[5] == "1"
        nodes.append(NodeRect(fields[0], *map(int, fields[1:5]), top, fields[6]))
    return nodes


class Display:
    """An Xvfb of its own, on the first free display number."""

    def __init__(self, width: int, height: int) -> None:
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + DEFAULT_WAIT
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                self.close()
                raise Failure("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()

    def close(self) -> None:
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Game:
    """One test's game: started in a window on its own display, driven from outside."""

    def __init__(self, work: Path) -> None:
        self.work = work
        self.exe = os.environ["UNREAD_EXE"]
        self.assets = os.environ["UNREAD_ASSETS"]
        shots = os.environ.get("UNREAD_SHOTS")
        self.shots = Path(shots) if shots else None
        self.data_dir = work / "data"
        self.rects_file = work / "node-rects.tsv"
        self.display: Optional[Display] = None
        self.process: Optional[subprocess.Popen] = None
        self.window: Optional[str] = None
        self.size = (405, 720)
        self._lines: list[str] = []
        self._lock = threading.Condition()
        self._cursor = 0
        self._reader: Optional[threading.Thread] = None
        self._log_file = None
        self._runs = 0

    # ---- starting and stopping -------------------------------------------------------------

    def start(self, *args: str, size: tuple[int, int] = (405, 720), assets: Optional[str] = None,
              window: bool = True, env: Optional[dict[str, str]] = None) -> None:
        """Starts the game with these options (besides --assets, --data-dir, --window and
        --node-rects, which the rig gives), and waits for its window. A second start (after
        `stop`) keeps the data folder: it is a restart. window=False does not wait for a
        window (a run expected to end by itself)."""
        if self.process is not None:
            raise Failure("the game is already running")
        self.size = size
        if self.display is None:
            self.display = Display(max(size[0], 720), max(size[1], 1280))
        self.data_dir.mkdir(parents=True, exist_ok=True)
        self.rects_file.unlink(missing_ok=True)
        self._runs += 1
        log_path = self.work / f"game-{self._runs}.log"
        self._log_file = open(log_path, "w", encoding="utf-8")
        command = [self.exe, "--assets", assets or self.assets, "--data-dir", str(self.data_dir),
                   "--window", f"{size[0]}x{size[1]}", "--node-rects", str(self.rects_file),
                   *args]
        environment = dict(os.environ)
        environment["DISPLAY"] = self.display.name
        environment.pop("WAYLAND_DISPLAY", None)
        environment.setdefault("SDL_AUDIODRIVER", "dummy")
        environment.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        environment.update(env or {})
        self._say("start: " + " ".join(command))
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, env=environment, text=True,
                                        errors="replace", bufsize=1)
        self._reader = threading.Thread(target=self._read, args=(self.process,), daemon=True)
        self._reader.start()
        self.window = None
        if window:
            self._find_window()

    def _read(self, process: subprocess.Popen) -> None:
        assert process.stdout is not None
        for line in process.stdout:
            line = line.rstrip("\n")
            if self._log_file:
                self._log_file.write(line + "\n")
                self._log_file.flush()
            with self._lock:
                self._lines.append(line)
                self._lock.notify_all()
        with self._lock:
            self._lock.notify_all()

    def _find_window(self) -> None:
        deadline = time.monotonic() + DEFAULT_WAIT
        while time.monotonic() < deadline:
            self._check_running()
            found = self._xdotool("search", "--onlyvisible", "--pid", str(self.process.pid),
                                  check=False)
            if found.strip():
                self.window = found.split()[0]
                return
            time.sleep(0.05)
        raise Failure("no window appeared")

    def stop(self, expect_exit: Optional[int] = 0) -> int:
        """Ends the game as closing the window does (SDL turns the terminate signal into its
        quit event) and returns its exit status, failing if it is not `expect_exit`."""
        if self.process is None:
            raise Failure("the game is not running")
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        return self.wait_exit(expect_exit)

    def wait_exit(self, expect_exit: Optional[int] = None,
                  timeout: float = DEFAULT_WAIT) -> int:
        """Waits for the game to end by itself; its exit status."""
        if self.process is None:
            raise Failure("the game is not running")
        try:
            status = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the game did not end within {timeout:g} s")
        if self._reader:
            self._reader.join(5)
        self.process = None
        if self._log_file:
            self._log_file.close()
            self._log_file = None
        if expect_exit is not None and status != expect_exit:
            raise Failure(f"the game ended with status {status}, not {expect_exit}")
        return status

    def close(self) -> None:
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process = None
        if self.display:
            self.display.close()
            self.display = None

    def _check_running(self) -> None:
        if self.process is None or self.process.poll() is not None:
            raise Failure("the game is not running (it ended by itself)")

    # ---- the log -----------------------------------------------------------------------------

    def lines(self) -> list[str]:
        with self._lock:
            return list(self._lines)

    def wait_log(self, pattern: str, timeout: float = DEFAULT_WAIT) -> re.Match:
        """Waits for a log line (after the last one matched) that the regular expression finds."""
        expression = re.compile(pattern)
        deadline = time.monotonic() + timeout
        with self._lock:
            while True:
                for index in range(self._cursor, len(self._lines)):
                    match = expression.search(self._lines[index])
                    if match:
                        self._cursor = index + 1
                        return match
                left = deadline - time.monotonic()
                ended = self.process is None or self.process.poll() is not None
                if left <= 0 or (ended and not (self._reader and self._reader.is_alive())):
                    raise Failure(f"no log line matched /{pattern}/ within {timeout:g} s")
                self._lock.wait(min(left, 0.2))

    expect_log = wait_log

    def expect_no_log(self, pattern: str) -> None:
        """No log line so far (from the start of the run) matches."""
        expression = re.compile(pattern)
        for line in self.lines():
            if expression.search(line):
                raise Failure(f"the log has /{pattern}/: {line}")

    # ---- nodes -------------------------------------------------------------------------------

    def nodes(self) -> list[NodeRect]:
        """Where the active nodes are, as the last drawn frame showed them."""
        return read_node_rects(self.rects_file)

    def wait_node(self, path: str, timeout: float = DEFAULT_WAIT,
                  reachable: bool = False) -> NodeRect:
        """Waits until the node at `path` (or, when it starts with "*/", the first whose path
        ends with the rest) is active on screen; with reachable=True, until a tap on it
        reaches it (nothing lies over it, no transition covers it)."""
        return self._wait_for(lambda n: self._path_matches(n, path), f"the node {path}",
                              timeout, reachable)

    def wait_text(self, text: str, timeout: float = DEFAULT_WAIT, under: str = "",
                  reachable: bool = False) -> NodeRect:
        """Waits until a label (under the path `under`, if given) shows `text` exactly; a
        regular expression when `text` is given as re.compile(...)."""
        return self._wait_for(self._label_test(text, under), self._label_name(text), timeout,
                              reachable)

    @staticmethod
    def _label_test(text, under: str) -> Callable[[NodeRect], bool]:
        def matches(node: NodeRect) -> bool:
            if under and not (node.path == under or node.path.startswith(under + "/")):
                return False
            if isinstance(text, re.Pattern):
                return bool(text.search(node.text))
            return node.text == text
        return matches

    @staticmethod
    def _label_name(text) -> str:
        return f'a label showing "{text.pattern if isinstance(text, re.Pattern) else text}"'

    def wait_no_text(self, text: str, timeout: float = DEFAULT_WAIT) -> None:
        deadline = time.monotonic() + timeout
        while any(n.text == text for n in self.nodes()):
            self._check_running()
            if time.monotonic() > deadline:
                raise Failure(f'"{text}" is still shown after {timeout:g} s')
            time.sleep(0.05)

    @staticmethod
    def _path_matches(node: NodeRect, path: str) -> bool:
        if path.startswith("*/"):
            return node.path.endswith(path[1:])
        return node.path == path

    def _wait_for(self, predicate: Callable[[NodeRect], bool], what: str, timeout: float,
                  reachable: bool) -> NodeRect:
        deadline = time.monotonic() + timeout
        last: Optional[NodeRect] = None
        while True:
            self._check_running()
            for node in self.nodes():
                if predicate(node) and node.width > 0 and node.height > 0:
                    last = node
                    if not reachable or node.top is not False:
                        return node
            if time.monotonic() > deadline:
                covered = " (it is there but covered)" if last else ""
                raise Failure(f"{what} was not on screen within {timeout:g} s{covered}")
            time.sleep(0.05)

    @staticmethod
    def _control_of(nodes: list[NodeRect], at: int) -> NodeRect:
        # A label inside a button: the tap goes to the button's middle, as a finger would aim.
        # Copies of a template share their paths, so the button is the nearest control above
        # the label in the file's depth-first order whose path leads to it.
        label = nodes[at]
        for node in reversed(nodes[:at + 1]):
            if node.top is not None and (node.path == label.path or
                                         label.path.startswith(node.path + "/")):
                return node
        return label

    # ---- input -------------------------------------------------------------------------------

    def click(self, x: int, y: int) -> None:
        """A left click at a point of the window (its own pixels)."""
        self._check_running()
        self._say(f"click {x},{y}")
        self._xdotool("mousemove", "--window", self.window, str(x), str(y))
        self._xdotool("click", "1")

    def click_node(self, path: str, timeout: float = DEFAULT_WAIT) -> NodeRect:
        """Waits until the node is on screen and a tap reaches it, then clicks its middle."""
        node = self.wait_node(path, timeout, reachable=True)
        self._say(f"click-node {node.path}")
        self.click(*node.middle)
        return node

    def click_text(self, text: str, timeout: float = DEFAULT_WAIT, under: str = "") -> NodeRect:
        """Clicks the control whose label shows `text` (the label's own button, or the label),
        once a tap would work it."""
        matches = self._label_test(text, under)
        deadline = time.monotonic() + timeout
        found = None
        while True:
            self._check_running()
            nodes = self.nodes()
            for at, node in enumerate(nodes):
                if matches(node) and node.width > 0 and node.height > 0:
                    found = self._control_of(nodes, at)
                    if found.top is not False:
                        self._say(f'click-text "{text}" at {found.path}')
                        self.click(*found.middle)
                        return found
            if time.monotonic() > deadline:
                covered = " (it is there but a tap would not work it)" if found else ""
                raise Failure(f"{self._label_name(text)} was not on screen within "
                              f"{timeout:g} s{covered}")
            time.sleep(0.05)

    def drag(self, start: tuple[int, int], end: tuple[int, int], steps: int = 12) -> None:
        """Presses at `start`, moves to `end` in steps, lets go (a scroll by finger)."""
        self._check_running()
        self._say(f"drag {start} -> {end}")
        self._xdotool("mousemove", "--window", self.window, str(start[0]), str(start[1]))
        self._xdotool("mousedown", "1")
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            self._xdotool("mousemove", "--window", self.window, str(x), str(y))
        self._xdotool("mouseup", "1")

    def scroll(self, x: int, y: int, clicks: int) -> None:
        """Turns the wheel over a point: positive clicks scroll down (towards later content)."""
        self._check_running()
        self._xdotool("mousemove", "--window", self.window, str(x), str(y))
        self._xdotool("click", "--repeat", str(abs(clicks)), "5" if clicks > 0 else "4")

    def key(self, name: str, times: int = 1) -> None:
        """Presses and releases a key, by its X name ("Escape", "Return", "BackSpace", "a")."""
        self._check_running()
        self._say(f"key {name} x{times}")
        self._xdotool("windowfocus", "--sync", self.window, check=False)
        for _ in range(times):
            self._xdotool("key", "--window", self.window, "--clearmodifiers", name)

    def type(self, text: str) -> None:
        """Types text into whatever has the keyboard."""
        self._check_running()
        self._xdotool("windowfocus", "--sync", self.window, check=False)
        self._xdotool("type", "--window", self.window, "--delay", "20", text)

    # ---- pictures ----------------------------------------------------------------------------

    def screenshot(self, name: str) -> Path:
        """What the window shows now, as the X server has it, written as a PNG into the work
        folder (and into UNREAD_SHOTS when set). Returns its path."""
        self._check_running()
        target = self.work / name
        self._xwd_png(target)
        if self.shots:
            self.shots.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(target, self.shots / name)
        self._say(f"screenshot {target}")
        return target

    def _xwd_png(self, target: Path) -> None:
        # ImageMagick's import reads the window's pixels from the X server.
        subprocess.run(["import", "-silent", "-window", self.window, f"png:{target}"],
                       check=True, env=self._x_env(), timeout=DEFAULT_WAIT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def wait_picture_change(self, since: Path, timeout: float = DEFAULT_WAIT) -> Path:
        """Waits until the window shows something else than the picture `since`."""
        before = since.read_bytes()
        deadline = time.monotonic() + timeout
        probe = self.work / "probe.png"
        while time.monotonic() < deadline:
            self._xwd_png(probe)
            if probe.read_bytes() != before:
                return probe
            time.sleep(0.1)
        raise Failure(f"the window still showed {since.name} after {timeout:g} s")

    # ---- helpers -----------------------------------------------------------------------------

    def _x_env(self) -> dict[str, str]:
        environment = dict(os.environ)
        assert self.display is not None
        environment["DISPLAY"] = self.display.name
        return environment

    def _xdotool(self, *args: str, check: bool = True) -> str:
        result = subprocess.run(["xdotool", *args], env=self._x_env(), capture_output=True,
                                text=True, timeout=DEFAULT_WAIT)
        if check and result.returncode != 0:
            raise Failure(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    @staticmethod
    def _say(what: str) -> None:
        print(f"-- {what}", flush=True)


def missing_tools() -> list[str]:
    return [tool for tool in ("Xvfb", "xdotool", "import") if not shutil.which(tool)]


def run(test: Callable[[Game], None]) -> None:
    """Runs one window test and exits with its status (see the module's comment)."""
    missing = missing_tools()
    if missing:
        print(f"SKIPPED: {', '.join(missing)} missing (scripts/install-deps.sh installs them)")
        sys.exit(SKIP)
    work = Path(os.environ["UNREAD_WORK"])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    game = Game(work)
    status = 0
    try:
        test(game)
        if game.process is not None:
            game.stop()
        print("PASSED")
    except (Failure, subprocess.SubprocessError, OSError) as failure:
        status = 1
        print(f"FAILED: {failure}")
        print("-- the game's log, last lines:")
        for line in game.lines()[-40:]:
            print("   " + line)
    finally:
        game.close()
    sys.exit(status)
