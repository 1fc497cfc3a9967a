#!/usr/bin/python3
"""Unread against a bare SDL2 program drawing the same chat, side by side in one run.

Builds the reference (chat_reference.c) and the present hook, writes the chat scenes into a copy
of the assets, starts a virtual display and runs every case once per round, the order rotated
each round, after warm-up rounds that are thrown away. Then it prints the table of issue 14:
medians with min-max, and ratios taken round by round (each ratio compares runs made next to
each other, which is what makes them steady on a shared, noisy machine).

CPU per frame is (CPU of an N-frame run - CPU of a 1-frame run) / (N - 1): start-up and exit
are taken out. CPU counts the process and all its threads (the software GL's too).

usage: run.py [--game PATH] [--rounds R] [--warmup W] [--frames N] [--out FILE.json]"""
import argparse, json, os, shutil, statistics, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LINE = "Hey, are you still coming over tonight? I saved you a seat."


def chat_scene(n):
    """The reference's chat as an Unread scene: the same geometry, colours, font and text."""
    out = ["# Written by bench/side_by_side/run.py: %d bubbles." % n, "nodes:",
           "- name: Chat", "  rect: {anchor: stretch}", "  components: [{type: Canvas}]", "  children:",
           "  - name: View", "    rect: {anchor: stretch}",
           "    components: [{type: ScrollRect, content: {node: Chat/View/Viewport/Content}, "
           "viewport: {node: Chat/View/Viewport}, scrollSensitivity: 3}]",
           "    children:", "    - name: Viewport", "      rect: {anchor: stretch}",
           '      components: [{type: Image, color: "#ECE5DDFF"}, {type: Mask}]', "      children:",
           "      - name: Content", "        rect: {anchor: stretch-top, size: [0, 0]}",
           "        components: [{type: VerticalLayoutGroup, padding: [0, 0, 12, 12], spacing: 8, "
           "childForceExpandHeight: false}, {type: ContentSizeFitter, verticalFit: PreferredSize}]",
           "        children:"]
    for i in range(n):
        right = i % 2 == 1
        out.append("        - {name: B%d, components: [{type: HorizontalLayoutGroup, padding: %s, "
                   "childForceExpandHeight: false}], children: [{name: Message, components: ["
                   '{type: Image, color: "%s"}, {type: VerticalLayoutGroup, padding: [10, 10, 10, 10], '
                   "childForceExpandHeight: false}], children: [{name: Text, components: ["
                   '{type: Text, text: "%d: %s", fontSize: 16, color: "#111111FF"}]}]}]}'
                   % (i, "[148, 12, 0, 0]" if right else "[12, 148, 0, 0]",
                      "#DCF8C6FF" if right else "#FFFFFFFF", i, LINE))
    return "\n".join(out) + "\n"


def build(work):
    sdl = subprocess.check_output(["pkg-config", "--cflags", "--libs", "sdl2", "SDL2_ttf"], text=True).split()
    subprocess.check_call(["gcc", "-O2", "-Wall", "-Wextra", "-o", os.path.join(work, "chat_reference"),
                           os.path.join(HERE, "chat_reference.c")] + sdl)
    subprocess.check_call(["gcc", "-O2", "-shared", "-fPIC", "-o", os.path.join(work, "present_hook.so"),
                           os.path.join(HERE, "present_hook.c")] + sdl + ["-ldl"])
    assets = os.path.join(work, "assets")
    shutil.rmtree(assets, ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "assets"), assets)
    for n in (1, 1000):
        open(os.path.join(assets, "scenes", "ChatPeer%d.yaml" % n), "w").write(chat_scene(n))
    return assets


def start_display():
    for number in range(93, 140):
        if os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
            continue
        server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1080x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % number): return server, ":%d" % number
            time.sleep(0.05)
        server.kill()
    sys.exit("no virtual display could be started")


def run_once(command, env):
    """Spawn to FIRST_FRAME, spawn to exit, CPU and peak RSS of one run."""
    start = time.monotonic()
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, bufsize=0)
    first, seen = None, b""
    while True:
        chunk = child.stdout.read(4096)
        if not chunk: break
        seen += chunk
        if first is None and b"FIRST_FRAME" in seen: first = (time.monotonic() - start) * 1000
    _, status, usage = os.wait4(child.pid, 0)
    return {"first_ms": first, "exit_ms": (time.monotonic() - start) * 1000,
            "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1000, "rss_mb": usage.ru_maxrss / 1024,
            "ok": os.waitstatus_to_exitcode(status) == 0 and first is not None}


def cases(game, work, assets, frames):
    hook = os.path.join(work, "present_hook.so")
    ref = os.path.join(work, "chat_reference")
    def unread(scene, n, wheel=False):
        env = {"LD_PRELOAD": hook, "HOOK_MARK": "1"}
        if wheel: env["HOOK_WHEEL"] = "1"
        return ([game, "--assets", assets, "--data-dir", "{DATA}", "--window", "540x960", "--frames", str(n),
                 "--scene", scene], env)
    out = {}
    for n in (1, frames):
        out["title_f%d" % n] = unread("TitleScene", n)
        out["phone_f%d" % n] = unread("PlayScene", n)
        out["chat1000_f%d" % n] = unread("ChatPeer1000", n, wheel=True)
        out["ref1_f%d" % n] = ([ref], {"REF_N": "1", "REF_FRAMES": str(n)})
        out["ref1000_f%d" % n] = ([ref], {"REF_N": "1000", "REF_FRAMES": str(n)})
    return out


def summary(values, fmt):
    values = [v for v in values if v is not None]
    if not values: return "-"
    return (fmt + " (" + fmt + "–" + fmt + ")") % (statistics.median(values), min(values), max(values))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default=os.path.join(ROOT, "build/release/app/unread/unread"))
    parser.add_argument("--rounds", type=int, default=8)
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--frames", type=int, default=600)
    parser.add_argument("--out", default=None)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="unread-side-by-side-")
    assets = build(work)
    server, display = start_display()
    base = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", LC_ALL="C.UTF-8")
    table = cases(args.game, work, assets, args.frames)
    names = list(table)
    results = {name: {} for name in names}
    try:
        for round_ in range(args.warmup + args.rounds):
            for name in names[round_ % len(names):] + names[:round_ % len(names)]:
                command, extra = table[name]
                data = os.path.join(work, "data-%s-%d" % (name, round_))
                result = run_once([c.replace("{DATA}", data) for c in command], dict(base, **extra))
                shutil.rmtree(data, ignore_errors=True)
                if round_ >= args.warmup: results[name][round_] = result
            print("round %d of %d done" % (round_ + 1, args.warmup + args.rounds), file=sys.stderr)
    finally:
        server.kill()
    failed = [n for n in names if not all(r["ok"] for r in results[n].values())]
    if args.out: json.dump(results, open(args.out, "w"), indent=1)

    F = args.frames
    def per_frame(prefix):
        return {r: (results[prefix + "_f%d" % F][r]["cpu_ms"] - results[prefix + "_f1"][r]["cpu_ms"]) / (F - 1)
                for r in results[prefix + "_f1"] if r in results[prefix + "_f%d" % F]}
    def ratio(a, b):
        return [a[r] / b[r] for r in a if r in b and a[r] and b[r]]
    def metric(name, key):
        return {r: v[key] for r, v in results[name].items()}
    rows = []
    ref1, ref1000 = per_frame("ref1"), per_frame("ref1000")
    for label, prefix, ref, goal in (("CPU per frame, title (nothing moves)", "title", ref1, "≤ 0.05"),
                                     ("CPU per frame, phone home (nothing moves)", "phone", ref1, "≤ 0.05"),
                                     ("CPU per frame, 1,000-bubble chat scrolling 3 px a frame", "chat1000", ref1000, "≤ 0.5")):
        game = per_frame(prefix)
        rows.append((label, summary(list(ref.values()), "%.3f") + " ms", summary(list(game.values()), "%.3f") + " ms",
                     summary(ratio(game, ref), "%.3f"), goal))
    for label, key, fmt, unit, goal, pairs in (
            ("first frame", "first_ms", "%.0f", " ms", "≤ 1.1", (("title", "title_f1", "ref1_f1"), ("phone", "phone_f1", "ref1_f1"))),
            ("start to exit, one frame", "exit_ms", "%.0f", " ms", "≤ 1.2", (("title", "title_f1", "ref1_f1"), ("phone", "phone_f1", "ref1_f1"))),
            ("peak RSS", "rss_mb", "%.1f", " MB", "≤ 1.1", (("title", "title_f%d" % F, "ref1_f%d" % F), ("phone", "phone_f%d" % F, "ref1_f%d" % F)))):
        for what, game, ref in pairs:
            rows.append(("%s, %s" % (label, what), summary(list(metric(ref, key).values()), fmt) + unit,
                         summary(list(metric(game, key).values()), fmt) + unit,
                         summary(ratio(metric(game, key), metric(ref, key)), "%.2f"), goal))
    print("%d rounds after %d warm-up, order rotated each round, %d-frame runs; load average at the end: %s"
          % (args.rounds, args.warmup, F, open("/proc/loadavg").read().split(" ", 3)[:3]))
    print("| case | bare SDL2 | Unread | ratio | goal |")
    print("|---|---|---|---|---|")
    for row in rows: print("| %s | %s | %s | %s | %s |" % row)
    if failed: print("runs that failed (exit status or no first frame): %s" % ", ".join(failed))
    shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
