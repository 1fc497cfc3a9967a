#!/usr/bin/env python3
"""Random kills through the whole bundled story and the reset, every save checked after each
restart. A figure-printing tool, not a test: run it with tools/soak.sh (which builds the release
game first); see --help.

Each round copies a playthrough's starting data folder, starts the release game on it
(`unread --headless --fast --script S`), kills it (SIGKILL) at a random moment of its run,
starts the game again on the folder (the start-up that cleans up and finishes an interrupted
reset, on the title scene) and checks what the folder holds:

- damaged: a save file that is not a whole record of its kind, a preference file that is not a
  JSON object, a temporary file or a reset marker left after the restart, a ".damaged" copy, or
  a load error when the phone is opened on it (every tenth round);
- lost: a state older than what the killed run had already reported as saved (its last log
  line before the kill), or one that no moment of the playthrough ever had;
- half done: the state of a reset between its first and its last deletion.

The playthroughs are deterministic (a fixed seed, frame-stepped time), so one run of each under
strace gives the order of every save file's contents and of the log lines between them: the
states a kill may leave. A restart must find one of them, no older than the killed run's last
reported one, and never one inside a reset.
"""

import argparse
import json
import os
import pty
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import threading
import time
from concurrent.futures import ThreadPoolExecutor

SAVES = ("messageData.json", "galleryData.json", "backgroundData.json")
MARKER = "resetInProgress"
# The reset's deletions, told by their log lines (a build without the marker has only these):
# it opens with the message file's deletion (or its line when there is none) and closes with
# the background file's line.
RESET_OPENS_WITH = ("No save data to delete.",)
RESET_CLOSES_WITH = ("Background data deleted successfully.", "No background data to delete.")
FIELDS = {
    "messageData.json": {"completedMessages": list, "pendingMessages": list},
    "galleryData.json": {"collectedImageNames": list, "newImageCount": int},
    "backgroundData.json": {"backgroundImageName": str},
}
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STORY = os.path.join(ROOT, "tests", "fixtures", "app", "story")


def game_command(game, assets, data, *args):
    return [game, "--headless", "--assets", assets, "--data-dir", data, *args]


def read_state(data):
    """The three save files' contents (None for a missing one)."""
    state = []
    for name in SAVES:
        path = os.path.join(data, name)
        try:
            with open(path, "rb") as f:
                state.append(f.read())
        except FileNotFoundError:
            state.append(None)
    return tuple(state)


def run_on_a_terminal(command, kill_after=None):
    """Runs `command` with its standard error on a pseudo-terminal, so that the game writes each
    log line as it happens (it writes in blocks to a file or a pipe, and a kill would lose the
    block, and with it the order of lines and saves). Kills it (SIGKILL) after `kill_after`
    seconds if it still runs. Returns (what it wrote, whether it was killed, its exit status)."""
    master, slave = pty.openpty()
    # Raw: no "\r" added, nothing echoed.
    attributes = termios.tcgetattr(slave)
    attributes[1] &= ~termios.OPOST
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=slave)
    os.close(slave)
    chunks = []

    def drain():
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                return
            if not chunk:
                return
            chunks.append(chunk)

    reader = threading.Thread(target=drain)
    reader.start()
    killed = False
    if kill_after is not None:
        try:
            child.wait(timeout=kill_after)
        except subprocess.TimeoutExpired:
            child.send_signal(signal.SIGKILL)
            killed = True
    status = child.wait()
    reader.join()
    os.close(master)
    return b"".join(chunks), killed, status


def copy_folder(source, target):
    if os.path.exists(target):
        shutil.rmtree(target)
    if source:
        shutil.copytree(source, target)
    else:
        os.makedirs(target)


# --- the reference run: every state of the save files, in order, with the log lines ----------

HEX = re.compile(r"\\x([0-9a-f]{2})")


def unhex(text):
    return bytes(int(h, 16) for h in HEX.findall(text))


CALL = re.compile(r"^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+)")
QUOTED = re.compile(r'"((?:\\x[0-9a-f]{2})*)"')
FD_PATH = re.compile(r"^(\d+)<((?:\\x[0-9a-f]{2})*)>")


def reference(game, assets, script, start, work):
    """Plays `script` once under strace from `start`; returns (events, end folder), where each
    event is ("state", contents, allowed) or ("log", line)."""
    data = os.path.join(work, "reference-" + os.path.basename(script))
    copy_folder(start, data)
    trace = data + ".trace"
    command = ["strace", "-f", "-y", "-xx", "-s", "1048576", "-o", trace,
               "-e", "trace=write,rename,renameat,renameat2,unlink,unlinkat"]
    command += game_command(game, assets, data, "--fast", "--script", script)
    output, _, status = run_on_a_terminal(command)
    if status != 0:
        sys.exit("the reference run of %s failed:\n%s" % (script, output.decode()[-2000:]))
    real = os.path.realpath(data)
    state = dict(zip(SAVES, read_state(start) if start else (None,) * 3))
    temporary = {}  # temporary file -> its text so far
    in_reset = False
    events = [("state", tuple(state[n] for n in SAVES), True)]
    pending_log = b""
    for line in open(trace, encoding="ascii", errors="replace"):
        call = CALL.match(line)
        if not call or int(call.group(3)) < 0:
            continue
        name, arguments = call.group(1), call.group(2)
        if name == "write":
            fd = FD_PATH.match(arguments)
            if not fd:
                continue
            path = unhex(fd.group(2)).decode()
            text = unhex(QUOTED.search(arguments[fd.end():]).group(1))
            if fd.group(1) == "2":
                pending_log += text
                while b"\n" in pending_log:
                    logged, pending_log = pending_log.split(b"\n", 1)
                    line = logged.decode(errors="replace")
                    events.append(("log", line))
                    if line.endswith(RESET_OPENS_WITH):
                        in_reset = True
                    elif line.endswith(RESET_CLOSES_WITH) and in_reset:
                        in_reset = False
                        events.append(("state", tuple(state[n] for n in SAVES), True))
            elif ".tmp." in os.path.basename(path):
                temporary[path] = temporary.get(path, b"") + text
            continue
        paths = [unhex(q).decode() for q in QUOTED.findall(arguments)]
        if name.startswith("rename"):
            source, target = paths[0], paths[-1]
            base = os.path.basename(target)
            if os.path.dirname(os.path.realpath(target)) != real:
                continue
            if base == MARKER:
                in_reset = True
            elif base in SAVES:
                state[base] = temporary.pop(source, b"")
                events.append(("state", tuple(state[n] for n in SAVES), not in_reset))
        elif name.startswith("unlink"):
            base = os.path.basename(paths[-1])
            if base == MARKER and in_reset:
                in_reset = False
                events.append(("state", tuple(state[n] for n in SAVES), True))
            elif base in SAVES:
                # Only the reset deletes the message file: its deletion opens the reset.
                in_reset = in_reset or base == SAVES[0]
                state[base] = None
                events.append(("state", tuple(state[n] for n in SAVES), not in_reset))
    os.remove(trace)
    return events, data


# --- one round ------------------------------------------------------------------------------


def check_files(data):
    """What is wrong with the folder's files after a restart, as text, or ''."""
    for entry in os.listdir(data):
        if ".tmp." in entry:
            return "temporary file left: " + entry
        if entry.endswith(".damaged"):
            return "damaged copy: " + entry
        if entry == MARKER:
            return "reset marker left"
    for name, fields in FIELDS.items():
        path = os.path.join(data, name)
        if not os.path.exists(path):
            continue
        try:
            record = json.load(open(path, encoding="utf-8"))
        except (ValueError, UnicodeDecodeError) as error:
            return "%s is not JSON: %s" % (name, error)
        if not isinstance(record, dict) or any(
                not isinstance(record.get(k), t) for k, t in fields.items()):
            return "%s is not a whole record: %r" % (name, record)
    preferences = os.path.join(data, "preferences.json")
    if os.path.exists(preferences):
        try:
            if not isinstance(json.load(open(preferences, encoding="utf-8")), dict):
                return "preferences.json is not an object"
        except (ValueError, UnicodeDecodeError) as error:
            return "preferences.json is not JSON: %s" % error
    return ""


def judge(events, logged, state):
    """'ok', 'lost' or 'half done' for the restart's `state`, given the complete log lines the
    killed run printed. Returns (verdict, detail)."""
    # Where the killed run had got to: at least the state before its last printed line.
    earliest = 0
    lines = 0
    for index, event in enumerate(events):
        if event[0] == "state":
            latest_state = index
        elif lines < len(logged):
            if event[1] != logged[lines]:
                return "lost", "the run left the reference at line %d: %r" % (lines, logged[lines])
            lines += 1
            earliest = latest_state
        else:
            break
    candidates = [e for e in events[earliest:] if e[0] == "state" and e[1] == state]
    if any(allowed for _, _, allowed in candidates):
        final = [e for e in events if e[0] == "state"][-1][1]
        return "ok", "final" if state == final else ""
    if candidates:
        return "half done", "a reset between its deletions"
    if any(e[0] == "state" and e[1] == state for e in events[:earliest]):
        return "lost", "older than what the run had reported saved"
    return "lost", "a state the playthrough never had: %r" % (state,)


def one_round(game, assets, playthrough, rng, work, round_number, deep_check):
    name, script, start, events, duration = playthrough
    data = os.path.join(work, "round-%d" % round_number)
    copy_folder(start, data)
    text, killed, _ = run_on_a_terminal(
        game_command(game, assets, data, "--fast", "--script", script),
        kill_after=rng.uniform(0.0, duration))
    complete = text.split(b"\n")[:-1]  # a line cut by the kill is not counted
    logged = [line.decode(errors="replace") for line in complete]

    restart = subprocess.run(game_command(game, assets, data, "--frames", "1"),
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    result = {"playthrough": name, "killed": killed, "verdict": "ok", "detail": ""}
    problem = check_files(data) if restart.returncode == 0 else "the restart failed"
    if not problem and deep_check:
        phone = subprocess.run(
            game_command(game, assets, data, "--scene", "PlayScene", "--frames", "2"),
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if phone.returncode != 0 or b"Failed to load" in phone.stderr:
            problem = "the phone did not load it: " + phone.stderr.decode()[-300:]
    if problem:
        result.update(verdict="damaged", detail=problem)
    else:
        verdict, detail = judge(events, logged, read_state(data))
        result.update(verdict=verdict, detail=detail)
    if result["verdict"] == "ok":
        shutil.rmtree(data)
    else:
        result["folder"] = data
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--kills", type=int, default=10000, help="kills to make (10000)")
    parser.add_argument("--max-minutes", type=float, default=40.0,
                        help="stop after this long however many kills are made (40)")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    parser.add_argument("--seed", type=int, default=20270103)
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "app", "unread",
                                                       "unread"))
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    args = parser.parse_args()
    if shutil.which("strace") is None:
        sys.exit("strace is needed (scripts/install-deps.sh installs it)")

    started = time.monotonic()
    work = tempfile.mkdtemp(prefix="unread-soak-")
    # The whole story both ways, the night that ends in the reset, and the start after it.
    plan = [("first_answers", None), ("second_answers", None), ("reset_night", None),
            ("welcome_after_reset", "reset_night")]
    playthroughs = []
    ends = {}
    for name, after in plan:
        script = os.path.join(STORY, name + ".script")
        start = ends.get(after)
        events, end = reference(args.game, args.assets, script, start, work)
        ends[name] = end
        # How long a run takes on this machine now, with as many running at once as the soak
        # will run (the longest of two rounds, with a margin): kills fall anywhere in a run, its
        # end included.
        duration = 0.0
        for attempt in range(2):
            def probe(job):
                folder = os.path.join(work, "probe-%d" % job)
                copy_folder(start, folder)
                began = time.monotonic()
                run_on_a_terminal(
                    game_command(args.game, args.assets, folder, "--fast", "--script", script))
                return time.monotonic() - began
            with ThreadPoolExecutor(max_workers=args.jobs) as probes:
                duration = max([duration, *probes.map(probe, range(args.jobs))])
        duration *= 1.2
        states = sum(1 for e in events if e[0] == "state")
        print("%-20s %3d states, %4.2f s a run" % (name, states, duration), flush=True)
        playthroughs.append((name, script, start, events, duration))

    counts = {"kills": 0, "finished first": 0, "ok": 0, "damaged": 0, "lost": 0, "half done": 0}
    per_playthrough = {p[0]: 0 for p in playthroughs}
    # Kills that left the playthrough's last state: the kills reach the end of the runs (the
    # reset is the end of reset_night).
    at_the_end = {p[0]: 0 for p in playthroughs}
    failures = []
    lock = threading.Lock()
    deadline = started + args.max_minutes * 60
    next_round = [0]

    def worker(seed):
        rng = random.Random(seed)
        while True:
            with lock:
                if counts["kills"] >= args.kills or time.monotonic() > deadline:
                    return
                number = next_round[0]
                next_round[0] += 1
            playthrough = rng.choice(playthroughs)
            result = one_round(args.game, args.assets, playthrough, rng, work, number,
                               number % 10 == 0)
            with lock:
                if result["killed"]:
                    counts["kills"] += 1
                    per_playthrough[result["playthrough"]] += 1
                    if result["detail"] == "final":
                        at_the_end[result["playthrough"]] += 1
                else:
                    counts["finished first"] += 1
                counts[result["verdict"]] += 1
                if result["verdict"] != "ok":
                    failures.append(result)
                    print("%s after round %d (%s): %s; kept in %s" % (
                        result["verdict"].upper(), number, result["playthrough"],
                        result["detail"], result.get("folder")), flush=True)
                if counts["kills"] % 1000 == 0 and result["killed"]:
                    print("%d kills, %.0f s" % (counts["kills"], time.monotonic() - started),
                          flush=True)

    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for job in range(args.jobs):
            pool.submit(worker, args.seed * 1000 + job)

    wall = time.monotonic() - started
    print("kills: %d (%s)" % (counts["kills"], ", ".join(
        "%s %d" % item for item in per_playthrough.items())))
    print("kills that left the last state of their playthrough: %s" % ", ".join(
        "%s %d" % item for item in at_the_end.items()))
    print("runs that ended before their kill: %d" % counts["finished first"])
    print("damaged: %d" % counts["damaged"])
    print("lost: %d" % counts["lost"])
    print("resets half done: %d" % counts["half done"])
    print("wall time: %.0f s, %d jobs" % (wall, args.jobs))
    if not failures:
        shutil.rmtree(work)
    bad = counts["damaged"] + counts["lost"] + counts["half done"]
    return 1 if bad or counts["kills"] < args.kills else 0


if __name__ == "__main__":
    sys.exit(main())
