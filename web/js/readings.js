// Live readings: one reading after another while the page is open and the series runs, kept as a
// series of bounded length that can be paused, cleared and saved as CSV.
import { post, save } from "./api.js";
import { clearFailure, settleFailures, showFailure } from "./failures.js";

const defaultInterval = 800; // ms from the start of one reading to the next
const longestSeries = 5000;
const recentShown = 6;

const fixed = (value, digits) => (value === null || value === undefined ? "–" : Number(value).toFixed(digits));
const signed = (value, digits) =>
  value === null || value === undefined ? "–" : (value >= 0 ? "+" : "") + Number(value).toFixed(digits);

const withUnit = (text, unit) => (text === "–" ? text : `${text} ${unit}`);

function presenceText(presence) {
  if (!presence) return "–";
  if ("status" in presence) return presence.status === 1 ? "someone there" : "no one";
  return `${presence.volt} (distance ${presence.distance})`;
}

export class Readings {
  // columns: the key and heading of each XYZ value, as 'vrdx4ctl measure xyz --csv' names them;
  // onPoints(points, series) is told of every change of the series.
  constructor(columns, onPoints) {
    this.columns = columns;
    this.onPoints = onPoints;
    this.series = [];
    this.running = true;
    this.held = false; // while data sets are written
    this.timer = null;
    this.interval = defaultInterval;
    this.element = (id) => document.getElementById(id);
    this.element("series-pause").addEventListener("click", () => this.setRunning(!this.running));
    this.element("series-clear").addEventListener("click", () => this.clear());
    this.element("series-csv").addEventListener("click", () => this.saveCsv());
    this.showState();
    this.showLatest(null);
  }

  start() {
    this.schedule(0);
  }

  setRunning(running) {
    this.running = running;
    this.showState();
    if (running) this.schedule(0);
  }

  // Readings wait while the data sets are written.
  hold(held) {
    this.held = held;
    if (!held) this.schedule(0);
  }

  schedule(delay) {
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.next(), delay);
  }

  async next() {
    if (!this.running || this.held || document.hidden) {
      if (this.running && !this.held) this.schedule(this.interval);
      return;
    }
    const started = performance.now();
    try {
      const reading = await post("/api/reading");
      // One that arrives after a pause is dropped: a paused series stays as it is shown.
      if (!this.running) return;
      // One whose XYZ could not be measured is no point of the series; its failure says why.
      if (reading.xyz) this.add(reading);
      settleFailures("reading-part", reading.errors);
      clearFailure("reading");
    } catch (failure) {
      if (!failure.busy) {
        // A failure stops the series, so that it is read before the next one comes.
        showFailure(failure, "Live readings paused", "reading");
        this.setRunning(false);
        return;
      }
    }
    if (this.running) this.schedule(Math.max(0, this.interval - (performance.now() - started)));
  }

  // ---- The chosen interval and single readings (averaging.js) ----
  setInterval(milliseconds) {
    this.interval = milliseconds;
    if (this.running) this.schedule(0);
  }

  // One reading added to the series, also while it is paused.
  async measureOnce() {
    if (this.held) return;
    try {
      const reading = await post("/api/reading");
      this.add(reading);
      for (const error of reading.errors) showFailure(error);
    } catch (failure) {
      showFailure(failure, "Measure once");
    }
  }
  // ---- end ----

  add(reading) {
    if (this.series.length === 0) this.first = reading.seconds;
    reading.time = reading.seconds - this.first;
    this.series.push(reading);
    if (this.series.length > longestSeries) this.series.shift();
    this.showLatest(reading);
    this.onPoints(this.points(), this.series);
  }

  points() {
    return this.series.filter((r) => r.xyz && r.xyz.x !== null).map((r) => ({ x: r.xyz.x, y: r.xyz.y }));
  }

  clear() {
    this.series = [];
    this.showLatest(null);
    this.onPoints([], []);
  }

  showState() {
    const badge = this.element("series-state");
    badge.textContent = this.running ? "live" : "paused";
    badge.className = `badge ${this.running ? "live" : "paused"}`;
    this.element("series-pause").textContent = this.running ? "Pause" : "Resume";
  }

  showLatest(reading) {
    const xyz = (reading && reading.xyz) || {};
    this.element("r-x").textContent = fixed(xyz.x, 4);
    this.element("r-y").textContent = fixed(xyz.y, 4);
    this.element("r-cct").textContent = fixed(xyz.cct, 0);
    const values = [
      ["X", withUnit(fixed(xyz.X, 3), "cd/m²")],
      ["u'", fixed(xyz.uPrime, 4)],
      ["Y", withUnit(fixed(xyz.Y, 3), "cd/m²")],
      ["v'", fixed(xyz.vPrime, 4)],
      ["Z", withUnit(fixed(xyz.Z, 3), "cd/m²")],
      ["Duv", signed(xyz.duv, 4)],
      ["Front", reading && reading.front ? `${fixed(reading.front.lux, 2)} lx` : "–"],
      ["Upper", reading && reading.upper ? `${fixed(reading.upper.lux, 2)} lx` : "–"],
      ["Presence", presenceText(reading && reading.presence)],
    ];
    const list = this.element("reading-values");
    list.replaceChildren();
    for (const [name, value] of values) {
      const term = document.createElement("dt");
      term.textContent = name;
      const description = document.createElement("dd");
      description.textContent = value;
      if (name === "Presence") description.dataset.testid = "presence";
      list.append(term, description);
    }
    const count = this.series.length;
    this.element("series-count").textContent = `${count} reading${count === 1 ? "" : "s"}`;
    const rows = this.element("recent-rows");
    rows.replaceChildren();
    for (const r of this.series.slice(-recentShown).reverse()) {
      const row = document.createElement("tr");
      const x = r.xyz || {};
      for (const cell of [
        r.time.toFixed(1),
        fixed(x.x, 4),
        fixed(x.y, 4),
        fixed(x.cct, 0),
        signed(x.duv, 4),
        r.front ? fixed(r.front.lux, 2) : "–",
      ]) {
        const td = document.createElement("td");
        td.textContent = cell;
        row.append(td);
      }
      rows.append(row);
    }
  }

  // The columns of 'vrdx4ctl measure xyz --csv', then the illuminances and presence; every digit
  // read, empty where there is no value.
  csv() {
    const field = (value) => (value === null || value === undefined ? "" : String(value));
    const header = ["time (s)", ...this.columns.map((c) => c.heading), "front (lux)", "upper (lux)", "presence"];
    const lines = [header.join(",")];
    for (const r of this.series) {
      const xyz = r.xyz || {};
      const presence = r.presence ? ("status" in r.presence ? r.presence.status : r.presence.volt) : null;
      lines.push(
        [
          r.time.toFixed(3),
          ...this.columns.map((c) => field(xyz[c.key])),
          field(r.front && r.front.lux),
          field(r.upper && r.upper.lux),
          field(presence),
        ].join(","),
      );
    }
    return lines.join("\n") + "\n";
  }

  saveCsv() {
    const stamp = new Date().toISOString().replace(/[-:]/g, "").replace(/\..*/, "Z");
    save(new Blob([this.csv()], { type: "text/csv" }), `vrdx4-readings-${stamp}.csv`);
  }
}
