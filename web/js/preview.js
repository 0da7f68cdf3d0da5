// Before a restore: what the backup holds and how it differs from the unit, item by item, checked
// as the restore checks it; nothing is written until the restore is confirmed.
import { post } from "./api.js";

const shownValue = (value) => (typeof value === "string" ? value : JSON.stringify(value));

function line(parent, tag, text, className) {
  const element = document.createElement(tag);
  element.textContent = text;
  if (className) element.className = className;
  parent.append(element);
  return element;
}

// request: the restore's body. Fills the panel's preview; null when the file is refused.
export async function showRestorePreview(request) {
  const panel = document.getElementById("restore-preview");
  const run = document.getElementById("restore-run");
  const asked = String(Number(panel.dataset.request || 0) + 1);
  panel.dataset.request = asked;
  panel.hidden = false;
  panel.replaceChildren();
  panel.className = "restore-preview";
  line(panel, "p", "Comparing the backup with the unit…", "note");
  let preview;
  try {
    preview = await post("/api/restore/preview", request);
  } catch (failure) {
    if (panel.hidden || panel.dataset.request !== asked) return null;
    panel.replaceChildren();
    panel.classList.add("refused");
    line(panel, "p", failure.message, "refusal");
    return null;
  }
  // Closed or chosen again meanwhile.
  if (panel.hidden || panel.dataset.request !== asked) return null;
  panel.replaceChildren();
  line(panel, "p", `Taken from unit ${preview.fileUnit.serial} (${preview.fileUnit.model}) at ${preview.takenAt}.`);
  const held = line(panel, "ul", "", "preview-sets");
  for (const set of preview.sets) {
    line(
      held,
      "li",
      `${set.set} data set: ${set.items} items, description ${set.description}` +
        (set.restored ? " — restored" : " — not restored (only with the factory data set)"),
    );
  }
  if (preview.refusal) {
    panel.classList.add("refused");
    line(panel, "p", preview.refusal.message, "refusal");
  }
  const restored = new Set(preview.sets.filter((s) => s.restored).map((s) => s.set));
  const differences = preview.differences.filter((d) => restored.has(d.item.split(" ")[0]));
  if (differences.length === 0) {
    line(panel, "p", "Every item that the restore writes already equals the unit's.", "preview-equal");
  } else {
    line(panel, "p", `${differences.length} item${differences.length === 1 ? "" : "s"} of the unit would change:`);
    const table = line(panel, "table", "", "preview-table");
    const head = line(table, "thead", "");
    const headRow = line(head, "tr", "");
    for (const name of ["item", "the unit now", "the backup"]) line(headRow, "th", name);
    const body = line(table, "tbody", "");
    for (const d of differences) {
      const row = line(body, "tr", "");
      line(row, "td", d.item);
      line(row, "td", shownValue(d.unit));
      line(row, "td", shownValue(d.file));
    }
  }
  run.textContent = differences.length ? `Restore: change ${differences.length} item${differences.length === 1 ? "" : "s"}` : "Restore";
  return preview;
}

export function hideRestorePreview() {
  const panel = document.getElementById("restore-preview");
  panel.hidden = true;
  panel.replaceChildren();
  document.getElementById("restore-run").textContent = "Restore";
}
