#!/usr/bin/python3
"""Wake-ups per second of each of the game's threads while nothing moves on the screen.

Starts the windowed game on its own virtual display (dummy audio, as the side-by-side runs),
waits for the title's fade and the start-up to pass, then counts each thread's context switches
(voluntary and not, from /proc/PID/task/TID/status) over a window of seconds: a thread that
sleeps and wakes once counts one; a thread seen one second after the start that is gone by the
end of the window (SDL's audio thread once the output is let go) is shown as "ended". Cases: the title (silent; its tagline types and deletes itself, so it is not still), the
same title with reduced motion (the tagline shown whole: nothing moves), the phone's home screen
with its music, and the same with the music source not playing. A figure, not a test.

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
    still = os.path.join(work, "data-still")
    os.makedirs(still)
    with open(os.path.join(still, "preferences.json"), "w") as out:
        out.write('{"version":1,"entries":[["ReducedMotion","int",1]]}')
    server, display = start_display()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", LC_ALL="C.UTF-8")
    assets = os.path.join(ROOT, "assets")
    cases = (("title, tagline typing, silent", "TitleScene", assets, None),
             ("title, reduced motion (still), silent", "TitleScene", assets, still),
             ("phone home, music playing", "PlayScene", assets, None),
             ("phone home, silent", "PlayScene", silent, None))
    print("| case | thread | wake-ups per second |")
    print("|---|---|---|")
    try:
        for label, scene, assets, data in cases:
            data = data or os.path.join(work, "data-" + scene)
            frames = int((args.settle + args.seconds + 2) * 60)
            child = subprocess.Popen([args.game, "--assets", assets, "--data-dir", data, "--window",
                                      "540x960", "--scene", scene, "--frames", str(frames)],
                                     env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1)
            early = switches(child.pid)
            time.sleep(max(0, args.settle - 1))
            before, start = switches(child.pid), time.monotonic()
            time.sleep(args.seconds)
            after, spent = switches(child.pid), time.monotonic() - start
            child.kill()
            child.wait()
            for thread in sorted(set(early) | set(before), key=lambda t: (t != "main", t)):
                name = re.sub(r" \(\d+\)", "", thread)
                if thread in after and thread in before:
                    print("| %s | %s | %.1f |" % (label, name,
                                                  (after[thread] - before[thread]) / spent))
                else:
                    print("| %s | %s | ended |" % (label, name))
            shutil.rmtree(data, ignore_errors=True)
    finally:
        server.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
