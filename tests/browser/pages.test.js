// The maker's pages as the browser version ships them: every slot the game opens shows its own
// page from the game's site, readable inside its frame, in both platform forms; and the
// outside links lead to real pages there.
"use strict";

const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { after, before, test } = require("node:test");
const h = require("./harness");

const news = JSON.parse(fs.readFileSync(path.join(__dirname, "../../site/news.json"), "utf8"));
// What one of the banner's strips says, whichever the page picked.
const bannerTexts = [news.new[0], ...news.lines.map((l) => l.text), ...news.tips, ...news.titles.map((t) => t.about)];

const IPHONE =
  "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1";
const FORMS = [
  { name: "Android", options: {}, ads: "/ad/android/lumipo/", home: "android" },
  { name: "iOS", options: { userAgent: IPHONE }, ads: "/ad/ios/lumipo/", home: "apple" },
];

let env;
before(async () => {
  env = await h.launch();
});
after(async () => {
  if (env) await env.close();
});

// The frame of the slot showing `page` once its document has loaded, and the text a player
// sees in it (innerText leaves out what is hidden).
async function slotText(page, form, name) {
  const want = form.ads + name;
  await page.waitForFunction(
    (w) => [...document.querySelectorAll("#views iframe")].some((f) => new URL(f.src).pathname === w),
    want,
    { timeout: 20000 },
  );
  const src = await page.evaluate(
    (w) => [...document.querySelectorAll("#views iframe")].find((f) => new URL(f.src).pathname === w).src,
    want,
  );
  assert.equal(new URL(src).origin, new URL(env.url).origin, `${name} comes from the game's own site`);
  let frame = null;
  for (let i = 0; i < 100 && !frame; ++i) {
    frame = page.frames().find((f) => f.url() === src) || null;
    if (!frame) await page.waitForTimeout(100);
  }
  assert.ok(frame, `no frame has loaded ${src}`);
  await frame.waitForFunction(() => document.readyState === "complete" && document.body.innerText.trim() !== "");
  const box = await page.locator(`#views iframe[src="${src}"]`).boundingBox();
  assert.ok(box && box.width > 50 && box.height > 30, `${name}'s frame is on the page`);
  return frame.evaluate(() => document.body.innerText);
}

const says = (text, expected, what) =>
  assert.ok(expected.some((e) => text.includes(e)), `${what} shows none of its texts: ${JSON.stringify(text)}`);

for (const form of FORMS) {
  test(`every slot shows its own page from the game's site (${form.name})`, async () => {
    const context = await h.phone(env, { realPages: true, ...form.options });
    // A returning player, the opening window not yet seen in this launch.
    const page = await h.openGame(env, context, { ft: true, kare: 3, oldtime: Math.floor(Date.now() / 1000) - 60 });
    await h.waitLabel(page, "game");

    says(await slotText(page, form, "ad.html"), bannerTexts, "the game screen's banner");
    says(await slotText(page, form, "cm1.html"), ["おかえりなさい！"], "the opening window");
    await h.tap(page, "cm/cmwind_btn");
    await page.waitForFunction((w) => ![...document.querySelectorAll("#views iframe")].some((f) => f.src.includes(w)), "cm1.html");

    await h.tap(page, "screen");  // the focus on the canvas, for the Back key
    await page.keyboard.press("Escape");
    says(await slotText(page, form, "ad7.html"), ["ルミナポ！通信"], "the exit dialog's window");
    await h.tap(page, "end/can_btn1");

    await h.tap(page, "screen/setupBtn");
    await h.waitLabel(page, "setup");
    says(await slotText(page, form, "ad.html"), bannerTexts, "the settings screen's banner");
    const settings = await slotText(page, form, "ad8.html");
    says(settings, ["お知らせ"], "the settings window");
    says(settings, news.new.slice(0, 1), "the settings window's news");

    // The privacy policy opens in a tab of its own, from the same site.
    const [tab] = await Promise.all([context.waitForEvent("page"), h.tap(page, "screen/pBtn")]);
    await tab.waitForLoadState();
    assert.equal(tab.url(), `${env.url}${form.home}/privacy-policy.html`);
    assert.equal(await tab.locator("h1").textContent(), "プライバシーポリシー");
    assert.deepEqual(context.outside, [], "nothing was asked of another host");
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

// Each page at the sizes its slot gives it: a phone's 3x screen (the stage 390 CSS pixels wide)
// and 1x, where a stage unit is a pixel. A slot's page fits its frame; none scrolls sideways.
test("every page fits its slot at 1x and 3x, and no page scrolls sideways", async () => {
  const slots = {
    "ad.html": [[640, 100], [640, 960]],
    "ad2.html": [[800, 100], [760, 960]],
    "ad7.html": [[540, 450]],
    "cm1.html": [[540, 450]],
    "ad8.html": [[390, 325]],
  };
  const cases = [];
  for (const form of FORMS)
    for (const [name, sizes] of Object.entries(slots))
      for (const [w, h] of sizes)
        for (const scale of [1, 3]) {
          const k = scale === 3 ? 390 / 640 : 1;
          cases.push({ path: form.ads.slice(1) + name, w: Math.round(w * k), h: Math.round(h * k), scale, slot: true });
        }
  for (const path of ["apple/index.html", "android/index.html", "apple/privacy-policy.html",
    "android/privacy-policy.html", "review/ios/lumipo/review.html"])
    for (const [w, h, scale] of [[390, 844, 3], [1280, 800, 1]]) cases.push({ path, w, h, scale, slot: false });

  for (const c of cases) {
    const context = await env.browser.newContext({ viewport: { width: c.w, height: c.h }, deviceScaleFactor: c.scale });
    await context.route("**/*", (route) =>
      new URL(route.request().url()).hostname === "127.0.0.1" ? route.continue() : route.abort());
    const page = await context.newPage();
    await page.goto(env.url + c.path);
    await page.waitForLoadState("load");
    const m = await page.evaluate(() => {
      const d = document.documentElement;
      // The lowest edge of anything shown: the pages hide their overflow, so scrollHeight cannot tell.
      const bottom = Math.max(...[...document.body.querySelectorAll("*")].map((e) => e.getBoundingClientRect().bottom));
      const broken = [...document.images].filter((i) => !i.complete || i.naturalWidth === 0).length;
      return { sw: d.scrollWidth, w: innerWidth, bottom, h: innerHeight, broken };
    });
    const where = `${c.path} at ${c.w} x ${c.h} @${c.scale}x`;
    assert.ok(m.sw <= m.w, `${where} scrolls sideways: ${m.sw} > ${m.w}`);
    if (c.slot) assert.ok(m.bottom <= m.h + 0.5, `${where} runs past its frame: ${m.bottom} > ${m.h}`);
    assert.equal(m.broken, 0, `${where} has pictures that did not load`);
    await context.close();
  }
});
