// The browser version as an app: what Chromium says of its manifest, the game started with the
// network off, a new build taking over whole, and the server that sends it.
"use strict";

const assert = require("node:assert/strict");
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { after, before, test } = require("node:test");
const { chromium } = require("playwright-core");
const h = require("./harness");

const root = path.resolve(__dirname, "../..");
const { site } = h;

let env;
before(async () => {
  env = await h.launch();
});
after(async () => {
  if (env) await env.close();
});

const earlier = { ft: true, kare: 3, heart: 77, nocm: true, oldtime: Math.floor(Date.now() / 1000) - 60 };

// The width and height a PNG file says it has.
function pngSize(file) {
  const b = fs.readFileSync(file);
  assert.equal(b.toString("latin1", 1, 4), "PNG", `${file} is a PNG`);
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

// Polls an async question to the page (waitForFunction takes a pending promise for a yes).
async function untilPage(page, question, arg, what) {
  for (let i = 0; i < 600; ++i) {
    if (await page.evaluate(question, arg).catch(() => false)) return;
    await page.waitForTimeout(100);
  }
  assert.fail(`never: ${what}`);
}

const offlineCopyReady = (page) =>
  untilPage(
    page,
    async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return !!(reg && reg.active && reg.active.state === "activated" && navigator.serviceWorker.controller);
    },
    null,
    "the offline copy is in place",
  );

test("Chromium finds the page installable, with its name, icons and home-screen tags", async () => {
  // A profile of its own: Chromium installs nothing from an incognito window.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lumi-profile-"));
  const context = await chromium.launchPersistentContext(profile, { ...h.browserOptions(), ...h.phoneOptions });
  const page = await h.openGame(env, context);
  const cdp = await context.newCDPSession(page);
  let errors;
  for (let i = 0; i < 50; ++i) {  // the manifest and its icons are fetched after the page
    ({ installabilityErrors: errors } = await cdp.send("Page.getInstallabilityErrors"));
    if (errors.length === 0) break;
    await page.waitForTimeout(200);
  }
  assert.deepEqual(errors, [], "no installability errors");

  const manifest = JSON.parse(fs.readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.name, "ルミナポ！");
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  const wanted = [
    ["192x192", "any"],
    ["512x512", "any"],
    ["512x512", "maskable"],
  ];
  for (const [sizes, purpose] of wanted) {
    const icon = manifest.icons.find((i) => i.sizes === sizes && i.purpose === purpose);
    assert.ok(icon, `an icon ${sizes} for ${purpose}`);
    assert.deepEqual(pngSize(path.join(site, icon.src)), sizes.split("x").map(Number), icon.src);
  }
  // Full bleed: the maskable icon's corners are painted, the plain one's are rounded away.
  const corner = (file) => {
    const out = execFileSync("convert", [path.join(site, file), "-format", "%[fx:p{0,0}.a]", "info:"]);
    return Number(out.toString());
  };
  assert.equal(corner("icon-512.png"), 0, "the plain icon has rounded corners");
  assert.equal(corner("icon-maskable-512.png"), 1, "the maskable icon bleeds to its corners");

  const tags = await page.evaluate(() => ({
    touchIcon: document.querySelector('link[rel="apple-touch-icon"]')?.href,
    capable: document.querySelector('meta[name="apple-mobile-web-app-capable"]')?.content,
    bar: document.querySelector('meta[name="apple-mobile-web-app-status-bar-style"]')?.content,
  }));
  assert.equal(tags.capable, "yes");
  assert.ok(tags.bar);
  assert.deepEqual(pngSize(path.join(site, new URL(tags.touchIcon).pathname.slice(1))), [180, 180]);
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

test("once visited, the game starts with the network off and keeps its record", async () => {
  const context = await h.phone(env);
  const page = await h.openGame(env, context, earlier);
  await h.waitLabel(page, "game");
  await offlineCopyReady(page);
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.lumiQuery && window.lumiQuery("label") === "game", null, { timeout: 60000 });
  const record = await h.record(page);
  assert.equal(record.kare, 3);
  assert.equal(record.heart, 77);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A second build of the same site, told apart by a line in the page's script and the game's.
function secondBuild(from, to) {
  fs.cpSync(from, to, { recursive: true });
  for (const f of fs.readdirSync(to)) if (/\.(br|gz)$/.test(f)) fs.rmSync(path.join(to, f));
  fs.appendFileSync(path.join(to, "page.js"), '\nwindow.lumiPageOf = "second";\n');
  fs.appendFileSync(path.join(to, "luminapo.js"), '\nwindow.lumiGameOf = "second";\n');
  execFileSync(process.execPath, [path.join(root, "scripts/web-finish-site"), to], { stdio: "ignore" });
  return JSON.parse(fs.readFileSync(path.join(to, "build.json"), "utf8")).id;
}

function serve(dir) {
  return new Promise((resolve, reject) => {
    const p = spawn(process.execPath, [path.join(root, "scripts/web-serve"), "--port", "0", dir], {
      stdio: ["ignore", "pipe", "ignore"],
    });
    p.stdout.on("data", (d) => {
      const m = String(d).match(/^(http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve({ url: m[1], stop: () => p.kill("SIGTERM") });
    });
    p.on("exit", (code) => reject(new Error(`web-serve exited ${code}`)));
  });
}

test("a new build takes over whole within two starts, never mixed with the one before", async () => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "lumi-builds-"));
  const first = path.join(tmp, "first");
  fs.cpSync(site, first, { recursive: true });
  const firstId = JSON.parse(fs.readFileSync(path.join(first, "build.json"), "utf8")).id;
  const secondId = secondBuild(first, path.join(tmp, "second"));
  assert.notEqual(firstId, secondId);
  const live = path.join(tmp, "live");
  fs.symlinkSync(first, live);
  const server = await serve(live);
  const context = await h.phone(env);
  try {
    const page = await context.newPage();
    page.errors = [];
    page.on("pageerror", (e) => page.errors.push(e.message));
    await page.goto(server.url);
    await page.waitForFunction(() => window.lumiQuery && window.lumiQuery("label") !== null, null, { timeout: 60000 });
    await offlineCopyReady(page);

    fs.rmSync(live);
    fs.symlinkSync(path.join(tmp, "second"), live);
    const which = () =>
      page.evaluate(() => [window.lumiBuild.id, window.lumiPageOf || "first", window.lumiGameOf || "first"]);
    // This start still runs the first build, whole; the second installs beside it meanwhile.
    await page.reload();
    await page.waitForFunction(() => window.lumiQuery && window.lumiQuery("label") !== null, null, { timeout: 60000 });
    assert.deepEqual(await which(), [firstId, "first", "first"]);
    await untilPage(page, async () => !!(await navigator.serviceWorker.getRegistration())?.waiting, null, "the second build installed");
    // The next start: the second build, whole. The page finds it installed, hands over to it and
    // loads again. About one start in three here still runs the first build whole (the hand-over
    // races the start; a mix never shows): the start after it must then take the second.
    for (let start = 0; start < 2 && (await which().catch(() => []))[0] !== secondId; ++start) {
      // The page may load itself again onto the new build before this reload has settled.
      await page.reload({ waitUntil: "commit" }).catch(() => {});
      for (let i = 0; i < 150 && (await which().catch(() => []))[0] !== secondId; ++i) await page.waitForTimeout(100);
      await page.waitForFunction(() => window.lumiQuery && window.lumiQuery("label") !== null, null, { timeout: 60000 });
      const now = await which();
      assert.ok(now.every((part, i) => i === 0 || part === (now[0] === secondId ? "second" : "first")), `one build whole: ${now}`);
    }
    assert.deepEqual(await which(), [secondId, "second", "second"]);
    const caches = await page.evaluate(() => window.caches.keys());
    assert.deepEqual(caches, ["luminapo-" + secondId], "the first build's copy is gone");
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
    server.stop();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
});

function request(url, { method = "GET", headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request(url, { method, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
    req.end();
  });
}

test("the server sends each file compressed as the browser accepts it, refuses what it must, and goes on", async () => {
  const base = env.url;  // the harness's server, on this machine only
  assert.match(base, /^http:\/\/127\.0\.0\.1:/);
  const wasm = fs.readFileSync(path.join(site, "luminapo.wasm"));
  const decoders = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, identity: (b) => b };
  for (const [accept, coding] of [
    ["gzip, deflate, br", "br"],
    ["gzip", "gzip"],
    ["br;q=0, gzip", "gzip"],
    ["", "identity"],
  ]) {
    const r = await request(base + "luminapo.wasm", { headers: { "Accept-Encoding": accept } });
    assert.equal(r.status, 200);
    assert.equal(r.headers["content-encoding"] || "identity", coding, `Accept-Encoding "${accept}"`);
    assert.equal(r.headers["content-type"], "application/wasm");
    assert.equal(r.headers.vary, "Accept-Encoding");
    assert.ok(decoders[coding](r.body).equals(wasm), `the ${coding} body is the file`);
  }
  const head = await request(base + "index.html", { method: "HEAD", headers: { "Accept-Encoding": "br" } });
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  const again = await request(base + "index.html", { headers: { "If-None-Match": head.headers.etag, "Accept-Encoding": "br" } });
  assert.equal(again.status, 304, "an unchanged file is revalidated for nothing");

  for (const [what, url, method, status] of [
    ["a NUL in the name", "%00", "GET", 400],
    ["a broken escape", "%E0%A4%A", "GET", 400],
    ["outside the site", "..%2f..%2fetc%2fpasswd", "GET", 404],
    ["a missing file", "nothing.js", "GET", 404],
    ["a write", "index.html", "POST", 405],
    ["a removal", "index.html", "DELETE", 405],
  ]) {
    const r = await request(base + url, { method });
    assert.equal(r.status, status, what);
    const ok = await request(base);
    assert.equal(ok.status, 200, `still serving after ${what}`);
  }
});
