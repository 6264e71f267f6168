// The browser version played in Chromium as a player would: taps on a phone-sized page, the
// record in the page's storage across reloads, ad pages in real frames over the canvas, and
// links in new tabs.
"use strict";

const assert = require("node:assert/strict");
const { after, before, test } = require("node:test");
const h = require("./harness");

let env;
before(async () => {
  env = await h.launch();
});
after(async () => {
  if (env) await env.close();
});

// The page's audio contexts as the browser's WebAudio inspector reports them: their state as the
// browser has it, read without running script in the page (which would count as a gesture).
async function watchAudio(page) {
  const cdp = await page.context().newCDPSession(page);
  const states = new Map();
  const changed = (e) => states.set(e.context.contextId, e.context.contextState);
  cdp.on("WebAudio.contextCreated", changed);
  cdp.on("WebAudio.contextChanged", changed);
  await cdp.send("WebAudio.enable");
  const has = (state) => [...states.values()].includes(state);
  return {
    states,
    async until(state, timeout = 5000) {
      for (const end = Date.now() + timeout; !has(state) && Date.now() < end; ) await new Promise((r) => setTimeout(r, 50));
      return has(state);
    },
  };
}

// Waits for a line of the page's console (the game's trace with ?trace).
async function consoleLine(lines, wanted, timeout = 60000) {
  for (const end = Date.now() + timeout; Date.now() < end; await new Promise((r) => setTimeout(r, 50)))
    if (lines.some((l) => l === wanted)) return;
  assert.fail(`no console line "${wanted}" in: ${lines.join(" | ")}`);
}

// Taps the middle of the canvas until the root shows `label`.
async function tapThrough(page, label, maxTaps = 20) {
  for (let i = 0; i < maxTaps; ++i) {
    if ((await h.query(page, "label")) === label) return;
    const c = await page.locator("#canvas").boundingBox();
    await page.touchscreen.tap(c.x + c.width / 2, c.y + c.height / 2);
    await page.waitForTimeout(700);
  }
  assert.equal(await h.query(page, "label"), label);
}

// The record an earlier visit would have left: past the first launch and the first game screen
// (whose first visit shows no buttons), without the opening ad window.
const earlier = (more = {}) => ({ ft: true, kare: 1, nocm: true, oldtime: Math.floor(Date.now() / 1000) - 60, ...more });

const near = (actual, expected, what) =>
  assert.ok(Math.abs(actual - expected) <= 1.5, `${what}: ${actual} is not ${expected}`);

test("a first launch plays through by taps, a fruit is absorbed and the record outlives a reload", async () => {
  const context = await h.phone(env);
  const page = await h.openGame(env, context);
  await h.waitLabel(page, "opening");
  await tapThrough(page, "tyut");
  // Headless Chromium lets any page sound; a phone's browser waits for the first tap, which
  // resumes the same audio context.
  const audio = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? "none");
  assert.equal(audio, "running", "the mixer plays into the page's audio context");
  await tapThrough(page, "game");
  const kare = (await h.record(page)).kare;
  assert.ok(kare >= 1 && kare <= 5, `a boyfriend was drawn: ${kare}`);

  // The first field is full; tap fruits until the box has taken one and the love bar, eased to
  // its new fill, has been stored.
  await page.waitForFunction(() => window.lumiQuery("fruits").length > 0, null, { timeout: 20000 });
  let fill = 0;
  for (let attempt = 0; attempt < 10 && !(fill > 0); ++attempt) {
    const fruits = await h.query(page, "fruits");
    const c = await page.locator("#canvas").boundingBox();
    const f = fruits[fruits.length - 1];  // the newest is drawn on top of the others
    await page.touchscreen.tap(c.x + f.x + f.w / 2, c.y + f.y + f.h / 2);
    await page.waitForTimeout(2500);  // the glide, the 41 frames of the absorption, the easing
    fill = (await h.record(page))?.bsc ?? 0;
  }
  assert.ok(fill > 0, "the absorbed fruit filled the stored love bar");

  // The page going away is the app going to the background: the game screen saves its love.
  await page.reload();
  await page.waitForFunction(() => window.lumiQuery && window.lumiQuery("label") === "game", null, { timeout: 60000 });
  const after = await h.record(page);
  assert.equal(after.ft, true, "no second first launch after a reload");
  assert.equal(after.kare, kare);
  assert.ok(after.expp > 0, `the love survived the reload: ${JSON.stringify(after)}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("the sound starts at the first touch of a finger, and comes back at the next one after the phone took it", async () => {
  const context = await h.phone(env);
  const page = await context.newPage();
  const audio = await watchAudio(page);
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  await page.goto(env.url + "?trace");
  await consoleLine(lines, "goto opening");
  assert.ok(await audio.until("suspended"), `the mixer's context waits for a touch: ${[...audio.states.values()]}`);
  assert.ok(!(await audio.until("running", 1000)), "no sound before the first touch");

  // Real touch input at the canvas's middle (the page is a 390 x 844 column): nothing asked of
  // the page before the answer.
  await page.touchscreen.tap(195, 422);
  assert.ok(await audio.until("running"), `the first tap starts the sound: ${[...audio.states.values()]}`);
  await consoleLine(lines, "audio running", 5000);
  await tapThrough(page, "tyut");
  assert.ok(lines.some((l) => /^music play \d+ -?\d+$/.test(l)), `the music's trace lines: ${lines.join(" | ")}`);
  assert.ok(lines.some((l) => l.startsWith("sound ")), "the effects' trace lines");

  // A call or the lock screen suspends the context; the next touch must start it again.
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  for (const id of audio.states.keys()) audio.states.set(id, "?");
  assert.ok(await audio.until("suspended"));
  await page.touchscreen.tap(195, 422);
  assert.ok(await audio.until("running"), "a later tap starts it again");
  assert.deepEqual(page.errors ?? [], []);
  await context.close();
});

test("the shop sells a level for stored hearts, and the purchase is in the record after a reload", async () => {
  const context = await h.phone(env);
  const page = await h.openGame(env, context, earlier({ kare: 2, heart: 150 }));
  await h.waitLabel(page, "game");
  await h.tap(page, "screen/stepBtn");
  await h.waitLabel(page, "shop");
  await h.tap(page, "screen/level1/s2/c1btn");
  await h.tap(page, "screen/level1/h1w/get2Btn");
  await page.waitForFunction((k) => JSON.parse(localStorage.getItem(k)).chlev2 === true, h.APP_ID);
  assert.equal((await h.record(page)).heart, 50, "level 2 costs 100 of the 150 hearts");

  await page.reload();
  await page.waitForFunction(() => window.lumiQuery && window.lumiQuery("label") === "game", null, { timeout: 60000 });
  await h.tap(page, "screen/stepBtn");
  await h.waitLabel(page, "shop");
  assert.equal(await h.query(page, "clip screen/level1/s2/c1btn"), null, "an owned level has no buy button");
  assert.equal((await h.record(page)).chlev2, true);
  await context.close();
});

test("the game screen's banner is a frame on the canvas's bottom edge that stays there when the window grows", async () => {
  const context = await h.phone(env);
  const page = await h.openGame(env, context, earlier());
  await h.waitLabel(page, "game");
  const frame = page.locator("#views iframe");
  await frame.waitFor();
  assert.equal(await frame.count(), 1, "one slot on the game screen");
  const slot = new URL(await frame.getAttribute("src"));
  assert.equal(slot.origin, new URL(env.url).origin, "the maker's pages come from the game's own site");
  assert.match(slot.pathname + slot.search, /^\/ad\/android\/lumipo\/ad\.html\?\d{13}$/);

  for (const size of [null, { width: 585, height: 1266 }]) {
    if (size) {
      await page.setViewportSize(size);
      await page.waitForTimeout(300);
    }
    const c = await page.locator("#canvas").boundingBox();
    const f = await frame.boundingBox();
    const where = size ? "after the resize" : "on a 390 x 844 phone";
    near(f.x, c.x, `left edge ${where}`);
    near(f.width, c.width, `width ${where}`);
    near(f.y + f.height, c.y + c.height, `bottom edge ${where}`);
    near(f.height, (100 * c.width) / 640, `100 stage units high ${where}`);
  }
  await context.close();
});

test("a turned phone keeps the menu and the banner on the canvas, in whole device pixels, both ways mid-game", async () => {
  const context = await h.phone(env);
  const page = await h.openGame(env, context, earlier());
  await h.waitLabel(page, "game");
  const frame = page.locator("#views iframe");
  const ad = page.frameLocator("#views iframe");
  await ad.locator("#taps").waitFor();

  // Every box inside the canvas, the banner on its bottom edge, the buffer at 3 device pixels
  // to the CSS pixel exactly.
  async function laidOut(where, buttons) {
    const c = await page.locator("#canvas").boundingBox();
    const viewport = page.viewportSize();
    assert.ok(c.x >= 0 && c.y >= 0 && c.x + c.width <= viewport.width + 0.01 && c.y + c.height <= viewport.height + 0.01,
      `the canvas inside the window ${where}: ${JSON.stringify(c)}`);
    const buffer = await page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(buffer, [Math.round(c.width * 3), Math.round(c.height * 3)], `device pixels ${where}`);
    assert.ok(Math.abs(c.height * 3 - Math.round(c.height * 3)) < 0.02, `whole device pixels high ${where}: ${c.height}`);
    const f = await frame.boundingBox();
    near(f.x, c.x, `banner's left edge ${where}`);
    near(f.width, c.width, `banner's width ${where}`);
    near(f.y + f.height, c.y + c.height, `banner's bottom edge ${where}`);
    for (const b of buttons) {
      const r = await h.shown(page, b);
      assert.ok(r && r.y >= c.y && r.y + r.h <= f.y + 0.5 && r.x >= c.x && r.x + r.w <= c.x + c.width,
        `${b} on the canvas above the banner ${where}: ${JSON.stringify(r)} in ${JSON.stringify(c)}`);
    }
    // A tap on the banner's rectangle reaches its page, not the game.
    const before = Number(await ad.locator("#taps").textContent());
    await page.touchscreen.tap(f.x + f.width - 10, f.y + f.height / 2);
    for (let i = 0; i < 40 && Number(await ad.locator("#taps").textContent()) === before; ++i) await page.waitForTimeout(50);
    assert.equal(Number(await ad.locator("#taps").textContent()), before + 1, `the banner took the tap ${where}`);
  }

  const menu = ["screen/stepBtn", "screen/setupBtn", "screen/albumBtn", "screen/lovBtn"];
  await laidOut("in portrait", menu);
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(400);
  await laidOut("turned to landscape", menu);
  await h.tap(page, "screen/setupBtn");
  await h.waitLabel(page, "setup");
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(400);
  await h.tap(page, "screen/backBtn");
  await h.waitLabel(page, "game");
  await frame.waitFor();
  await ad.locator("#taps").waitFor();
  await laidOut("turned back to portrait", menu);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("no web frame lies over a dialog of the game, whatever the window's shape", async () => {
  for (const viewport of [
    { width: 1280, height: 800 },
    { width: 844, height: 390 },
    { width: 390, height: 844 },
    { width: 1024, height: 1366 },
  ]) {
    const context = await h.phone(env, { viewport, deviceScaleFactor: 1, isMobile: false, hasTouch: false });
    const page = await h.openGame(env, context, earlier());
    await h.waitLabel(page, "game");
    await page.locator("#views iframe").first().waitFor();
    await page.locator("#canvas").click({ position: { x: 5, y: 5 } });
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => window.lumiQuery("clip end/panel") !== null);
    await page.waitForTimeout(300);
    const panel = await h.box(page, "end/panel");
    const where = `${viewport.width} x ${viewport.height}`;
    for (const f of await page.locator("#views iframe").all()) {
      const b = await f.boundingBox();
      const inside = b.x >= panel.x - 0.5 && b.x + b.width <= panel.x + panel.w + 0.5 &&
        b.y >= panel.y - 0.5 && b.y + b.height <= panel.y + panel.h + 0.5;
      const apart = b.y >= panel.y + panel.h - 0.5 || b.y + b.height <= panel.y + 0.5 ||
        b.x >= panel.x + panel.w - 0.5 || b.x + b.width <= panel.x + 0.5;
      assert.ok(inside || apart, `a frame ${JSON.stringify(b)} over the exit dialog ${JSON.stringify(panel)} at ${where}`);
    }
    await context.close();
  }
});

test("a link in an ad page opens a new tab; a page that moves its own frame is put back", async () => {
  const context = await h.phone(env);
  const page = await h.openGame(env, context, earlier());
  await h.waitLabel(page, "game");
  await page.locator("#views iframe").waitFor();
  const slotUrl = await page.locator("#views iframe").getAttribute("src");
  const ad = page.frameLocator("#views iframe");
  await ad.locator("#tab").waitFor();

  const [tab] = await Promise.all([context.waitForEvent("page"), ad.locator("#tab").click()]);
  await tab.waitForLoadState();
  assert.equal(tab.url(), `https://${h.WEB_HOST}/from-ad.html`);
  assert.equal(await ad.locator("#where").textContent(), slotUrl, "the slot keeps its page");

  await ad.locator("#self").click();
  await page.waitForFunction(
    (u) => {
      const f = document.querySelector("#views iframe");
      try {
        return f && f.contentWindow && f.src === u;
      } catch {
        return false;
      }
    },
    slotUrl,
  );
  await ad.locator("#where").waitFor();
  assert.equal(await ad.locator("#where").textContent(), slotUrl, "the slot's own page is back");
  assert.ok(context.outside.some((u) => u.endsWith("/moved.html")), "the page did go elsewhere first");
  await context.close();
});

test("outside links open in a new tab, in the iOS form on an iPhone's browser", async () => {
  const cases = [
    { userAgent: undefined, expect: "android/privacy-policy.html" },
    {
      userAgent:
        "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1",
      expect: "apple/privacy-policy.html",
    },
  ];
  for (const c of cases) {
    const context = await h.phone(env, c.userAgent ? { userAgent: c.userAgent } : {});
    const page = await h.openGame(env, context, earlier());
    await h.waitLabel(page, "game");
    await h.tap(page, "screen/setupBtn");
    await h.waitLabel(page, "setup");
    const [tab] = await Promise.all([context.waitForEvent("page"), h.tap(page, "screen/pBtn")]);
    await tab.waitForLoadState();
    assert.equal(tab.url(), env.url + c.expect);
    assert.equal(await h.query(page, "label"), "setup", "the game stays where it was");
    await context.close();
  }
});

test("Escape and the browser's back gesture are the Back key: each opens the exit dialog", async () => {
  const context = await h.phone(env);
  const page = await h.openGame(env, context, earlier());
  await h.waitLabel(page, "game");
  const dialogShown = () => h.query(page, "clip end/can_btn1");
  await page.waitForTimeout(500);
  assert.equal(await dialogShown(), null);

  await h.tap(page, "screen");  // the page's focus on the canvas, and a gesture for the history
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => window.lumiQuery("clip end/can_btn1") !== null);
  await h.tap(page, "end/can_btn1");
  await page.waitForFunction(() => window.lumiQuery("clip end/can_btn1") === null);

  await page.goBack();
  await page.waitForFunction(() => window.lumiQuery("clip end/can_btn1") !== null);
  assert.equal(new URL(page.url()).host, new URL(env.url).host, "still on the game's page");
  await context.close();
});
