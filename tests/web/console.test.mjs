// The web console in a real browser: Debian's headless Chromium, driven by Playwright, against
// 'vrdx4ctl serve --simulate' started by run-tests. The steps run in order on one page, as a user
// goes through them: look, take and give back control, back up, edit, restore.
//
// Environment: CONSOLE_URL (the address the server printed, with its token), OUTPUT_DIR (where
// the screenshots and downloads are kept), CHROMIUM (default /usr/bin/chromium).
import assert from "node:assert/strict";
import { readFile, writeFile } from "node:fs/promises";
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

test("both diagrams label each wavelength they name, and the u′v′ one judges by a Δu′v′ radius", bounded, async () => {
  const labels = (svg) => page.$$eval(`#${svg} .nm-label`, (texts) => texts.map((t) => Number(t.textContent)));
  assert.deepEqual(await labels("diagram"), [460, 470, 480, 490, 500, 510, 520, 540, 560, 580, 600, 620, 700]);
  assert.deepEqual(await labels("uv-diagram"), [450, 460, 470, 480, 490, 500, 510, 520, 540, 560, 580, 600, 620, 700]);
  await page.waitForFunction(() => document.querySelectorAll("#uv-diagram circle.point").length >= 2, null, timeout);
  await page.fill("#uv-tolerance", "0.01");
  await page.press("#uv-tolerance", "Enter");
  assert.equal(await page.getAttribute("#uv-diagram .target-area", "r"), "10");
  // The target is the xy one's (D65): u′ 0.1978, v′ 0.4683.
  assert.equal(Math.round(Number(await page.getAttribute("#uv-diagram .target-area", "cx"))), 198);
  assert.equal(Math.round(Number(await page.getAttribute("#uv-diagram .target-area", "cy"))), -468);
  assert.match(await page.textContent("#uv-verdict"), /^Δu′v′ of the last reading from the target: 0\.00\d\d, within the tolerance of 0\.01\.$/);
  await page.fill("#uv-tolerance", "0.0001");
  await page.press("#uv-tolerance", "Enter");
  await page.waitForFunction(() => document.querySelector("#uv-verdict").textContent.includes("outside"));
  await page.fill("#uv-tolerance", "0.004");
  await page.press("#uv-tolerance", "Enter");
});

test("one reading is measured while the series is paused, and the last N are averaged", bounded, async () => {
  await page.click("#series-pause");
  const count = await readingCount();
  await page.click("#measure-once");
  await page.waitForFunction((before) => parseInt(document.querySelector("#series-count").textContent) === before + 1, count);
  await page.fill("#average-count", "3");
  await page.press("#average-count", "Enter");
  assert.equal(await page.textContent("#average-note"), "Over the last 3 readings.");
  const rows = await page.$$eval("#average-rows tr", (trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent)));
  assert.deepEqual(rows.map((r) => r[0]), ["x", "y", "Y (cd/m²)", "CCT (K)"]);
  // Mean, standard deviation and range of the three latest readings, as the page's own table shows them.
  const latest = await page.$$eval("#recent-rows tr", (trs) => trs.slice(0, 3).map((tr) => Number(tr.children[1].textContent)));
  const mean = latest.reduce((a, b) => a + b) / 3;
  assert.ok(Math.abs(Number(rows[0][1]) - mean) < 0.00015, `${rows[0][1]} against ${mean}`);
  assert.match(rows[0][3], /^0\.3\d{3} – 0\.3\d{3}$/);
  assert.ok(Number(rows[3][2]) >= 0);
  await page.selectOption("#series-interval", "2000");
  await page.click("#series-pause");
  const resumed = await readingCount();
  await page.waitForFunction((before) => parseInt(document.querySelector("#series-count").textContent) >= before + 1, resumed, timeout);
  const started = Date.now();
  const next = await readingCount();
  await page.waitForFunction((before) => parseInt(document.querySelector("#series-count").textContent) >= before + 1, next, timeout);
  assert.ok(Date.now() - started > 1500, "the readings come at the chosen interval");
  await page.selectOption("#series-interval", "800");
});

test("the diagrams and the trend are saved as SVG and PNG", bounded, async () => {
  for (const target of ["diagram", "uv-diagram", "trend"]) {
    const [svg] = await Promise.all([page.waitForEvent("download"), page.click(`[data-target="${target}"][data-export="svg"]`)]);
    assert.match(svg.suggestedFilename(), new RegExp(`^vrdx4-${target}-\\d{8}T\\d{6}Z\\.svg$`));
    const text = await readFile(await svg.path(), "utf8");
    assert.match(text, /^<svg [^>]*xmlns="http:\/\/www\.w3\.org\/2000\/svg"/);
    assert.doesNotMatch(text, / style="/);
    const [png] = await Promise.all([page.waitForEvent("download"), page.click(`[data-target="${target}"][data-export="png"]`)]);
    const bytes = await readFile(await png.path());
    assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    const width = bytes.readUInt32BE(16);
    const box = await page.locator(`#${target}`).boundingBox();
    assert.ok(Math.abs(width - box.width * 2) <= 1, `${width} for ${box.width}`);
    if (target === "uv-diagram") await png.saveAs(path.join(output, "uv-diagram.png"));
  }
  const text = await readFile(path.join(output, "uv-diagram.png"));
  assert.ok(text.length > 5000);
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

test("before a restore, the preview lists what the backup holds and each item it would change", bounded, async () => {
  const edited = structuredClone(backup);
  // Neither the backup's gamma nor the one that the edit before wrote.
  edited.user.gamma = 2.4;
  const editedPath = path.join(output, "edited.json");
  await writeFile(editedPath, JSON.stringify(edited, null, 2));
  await page.setInputFiles("#restore-file", editedPath);
  const preview = page.locator("#restore-preview");
  await preview.locator(".preview-table").waitFor(timeout);
  assert.match(await preview.textContent(), /Taken from unit VRD00001 \(Vardo Orbit Probe Mk-II\)/);
  assert.match(await preview.textContent(), /user data set: 11 items, description .* — restored/);
  assert.match(await preview.textContent(), /factory data set: 12 items, .* — not restored/);
  // The unit holds the gamma written in the test before.
  const rows = await preview.locator("tbody tr").evaluateAll((trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent)));
  assert.ok(rows.some((r) => r[0] === "user gamma" && Number(r[2]) === edited.user.gamma), JSON.stringify(rows));
  assert.match(await page.textContent("#restore-run"), /^Restore: change \d+ items?$/);
  // Another unit's backup: the preview says what the restore would refuse, until it is allowed.
  edited.unit.serial = "VRD99999";
  await writeFile(editedPath, JSON.stringify(edited, null, 2));
  await page.click("#restore-cancel");
  await page.setInputFiles("#restore-file", editedPath);
  await preview.locator(".refusal").waitFor(timeout);
  assert.match(await preview.locator(".refusal").textContent(), /was taken from unit VRD99999, this is unit VRD00001; nothing was written/);
  await page.check("#restore-any");
  await page.waitForFunction(() => !document.querySelector("#restore-preview .refusal") && document.querySelector("#restore-preview .preview-table"));
  await page.uncheck("#restore-any");
  await page.click("#restore-cancel");
  assert.ok(await preview.isHidden());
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

test("the unit's settings are changed with the tool's answers and refusals", bounded, async () => {
  const report = page.locator("#settings-report");
  const change = async (button, says) => {
    await page.click(button);
    await page.waitForFunction(
      (expected) => document.querySelector("#settings-report").textContent.includes(expected),
      says,
      timeout,
    );
  };
  await change("#arm-close", "arm    closed");
  assert.match(await page.textContent("#setting-arm"), /^closed, \d+ moves$/);
  await change("#zero-calib", "Zero calibration done.");
  await change("#arm-open", "arm    open");
  await change("#zero-calib", "It needs the arm closed: 'vrdx4ctl arm close', then try again.");
  assert.match(await report.getAttribute("class"), /failed/);
  await page.selectOption("#front-range", "full");
  await change("#front-range-set", "front range full");
  await page.selectOption("#front-range", "low");
  await change("#front-range-set", "front range low");
  await page.selectOption("#gain-mode", "1");
  await page.uncheck("#gain-flag2");
  await change("#gain-set", "flags      1 0 1");
  await page.check("#gain-flag2");
  await change("#gain-set", "flags      1 1 1");
  await page.selectOption("#presence-mode", "2");
  await change("#presence-set", "detection mode   2");
  await page.selectOption("#sensor-mode", "0");
  await change("#sensor-mode-set", "sensor mode 0");
  // The failure of the zero calibration is among the page's failures, as vrdx4ctl says it.
  const failure = page.locator(".failure").filter({ hasText: "Zero calibration failed" });
  assert.equal(await failure.count(), 1);
  await failure.locator("button").click();
});

test("the new views at 1440 and 390 px, kept as screenshots", bounded, async () => {
  await page.screenshot({ path: path.join(output, "console-tools-1440.png"), fullPage: true });
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(output, "console-tools-390.png"), fullPage: true });
  await page.setViewportSize({ width: 1440, height: 1080 });
});

test("the page ran without script errors", bounded, () => {
  assert.deepEqual(pageErrors, []);
});
