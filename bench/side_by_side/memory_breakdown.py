#!/usr/bin/env python3
"""Where the resident memory of one run goes, by mapping, at its peak.

Runs the game's title, phone and 1,000-bubble chat cases and the reference (the same assets,
display and renderer as run.py), samples /proc/PID/smaps every few milliseconds and prints the
sample with the largest total, split into shared libraries, the executable, the heap, other
anonymous memory and the rest (the window's shared image, stacks, files).

  python3 bench/side_by_side/memory_breakdown.py [--game PATH] [--renderer software|opengl]
"""
import argparse, os, subprocess, sys, tempfile, time, shutil

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run  # noqa: E402  (the runner's assets, reference and cases)


def breakdown(pid, exe):
    parts = {"libraries": 0, "executable": 0, "heap": 0, "anonymous": 0, "rest": 0}
    name = None
    try:
        with open("/proc/%d/smaps" % pid) as f:
            for line in f:
                head = line.split(None, 5)
                if "-" in head[0] and len(head) >= 5 and not head[0].endswith(":"):
                    name = head[5].strip() if len(head) > 5 else ""
                elif head[0] == "Rss:":
                    kb = int(head[1])
                    if name == exe: parts["executable"] += kb
                    elif ".so" in os.path.basename(name): parts["libraries"] += kb
                    elif name == "[heap]": parts["heap"] += kb
                    elif name == "": parts["anonymous"] += kb
                    else: parts["rest"] += kb
    except (OSError, IndexError, ValueError):
        return None
    parts["total"] = sum(parts.values())
    return parts


def peak_of(command, env):
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    exe = os.path.realpath(command[0])
    best = None
    while child.poll() is None:
        now = breakdown(child.pid, exe)
        if now and (best is None or now["total"] > best["total"]): best = now
        time.sleep(0.005)
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default=os.path.join(run.ROOT, "build/release/app/unread/unread"))
    parser.add_argument("--renderer", default="software", choices=sorted(run.RENDERERS))
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="unread-memory-")
    server = None
    try:
        assets = run.build(work)
        server, display = run.start_display()
        base = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", LC_ALL="C.UTF-8")
        for key in ("SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"): base.pop(key, None)
        kept = run.keep_checks(args.game, assets, work, base)
        table = run.cases(args.game, work, assets)
        names = ["ref1_f%d" % run.STILL, "game_title_f%d" % run.STILL, "game_phone_f%d" % run.STILL,
                 "ref1000_f%d" % run.STILL, "game_chat1000_f%d" % run.STILL]
        print("%-22s %8s %10s %11s %7s %10s %6s  (MB, Rss at the peak sample, median of %d)"
              % ("case", "total", "libraries", "executable", "heap", "anonymous", "rest", args.rounds))
        for name in names:
            command, env, folder = table["%s/%s" % (args.renderer, name)]
            samples = []
            for r in range(args.rounds):
                data = os.path.join(work, "data-%s-%d" % (name, r))
                for copy, suffix in zip(kept.get(folder) or [], run.KEPT): shutil.copy(copy, data + suffix)
                cmd = [c.replace("{DATA}", data) for c in command]
                env2 = dict(base, **env)

                samples.append(peak_of(cmd, env2))
            samples = [s for s in samples if s]
            samples.sort(key=lambda s: s["total"])
            s = samples[len(samples) // 2]
            print("%-22s %8.1f %10.1f %11.1f %7.1f %10.1f %6.1f" % (
                name, s["total"] / 1024, s["libraries"] / 1024, s["executable"] / 1024,
                s["heap"] / 1024, s["anonymous"] / 1024, s["rest"] / 1024))
    finally:
        if server: server.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
