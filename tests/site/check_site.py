#!/usr/bin/env python3
"""Checks the maker's pages in site/ against what the game asks for.

- Every path on the maker's host that the game opens in a slot or hands to the system exists:
  the paths come from the game itself, played by the headless driver (--trace) through every
  slot and link, on both platforms and both banner forms.
- Every page is written by tools/site/make_site.py from site/news.json as it stands.
- Every page, with the pictures and styles it loads, is at most 60 KB; it loads nothing from
  another host; its outside links open a new window (target="_blank"), and in a slot's page
  every link does, so that the game hands it to the system.
- tidy finds neither an error nor a warning in any page.

Usage: check_site.py GAME_BINARY SITE_DIR TIDY
"""
import html.parser
import os
import re
import subprocess
import sys
import tempfile

GAME, SITE, TIDY = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
ROOT = os.path.dirname(SITE)
HOST = "pages.check.example"
LIMIT = 60 * 1024
NOW = 1700000000

failures = []


def fail(what):
    print("FAIL " + what, flush=True)
    failures.append(what)


# ---- what the game asks for: a returning player on each screen that holds a slot or a link.
def record(**keys):
    base = {"ft": "true", "kare": 2, "lev": 2, "expp": 20, "oldtime": NOW, "coldt": NOW, "num": 4,
            "heart": 1500, "fura": 3, "challenge": 3, "cp": 5}
    base.update(keys)
    return "".join(f"set {k} {v}\n" for k, v in base.items() if v is not None) + "frames 45\n"


PLAYS = {
    # The opening window and the game screen's banner; the landing page; the exit dialog.
    "game": record() + "expect-label game\ntap-child cm/cmwind_btn\nframes 5\n"
            "tap-child screen/link_btn1\nframes 5\nback\nframes 8\ntap-child end/can_btn1\nframes 5\n",
    # The banner and window of the settings screen; the privacy and review pages; the shares.
    "settings": record(nocm="true") + "tap-child screen/setupBtn\nframes 10\nexpect-label setup\n"
                "tap-child screen/pBtn\nframes 3\ntap-child screen/reBtn\nframes 3\n"
                "tap-child screen/twittBtn\nframes 3\ntap-child screen/lineBtn\nframes 3\n",
    "shop": record(nocm="true") + "tap-child screen/stepBtn\nframes 10\nexpect-label shop\n",
    "album": record(nocm="true") + "tap-child screen/albumBtn\nframes 20\nexpect-label album\n",
    # The last fruit of the field absorbed: the root's ad window.
    "ad window": record(nocm="true", kare=5, lev=1, expp=0, num=1, heart=300, fura=0, cp=3)
                 + "tap-fruit 0\nframes 70\nexpect-frame cm1 2\n",
    # A confession that gets her dumped, to its ad window on frame 7.
    "confession": record(nocm="true", kare=2, lev=3, heart=500, fura=2)
                  + "tap-child screen/lovBtn\nframes 4\nrand 0.1\ntap-child screen/cha/end_btn1\nframes 10\n"
                    "expect-label cha1\nrand 0.999\ntap-child screen/end_btn1\nframes 50\n"
                    "tap-child screen/toji2Btn\nframes 8\ntap-child screen/toji3Btn\nframes 100\n",
}
ON_HOST = re.compile(r"https?://" + re.escape(HOST) + r"(/[^\s?#\"]*)")


def asked_paths():
    paths = set()
    with tempfile.TemporaryDirectory() as tmp:
        for platform in ("iOS", "Android"):
            for screen in ("540x960", "600x800"):  # the tall banner page and the wide one
                for name, script in PLAYS.items():
                    run = subprocess.run(
                        [GAME, "--headless", "--trace", "--clock", str(NOW), "--seed", "7", "--screen", screen,
                         "--platform-text", platform, "--web-host", HOST,
                         "--save-dir", os.path.join(tmp, f"{platform}-{screen}-{name}"), "--script", "-"],
                        input=script, capture_output=True, text=True,
                        env={**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"})
                    found = set(ON_HOST.findall(run.stdout))
                    if run.returncode != 0 or not found:
                        fail(f"the game's {name} ({platform}, {screen}) did not play: exit {run.returncode} "
                             f"{run.stderr.strip()[:300]}")
                    paths |= found
    return paths


# ---- each page and what it loads.
class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.resources, self.links, self.styles = [], [], []
        self._in_style = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag in ("img", "script", "iframe", "source", "audio", "video", "embed") and a.get("src"):
            self.resources.append(a["src"])
        if a.get("srcset"):
            self.resources += [p.split()[0] for p in a["srcset"].split(",") if p.strip()]
        if tag == "link" and a.get("href"):
            self.resources.append(a["href"])
        if tag == "object" and a.get("data"):
            self.resources.append(a["data"])
        if tag == "a" and a.get("href") is not None:
            self.links.append((a["href"], a.get("target")))
        if a.get("style"):
            self.styles.append(a["style"])
        self._in_style = tag == "style"

    def handle_endtag(self, tag):
        self._in_style = False

    def handle_data(self, data):
        if self._in_style:
            self.styles.append(data)


def elsewhere(url):
    return bool(re.match(r"^([a-z][a-z0-9+.-]*:|//)", url.strip(), re.I)) and not url.startswith("data:")


def check_page(rel):
    full = os.path.join(SITE, rel)
    with open(full, encoding="utf-8") as f:
        text = f.read()
    p = Page()
    p.feed(text)
    for css in p.styles:
        p.resources += re.findall(r"url\(\s*['\"]?([^'\")]+)", css)
        p.resources += re.findall(r"@import\s+['\"]([^'\"]+)", css)
    size = len(text.encode("utf-8"))
    seen = set()
    for r in p.resources:
        if elsewhere(r):
            fail(f"{rel} loads {r} from elsewhere")
            continue
        target = os.path.normpath(os.path.join(os.path.dirname(full), r.split("#")[0].split("?")[0]))
        if not target.startswith(SITE + os.sep) or not os.path.isfile(target):
            fail(f"{rel} loads {r}, which the site does not have")
        elif target not in seen:
            seen.add(target)
            size += os.path.getsize(target)
    if size > LIMIT:
        fail(f"{rel} weighs {size} bytes with its pictures, over {LIMIT}")
    in_slot = rel.startswith("ad/")
    for href, target in p.links:
        if (in_slot or elsewhere(href)) and target != "_blank":
            fail(f"{rel} links {href} without target=\"_blank\"")
        if not elsewhere(href):
            dest = os.path.normpath(os.path.join(os.path.dirname(full), href.split("#")[0]))
            if href.split("#")[0] and not os.path.isfile(dest):
                fail(f"{rel} links {href}, which the site does not have")
    run = subprocess.run([TIDY, "-q", "-e", "-utf8", full], capture_output=True, text=True)
    if run.returncode != 0:
        fail(f"tidy on {rel}: {run.stderr.strip()}")


def main():
    if not os.access(TIDY, os.X_OK):
        fail(f"no tidy at {TIDY} (scripts/install-deps installs it)")
    made = subprocess.run([sys.executable, os.path.join(ROOT, "tools/site/make_site.py"), "--check"],
                          capture_output=True, text=True)
    if made.returncode != 0:
        fail(made.stderr.strip())

    paths = asked_paths()
    for kind in ("/ad/ios/lumipo/", "/ad/android/lumipo/"):
        if not any(path.startswith(kind) for path in paths):
            fail(f"the game asked for no page under {kind}: the plays above no longer reach the slots")
    for path in sorted(paths):
        if not os.path.isfile(os.path.join(SITE, path.lstrip("/"))):
            fail(f"the game asks for {path}, which site/ does not have")
    print(f"the game asks for {len(paths)} paths: " + " ".join(sorted(paths)), flush=True)

    pages = sorted(os.path.relpath(os.path.join(d, f), SITE)
                   for d, _, files in os.walk(SITE) for f in files if f.endswith(".html"))
    for rel in pages:
        check_page(rel)
    print(f"{len(pages)} pages checked", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
