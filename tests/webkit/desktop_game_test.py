#!/usr/bin/env python3
"""The desktop game with real pages, under an X server of its own (Xvfb).

With pages: the game screen's banner sits on the window's bottom edge, a click in it hands the
ad's link to the system (a stand-in xdg-open that writes it down), Escape with the pointer still
over it opens the exit dialog, which shows its window and hands on its link the same way while
the page stays, the game keeps 30 ticks a second, and quitting leaves no WebKit process. Without pages (--no-web-views, or a session where WebKit's sandbox cannot start) the
game runs just the same with empty slots. Where the maker's host refuses, the views show the
pages bundled with the game. Every page comes from the fixture server on 127.0.0.1.

Usage: desktop_game_test.py PATH/TO/luminapo
"""
import ctypes
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written beside the sources
from x_session import check, children_named, pss_mb, screen_shot, start_xvfb, stop_all, summary, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.abspath(sys.argv[1])
WIN_W, WIN_H = 540, 960

AD_FILL, AD_EDGE = (0x1E, 0x50, 0xC8), (0xFF, 0x00, 0xFF)
AD7_FILL, AD7_EDGE = (0x1E, 0xA0, 0x3C), (0xFF, 0xFF, 0x00)

def on_window(rect, w=WIN_W, h=WIN_H):
    """Where a stage rectangle lands: the 640 x 960 stage scaled to fit the window, centred."""
    s = min(w / 640, h / 960)
    ox, oy = (w - 640 * s) / 2, (h - 960 * s) / 2
    x, y, rw, rh = rect
    return (x * s + ox, y * s + oy, (x + rw) * s + ox, (y + rh) * s + oy)


class Screen:
    def __init__(self, display):
        self.display = display

    def shot(self):
        return screen_shot(self.display)

    def bounds(self, colours, origin):
        """The extent of pixels of these colours inside the game window, in window pixels."""
        w, h, px = self.shot()
        ox, oy = origin
        want = {bytes(c) for c in colours}
        xs, ys = [], []
        for y in range(oy, min(oy + WIN_H, h)):
            row = px[(y * w + ox) * 3:(y * w + ox + WIN_W) * 3]
            for x in range(0, WIN_W):
                if row[x * 3:x * 3 + 3] in want:
                    xs.append(x)
                    ys.append(y - oy)
        if not xs:
            return None
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def close_to(got, want, slack=0.51):
    return got is not None and all(abs(g - e) <= slack for g, e in zip(got, want))


def binds_webkit():
    """A sanitized build binds WebKit's libraries at start (cmake/webkit.cmake); others never."""
    out = subprocess.run(["ldd", GAME], capture_output=True, text=True, timeout=20).stdout
    return "libwebkit2gtk" in out


def maps_library(pid, name):
    """Whether the process has a library of that name mapped."""
    try:
        with open(f"/proc/{pid}/maps") as f:
            return any(name in line for line in f)
    except OSError:
        return False


class Game:
    def __init__(self, env, args, log_path, prefix=()):
        self.wrapped = bool(prefix)
        self.log_path = log_path
        self.log = open(log_path, "w")
        self.started = time.monotonic()
        self.proc = subprocess.Popen(list(prefix) + [GAME] + args, env=env, stdout=self.log, stderr=subprocess.STDOUT)

    def text(self):
        with open(self.log_path) as f:
            return f.read()

    def quit(self):
        # SDL turns SIGTERM into its quit event: the game leaves the way the window's close does.
        # A wrapper's last exec is the game, and the wrapper's status is the game's.
        target = self.proc.pid
        if self.wrapped:
            target = (children_named("luminapo") or [target])[0]
        os.kill(target, signal.SIGTERM)
        try:
            rc = self.proc.wait(20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            rc = self.proc.wait()
        self.log.close()
        return rc


def game_window(display):
    """The game window's place on the screen (its pages' own windows share its class name)."""
    env = dict(os.environ, DISPLAY=display)

    def find():
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "luminapo"],
                             env=env, capture_output=True, text=True, timeout=20).stdout.split()
        for wid in ids:
            out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid],
                                 env=env, capture_output=True, text=True, timeout=20).stdout
            geo = dict(line.split("=", 1) for line in out.split() if "=" in line)
            if geo.get("WIDTH") == str(WIN_W) and geo.get("HEIGHT") == str(WIN_H):
                return int(geo["X"]), int(geo["Y"])
        return None

    place = wait_for(find, 60, 0.2)
    if place is None:
        out = subprocess.run(["xdotool", "search", "--classname", "luminapo"], env=env, capture_output=True,
                             text=True).stdout.split()
        raise RuntimeError(f"no game window of {WIN_W}x{WIN_H} on the screen; windows: {out}")
    return place


def xdotool(display, *args):
    subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), check=True, timeout=20)


def in_locked_namespace(work):
    """A prefix that runs a command as an unprivileged user in a user namespace which may not make
    namespaces of its own: where WebKit's sandbox cannot start. None where we cannot build one."""
    if os.getuid() != 0 or not shutil.which("unshare") or not shutil.which("setpriv"):
        return None
    inner, script = os.path.join(work, "locked-inner.sh"), os.path.join(work, "locked.sh")
    with open(inner, "w") as f:
        f.write("""#!/bin/sh
# Inside, once the ids are mapped: no more namespaces, then an ordinary user without privileges.
echo 0 > /proc/sys/user/max_user_namespaces || exit 97
exec setpriv --reuid=1000 --regid=1000 --keep-groups --inh-caps=-all "$@"
""")
    with open(script, "w") as f:
        f.write(f"""#!/bin/sh
# locked.sh CMD...: CMD in a new user namespace (ids 0-1999 mapped), as the inner script leaves it.
# The shell started before the mapping has no capabilities; the one it starts after has them.
go=$(mktemp -u)
unshare -U sh -c 'while [ ! -e "$0" ]; do sleep 0.02; done; rm -f "$0"; exec sh "$@"' "$go" {inner} "$@" &
pid=$!
while [ "$(readlink /proc/$pid/ns/user)" = "$(readlink /proc/self/ns/user)" ]; do sleep 0.01; done
echo deny > /proc/$pid/setgroups && echo '0 0 2000' > /proc/$pid/uid_map && echo '0 0 2000' > /proc/$pid/gid_map || {{ kill $pid; exit 98; }}
touch "$go"
wait $pid
""")
    os.chmod(script, 0o755)
    probe = subprocess.run(["sh", script, "sh", "-c", "unshare -U true 2>/dev/null && exit 1; exit 0"])
    return ["sh", script] if probe.returncode == 0 else None


def sandbox_starts():
    """The game's own probe: the namespaces WebKit's sandbox needs, tried with a throwaway bubblewrap."""
    bwrap = shutil.which("bwrap")
    if not bwrap:
        return False
    return subprocess.run([bwrap, "--unshare-user-try", "--unshare-pid", "--unshare-ipc", "--unshare-uts",
                           "--die-with-parent", "--ro-bind", "/", "/", "--proc", "/proc", "--dev", "/dev", "true"],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def main():
    if not sandbox_starts():
        why = "WebKit's sandbox (bubblewrap) cannot start here, as in a container without user namespaces"
        if os.environ.get("LUMI_REQUIRE_WEB_VIEWS") == "1":
            print(f"FAIL: {why} (LUMI_REQUIRE_WEB_VIEWS=1)")
            return 1
        print(f"skipped: {why}; set LUMI_REQUIRE_WEB_VIEWS=1 to fail instead")
        return 77
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER: what the game leaves behind comes to us

    work = tempfile.mkdtemp(prefix="lumi-desktop-")
    os.chmod(work, 0o755)
    procs = []
    try:
        xvfb, display = start_xvfb("800x1100x24", 11)
        procs.append(xvfb)
        screen = Screen(display)

        cert, key = os.path.join(work, "cert.pem"), os.path.join(work, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                        "-addext", "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True)
        server = subprocess.Popen([sys.executable, os.path.join(HERE, "fixture_server.py"), "--cert", cert, "--key", key],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        procs.append(server)
        port = int(server.stdout.readline().split()[1])
        requests = []
        os.set_blocking(server.stdout.fileno(), False)

        def served():
            while True:
                line = server.stdout.readline()
                if not line:
                    return requests
                requests.append(line.strip())

        # The system's URL opener, as the game reaches it through SDL_OpenURL.
        bin_dir = os.path.join(work, "bin")
        os.mkdir(bin_dir)
        opened = os.path.join(work, "opened.txt")
        with open(os.path.join(bin_dir, "xdg-open"), "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> {opened}\n')
        os.chmod(os.path.join(bin_dir, "xdg-open"), 0o755)

        def handed():
            try:
                with open(opened) as f:
                    return f.read().split()
            except OSError:
                return []

        def save_dir(name):
            d = os.path.join(work, name)
            os.mkdir(d)
            os.chmod(d, 0o777)
            with open(os.path.join(d, "jp.lumipo.game.json"), "w") as f:
                json.dump({"ft": True, "nocm": True}, f)  # straight to the game screen
            return d

        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", NO_AT_BRIDGE="1",
                   PATH=bin_dir + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"), HOME=work)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("SDL_VIDEODRIVER", None)
        host = f"127.0.0.1:{port}"

        # ---- with pages
        game = Game(env, ["--save-dir", save_dir("with"), "--web-host", host, "--web-cert", cert, "--trace"],
                    os.path.join(work, "with.log"))
        try:
            origin = game_window(display)
        except RuntimeError:
            print(game.text())
            raise
        # The game screen's banner on a 540 x 960 window: stage (0, 948.9, 640, 100).
        banner_at = on_window((0, 960 + (960 * 640 / 540 - 960) / 2 - 100, 640, 100))
        banner = wait_for(lambda: (lambda b: b if close_to(b, banner_at) else None)(
            screen.bounds([AD_FILL, AD_EDGE], origin)), 30, 0.3)
        shown_after = time.monotonic() - game.started
        check(banner is not None, f"the game screen's banner shows on the window's bottom edge {banner_at}")
        banner_requests = [r for r in served() if "/ad/android/lumipo/ad.html?" in r]
        check(len(banner_requests) == 1 and re.search(r"\?\d{13}$", banner_requests[0]) is not None,
              f"the banner asked once with its cache-buster: {banner_requests}")
        # The trace names the game's calls on its views as the headless driver's does.
        banner_view = re.search(r"^webview open (\d+) 0 948\.8889 640 100$", game.text(), re.M)
        check(banner_view is not None and re.search(r"^webview load " + banner_view.group(1) + " https://" + re.escape(host)
                                               + r"/ad/android/lumipo/ad\.html\?\d{13}$", game.text(), re.M) is not None,
              "the trace shows the banner's view opened and loaded")

        def click_in(what, at, page):
            before = len(handed())
            xdotool(display, "mousemove", str(origin[0] + int((at[0] + at[2]) / 2)),
                    str(origin[1] + int((at[1] + at[3]) / 2)), "click", "1")
            wait_for(lambda: len(handed()) > before, 10)
            check(handed()[before:] == [f"https://{host}/out/{page}?from=ad"],
                  f"a click in {what} hands its link to the system: {handed()[before:]}")

        click_in("the banner", banner_at, "ad.html")
        # The pointer stays over the page: the key is the game's all the same.
        xdotool(display, "key", "Escape")
        window_at = on_window((52, 240, 540, 450))
        dialog = wait_for(lambda: (lambda b: b if close_to(b, window_at) else None)(
            screen.bounds([AD7_FILL, AD7_EDGE], origin)), 20, 0.3)
        check(dialog is not None, f"Escape over the banner opens the exit dialog, which shows its window {window_at}")

        webs = children_named("WebKit") + children_named("bwrap")
        memory = pss_mb([game.proc.pid] + webs)
        click_in("the exit dialog's window", window_at, "ad7.html")
        time.sleep(0.5)
        check(not [r for r in served() if r.startswith("GET /out/")], "no followed link is fetched inside the game")
        check(close_to(screen.bounds([AD7_FILL, AD7_EDGE], origin), window_at), "the window keeps its page")

        # Straight from the page to the dialog's cancel button (stage 460, 790): the click is the
        # game's, where the pointer is, and the window's page goes with the dialog.
        closes = game.text().count("window close end")
        cancel = on_window((460, 790, 0, 0))
        xdotool(display, "mousemove", str(origin[0] + int(cancel[0])), str(origin[1] + int(cancel[1])), "click", "1")
        closed = wait_for(lambda: game.text().count("window close end") > closes, 10)
        check(closed, "a click on the cancel button right after one in the page closes the dialog")
        check(wait_for(lambda: screen.bounds([AD7_FILL, AD7_EDGE], origin) is None, 10),
              "the dialog's page goes with it")
        check(re.search(r"^webview dispose \d+$", game.text(), re.M) is not None, "the trace shows its view disposed")
        check(close_to(screen.bounds([AD_FILL, AD_EDGE], origin), banner_at), "the banner stays")
        rates = wait_for(lambda: re.findall(r"^rate (\d+) ticks (\d+) drawings in (\d+) ms", game.text(), re.M)[1:], 15)
        per_second = [int(t) * 1000 / int(ms) for t, _, ms in rates]
        check(bool(per_second) and all(28 <= r <= 31 for r in per_second),
              f"30 ticks a second with the pages open: {per_second}")

        rc = game.quit()
        check(rc == 0, f"the game quits cleanly ({rc})")
        if rc != 0:
            print(game.text())
        left = wait_for(lambda: not children_named("WebKit") and not children_named("bwrap"), 10)
        check(left, f"no WebKit process outlives the game: {children_named('WebKit') + children_named('bwrap')}")
        print(f"note: banner on screen {shown_after:.2f} s after start; "
              f"{memory:.0f} MB proportional set size with two views open ({len(webs)} WebKit processes)")

        # ---- the maker's host refuses: the opening window and the banner show the bundled pages
        refusing = socket.socket()
        refusing.bind(("127.0.0.1", 0))
        nobody = f"127.0.0.1:{refusing.getsockname()[1]}"
        refusing.close()
        d = save_dir("refused")
        with open(os.path.join(d, "jp.lumipo.game.json"), "w") as f:
            json.dump({"ft": True}, f)  # the opening window shows at this launch
        g = Game(env, ["--save-dir", d, "--web-host", nobody, "--trace"], os.path.join(work, "refused.log"))
        for page in ("ad.html", "cm1.html"):
            shown = wait_for(lambda: re.search(r"^webview shown \d+ lumipo-site://pages/ad/android/lumipo/"
                                               + re.escape(page) + "$", g.text(), re.M), 30, 0.2)
            check(shown is not None, f"a refusing host: the bundled {page} shows instead")
        check(not re.search(r"^webview shown \d+ (?!lumipo-site:)", g.text(), re.M),
              "a refusing host: no view shows anything but a bundled page")
        check(g.quit() == 0, "a refusing host: the game quits cleanly")

        # ---- without pages: the flag, and a session where the sandbox cannot start
        runs = [("--no-web-views", ["--no-web-views"], (), None)]
        locked = in_locked_namespace(work)
        if locked:
            runs.append(("no sandbox", [], locked, "sandbox cannot start"))
        else:
            print("note: the run without user namespaces needs root, unshare and setpriv; left out")
        for name, extra, prefix, says in runs:
            before = len(served())
            g = Game(env, ["--save-dir", save_dir(name.strip("-").replace(" ", "-")), "--web-host", host,
                           "--web-cert", cert, "--trace"] + extra, os.path.join(work, name + ".log"), prefix)
            reached = wait_for(lambda: "goto game" in g.text(), 30)
            time.sleep(2)
            check(reached, f"{name}: the game screen opens")
            check(len(served()) == before, f"{name}: no page is asked for")
            check(not children_named("WebKit"), f"{name}: no WebKit process starts")
            if not prefix and not binds_webkit():
                check(not maps_library(g.proc.pid, "libwebkit2gtk"), f"{name}: WebKit is never loaded")
            if says:
                check(says in g.text(), f"{name}: the game says why there are no pages")
            if reached:
                check(screen.bounds([AD_FILL, AD_EDGE], game_window(display)) is None, f"{name}: the banner slot stays empty")
            check(g.quit() == 0, f"{name}: the game quits cleanly")
    finally:
        stop_all(procs)
        shutil.rmtree(work, ignore_errors=True)

    return summary()


if __name__ == "__main__":
    sys.exit(main())
