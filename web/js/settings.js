// The unit's settings that vrdx4ctl changes (arm, zero calibration, sensor mode, gain, front range,
// presence sensor), each through the console's route that runs the tool's own code: the answer is
// what vrdx4ctl prints, a refusal its message.
import { get, post } from "./api.js";

export class SettingsPanel {
  // followWrite: follows a write of the data sets that runs now to its end (true if one ran).
  constructor(showFailure, followWrite) {
    this.showFailure = showFailure;
    this.followWrite = followWrite;
    this.element = (id) => document.getElementById(id);
    const change = (id, path, body) => this.element(id).addEventListener("click", () => this.change(path, body()));
    change("arm-open", "/api/settings/arm", () => ({ action: "open" }));
    change("arm-close", "/api/settings/arm", () => ({ action: "close" }));
    change("zero-calib", "/api/settings/zero-calibration", () => ({}));
    change("sensor-mode-set", "/api/settings/sensor-mode", () => ({ mode: Number(this.element("sensor-mode").value) }));
    change("gain-set", "/api/settings/gain", () => ({
      mode: Number(this.element("gain-mode").value),
      flags: [1, 2, 3].map((i) => (this.element(`gain-flag${i}`).checked ? 1 : 0)),
    }));
    change("front-range-set", "/api/settings/front-range", () => ({ range: this.element("front-range").value }));
    change("presence-set", "/api/settings/presence", () => ({
      state: this.element("presence-state").value,
      mode: Number(this.element("presence-mode").value),
    }));
  }

  buttons() {
    return this.element("settings-card").querySelectorAll("button");
  }

  async read(again = true) {
    try {
      const all = await get("/api/settings");
      for (const value of Object.values(all)) this.show(value);
    } catch (failure) {
      // While the console writes the data sets the settings wait; they are read when it has ended.
      if (again && failure.busy && (await this.followWrite())) return this.read(false);
      this.showFailure(failure, "Reading the settings");
    }
  }

  async change(path, body) {
    const report = this.element("settings-report");
    for (const button of this.buttons()) button.disabled = true;
    try {
      const value = await post(path, body);
      this.show(value);
      report.textContent = value.text;
      report.className = `settings-report ${value.failure ? "failed" : "done"}`;
      if (value.failure) this.showFailure(value.failure);
    } catch (failure) {
      report.textContent = failure.message;
      report.className = "settings-report failed";
      this.showFailure(failure);
    } finally {
      for (const button of this.buttons()) button.disabled = false;
    }
  }

  // A setting as read back: the fields it fills.
  show(value) {
    const set = (id, shown) => {
      if (shown !== undefined && shown !== null) this.element(id).value = String(shown);
    };
    if ("arm" in value) {
      this.element("setting-arm").textContent =
        value.arm === null ? "could not be read" : `${value.arm}, ${value.moves ?? "?"} moves`;
    }
    if ("sensorMode" in value) set("sensor-mode", value.sensorMode);
    if ("flags" in value) {
      set("gain-mode", value.mode);
      if (Array.isArray(value.flags)) value.flags.forEach((f, i) => (this.element(`gain-flag${i + 1}`).checked = f === 1));
    }
    if ("frontRange" in value) set("front-range", value.frontRange);
    if ("someoneThere" in value) {
      if (value.on !== null) set("presence-state", value.on ? "on" : "off");
      set("presence-mode", value.mode);
      this.element("setting-someone").textContent =
        value.someoneThere === null ? "could not be read" : value.someoneThere ? "someone there" : "no one";
    }
  }
}
