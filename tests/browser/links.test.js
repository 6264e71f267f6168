// Outside links in Chromium, which lets a page open a tab for a while after any tap: each tap
// must still open exactly one, from a finger and from the mouse. (WebKit allows a new window
// only inside the tap's own handler; tests/webkit/phone_browser_test.py holds it to that.)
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

// Every outside link a tap opens, by screen (the Android forms: Chromium's own user agent); the
// maker's pages come from the game's own site. LINE's app scheme opens no tab here (the WebKit
// test has it).
const LINKS = [
  { label: "game", path: "screen/link_btn1", site: "android/index.html" },
  { label: "setup", path: "screen/pBtn", site: "android/privacy-policy.html" },
  { label: "setup", path: "screen/reBtn", url: "https://play.google.com/store/apps/details?id=" },
  { label: "setup", path: "screen/twittBtn", url: "http://twitter.com/share?url=" },
];

const HANDS = {
  finger: (page, x, y) => page.touchscreen.tap(x, y),
  mouse: (page, x, y) => page.mouse.click(x, y),
};

test("every outside link opens exactly one tab per tap, from a finger and from the mouse", async () => {
  const context = await h.phone(env);
  const page = await h.openGame(env, context, { ft: true, kare: 1, nocm: true, oldtime: Math.floor(Date.now() / 1000) - 60 });
  await h.waitLabel(page, "game");
  // What each tab was sent to: the address it shows, or for an app's scheme (never fetched, the
  // tab stays blank) its first request.
  const opened = [];
  context.on("page", (tab) => {
    const entry = { tab, request: tab.url() };
    opened.push(entry);
    tab.once("request", (r) => (entry.request = r.url()));
  });
  for (const link of LINKS) {
    if ((await h.query(page, "label")) !== link.label) {
      await h.tap(page, "screen/setupBtn");
      await h.waitLabel(page, link.label);
    }
    for (const [hand, press] of Object.entries(HANDS)) {
      const b = await h.shown(page, link.path);
      assert.ok(b, `${link.path} is on ${link.label}`);
      const before = opened.length;
      await press(page, b.x + b.w / 2, b.y + b.h / 2);
      await page.waitForTimeout(1200);  // a second tab would be there by now
      const tabs = opened.slice(before).map((t) => (t.tab.url() === "about:blank" ? t.request : t.tab.url()));
      assert.equal(tabs.length, 1, `${link.path}: one tab for one ${hand} tap: ${JSON.stringify(tabs)}`);
      const url = link.url || env.url + link.site;
      assert.ok(tabs[0].startsWith(url), `${link.path}: the tab is at ${url}: ${tabs[0]}`);
      for (const tab of context.pages()) if (tab !== page) await tab.close();
    }
  }
  await context.close();
});
