#!/usr/bin/python3
"""The browser build's figures beside the desktop build's, in one run: the first frame, the frame
cost of a 1,000-bubble chat scrolling one wheel step a display frame, and what a player
downloads.

The page runs in Debian's headless Chromium (bench/web/page_bench.mjs), drawing through WebGL on
Chromium's software rasteriser; the desktop game under a virtual display on SDL's software
renderer (its default there) and on OpenGL (Mesa's software rasteriser), with the chat scene of
bench/side_by_side/run.py (the same geometry, colours, font and text) added to each one's assets.
Figures of the page:
  - load: navigation to the game ready to start (the page, its code and the packed assets
    downloaded from 127.0.0.1 and compiled);
  - first frame: the game's start (callMain) to its first frame on the canvas; the desktop's is
    the process's start to its first presented frame (bench/side_by_side/present_hook.c);
  - frame cost: the page's, the game's own time in its per-frame callback (the browser's
    compositing, in its other processes, is not in it); the desktop's, the CPU of the whole
    process and its threads per frame (the difference of a 301-frame and a 1-frame run).
Rounds alternate the programs; medians with min-max.

usage: run.py [--rounds R] [--page DIR] [--game PATH]"""
import argparse, gzip, json, os, shutil, statistics, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "bench", "side_by_side"))
import run as side_by_side  # noqa: E402  the chat scene, the present hook, the display, one run

FRAMES = 300


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--page", default=os.path.join(ROOT, "build", "web", "app", "unread"))
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "app", "unread", "unread"))
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="unread-web-bench-")
    try:
        sdl = subprocess.check_output(["pkg-config", "--cflags", "--libs", "sdl2"], text=True).split()
        hook = os.path.join(work, "present_hook.so")
        subprocess.check_call(["gcc", "-O2", "-shared", "-fPIC", "-o", hook,
                               os.path.join(ROOT, "bench", "side_by_side", "present_hook.c")] + sdl + ["-ldl"])
        scene = os.path.join(work, "ChatPeer1000.yaml")
        open(scene, "w").write(side_by_side.chat_scene(1000))
        assets = os.path.join(work, "assets")
        shutil.copytree(os.path.join(ROOT, "assets"), assets)
        shutil.copy(scene, os.path.join(assets, "scenes"))
        server, display = side_by_side.start_display()
        base = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", LC_ALL="C.UTF-8")
        figures = {k: [] for k in ("page_load", "page_first", "page_frame")}
        try:
            for r in range(args.rounds):
                for renderer, renv in side_by_side.RENDERERS.items():
                    runs = {}
                    for frames in (1, FRAMES + 1):
                        data = os.path.join(work, "data-%d-%s-%d" % (r, renderer, frames))
                        env = dict(base, **renv, LD_PRELOAD=hook, HOOK_MARK="1", HOOK_WHEEL="1")
                        runs[frames] = side_by_side.run_once(
                            [args.game, "--assets", assets, "--data-dir", data, "--window", "540x960",
                             "--frames", str(frames), "--scene", "ChatPeer1000"], env)
                    figures.setdefault("desktop_%s_first" % renderer, []).append(runs[1]["first_ms"])
                    figures.setdefault("desktop_%s_frame" % renderer, []).append(
                        (runs[FRAMES + 1]["cpu_ms"] - runs[1]["cpu_ms"]) / FRAMES)
                page = json.loads(subprocess.check_output(
                    ["node", os.path.join(HERE, "page_bench.mjs"), args.page, scene, str(FRAMES)],
                    env=base, text=True).strip().splitlines()[-1])
                figures["page_load"].append(page["ready_ms"])
                figures["page_first"].append(page["first_ms"])
                figures["page_frame"].append(page["frame_ms"])
        finally:
            server.kill()

        def show(values, unit):
            return "%.2f%s (%.2f-%.2f)" % (statistics.median(values), unit, min(values), max(values))

        print("| figure | page (Chromium, WebGL) | desktop, software | desktop, OpenGL |")
        print("|---|---|---|---|")
        print("| load: navigation to ready | %s | - | - |" % show(figures["page_load"], " ms"))
        print("| first frame of the 1,000-bubble chat | %s | %s | %s |" % (
            show(figures["page_first"], " ms"), show(figures["desktop_software_first"], " ms"),
            show(figures["desktop_opengl_first"], " ms")))
        print("| frame cost, 1,000 bubbles scrolling | %s | %s | %s |" % (
            show(figures["page_frame"], " ms"), show(figures["desktop_software_frame"], " ms"),
            show(figures["desktop_opengl_frame"], " ms")))
        print()
        total = gz = 0
        print("| file the page downloads | size | gzipped |")
        print("|---|---|---|")
        for name in ("unread.html", "unread.js", "unread.wasm", "unread.data"):
            data = open(os.path.join(args.page, name), "rb").read()
            packed = len(gzip.compress(data, 9))
            total += len(data)
            gz += packed
            print("| %s | %.2f MB | %.2f MB |" % (name, len(data) / 1e6, packed / 1e6))
        print("| all | %.2f MB | %.2f MB |" % (total / 1e6, gz / 1e6))
        print("(rounds: %d; the page's frame cost is the game's own time per frame, the desktop's the "
              "CPU of all its threads)" % args.rounds)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
