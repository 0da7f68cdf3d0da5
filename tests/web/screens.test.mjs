// The console on every screen: no horizontal overflow from 360 px up, every control tappable,
// no serious accessibility finding (axe-core) in light and dark, the token pasted into a tab opened
// without it, a write that runs while a page opens, failure cards that come and go, and the
// data sets' arrays and invalid fields. Runs after console.test.mjs, against the same server.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { after, before, test } from "node:test";

import { chromium } from "playwright-core";

const url = process.env.CONSOLE_URL;
const output = process.env.OUTPUT_DIR;
const bounded = { timeout: 120000 };
const widths = [360, 390, 768, 1440];
const axeSource = await readFile(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

let browser;
const pageErrors = [];

before(async () => {
  assert.ok(url && output, "CONSOLE_URL and OUTPUT_DIR must be set (tests/web/run-tests sets them)");
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true });
}, bounded);

after(async () => {
  await browser?.close();
});

// A page of a context of its own, closed after use: the server has a few threads, and each open
// page keeps connections.
async function withPage(options, use) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, ...options });
  try {
    const page = await context.newPage();
    page.setDefaultTimeout(15000);
    page.on("pageerror", (error) => pageErrors.push(error.message));
    return await use(page);
  } finally {
    await context.close();
  }
}

async function ready(page, address = url) {
  await page.goto(address);
  await page.waitForSelector("body[data-ready=yes]");
  await page.waitForFunction(() => document.querySelectorAll("#diagram circle.point").length >= 2);
}

// The visible controls whose centre is not theirs to tap (another element lies on top).
const untappable = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll("button, select, input, [role=tab]")]
      .filter((control) => control.getClientRects().length > 0 && getComputedStyle(control).visibility !== "hidden")
      .filter((control) => {
        control.scrollIntoView({ block: "center", inline: "center" });
        const box = control.getBoundingClientRect();
        const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        return !(hit && (hit === control || control.contains(hit) || hit.control === control));
      })
      .map((control) => control.id || control.dataset.item || control.textContent.trim()),
  );

// axe-core's serious and critical findings, each with the elements it names.
async function axeFindings(page) {
  // The page's CSP refuses an added script; evaluated through the browser's devtools, it runs.
  if (!(await page.evaluate(() => Boolean(window.axe)))) await page.evaluate(axeSource);
  const results = await page.evaluate(() =>
    window.axe.run(document, { runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] } }),
  );
  return results.violations
    .filter((violation) => ["serious", "critical"].includes(violation.impact))
    .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`);
}

for (const scheme of ["light", "dark"]) {
  test(`in ${scheme}, each width from 360 px has no overflow, taps hit their control, axe finds nothing serious`, bounded, async () => {
    await withPage({ colorScheme: scheme }, async (page) => {
    await ready(page);
    for (const width of widths) {
      await page.setViewportSize({ width, height: 900 });
      await page.evaluate(() => new Promise(requestAnimationFrame));
      const [documentWidth, viewportWidth] = await page.evaluate(() => [
        document.documentElement.scrollWidth,
        window.innerWidth,
      ]);
      assert.equal(documentWidth, viewportWidth, `${width} px: the document is ${documentWidth} px wide`);
      assert.deepEqual(await untappable(page), [], `${width} px`);
      assert.deepEqual(await axeFindings(page), [], `${width} px`);
      if (width === 390 || width === 1440) {
        await page.evaluate(() => window.scrollTo(0, 0));
        await page.screenshot({ path: path.join(output, `screen-${width}-${scheme}.png`), fullPage: true });
      }
    }
    });
  });
}

test("a tab opened without the token takes it pasted, and refuses one that is not the console's", bounded, async () => {
  await withPage({}, async (page) => {
  // The page's cookie lets the page load; the API needs the token itself.
  await page.goto(url);
  await page.waitForSelector("body[data-ready=yes]");
  await page.evaluate(() => sessionStorage.clear());
  await page.goto(new URL("/", url).href);
  await page.locator("#no-token").waitFor();
  assert.ok(await page.isHidden("#console"));
  assert.deepEqual(await axeFindings(page), []);
  await page.fill("#token-input", "0".repeat(64));
  await page.click("#token-form button");
  await page.locator("#token-error").waitFor();
  assert.match(await page.textContent("#token-error"), /refused that token/);
  assert.equal(await page.getAttribute("#token-input", "aria-invalid"), "true");
  assert.equal(await page.evaluate(() => document.activeElement.id), "token-input");
  await page.fill("#token-input", `  ${url}  `);
  await page.click("#token-form button");
  await page.waitForSelector("body[data-ready=yes]");
  assert.equal(await page.textContent("#warm-state"), "warmed up");
  assert.equal(new URL(page.url()).searchParams.get("token"), null);
  });
});

// Starts a restore of the unit's own backup from the writer's page; returns once it runs, with
// { restored }: the promise of its HTTP status (wrapped, or the caller's await would wait for it).
async function startRestore(writer) {
  const restored = writer.evaluate(async () => {
    const headers = { Authorization: `Bearer ${sessionStorage.getItem("vrdx4ctl-token")}` };
    const backup = await (await fetch("/api/backup", { headers })).text();
    const response = await fetch("/api/restore", {
      method: "POST",
      headers: { ...headers, "Content-Type": "application/json" },
      body: JSON.stringify({ backup, fileName: "same.json" }),
    });
    return response.status;
  });
  // Polled from here: waitForFunction takes a returned promise for a true value and would not wait.
  while (!(await writeRuns(writer))) await writer.waitForTimeout(50);
  return { restored };
}

const writeRuns = (page) =>
  page.evaluate(async () => {
    const headers = { Authorization: `Bearer ${sessionStorage.getItem("vrdx4ctl-token")}` };
    return (await (await fetch("/api/progress", { headers })).json()).running;
  });

test("a page opened while a write runs shows it running, then picks the state up when it ends", bounded, async () => {
  await withPage({}, async (writer) => {
  await ready(writer);
  const { restored } = await startRestore(writer);
  await withPage({}, async (page) => {
  await page.goto(url);
  await page.locator("#write-progress:not([hidden])").waitFor();
  assert.ok(await page.isDisabled("#control-take"));
  assert.ok(await page.isDisabled("#control-release"));
  assert.ok(await page.isDisabled("#backup"));
  await page.waitForSelector("body[data-ready=yes]");
  assert.equal(await restored, 200);
  assert.match(await page.textContent("#write-report"), /A restore ran while this page opened; it has ended\./);
  assert.match(await page.textContent("#unit-choice"), /VRD00001/);
  assert.ok((await page.locator("#dataset-view input").count()) > 100);
  assert.equal(await page.locator(".failure").count(), 0, await page.textContent("#failures"));
  assert.ok(!(await page.isDisabled("#backup")));
  });
  });
});

test("a followed write whose re-read meets the next write follows that one, and the page goes on", bounded, async () => {
  await withPage({}, async (writer) => {
  await ready(writer);
  const { restored } = await startRestore(writer);
  await withPage({}, async (page) => {
  // The first read of the data sets once the write has ended is refused as busy, as when another
  // tab starts a write at that moment.
  let refused = 0;
  await page.route("**/api/datasets", async (route) => {
    if (route.request().method() === "GET" && refused === 0 && !(await writeRuns(writer))) {
      refused += 1;
      const message = "The console is writing the unit's data sets; try again when that has ended.";
      return route.fulfill({ status: 409, json: { error: { message, exitStatus: 4 } } });
    }
    return route.continue();
  });
  await page.goto(url);
  await page.waitForSelector("body[data-ready=yes]");
  assert.equal(await restored, 200);
  assert.equal(refused, 1);
  await page.locator(".failure", { hasText: "writing the unit's data sets" }).waitFor();
  await page.click("#datasets-read");
  await page.waitForFunction(() => document.querySelectorAll("#dataset-view input").length > 100);
  assert.equal(await page.locator(".failure").count(), 0, await page.textContent("#failures"));
  });
  });
});

test("a failure that comes again keeps one card, and the card goes when readings succeed again", bounded, async () => {
  await withPage({}, async (page) => {
  await ready(page);
  const failing = { message: "Measuring XYZ failed: VRDX4_ERR_FAIL. Check the cable.", result: "VRDX4_ERR_FAIL" };
  await page.route("**/api/reading", async (route) => {
    const response = await route.fetch();
    const reading = await response.json();
    await route.fulfill({ response, json: { ...reading, xyz: null, errors: [failing] } });
  });
  // A reading already on its way when the route was set is counted; from the first failure on, none.
  await page.waitForFunction(() => document.querySelectorAll(".failure").length === 1);
  const count = await page.textContent("#series-count");
  await page.waitForTimeout(2000);
  assert.equal(await page.locator(".failure").count(), 1, "one card for the same failure");
  assert.equal(await page.locator(".failure .code").textContent(), "VRDX4_ERR_FAIL");
  assert.equal(await page.textContent("#series-count"), count, "a failed reading is no reading of the series");
  // A reading on its way through the route is let finish as the route makes it.
  await page.unrouteAll({ behavior: "ignoreErrors" });
  await page.waitForFunction(() => document.querySelectorAll(".failure").length === 0);
  });
});

test("the arrays show their rows and X, Y, Z; a refused field is marked and focused", bounded, async () => {
  await withPage({}, async (page) => {
  await ready(page);
  const table = page.locator(".item.list", { hasText: "Reference XYZ" }).first().locator("table.array");
  assert.deepEqual(await table.locator("thead th").allTextContents(), ["#", "X", "Y", "Z"]);
  assert.equal(await table.locator("tbody tr").count(), 5);
  assert.equal(await table.locator("tbody tr").nth(1).locator("th").textContent(), "2");
  const values = page.locator(".item-group", { hasText: "Correction values" }).locator("table.array");
  assert.equal(await values.locator("tbody tr").nth(1).locator("th").textContent(), "3–5");
  const field = page.locator('#dataset-view input[data-item="calibrationReference.referenceXyz.4"]');
  assert.equal(await field.getAttribute("aria-label"), "user calibrationReference.referenceXyz Y of row 2");
  await field.fill("lots");
  await page.click("#user-write");
  await page.locator("#write-report.failed").waitFor();
  await page.waitForFunction(() => document.activeElement && document.activeElement.classList.contains("invalid"));
  assert.equal(await page.evaluate(() => document.activeElement.dataset.item), "calibrationReference.referenceXyz.4");
  assert.equal(await field.getAttribute("aria-invalid"), "true");
  await page.click("#user-discard");
  });
});

test("the pages ran without script errors", bounded, () => {
  assert.deepEqual(pageErrors, []);
});
