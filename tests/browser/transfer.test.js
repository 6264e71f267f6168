// The transfer code between the desktop and the browser: a whole relationship made on the
// desktop is taken in through the settings screen's 引き継ぎ window in the browser, issued
// there again (copy button and QR code), and taken back on the desktop as the same record; a
// damaged code changes nothing, and the import is undone from the same window.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { after, before, test } = require("node:test");
const h = require("./harness");

const desktop = process.env.LUMI_DESKTOP || path.resolve(__dirname, "../../build/dev/luminapo");
const METRICS = ["sh", "sw", "ssh", "ssw", "hhhh", "hhhhh", "pad", "ps"];

let env;
before(async () => {
  env = await h.launch();
});
after(async () => {
  if (env) await env.close();
});

function run(args, input) {
  return execFileSync(desktop, args, { input, encoding: "utf8", env: { ...process.env, SDL_VIDEODRIVER: "dummy" } });
}

// Every key type and family, stamps past January 2038 (negative on 32 bits), a booted device.
function relationshipScript() {
  const lines = ["frames 20", "set ft true", "set kare 3", "set lev 4", "set expp 118", "set exppp 7", "set bsc 0.625",
    "set heart 2345", "set fura 12", "set cp 29", "set num 10", "set count 9", "set oldtime -2147000000",
    "set challenge 2", "set coldt -2147000030", "set endcnt 2", "set soundd true", "set nocm true"];
  for (let b = 1; b <= 5; ++b) {
    if (b <= 2) lines.push(`set k${b}c true`);
    for (let m = 1; m <= 5; ++m) if (b <= 2 || m <= 3) lines.push(`set k${b}l${m} true`);
  }
  for (let n = 2; n <= 10; ++n) lines.push(`set chlev${n} ${n % 2 === 0}`);
  for (let n = 1; n <= 10; ++n) lines.push(`set clev${n} ${n * 3}`);
  return lines.join("\n") + "\n";
}

const progress = (record) => Object.fromEntries(Object.entries(record).filter(([k]) => !METRICS.includes(k)));
const recordFile = (dir) => path.join(dir, h.APP_ID + ".json");

async function openTransfer(page, choice) {
  await h.tap(page, "screen/transferBtn");
  await page.waitForFunction(() => window.lumiQuery("clip screen/transferWindow/issueBtn"), null, { timeout: 20000 });
  await h.tap(page, `screen/transferWindow/${choice}`);
}

test("a desktop record goes to the browser and comes back the same, and the import is undone", async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "lumi-transfer-"));
  try {
    const there = path.join(work, "desktop");
    run(["--headless", "--save-dir", there, "--screen", "750x1334", "--no-web-views", "--script", "-"], relationshipScript());
    const original = fs.readFileSync(recordFile(there), "utf8");
    const code = run(["--save-dir", there, "--export-record"]).trim();
    assert.match(code, /^LUMI-[0-9A-Z-]+$/);

    const context = await h.phone(env);
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: env.url });
    const earlier = { ft: true, kare: 1, lev: 2, heart: 50, nocm: true, k1l1: true, oldtime: Math.floor(Date.now() / 1000) - 60 };
    const page = await h.openGame(env, context, earlier);
    await h.waitLabel(page, "game");
    await h.tap(page, "screen/setupBtn");
    await h.waitLabel(page, "setup");
    const before = await page.evaluate((k) => localStorage.getItem(k), h.APP_ID);

    // A code cut short: the window says why (the desktop tests read its words), offers nothing
    // to take in, and the record stays as it was.
    await openTransfer(page, "enterBtn");
    const field = page.locator("#lumi-code-field");
    await field.waitFor();
    await field.fill(code.slice(0, -9));
    await page.waitForTimeout(300);
    assert.equal(await h.query(page, "clip screen/transferWindow/nextBtn"), null);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), h.APP_ID), before);

    // The whole code, typed into the page's own field: what it holds, the question, replaced.
    await field.fill(code);
    await h.tap(page, "screen/transferWindow/nextBtn");
    await h.tap(page, "screen/transferWindow/yesBtn");
    await page.waitForFunction(() => window.lumiQuery("clip screen/transferWindow/okBtn"), null, { timeout: 20000 });
    assert.equal(await field.count(), 0, "the field leaves with its frame");
    const imported = await h.record(page);
    assert.deepEqual(progress(imported), progress(JSON.parse(original)));
    assert.equal(imported.sw, JSON.parse(before).sw, "the browser keeps its own screen metrics");
    assert.equal(await page.evaluate((k) => localStorage.getItem(k + ".before-import"), h.APP_ID), before);

    // Issued again in the browser: the copy button's text and the drawn QR code are the code.
    await h.tap(page, "screen/transferWindow/okBtn");
    await openTransfer(page, "issueBtn");
    await page.waitForFunction(() => window.lumiQuery("clip screen/transferWindow/copyBtn"), null, { timeout: 20000 });
    await h.tap(page, "screen/transferWindow/copyBtn");
    await page.waitForTimeout(300);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, code, "the same record gives the same code");
    const shot = path.join(work, "issued.png");
    await page.waitForFunction(() => window.lumiQuery("settled"));  // the code's art all made
    await page.screenshot({ path: shot });
    const seen = execFileSync("zbarimg", ["-q", "--raw", shot], { encoding: "utf8" }).trim();
    assert.equal(seen, code, "the QR code the browser draws reads back as the code");

    // Back on the desktop: the browser's code makes the very same record file.
    run(["--save-dir", there, "--import-record", copied]);
    assert.equal(fs.readFileSync(recordFile(there), "utf8"), original);

    // The import undone from the same window: the browser's record as it was before.
    await h.tap(page, "screen/transferWindow/closeBtn");
    await h.tap(page, "screen/transferBtn");
    await h.tap(page, "screen/transferWindow/undoBtn");
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), h.APP_ID), before);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k + ".before-import"), h.APP_ID), null);
    assert.deepEqual(page.errors, []);
    await context.close();
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
});
