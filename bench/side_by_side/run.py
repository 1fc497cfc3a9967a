#!/usr/bin/python3
"""Unread against a bare SDL2 program drawing the same things, like with like, in one run.

Every case runs twice: both programs on SDL's software renderer (SDL_RENDER_DRIVER=software and
SDL_FRAMEBUFFER_ACCELERATION=0, so neither sends its frame through a GL texture) and both on
OpenGL (SDL_RENDER_DRIVER=opengl; Mesa's software rasteriser on a virtual display). Each row
prints both ratios, and a third, labelled column: each program at its own default (the game
picks the software renderer on such a display, the reference OpenGL), taken from the same runs.

Each case's assets hold only what it shows: the title and phone cases get the game's assets
without the chat scenes, and the phone's music source does not play (the reference is silent);
each chat case gets its one chat scene besides. The still title is measured after its 2 s fade
(frames 120 to 360); the fade itself is its own row. A second reference keeps its bubbles in a
band, as the game does (REF_BAND=1), to show what caching alone buys. Every game run starts on
a fresh data folder with the story check (and the trees of its files) kept by an earlier start (as every start after the
first); bench/startup_check.sh shows a start without it.

Builds the reference (chat_reference.c) and the present hook, starts a virtual display and
runs every case once per round, the order rotated each round, after warm-up rounds that are
thrown away. Ratios are taken round by round, which is what makes them steady on a shared,
noisy machine; medians with min-max.

CPU per frame is the difference of the CPU (process and all its threads) of two runs of the same
case that differ only in their frame count, over the difference of frames: start-up and exit are
taken out.

usage: run.py [--game PATH] [--rounds R] [--warmup W] [--out FILE.json]"""
import argparse, json, os, re, shutil, statistics, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LINE = "Hey, are you still coming over tonight? I saved you a seat."
KEPT = (".storyCheck.cache", ".storyTrees.cache")  # what a start keeps beside its data folder
FADE, STILL = 120, 360  # frames: the title's disclaimer fades over the first 2 s
RENDERERS = {"software": ({"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"}),
             "opengl": ({"SDL_RENDER_DRIVER": "opengl"})}


def bubble(i, indent):
    right = i % 2 == 1
    return (indent + "- {name: B%d, components: [{type: HorizontalLayoutGroup, padding: %s, "
            "childForceExpandHeight: false}], children: [{name: Message, components: ["
            '{type: Image, color: "%s"}, {type: VerticalLayoutGroup, padding: [10, 10, 10, 10], '
            "childForceExpandHeight: false}], children: [{name: Text, components: ["
            '{type: Text, text: "%d: %s", fontSize: 16, color: "#111111FF"}]}]}]}'
            % (i, "[148, 12, 0, 0]" if right else "[12, 148, 0, 0]",
               "#DCF8C6FF" if right else "#FFFFFFFF", i, LINE))


BLOCK = 100  # bubbles of one block template, for lists too long for one scene file


def block_template():
    """BLOCK bubbles in a column spaced as the list's own: a scene file holds at most 1 MiB, so
    a list of 10,000 is 100 copies of this (the texts repeat every BLOCK bubbles, far further
    apart than a frame's scroll)."""
    out = ["# Written by bench/side_by_side/run.py: %d bubbles of a long chat." % BLOCK, "root:",
           "  name: Block", "  rect: {anchor: stretch-top, size: [0, 0]}",
           "  components: [{type: VerticalLayoutGroup, spacing: 8, childForceExpandHeight: false}]",
           "  children:"]
    out += [bubble(i, "    ") for i in range(BLOCK)]
    return "\n".join(out) + "\n"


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
    if n <= 1000:
        out += [bubble(i, "        ") for i in range(n)]
    else:
        out += ["        - {template: BenchBlock, name: Block%d}" % b for b in range(n // BLOCK)]
    return "\n".join(out) + "\n"


def build(work):
    sdl = subprocess.check_output(["pkg-config", "--cflags", "--libs", "sdl2", "SDL2_ttf"], text=True).split()
    subprocess.check_call(["gcc", "-O2", "-Wall", "-Wextra", "-o", os.path.join(work, "chat_reference"),
                           os.path.join(HERE, "chat_reference.c")] + sdl)
    subprocess.check_call(["gcc", "-O2", "-shared", "-fPIC", "-o", os.path.join(work, "present_hook.so"),
                           os.path.join(HERE, "present_hook.c")] + sdl + ["-ldl"])
    plain = os.path.join(work, "assets-plain")
    shutil.rmtree(plain, ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "assets"), plain)
    # Silence against the silent reference: the music source does not start.
    panel = os.path.join(plain, "templates", "SettingsPanel.yaml")
    text = open(panel).read()
    silent = re.sub(r"(clip: \{clip: music/[^}]*\}, playOnAwake: )true", r"\1false", text)
    if silent == text: sys.exit("run.py: the music source was not found in SettingsPanel.yaml")
    open(panel, "w").write(silent)
    assets = {"plain": plain}
    for n in (1000, 10000):
        folder = os.path.join(work, "assets-chat%d" % n)
        shutil.copytree(plain, folder)
        open(os.path.join(folder, "scenes", "ChatPeer%d.yaml" % n), "w").write(chat_scene(n))
        if n > 1000: open(os.path.join(folder, "templates", "BenchBlock.yaml"), "w").write(block_template())
        assets[n] = folder
    # Files older than the check's settling time, so that the kept check is trusted.
    old = time.time() - 3600
    for folder in assets.values():
        for top, _, files in os.walk(folder):
            for f in files: os.utime(os.path.join(top, f), (old, old))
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


def cases(game, work, assets):
    """name -> (command, environment, kept story check to copy beside the data folder or None)."""
    hook = os.path.join(work, "present_hook.so")
    ref = os.path.join(work, "chat_reference")
    out = {}
    for renderer, renv in RENDERERS.items():
        def unread(what, scene, folder, wheel):
            for n in (1, FADE, STILL):
                env = dict(renv, LD_PRELOAD=hook, HOOK_MARK="1")
                if wheel: env["HOOK_WHEEL"] = "1"
                out["%s/game_%s_f%d" % (renderer, what, n)] = (
                    [game, "--assets", folder, "--data-dir", "{DATA}", "--window", "540x960",
                     "--frames", str(n), "--scene", scene], env, folder)
        unread("title", "TitleScene", assets["plain"], False)
        unread("phone", "PlayScene", assets["plain"], False)
        for n in (1000, 10000): unread("chat%d" % n, "ChatPeer%d" % n, assets[n], True)
        for what, n, band in (("ref1", 1, 0), ("ref1000", 1000, 0), ("ref10000", 10000, 0),
                              ("band1000", 1000, 1), ("band10000", 10000, 1)):
            for frames in (1, FADE, STILL):
                out["%s/%s_f%d" % (renderer, what, frames)] = (
                    [ref], dict(renv, REF_N=str(n), REF_FRAMES=str(frames), REF_BAND=str(band)), None)
    return out


def keep_checks(game, assets, work, base):
    """Starts the game once on each assets folder and returns the story check it kept."""
    kept = {}
    for folder in set(assets.values()):
        data = os.path.join(work, "warm-%d" % len(kept))
        subprocess.run([game, "--headless", "--frames", "1", "--assets", folder, "--data-dir", data],
                       env=base, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        cache = data + ".storyCheck.cache"
        kept[folder] = [data + suffix for suffix in KEPT if os.path.exists(data + suffix)] \
            if os.path.exists(cache) else None
        if not kept[folder]: print("run.py: no story check was kept for %s" % folder, file=sys.stderr)
    return kept


def summary(values, fmt):
    values = [v for v in values if v is not None]
    if not values: return "-"
    return (fmt + " (" + fmt + "–" + fmt + ")") % (statistics.median(values), min(values), max(values))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default=os.path.join(ROOT, "build/release/app/unread/unread"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--out", default=None)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="unread-side-by-side-")
    assets = build(work)
    server, display = start_display()
    base = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", LC_ALL="C.UTF-8")
    for key in ("SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"): base.pop(key, None)
    table = cases(args.game, work, assets)
    names = list(table)
    results = {name: {} for name in names}
    try:
        kept = keep_checks(args.game, assets, work, base)
        for round_ in range(args.warmup + args.rounds):
            for name in names[round_ % len(names):] + names[:round_ % len(names)]:
                command, extra, folder = table[name]
                data = os.path.join(work, "data-%s-%d" % (name.replace("/", "-"), round_))
                for copy, suffix in zip(kept.get(folder) or [], KEPT): shutil.copy(copy, data + suffix)
                result = run_once([c.replace("{DATA}", data) for c in command], dict(base, **extra))
                shutil.rmtree(data, ignore_errors=True)
                for suffix in KEPT:
                    if os.path.exists(data + suffix): os.remove(data + suffix)
                if round_ >= args.warmup: results[name][round_] = result
            print("round %d of %d done" % (round_ + 1, args.warmup + args.rounds), file=sys.stderr)
    except BaseException:
        shutil.rmtree(work, ignore_errors=True)
        raise
    finally:
        server.kill()
    failed = [n for n in names if not all(r["ok"] for r in results[n].values())]
    if args.out: json.dump(results, open(args.out, "w"), indent=1)

    def metric(name, key):
        return {r: v[key] for r, v in results[name].items()}
    def per_frame(name, a, b):
        A, B = metric("%s_f%d" % (name, b), "cpu_ms"), metric("%s_f%d" % (name, a), "cpu_ms")
        return {r: (A[r] - B[r]) / (b - a) for r in A if r in B}
    def ratio(a, b):
        return [a[r] / b[r] for r in a if r in b and a[r] and b[r]]
    rows = []
    def row(label, getter, fmt, unit, goal, game, ref):
        cells = [label]
        for renderer in RENDERERS:
            g, r = getter("%s/%s" % (renderer, game)), getter("%s/%s" % (renderer, ref))
            cells += ["%s / %s" % (summary(list(g.values()), fmt), summary(list(r.values()), fmt)) + unit,
                      summary(ratio(g, r), "%.2f")]
        d = ratio(getter("software/" + game), getter("opengl/" + ref))
        cells += [summary(d, "%.2f"), goal]
        rows.append(cells)
    still = lambda name: per_frame(name, FADE, STILL)
    fade = lambda name: per_frame(name, 1, FADE)
    first = lambda name: metric(name + "_f1", "first_ms")
    exit_ = lambda name: metric(name + "_f1", "exit_ms")
    rss = lambda name: metric(name + "_f%d" % STILL, "rss_mb")
    for what, ref in (("title", "ref1"), ("phone", "ref1"), ("chat1000", "ref1000")):
        row("first frame, " + what, first, "%.0f", " ms", "≤ 1.1", "game_" + what, ref)
    for what, ref in (("title", "ref1"), ("phone", "ref1")):
        row("start to exit (one frame), " + what, exit_, "%.0f", " ms", "≤ 1.2", "game_" + what, ref)
    for what, ref in (("title", "ref1"), ("phone", "ref1"), ("chat1000", "ref1000")):
        row("peak RSS (%d frames), %s" % (STILL, what), rss, "%.1f", " MB", "≤ 1.1", "game_" + what, ref)
    for n in (1000, 10000):
        row("CPU/frame, %d bubbles scrolling" % n, still, "%.3f", " ms", "≤ 0.5", "game_chat%d" % n, "ref%d" % n)
        row("CPU/frame, %d bubbles, against the band-caching reference" % n, still, "%.3f", " ms", "≤ 1.2",
            "game_chat%d" % n, "band%d" % n)
    row("CPU/frame, title while the disclaimer fades (frames 1–%d)" % FADE, fade, "%.3f", " ms", "≤ 0.5",
        "game_title", "ref1")
    row("CPU/frame, still title after the fade (frames %d–%d)" % (FADE, STILL), still, "%.3f", " ms", "-",
        "game_title", "ref1")
    row("CPU/frame, phone home, nothing moves, silent", still, "%.3f", " ms", "-", "game_phone", "ref1")
    print("%d rounds after %d warm-up, order rotated each round; load average at the end: %s"
          % (args.rounds, args.warmup, " ".join(open("/proc/loadavg").read().split(" ", 3)[:3])))
    print("| case | software: game / ref | ratio | OpenGL: game / ref | ratio | each at its default "
          "(game software, ref OpenGL) | goal |")
    print("|---|---|---|---|---|---|---|")
    for cells in rows: print("| " + " | ".join(cells) + " |")
    if failed: print("runs that failed (exit status or no first frame): %s" % ", ".join(failed))
    shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
