// What the browser tests share: the built game served by scripts/web-serve, Debian's Chromium
// driven by playwright-core, and the maker's pages answered locally, so that nothing leaves
// this machine.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");
const { chromium } = require("playwright-core");

const root = path.resolve(__dirname, "../..");
// The built site: scripts/web-test names the one it has just built; run by hand, the one
// `make web` builds.
const site = process.env.LUMI_WEB_SITE || path.join(root, "build/web/game/site");
const WEB_HOST = "www.lumipo-games.example";
const APP_ID = "jp.lumipo.game";

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch {}
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM to its path)");
}

// The maker's ad pages as the tests want them: one link that opens a new tab, one that moves
// the frame itself.
// The page counts the taps it gets, so that a test can tell a tap on the banner reached it.
function adPage(url) {
  return `<!doctype html><meta charset="utf-8"><body style="margin:0;background:#fde;font:16px sans-serif">
<a id="tab" href="https://${WEB_HOST}/from-ad.html" target="_blank">tab</a>
<a id="self" href="https://${WEB_HOST}/moved.html">self</a>
<span id="where">${url}</span> <span id="taps">0</span>
<script>addEventListener("pointerdown", () => { taps.textContent = String(Number(taps.textContent) + 1); });</script></body>`;
}

function startServer() {
  return new Promise((resolve, reject) => {
    const p = spawn(process.execPath, [path.join(root, "scripts/web-serve"), "--port", "0", site], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    let out = "";
    p.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/^(http:\/\/127\.0\.0\.1:\d+\/)\n/);
      if (m) resolve({ url: m[1], stop: () => p.kill("SIGTERM") });
    });
    p.on("exit", (code) => reject(new Error(`web-serve exited ${code}`)));
  });
}

// How the tests start Chromium: as a player's browser is, pop-ups blocked unless a tap opened
// them and the sound held back until the page has been touched.
function browserOptions() {
  return {
    executablePath: findChromium(),
    ignoreDefaultArgs: ["--disable-popup-blocking"],
    args: [
      "--autoplay-policy=document-user-activation-required",
      // Chromium's own background traffic would be refused by a closed network; none of it
      // is needed here.
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--disable-quic",
      // Every name but this machine resolves to nothing, whatever a page asks for.
      "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
      // WebGL without a GPU, for SDL's accelerated renderer.
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
    ],
  };
}

const phoneOptions = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function launch() {
  const server = await startServer();
  const browser = await chromium.launch(browserOptions());
  return {
    url: server.url,
    browser,
    async close() {
      await browser.close();
      server.stop();
    },
  };
}

// A phone-sized context whose requests to anywhere but the game's server are answered here.
// The game's own server carries the maker's pages; its ad pages are the tests' own above
// unless `realPages` asks for the shipped ones.
async function phone(env, { realPages = false, ...options } = {}) {
  const context = await env.browser.newContext({ ...phoneOptions, ...options });
  const outside = [];  // every request that would have left the machine
  await context.route("**/*", (route) => {
    const url = new URL(route.request().url());
    if (url.hostname === "127.0.0.1") {
      // The offline copy takes the shipped pages as they are, to check them against the build.
      if (realPages || !url.pathname.startsWith("/ad/") || route.request().serviceWorker()) return route.continue();
      return route.fulfill({ status: 200, contentType: "text/html; charset=utf-8", body: adPage(url.href) });
    }
    outside.push(url.href);
    const body = url.pathname.startsWith("/ad/") ? adPage(url.href) : `<!doctype html><title>${url.href}</title>`;
    return route.fulfill({ status: 200, contentType: "text/html; charset=utf-8", body });
  });
  context.outside = outside;
  return context;
}

// Opens the game, optionally on a stored record (the page's storage holds it before the game
// starts, as an earlier visit would have left it), and waits until it runs.
async function openGame(env, context, record) {
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  if (record) {
    await page.goto(env.url + "page.css");  // the origin, without the game
    await page.evaluate(([k, v]) => localStorage.setItem(k, v), [APP_ID, JSON.stringify(record)]);
  }
  await page.goto(env.url);
  await page.waitForFunction(() => window.lumiQuery && window.lumiQuery("label") !== null, null, { timeout: 60000 });
  return page;
}

const query = (page, what) => page.evaluate((w) => window.lumiQuery(w), what);

async function waitLabel(page, label, timeout = 20000) {
  await page.waitForFunction((l) => window.lumiQuery("label") === l, label, { timeout });
}

// The clip's box in page pixels (null when it is not shown).
async function box(page, clipPath) {
  const b = await query(page, "clip " + clipPath);
  if (!b) return null;
  const c = await page.locator("#canvas").boundingBox();
  return { x: c.x + b.x, y: c.y + b.y, w: b.w, h: b.h };
}

// The clip's box in page pixels once it shows (a new screen may keep the last picture up for a
// few frames while its art is made).
async function shown(page, clipPath) {
  const b = await page.waitForFunction((p) => window.lumiQuery("clip " + p), clipPath, { timeout: 20000 });
  await b.dispose();
  return box(page, clipPath);
}

// A finger on the clip's centre, as a player's tap.
async function tap(page, clipPath) {
  const where = await shown(page, clipPath);
  await page.touchscreen.tap(where.x + where.w / 2, where.y + where.h / 2);
}

async function record(page) {
  const text = await page.evaluate((k) => localStorage.getItem(k), APP_ID);
  return text ? JSON.parse(text) : null;
}

module.exports = { site, browserOptions, phoneOptions, launch, phone, openGame, query, waitLabel, box, shown, tap, record, WEB_HOST, APP_ID };
