#!/usr/bin/python3
"""Wake-ups per second of each of the game's threads while nothing moves on the screen.

Starts the windowed game on its own virtual display (dummy audio, as the side-by-side runs),
waits for the title's fade and the start-up to pass, then counts each thread's context switches
(voluntary and not, from /proc/PID/task/TID/status) over a window of seconds: a thread that
sleeps and wakes once counts one. Cases: the still title (silent), the phone's home screen with
its music, and the same with the music source not playing. A figure, not a test.

usage: wakeups.py [--game PATH] [--seconds S] [--settle S]"""
import argparse, os, re, shutil, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(HERE, "side_by_side"))


def switches(pid):
    out = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            name = open("/proc/%d/task/%s/comm" % (pid, tid)).read().strip()
            status = open("/proc/%d/task/%s/status" % (pid, tid)).read()
        except OSError:
            continue
        count = sum(int(v) for v in re.findall(r"ctxt_switches:\s+(\d+)", status))
        key = "main" if tid == str(pid) else "%s (%s)" % (name, tid)
        out[key] = count
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default=os.path.join(ROOT, "build/release/app/unread/unread"))
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--settle", type=float, default=4)
    args = parser.parse_args()
    from run import start_display  # the side-by-side runner's virtual display
    work = tempfile.mkdtemp(prefix="unread-wakeups-")
    silent = os.path.join(work, "assets-silent")
    shutil.copytree(os.path.join(ROOT, "assets"), silent)
    panel = os.path.join(silent, "templates", "SettingsPanel.yaml")
    text = open(panel).read()
    open(panel, "w").write(re.sub(r"(clip: \{clip: music/[^}]*\}, playOnAwake: )true", r"\1false", text))
    server, display = start_display()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", LC_ALL="C.UTF-8")
    cases = (("title, still, silent", "TitleScene", os.path.join(ROOT, "assets")),
             ("phone home, music playing", "PlayScene", os.path.join(ROOT, "assets")),
             ("phone home, silent", "PlayScene", silent))
    print("| case | thread | wake-ups per second |")
    print("|---|---|---|")
    try:
        for label, scene, assets in cases:
            data = os.path.join(work, "data-" + scene)
            frames = int((args.settle + args.seconds + 2) * 60)
            child = subprocess.Popen([args.game, "--assets", assets, "--data-dir", data, "--window",
                                      "540x960", "--scene", scene, "--frames", str(frames)],
                                     env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(args.settle)
            before, start = switches(child.pid), time.monotonic()
            time.sleep(args.seconds)
            after, spent = switches(child.pid), time.monotonic() - start
            child.kill()
            child.wait()
            for thread in sorted(after, key=lambda t: (t != "main", t)):
                if thread in before:
                    print("| %s | %s | %.1f |" % (label, re.sub(r" \(\d+\)", "", thread),
                                                  (after[thread] - before[thread]) / spent))
            shutil.rmtree(data, ignore_errors=True)
    finally:
        server.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
