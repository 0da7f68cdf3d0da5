// The web console in a real browser: Debian's headless Chromium, driven by Playwright, against
// 'vrdx4ctl serve --simulate' started by run-tests. The steps run in order on one page, as a user
// goes through them: look, take and give back control, back up, edit, restore.
//
// Environment: CONSOLE_URL (the address the server printed, with its token), OUTPUT_DIR (where
// the screenshots and downloads are kept), CHROMIUM (default /usr/bin/chromium).
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { after, before, test } from "node:test";

import { chromium } from "playwright-core";

const url = process.env.CONSOLE_URL;
const output = process.env.OUTPUT_DIR;
const timeout = { timeout: 15000 };
// Each test and the browser's start are bounded, so that a hang fails by name.
const bounded = { timeout: 120000 };

let browser;
let page;
const pageErrors = [];
let backupPath;
let backup;

before(async () => {
  assert.ok(url && output, "CONSOLE_URL and OUTPUT_DIR must be set (tests/web/run-tests sets them)");
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true });
  const context = await browser.newContext({ viewport: { width: 1440, height: 1080 }, acceptDownloads: true });
  page = await context.newPage();
  // Every failure card the page shows, kept: a card goes once the failure has ended.
  await page.addInitScript(() => {
    window.failuresShown = [];
    new MutationObserver(() => {
      for (const card of document.querySelectorAll(".failure")) {
        const shown = { code: card.querySelector(".code")?.textContent, message: card.querySelector(".message")?.textContent };
        if (!window.failuresShown.some((seen) => seen.message === shown.message)) window.failuresShown.push(shown);
      }
    }).observe(document, { childList: true, subtree: true });
  });
  page.setDefaultTimeout(15000);
  page.on("pageerror", (error) => pageErrors.push(error.message));
  // The refusals that the tests ask for are logged as failed loads; anything else is a fault.
  page.on("console", (message) => {
    if (message.type() === "error" && !message.text().startsWith("Failed to load resource")) {
      pageErrors.push(message.text());
    }
  });
}, bounded);

after(async () => {
  await browser?.close();
});

const holder = () => page.getAttribute("#control-state", "data-holder");
const readingCount = async () => Number((await page.textContent("#series-count")).split(" ")[0]);
const userItem = (item) => page.locator(`#dataset-view input[data-item="${item}"]`);
// A number as the page shows it: 12 significant digits.
const shown = (value) => String(Number(value.toPrecision(12)));

test("the page loads from the address with the token, which it then takes out of the address", bounded, async () => {
  await page.goto(url);
  await page.waitForSelector("body[data-ready=yes]", timeout);
  assert.equal(new URL(page.url()).searchParams.get("token"), null);
  assert.match(await page.textContent("#unit-choice"), /VRD00001 · Vardo Orbit Probe Mk-II \(monitor, handle 0\)/);
  assert.match(await page.textContent("#unit-facts"), /Serial number\s*VRD00001/);
  assert.equal(await page.textContent("#warm-state"), "warmed up");
});

test("a failed measurement is shown with the result code's name and what to do, until readings succeed", bounded, async () => {
  // run-tests makes the first XYZ measurement of the simulated unit fail.
  await page.waitForFunction(() => window.failuresShown.some((shown) => shown.message.startsWith("Measuring XYZ")));
  const shown = await page.evaluate(() => window.failuresShown);
  assert.deepEqual(shown, [
    {
      code: "VRDX4_ERR_FAIL",
      message:
        "Measuring XYZ failed: VRDX4_ERR_FAIL. The unit did not complete the command: check the cable and that the " +
        "unit is on, then try again.",
    },
  ]);
  await page.waitForFunction(() => document.querySelectorAll(".failure").length === 0, null, timeout);
});

test("readings update and their points appear on the diagram", bounded, async () => {
  await page.waitForFunction(() => document.querySelectorAll("#diagram circle.point").length >= 4, null, timeout);
  assert.ok((await readingCount()) >= 4);
  const x = Number(await page.textContent("#r-x"));
  const y = Number(await page.textContent("#r-y"));
  // The simulated patch is D65.
  assert.ok(Math.abs(x - 0.3127) < 0.003 && Math.abs(y - 0.329) < 0.003, `x ${x}, y ${y}`);
  assert.ok(Math.abs(Number(await page.textContent("#r-cct")) - 6504) < 150);
  assert.equal(await page.locator("#diagram circle.point.latest.inside").count(), 1);
  assert.match(await page.textContent("#target-verdict"), /within the tolerance/);
});

test("the target and its tolerance circle are the user's", bounded, async () => {
  await page.fill("#target-x", "0.45");
  await page.press("#target-x", "Enter");
  await page.fill("#target-r", "0.02");
  await page.press("#target-r", "Enter");
  assert.equal(await page.getAttribute("#diagram .target-area", "r"), "20");
  assert.equal(await page.getAttribute("#diagram .target-area", "cx"), "450");
  await page.waitForFunction(() => document.querySelector("#target-verdict").textContent.includes("outside"));
  await page.click("#target-from-last");
  await page.waitForFunction(() => document.querySelector("#target-verdict").textContent.includes("within"));
  await page.fill("#target-r", "0.005");
  await page.press("#target-r", "Enter");
});

test("a series is paused, saved as CSV and cleared", bounded, async () => {
  await page.click("#series-pause");
  assert.equal(await page.textContent("#series-state"), "paused");
  const count = await readingCount();
  await page.waitForTimeout(1800);
  assert.equal(await readingCount(), count, "a paused series takes no readings");
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#series-csv")]);
  assert.match(download.suggestedFilename(), /^vrdx4-readings-\d{8}T\d{6}Z\.csv$/);
  const csvPath = path.join(output, "readings.csv");
  await download.saveAs(csvPath);
  const lines = (await readFile(csvPath, "utf8")).trimEnd().split("\n");
  assert.equal(lines[0], "time (s),X,Y,Z,x,y,u',v',CCT (K),Duv,front (lux),upper (lux),presence");
  assert.equal(lines.length, count + 1);
  assert.equal(lines[1].split(",").length, 13);
  await page.click("#series-clear");
  assert.equal(await readingCount(), 0);
  assert.equal(await page.locator("#diagram circle.point").count(), 0);
  await page.click("#series-pause");
  await page.waitForFunction(() => document.querySelectorAll("#diagram circle.point").length >= 6, null, timeout);
});

test("the main view, kept as a screenshot", bounded, async () => {
  await page.screenshot({ path: path.join(output, "console.png") });
  await page.screenshot({ path: path.join(output, "console-full.png"), fullPage: true });
});

test("control is taken and given back", bounded, async () => {
  assert.notEqual(await holder(), "console");
  await page.click("#control-take");
  await page.waitForFunction(() => document.querySelector("#control-state").dataset.holder === "console");
  assert.equal(await page.textContent("#control-state"), "This console");
  assert.ok(await page.isDisabled("#control-take"));
  // Readings go on under the console's control.
  const count = await readingCount();
  await page.waitForFunction((before) => parseInt(document.querySelector("#series-count").textContent) > before, count);
  await page.click("#control-release");
  await page.waitForFunction(() => document.querySelector("#control-state").dataset.holder === "free");
  assert.ok(await page.isDisabled("#control-release"));
});

test("a backup is downloaded: the file of 'vrdx4ctl dataset export'", bounded, async () => {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#backup")]);
  assert.match(download.suggestedFilename(), /^vrdx4-VRD00001-\d{8}T\d{6}Z\.json$/);
  backupPath = path.join(output, download.suggestedFilename());
  await download.saveAs(backupPath);
  backup = JSON.parse(await readFile(backupPath, "utf8"));
  assert.deepEqual(Object.keys(backup), ["format", "version", "unit", "takenAt", "factory", "user"]);
  assert.equal(backup.format, "vrdx4-dataset");
  assert.equal(backup.unit.serial, "VRD00001");
  assert.equal(await userItem("gamma").inputValue(), shown(backup.user.gamma));
});

test("an edit that the unit's records cannot hold is refused, and stays to be corrected", bounded, async () => {
  await page.click("#tab-user");
  await userItem("gamma").fill("not a number");
  await page.click("#user-write");
  const report = page.locator("#write-report.failed");
  await report.waitFor(timeout);
  assert.match(
    await report.textContent(),
    /the edit is not a valid user data set; nothing was written:\s+user\.gamma must be a number/,
  );
  await page.waitForFunction(() => !document.querySelector("#datasets-read").disabled);
  assert.equal(await userItem("gamma").inputValue(), "not a number");
  await page.click("#user-discard");
  assert.equal(await userItem("gamma").inputValue(), shown(backup.user.gamma));
});

test("a value of the user data set is edited and written, item by item, and read back", bounded, async () => {
  const gamma = backup.user.gamma === 1.8 ? "2.2" : "1.8";
  await page.click("#tab-user");
  await userItem("gamma").fill(gamma);
  await userItem("description").fill("Edited in a test");
  assert.equal(await page.textContent("#edit-note"), "Changed, not written yet");
  await page.click("#user-write");
  const report = page.locator("#write-report.equal");
  await report.waitFor(timeout);
  assert.match(await report.textContent(), /Wrote the user data set to unit VRD00001\./);
  assert.match(await report.textContent(), /Read back: every item equals what was written\./);
  assert.equal(await page.textContent("#write-count"), "22 of 22 items");
  assert.equal(await page.locator("#write-items li").count(), 22);
  assert.equal(
    await page.locator("#write-items li").first().textContent(),
    "writing user correction data index (1/11)",
  );
  // The data sets are read again after the write.
  await page.waitForFunction(
    (value) =>
      document.querySelector('#dataset-view input[data-item="gamma"]').value === value &&
      !document.querySelector("#user-write").hidden &&
      document.querySelector("#user-write").disabled,
    gamma,
  );
  assert.equal(await userItem("description").inputValue(), "Edited in a test");
});

test("the backup is restored and the read-back shows the unit as it was", bounded, async () => {
  await page.setInputFiles("#restore-file", backupPath);
  await page.locator("#restore-panel").waitFor();
  assert.equal(await page.textContent("#restore-name"), path.basename(backupPath));
  await page.click("#restore-run");
  const report = page.locator("#write-report.equal");
  await report.waitFor(timeout);
  const text = await report.textContent();
  assert.match(
    text,
    new RegExp(`Wrote the user data set of ${path.basename(backupPath).replace(/\./g, "\\.")} to unit VRD00001`),
  );
  assert.match(text, /Read back: every item equals the file\./);
  await page.waitForFunction(
    (value) => document.querySelector('#dataset-view input[data-item="gamma"]').value === value,
    shown(backup.user.gamma),
  );
  assert.equal(await userItem("description").inputValue(), backup.user.description ?? "");
  // A second backup equals the first in every item.
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#backup")]);
  const again = JSON.parse(await readFile(await download.path(), "utf8"));
  assert.deepEqual({ ...again, takenAt: null }, { ...backup, takenAt: null });
});

test("a damaged backup is refused before anything is written, as the command line refuses it", bounded, async () => {
  const damagedPath = path.join(output, "damaged.json");
  const text = await readFile(backupPath, "utf8");
  await import("node:fs/promises").then((fs) => fs.writeFile(damagedPath, text.slice(0, text.length / 2)));
  await page.setInputFiles("#restore-file", damagedPath);
  await page.click("#restore-run");
  const report = page.locator("#write-report.failed");
  await report.waitFor(timeout);
  assert.match(await report.textContent(), /damaged\.json is not valid JSON \(truncated or damaged\?\)/);
  assert.equal(await page.locator("#write-items li").count(), 0, "no item was written");
});

test("the page ran without script errors", bounded, () => {
  assert.deepEqual(pageErrors, []);
});
