// The units found, the chosen one's identity and state, and its control.
import { get, post } from "./api.js";
import { clearFailure, showFailure } from "./failures.js";

const statusInterval = 2000;

const holders = {
  console: ["This console", "good", "Taken by this console; it gives it back when you do, or when it stops."],
  other: ["Another party", "bad", "The unit refused control: another application holds it."],
  free: ["Free", "", "Nobody holds it as far as this console knows; readings and writes take it and give it back."],
  unknown: ["Not held here", "", "This console does not hold it; readings and writes take it and give it back."],
};

// The colour sensor's serial number and firmware, each where it could be read.
function sensorText(sensor) {
  const serial = sensor && sensor.serial;
  const firmware = sensor && sensor.firmware;
  if (serial && firmware) return `${serial} · ${firmware}`;
  if (serial) return `${serial} (firmware could not be read)`;
  if (firmware) return `firmware ${firmware} (serial number could not be read)`;
  return "";
}

export class UnitPanel {
  // onChosen(): another unit is chosen; onWrite(): a write of the data sets runs (this page's or
  // another's), for the page to follow it.
  constructor(onChosen, onWrite) {
    this.onChosen = onChosen;
    this.onWrite = onWrite;
    this.unitsShown = false;
    this.status = null;
    this.held = false;
    this.element = (id) => document.getElementById(id);
    this.element("unit-choice").addEventListener("change", (event) => this.choose(Number(event.target.value)));
    this.element("search").addEventListener("click", () => this.search());
    this.element("control-take").addEventListener("click", () => this.control("take"));
    this.element("control-release").addEventListener("click", () => this.control("release"));
    this.element("control-force").addEventListener("click", () => {
      if (confirm("Free the unit's control, whoever holds it? Another application that holds it loses it.")) {
        this.control("force");
      }
    });
  }

  async start() {
    await this.loadUnits();
    await this.refresh();
    this.timer = setInterval(() => this.refresh(), statusInterval);
  }

  // While a write runs the list may not be read; it is read again once the write has ended.
  async loadUnits() {
    try {
      this.showUnits(await get("/api/units"));
      clearFailure("units");
    } catch (failure) {
      if (failure.busy) this.onWrite();
      else showFailure(failure, "Finding the units", "units");
    }
  }

  hold(held) {
    this.held = held;
    for (const id of ["control-take", "control-release", "control-force", "search", "unit-choice"]) {
      this.element(id).disabled = held;
    }
    if (!held) this.refresh();
  }

  showUnits({ units, chosen }) {
    const select = this.element("unit-choice");
    select.replaceChildren();
    if (units.length === 0) {
      select.append(new Option("No unit found", ""));
    }
    for (const unit of units) {
      const model = unit.model || "unknown model";
      const label = `${unit.serial || "?"} · ${model} (${unit.transport}, handle ${unit.handle})`;
      select.append(new Option(label, unit.handle, false, unit.handle === chosen));
    }
    this.chosen = chosen;
    this.unitsShown = true;
  }

  async search() {
    try {
      this.showUnits(await post("/api/units/search", { transport: this.element("search-transport").value }));
      this.onChosen();
      clearFailure("search");
    } catch (failure) {
      showFailure(failure, "Search", "search");
    }
    await this.refresh();
  }

  async choose(handle) {
    try {
      this.showUnits(await post("/api/units/choose", { handle }));
      this.onChosen();
      clearFailure("choose");
    } catch (failure) {
      showFailure(failure, "Choosing the unit", "choose");
    }
    await this.refresh();
  }

  async control(action) {
    try {
      this.showControl(await post("/api/control", { action }));
      clearFailure("control");
    } catch (failure) {
      showFailure(failure, undefined, "control");
    }
    await this.refresh();
  }

  async refresh() {
    if (this.held || document.hidden) return;
    if (!this.unitsShown) await this.loadUnits();
    if (this.held) return;
    if (this.chosen === null || this.chosen === undefined) {
      this.showStatus(null);
      return;
    }
    let status;
    try {
      status = await get("/api/status");
    } catch (failure) {
      if (failure.busy) {
        this.onWrite();
      } else {
        this.showStatus(null);
        showFailure(failure, "Reading the unit's state", "status");
      }
      return;
    }
    clearFailure("status");
    if (status.write && status.write.running) this.onWrite();
    if (!this.held) this.showStatus(status);
  }

  showStatus(status) {
    this.status = status;
    const facts = this.element("unit-facts");
    facts.replaceChildren();
    const rows = status
      ? [
          ["Model", status.model],
          ["Serial number", status.serial],
          ["Firmware", status.firmware],
          ["Transport", `${status.transport}, handle ${status.handle}`],
          ["Sensor mode", status.sensorMode ?? "?"],
          ["Colour sensor", sensorText(status.colourSensor)],
        ]
      : [["Unit", "none chosen"]];
    for (const [name, value] of rows) {
      const term = document.createElement("dt");
      term.textContent = name;
      const description = document.createElement("dd");
      description.textContent = value === "" || value === null ? "(could not be read)" : value;
      facts.append(term, description);
    }
    const warm = this.element("warm-state");
    const arm = this.element("arm-state");
    if (!status) {
      warm.textContent = arm.textContent = "–";
      warm.className = arm.className = "badge";
      this.showControl(null);
      return;
    }
    const warming = status.warmingUp;
    warm.textContent = warming === null ? "unknown" : warming ? "warming up…" : "warmed up";
    warm.className = `badge ${warming === null ? "" : warming ? "warn" : "good"}`;
    const moves = status.moveCounter === null ? "" : `, ${status.moveCounter} moves`;
    arm.textContent = status.arm === 1 ? `open${moves}` : status.arm === 0 ? `closed${moves}` : "unknown";
    arm.className = "badge";
    this.showControl(status.control);
  }

  showControl(control) {
    const badge = this.element("control-state");
    const note = this.element("control-note");
    if (!control) {
      badge.textContent = "–";
      badge.className = "badge";
      note.textContent = "";
      return;
    }
    // Control that the console holds only for the reading or write that runs goes back when it
    // ends: to the user the unit is free.
    const holder = control.forWork ? "free" : control.holder;
    const [text, kind, explanation] = holders[holder] || holders.unknown;
    badge.textContent = text;
    badge.className = `badge ${kind}`;
    badge.dataset.holder = holder;
    note.textContent = explanation;
    if (!this.held) {
      this.element("control-take").disabled = holder === "console";
      this.element("control-release").disabled = holder !== "console";
    }
  }
}
