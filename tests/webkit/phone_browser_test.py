#!/usr/bin/env python3
"""The browser version in WebKit, the engine of every iPhone browser, under an X server of its own.

phone_browser hosts the page as Safari on an iPhone does: its user agent, a new window only from
the user's gesture, sound only after one. The game is served by scripts/web-serve on 127.0.0.1
and played by real input: a finger through GTK's touch events, the mouse through the X server,
never a click made by script (a script the browser runs counts as the user's gesture).

Checked: the sound waits for the first tap and plays after it; every outside link opens exactly
one window per tap, from a finger and from the mouse, the privacy link already on the press; the
back swipe after a first touch opens the exit dialog instead of leaving the page; a lost WebGL
context comes back and the game draws its art again within a second. Notes the web process's
memory on the game screen.

Usage: phone_browser_test.py PATH/TO/phone_browser WEB_BUILD_DIR
Exit 77 (skipped, with the reason) without emscripten or node, or where WebKit's web page
sandbox cannot start; with LUMI_REQUIRE_WEB_VIEWS=1 a missing sandbox fails instead.
"""
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # nothing written beside the sources
from x_session import check, children_named, pss_mb, screen_shot, start_xvfb, stop_all, summary, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
WIDTH, HEIGHT = 390, 844
APP_ID = "jp.lumipo.game"
SKIPPED = 77


def sandbox_problem():
    """Why WebKit's web processes cannot start their sandbox here, or None. WebKit aborts the
    whole browser when bubblewrap fails, so the same namespaces are tried first on their own."""
    if os.environ.get("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "0") not in ("", "0"):
        return None
    bwrap = shutil.which("bwrap")
    if not bwrap:
        return "the web page sandbox (bubblewrap) is not installed"
    run = subprocess.run([bwrap, "--unshare-user-try", "--unshare-pid", "--unshare-ipc", "--unshare-uts",
                          "--die-with-parent", "--ro-bind", "/", "/", "--proc", "/proc", "--dev", "/dev", "true"],
                         capture_output=True)
    if run.returncode != 0:
        return "the web page sandbox cannot start here (no user namespaces for bubblewrap)"
    return None


class Browser:
    """phone_browser, driven through its standard input; what it reports is kept in order."""

    def __init__(self, program, env):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)
        self.lines = queue.Queue()
        self.creates = []  # (url, gesture) of every new window a page asked for
        self.trace = []  # the game's trace lines
        self.loads = []
        threading.Thread(target=self._read, daemon=True).start()
        if not self._answer("@ready", 30):
            raise RuntimeError("phone_browser did not start")

    def _read(self):
        for line in self.proc.stdout:
            line = line.rstrip("\n")
            if line.startswith("@create "):
                url, gesture = line[len("@create "):].rsplit(" ", 1)
                self.creates.append((url, gesture == "1"))
            elif line.startswith("@console "):
                self.trace.append(line[len("@console "):])
            elif line.startswith("@loaded "):
                self.loads.append(line[len("@loaded "):])
            elif line.startswith("@terminated"):
                print("note: the web process ended: " + line, flush=True)
            if line.startswith("@=") or line.startswith("@!") or line.startswith("@ready"):
                self.lines.put(line)

    def _answer(self, prefix, seconds):
        try:
            line = self.lines.get(timeout=seconds)
        except queue.Empty:
            return None
        return line if line.startswith(prefix) else None

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()

    def eval(self, script):
        self.send("eval " + script.replace("\n", " "))
        line = self._answer("@", 20)
        if not line or not line.startswith("@= "):
            raise RuntimeError(f"the page could not run {script!r}: {line}")
        return json.loads(line[3:])

    def load(self, url):
        before = len(self.loads)
        self.send("load " + url)
        if not wait_for(lambda: len(self.loads) > before, 60):
            raise RuntimeError("the page did not load: " + url)

    def query(self, what):
        return self.eval(f"window.lumiQuery ? JSON.stringify(window.lumiQuery({json.dumps(what)})) : 'null'")

    def label(self):
        return json.loads(self.query("label"))

    def clip(self, path):
        return json.loads(self.query("clip " + path))

    def quit(self):
        if self.proc.poll() is None:
            self.send("quit")
            try:
                self.proc.wait(20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class Finger:
    """GTK's touch events, as a phone's screen gives them (no mouse events follow them)."""
    name = "finger"

    def __init__(self, browser):
        self.browser = browser

    def down(self, x, y):
        self.browser.send(f"down {x} {y}")

    def up(self, x, y):
        self.browser.send(f"up {x} {y}")


class Mouse:
    """The X server's own pointer (XTest)."""
    name = "mouse"

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def down(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "mousedown", "1"], env=self.env, check=True, timeout=20)

    def up(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "mouseup", "1"], env=self.env, check=True, timeout=20)


def centre(box):
    return int(box["x"] + box["w"] / 2), int(box["y"] + box["h"] / 2)


def tap(hand, at):
    hand.down(*at)
    time.sleep(0.08)
    hand.up(*at)


def tap_clip(browser, hand, path):
    box = wait_for(lambda: browser.clip(path), 20, 0.2)
    if not box:
        raise RuntimeError(f"no {path} to tap on {browser.label()}")
    tap(hand, centre(box))


def open_game(browser, base, record):
    """The game on a returning player's record, as an earlier visit would have left it.

    It waits on the game's trace, not by asking the page: WebKit runs a script evaluated from
    outside as a user's gesture, which would let the sound start untouched."""
    browser.load(base + "page.css")  # the origin, without the game
    browser.eval(f"localStorage.clear(), localStorage.setItem({json.dumps(APP_ID)}, {json.dumps(json.dumps(record))}), 1")
    since = len(browser.trace)
    browser.load(base + "?trace")
    if not wait_for(lambda: "goto game" in browser.trace[since:], 60, 0.3):
        raise RuntimeError(f"the game screen did not open: {browser.trace[since:][-5:]}")
    time.sleep(0.5)  # its first frames
    return since


def returning_player():
    return {"ft": True, "kare": 1, "nocm": True, "oldtime": int(time.time()) - 120}


# A spot on the game screen's floor where a tap does nothing but touch the page.
FLOOR = (40, 700)


def picture(display):
    """The view's pixels: RGB bytes row by row, WIDTH x HEIGHT."""
    w, h, px = screen_shot(display)
    return b"".join(px[(y * w) * 3:(y * w + WIDTH) * 3] for y in range(HEIGHT))


def same_share(a, b):
    """The share of pixels that two pictures have alike."""
    n = WIDTH * HEIGHT
    same = sum(1 for i in range(0, n * 3, 3) if a[i:i + 3] == b[i:i + 3])
    return same / n


def check_sound(browser, hand, since):
    """The sound's state as the page traces it (no script asks, see open_game)."""
    def states():
        return [t[len("audio "):] for t in browser.trace[since:] if t.startswith("audio ")]
    # The sound opens once its files are in, after the first frame.
    wait_for(states, 20, 0.2)
    before = states()[-1] if states() else "none"
    check(before == "suspended", f"the sound waits for a gesture before the first tap: {before}")
    tap(hand, FLOOR)
    ok = wait_for(lambda: states() and states()[-1] == "running", 5, 0.2)
    check(ok, f"the sound plays after the first tap of the {hand.name}: {states()[-1:] or 'none'}")


def check_back_swipe(browser, base, hand):
    open_game(browser, base, returning_player())
    loads = len(browser.loads)
    tap(hand, FLOOR)
    time.sleep(0.3)
    browser.send("back")
    opened = wait_for(lambda: browser.clip("end/can_btn1") is not None, 5, 0.2)
    check(opened, f"after a first {hand.name} tap the back swipe opens the exit dialog")
    check(len(browser.loads) == loads and browser.eval("location.href") == base + "?trace",
          f"and the page stays: {browser.loads[loads:]}")
    if opened:
        tap_clip(browser, hand, "end/can_btn1")
        check(wait_for(lambda: browser.clip("end/can_btn1") is None, 5, 0.2),
              f"a {hand.name} tap on its cancel button closes it")


# Every outside link a tap opens: the screen, its button, and the start of the window's address
# (the iOS forms: the page poses as an iPhone). The maker's pages come from the game's own site.
LINKS = [
    ("game", "screen/link_btn1", "{site}apple/index.html", False),
    ("setup", "screen/pBtn", "{site}apple/privacy-policy.html", True),
    ("setup", "screen/reBtn", "{site}review/ios/lumipo/review.html", False),
    ("setup", "screen/twittBtn", "twitter://post?message=", False),
    ("setup", "screen/lineBtn", "line://msg/text/?", False),
]


def check_links(browser, base, hands):
    for label, path, address, on_press in LINKS:
        address = address.format(site=base)
        if browser.label() != label:
            tap_clip(browser, hands[0], "screen/setupBtn")
            wait_for(lambda: browser.label() == label, 10, 0.2)
        for hand in hands:
            box = wait_for(lambda: browser.clip(path), 10, 0.2)  # once its screen shows
            if not check(box is not None, f"{path} is on {label}"):
                continue
            creates, traced = len(browser.creates), len(browser.trace)
            at = centre(box)
            hand.down(*at)
            if on_press:
                pressed = wait_for(lambda: len(browser.creates) > creates, 3)
                check(pressed, f"{path}: the {hand.name}'s press alone opens the window")
            else:
                time.sleep(0.08)
            hand.up(*at)
            time.sleep(1.2)  # a second window would come by now
            opened = browser.creates[creates:]
            asked = [t for t in browser.trace[traced:] if t.startswith("url ")]
            check(len(asked) == 1 and len(opened) == 1 and opened[0][0].startswith(address) and opened[0][1],
                  f"{path}: a {hand.name} tap opens one window at {address} by the user's gesture: "
                  f"{opened}, the game asked for {asked}")
            check(browser.label() == label, f"{path}: the game stays on {label}")


def check_context_loss(browser, display, hand):
    gl = "(document.getElementById('canvas').getContext('webgl') || document.getElementById('canvas').getContext('webgl2'))"
    before = picture(display)
    browser.eval(f"window.lostContext = {gl}.getExtension('WEBGL_lose_context'), window.lostContext.loseContext(), 1")
    check(wait_for(lambda: browser.eval(f"{gl}.isContextLost()"), 5, 0.1), "the WebGL context is lost")
    time.sleep(1)
    browser.eval("window.lostContext.restoreContext(), 1")
    restored = time.monotonic()
    back = wait_for(lambda: not browser.eval(f"{gl}.isContextLost()"), 5, 0.05)
    check(back, "the WebGL context comes back")

    # The art again: the floor, the room and the HUD where they were, the walkers elsewhere.
    def art():
        return same_share(before, picture(display)) >= 0.7
    again = wait_for(art, 5, 0.05)
    took = time.monotonic() - restored
    check(again and took < 1.5, f"the game draws its art again {took:.2f} s after the context came back")
    first = picture(display)
    time.sleep(0.7)
    changed = 1 - same_share(first, picture(display))
    check(changed > 0.0005, f"and its frames change again ({changed:.2%} of the pixels in 0.7 s)")
    check(browser.label() == "game", "the game stays on its screen")
    tap_clip(browser, hand, "screen/setupBtn")
    check(wait_for(lambda: browser.label() == "setup", 5, 0.2), f"and still hears the {hand.name}: its tap opens the settings")


def main():
    program, web_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    missing = [t for t in ("emcc", "node") if not shutil.which(t)]
    if missing:
        print(f"skipped: the browser version needs {' and '.join(missing)} (scripts/install-deps)")
        return SKIPPED
    problem = sandbox_problem()
    if problem:
        if os.environ.get("LUMI_REQUIRE_WEB_VIEWS") == "1":
            check(False, f"web views are required, but {problem}")
            return summary()
        print(f"skipped: {problem}")
        return SKIPPED
    build = subprocess.run([os.path.join(ROOT, "scripts/web-build"), web_dir], capture_output=True, text=True)
    if build.returncode != 0:
        print(build.stdout + build.stderr)
        check(False, "the browser version builds")
        return summary()

    work = tempfile.mkdtemp(prefix="lumi-phone-")
    procs, browser = [], None
    try:
        xvfb, display = start_xvfb(f"{WIDTH + 60}x{HEIGHT + 60}x24", 13)
        procs.append(xvfb)
        server = subprocess.Popen([os.path.join(ROOT, "scripts/web-serve"), "--port", "0", web_dir + "/game/site"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        procs.append(server)
        base = server.stdout.readline().strip()
        env = dict(os.environ, DISPLAY=display, NO_AT_BRIDGE="1", HOME=work)
        env.pop("WAYLAND_DISPLAY", None)
        browser = Browser(program, env)
        finger, mouse = Finger(browser), Mouse(display)

        check_sound(browser, finger, open_game(browser, base, returning_player()))
        webs = children_named("WebKitWebProces")
        print(f"note: {pss_mb(webs):.0f} MB proportional set size in the web process on the game screen", flush=True)
        check_context_loss(browser, display, finger)
        for hand in (finger, mouse):
            check_back_swipe(browser, base, hand)
        check_links(browser, base, [finger, mouse])
    finally:
        if browser:
            browser.quit()
        stop_all(procs)
        shutil.rmtree(work, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
