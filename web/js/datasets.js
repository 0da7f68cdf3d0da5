// The two data sets: every item shown, the user set editable; back up (the file of 'vrdx4ctl
// dataset export') and restore (validated, written, read back and compared, as 'vrdx4ctl dataset
// import' does), with the progress of each item written and read.
import { download, get, post, save } from "./api.js";
import { clearFailure, showFailure } from "./failures.js";
import { hideRestorePreview, showRestorePreview } from "./preview.js";

const largestFile = 192 * 1024; // the server takes bodies of up to 256 KiB, the file goes in as text
const progressInterval = 120;

const names = {
  dataIndex: "Data index",
  correctionDataIndex: "Correction data index",
  description: "Description",
  descriptionHex: "Description (hex)",
  correctionDay: "Correction day",
  gamma: "Gamma",
  threshold: "Threshold",
  targetBrightness: "Target brightness",
  targetTemperature: "Target temperature (K)",
  type: "Calibration type",
  values: "Values",
  valuesWithXyz: "Values beside the reference XYZ",
  referenceXyz: "Reference XYZ",
  xyzCounts: "XYZ counts",
  rgb: "RGB",
  correctionValues: "Values",
};

// The groups of items, in the order of the unit's records, with the keys of each.
const groups = [
  [
    "Set",
    null,
    ["dataIndex", "correctionDataIndex", "description", "descriptionHex", "correctionDay", "gamma", "threshold"],
  ],
  ["Calibration", "calibration", ["targetBrightness", "targetTemperature", "type", "values"]],
  ["Calibration reference", "calibrationReference", ["referenceXyz", "xyzCounts"]],
  ["Correction values", null, ["correctionValues"]],
  ["Correction points", "correctionPoints", ["values", "valuesWithXyz", "referenceXyz", "rgb"]],
];

// The arrays whose values come in threes of named parts; the others are shown three to a row too.
const parts = { referenceXyz: ["X", "Y", "Z"], xyzCounts: ["X", "Y", "Z"], rgb: ["R", "G", "B"] };
const perRow = 3;

// The item that a refusal of an edit names ("user.calibration.values[3] must be …"), as the
// inputs name it.
function namedItem(message) {
  const named = /\buser\.([A-Za-z][\w.[\]]*)/.exec(message || "");
  return named ? named[1].replace(/\[(\d+)\]/g, ".$1").replace(/\.$/, "") : null;
}

const copy = (value) => JSON.parse(JSON.stringify(value));
// Numbers as people read them: 12 significant digits, which hide the last bit of a double
// (2.4000000000000004) but keep every digit of the unit's 11-character texts.
const shown = (value) => (typeof value === "number" ? String(Number(value.toPrecision(12))) : String(value));

function at(object, path) {
  return path.reduce((value, key) => (value === undefined ? undefined : value[key]), object);
}

function put(object, path, value) {
  const parent = at(object, path.slice(0, -1));
  parent[path[path.length - 1]] = value;
}

// What an input holds, as the JSON value to send: a number where the text is one, else the text
// itself, so that the server's check names what is wrong.
function parsed(text, original) {
  if (typeof original === "string") return text;
  const trimmed = text.trim();
  return /^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/.test(trimmed) ? Number(trimmed) : trimmed;
}

export class DataSets {
  constructor(hold) {
    this.hold = hold; // (true/false): the rest of the page waits while the unit is written
    this.sets = null;
    this.tab = "user";
    this.edited = null;
    this.following = null; // the follow of a write that runs without this page
    this.followEnded = false;
    this.element = (id) => document.getElementById(id);
    this.element("tab-factory").addEventListener("click", () => this.showTab("factory"));
    this.element("tab-user").addEventListener("click", () => this.showTab("user"));
    this.element("datasets-read").addEventListener("click", () => this.read());
    this.element("backup").addEventListener("click", () => this.backup());
    this.element("restore-choose").addEventListener("click", () => this.element("restore-file").click());
    this.element("restore-file").addEventListener("change", () => this.chooseFile());
    this.element("restore-cancel").addEventListener("click", () => this.closeRestore());
    this.element("restore-run").addEventListener("click", () => this.restore());
    // ---- The restore's preview (preview.js) ----
    for (const id of ["restore-factory", "restore-any"]) {
      this.element(id).addEventListener("change", () => this.previewRestore());
    }
    this.element("user-discard").addEventListener("click", () => this.discard());
    this.element("user-write").addEventListener("click", () => this.writeUser());
  }

  // keepEdits: after a write that failed, the edits stay to be corrected.
  async read(keepEdits = false) {
    try {
      this.sets = await get("/api/datasets");
      if (!keepEdits || !this.edited) this.edited = copy(this.sets.user);
      clearFailure("datasets");
    } catch (failure) {
      if (failure.busy && (await this.follow())) return;
      showFailure(failure, "Reading the data sets", "datasets");
      this.sets = null;
      this.edited = null;
    }
    this.render();
  }

  // A write that runs without this page (opened during it, or from another tab): shown as it
  // goes, the page held, the data sets read again when it has ended.
  // Both the unit panel and the data sets may find the write; they follow it once. A follow whose
  // write has ended starts afresh when asked again: its own re-read may meet the next write.
  follow() {
    if (!this.following || this.followEnded) {
      this.followEnded = false;
      const run = this.followOnce().finally(() => {
        if (this.following === run) this.following = null;
      });
      this.following = run;
    }
    return this.following;
  }

  async followOnce() {
    if (this.writing) return true;
    let progress;
    try {
      progress = await get("/api/progress");
    } catch (failure) {
      return false;
    }
    if (!progress.running || this.writing) return false;
    this.writing = true;
    this.startWrite();
    this.showProgress(progress);
    await this.pollProgress(async () => {
      await new Promise((resolve) => setTimeout(resolve, progressInterval));
      return !(this.lastProgress && this.lastProgress.running);
    });
    this.showFollowedReport(this.lastProgress);
    this.followEnded = true;
    await this.endWrite(false, false);
    return true;
  }

  showFollowedReport(progress) {
    const report = this.element("write-report");
    report.hidden = false;
    report.replaceChildren();
    const heading = document.createElement("strong");
    const text = document.createElement("div");
    const what = progress.kind === "restore" ? "A restore" : "A write of the user data set";
    if (progress.failure) {
      report.className = "write-report failed";
      heading.textContent = progress.failure.result || "Not written";
      text.textContent = progress.failure.message;
      showFailure(progress.failure, undefined, "write");
    } else {
      report.className = "write-report equal";
      heading.textContent = `${what} ran while this page opened; it has ended.`;
      text.textContent = `${progress.done} of ${progress.total} items written and read back; the data sets are read again.`;
    }
    report.append(heading, text);
  }

  showTab(tab) {
    this.tab = tab;
    this.render();
  }

  changed() {
    return Boolean(this.sets && this.edited) && JSON.stringify(this.edited) !== JSON.stringify(this.sets.user);
  }

  render() {
    this.element("tab-factory").classList.toggle("on", this.tab === "factory");
    this.element("tab-user").classList.toggle("on", this.tab === "user");
    this.element("tab-factory").setAttribute("aria-selected", this.tab === "factory");
    this.element("tab-user").setAttribute("aria-selected", this.tab === "user");
    const view = this.element("dataset-view");
    view.replaceChildren();
    this.showEditState();
    if (!this.sets) {
      const empty = document.createElement("p");
      empty.className = "note";
      empty.textContent = "The data sets could not be read.";
      view.append(empty);
      return;
    }
    const editable = this.tab === "user";
    const set = editable ? this.edited : this.sets.factory;
    const original = editable ? this.sets.user : this.sets.factory;
    for (const [title, key, items] of groups) {
      const holder = key ? set[key] : set;
      if (!holder) continue;
      const group = document.createElement("div");
      group.className = "item-group";
      const heading = document.createElement("h3");
      heading.textContent = title;
      group.append(heading);
      for (const item of items) {
        if (!(item in holder)) continue;
        const path = key ? [key, item] : [item];
        group.append(this.itemRow(item, path, at(set, path), at(original, path), editable));
      }
      view.append(group);
    }
  }

  itemRow(item, path, value, original, editable) {
    const row = document.createElement("div");
    row.className = "item";
    const label = document.createElement("span");
    label.textContent = names[item] || item;
    row.append(label);
    if (Array.isArray(value)) {
      row.classList.add("list");
      label.textContent += ` (${value.length})`;
      row.append(this.arrayTable(item, path, value, original, editable));
    } else if (item === "correctionDay" && !editable) {
      const day = document.createElement("span");
      day.className = "value";
      day.dataset.item = path.join(".");
      day.textContent = [value.year, value.month, value.day]
        .map((n, i) => String(n).padStart(i ? 2 : 4, "0"))
        .join("-");
      row.append(day);
    } else if (item === "correctionDay") {
      const day = document.createElement("div");
      day.className = "day";
      for (const part of ["year", "month", "day"]) {
        day.append(this.valueCell([...path, part], value[part], original && original[part], editable));
      }
      row.append(day);
    } else {
      row.append(this.valueCell(path, value, original, editable));
    }
    return row;
  }

  // An array three values to a row: named parts (X, Y, Z) head the columns and each row is
  // numbered; the other arrays' rows name the indices they hold.
  arrayTable(item, path, value, original, editable) {
    const named = parts[item];
    const table = document.createElement("table");
    table.className = "array";
    const head = table.createTHead().insertRow();
    for (const heading of ["#", ...(named || ["", "", ""])]) {
      const cell = document.createElement("th");
      cell.scope = "col";
      cell.textContent = heading;
      head.append(cell);
    }
    if (!named) head.parentElement.className = "unnamed";
    const body = table.createTBody();
    for (let first = 0; first < value.length; first += perRow) {
      const row = body.insertRow();
      const index = document.createElement("th");
      index.scope = "row";
      const last = Math.min(first + perRow, value.length) - 1;
      index.textContent = named ? String(first / perRow + 1) : first === last ? `${first}` : `${first}–${last}`;
      row.append(index);
      for (let at = first; at <= last; at += 1) {
        const part = named ? `${named[at - first]} of row ${first / perRow + 1}` : `[${at}]`;
        const cell = this.valueCell([...path, at], value[at], original && original[at], editable, part);
        row.insertCell().append(cell);
      }
    }
    return table;
  }

  valueCell(path, value, original, editable, part) {
    const name = path.join(".");
    if (!editable) {
      const cell = document.createElement("span");
      cell.className = path.length > 1 && typeof path[path.length - 1] === "number" ? "cell" : "value";
      cell.textContent = shown(value);
      cell.title = shown(value);
      cell.dataset.item = name;
      return cell;
    }
    const input = document.createElement("input");
    input.type = "text";
    input.spellcheck = false;
    input.value = shown(value);
    input.dataset.item = name;
    input.setAttribute("aria-label", `user ${part ? `${path.slice(0, -1).join(".")} ${part}` : name}`);
    if (this.invalid === name) {
      input.classList.add("invalid");
      input.setAttribute("aria-invalid", "true");
    }
    if (typeof original === "string") input.classList.add("text");
    input.classList.toggle("changed", shown(value) !== shown(original));
    input.addEventListener("input", () => {
      put(this.edited, path, parsed(input.value, original));
      input.classList.toggle("changed", input.value !== shown(original));
      if (input.classList.contains("invalid")) {
        input.classList.remove("invalid");
        input.removeAttribute("aria-invalid");
        this.invalid = null;
      }
      this.showEditState();
    });
    return input;
  }

  showEditState() {
    const changed = this.changed();
    const user = this.tab === "user";
    this.element("user-write").hidden = !user;
    this.element("user-discard").hidden = !user;
    this.element("user-write").disabled = !changed;
    this.element("user-discard").disabled = !changed;
    const note = this.element("edit-note");
    note.textContent = !user
      ? "Read only: the factory set is written by a restore with the factory set."
      : changed
        ? "Changed, not written yet"
        : "Edit a value, then write the set";
    note.classList.toggle("changed", user && changed);
  }

  discard() {
    if (!this.sets) return;
    this.edited = copy(this.sets.user);
    this.render();
  }

  async backup() {
    try {
      const file = await download("/api/backup");
      save(file.blob, file.name);
    } catch (failure) {
      showFailure(failure, "Back up");
    }
  }

  async chooseFile() {
    const input = this.element("restore-file");
    const file = input.files[0];
    if (!file) return;
    if (file.size > largestFile) {
      showFailure({
        message: `${file.name} is larger than the ${largestFile / 1024} KiB a backup can be; nothing was written.`,
      });
      input.value = "";
      return;
    }
    this.file = { name: file.name, text: await file.text() };
    this.element("restore-name").textContent = file.name;
    this.element("restore-panel").hidden = false;
    this.previewRestore();
  }

  previewRestore() {
    if (!this.file) return;
    showRestorePreview(this.restoreRequest());
  }

  restoreRequest() {
    return {
      backup: this.file.text,
      fileName: this.file.name,
      factory: this.element("restore-factory").checked,
      switchMode: this.element("restore-switch").checked,
      anyUnit: this.element("restore-any").checked,
    };
  }

  closeRestore() {
    this.element("restore-panel").hidden = true;
    this.element("restore-file").value = "";
    this.file = null;
    hideRestorePreview();
  }

  async restore() {
    if (!this.file) return;
    const request = this.restoreRequest();
    this.closeRestore();
    await this.write("/api/restore", request);
  }

  async writeUser() {
    await this.write("/api/datasets/user", { set: this.edited });
  }

  // A write with its progress shown item by item, then the report of the read-back.
  async write(path, body) {
    this.writing = true;
    this.invalid = null;
    this.startWrite();
    this.showProgress({ done: 0, total: 1, items: [], running: true });
    let ended = false;
    const polled = this.pollProgress(async () => {
      await new Promise((resolve) => setTimeout(resolve, progressInterval));
      return ended;
    });
    let result = null;
    let failure = null;
    try {
      result = await post(path, body);
    } catch (error) {
      failure = error;
    }
    ended = true;
    await polled;
    this.showReport(path, result, failure);
    const userEdit = path === "/api/datasets/user";
    if (failure && userEdit) this.invalid = namedItem(failure.message);
    await this.endWrite(Boolean(failure) && this.element("write-items").children.length === 0, Boolean(failure) && userEdit);
    const invalid = this.element("dataset-view").querySelector("input.invalid");
    if (invalid) invalid.focus();
  }

  startWrite() {
    this.hold(true);
    for (const id of ["backup", "restore-choose", "user-write", "datasets-read"]) this.element(id).disabled = true;
    this.element("write-report").hidden = true;
    this.element("write-progress").hidden = false;
  }

  async endWrite(hideProgress, keepEdits) {
    if (hideProgress) this.element("write-progress").hidden = true;
    for (const id of ["backup", "restore-choose", "datasets-read"]) this.element(id).disabled = false;
    this.writing = false;
    this.hold(false);
    await this.read(keepEdits);
  }

  // The progress shown until ended() says the write is over, and once more after it.
  async pollProgress(ended) {
    const refresh = async () => {
      try {
        this.showProgress(await get("/api/progress"));
      } catch (failure) {
        // The progress is only shown; the write's own answer tells how it ended.
      }
    };
    do {
      await refresh();
    } while (!(await ended()));
    await refresh();
  }

  showProgress(progress) {
    this.lastProgress = progress;
    const bar = this.element("write-bar");
    bar.max = Math.max(progress.total, 1);
    bar.value = progress.done;
    this.element("write-count").textContent = `${progress.done} of ${progress.total} items`;
    const list = this.element("write-items");
    list.replaceChildren();
    progress.items.forEach((item, index) => {
      const entry = document.createElement("li");
      entry.textContent = item;
      const last = index === progress.items.length - 1;
      if (last && progress.running) entry.className = "current";
      if (last && !progress.running && progress.failure) entry.className = "failed";
      list.append(entry);
    });
    list.scrollTop = list.scrollHeight;
  }

  showReport(path, result, failure) {
    const report = this.element("write-report");
    report.hidden = false;
    report.replaceChildren();
    const heading = document.createElement("strong");
    const text = document.createElement("div");
    if (failure) {
      report.className = "write-report failed";
      heading.textContent = failure.result ? `${failure.result}` : "Not written";
      text.textContent = failure.message;
      showFailure(failure, undefined, "write");
    } else if (result.equal) {
      clearFailure("write");
      report.className = "write-report equal";
      heading.textContent = path === "/api/restore" ? "Restored" : "Written";
      text.textContent = result.text;
    } else {
      clearFailure("write");
      report.className = "write-report different";
      heading.textContent = `Read back: ${result.differences.length} value(s) differ.`;
      text.textContent = result.text;
    }
    report.append(heading, text);
  }
}
