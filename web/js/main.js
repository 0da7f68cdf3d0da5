// The console's page: the unit, live readings on the chromaticity diagram, the data sets.
import { get, hasToken } from "./api.js";
import { DataSets } from "./datasets.js";
import { Diagram } from "./diagram.js";
import { clearFailure, showFailure } from "./failures.js";
import { Readings } from "./readings.js";
import { askForToken } from "./token.js";
import { Trend } from "./trend.js";
import { UnitPanel } from "./unit.js";
// ---- u′v′ diagram, averaging, export, settings ----
import { setUpAveraging } from "./averaging.js";
import { setUpExport } from "./export.js";
import { SettingsPanel } from "./settings.js";
import { setUpUvDiagram } from "./uvdiagram.js";
// ---- end ----

const targetKey = "vrdx4ctl-target";
const defaultTarget = { x: 0.3127, y: 0.329, r: 0.005 }; // D65, within 0.005

function loadTarget() {
  try {
    const saved = JSON.parse(localStorage.getItem(targetKey));
    if (saved && [saved.x, saved.y, saved.r].every(Number.isFinite)) return saved;
  } catch (error) {
    // a damaged setting gives way to the default
  }
  return { ...defaultTarget };
}

function setUpTarget(diagram, readings) {
  const inputs = {
    x: document.getElementById("target-x"),
    y: document.getElementById("target-y"),
    r: document.getElementById("target-r"),
  };
  let target = loadTarget();
  const verdict = document.getElementById("target-verdict");
  const judge = () => {
    const last = readings.points().at(-1);
    if (!last) {
      verdict.textContent = "No reading yet.";
      verdict.className = "verdict";
      return;
    }
    const distance = Math.hypot(last.x - target.x, last.y - target.y);
    const inside = distance <= target.r;
    const where = inside ? "within" : "outside";
    verdict.textContent = `The last reading is ${distance.toFixed(4)} from the target: ${where} the tolerance of ${target.r}.`;
    verdict.className = `verdict ${inside ? "inside" : "outside"}`;
  };
  const show = () => {
    for (const key of ["x", "y", "r"]) inputs[key].value = target[key];
    diagram.setTarget(target);
    judge();
  };
  for (const key of ["x", "y", "r"]) {
    inputs[key].addEventListener("change", () => {
      const value = Number(inputs[key].value);
      const valid = Number.isFinite(value) && value >= 0 && value <= 1 && (key !== "r" || value > 0);
      if (valid) {
        target = { ...target, [key]: value };
        localStorage.setItem(targetKey, JSON.stringify(target));
      }
      show();
    });
  }
  document.getElementById("target-from-last").addEventListener("click", () => {
    const last = readings.points().at(-1);
    if (!last) return;
    target = { ...target, x: Number(last.x.toFixed(4)), y: Number(last.y.toFixed(4)) };
    localStorage.setItem(targetKey, JSON.stringify(target));
    show();
  });
  show();
  return judge;
}

function setUpZoom(diagram) {
  const whole = document.getElementById("zoom-whole");
  const close = document.getElementById("zoom-close");
  const set = (zoom) => {
    whole.classList.toggle("on", zoom === "whole");
    close.classList.toggle("on", zoom === "close");
    diagram.setZoom(zoom);
  };
  whole.addEventListener("click", () => set("whole"));
  close.addEventListener("click", () => set("close"));
}

async function start() {
  if (!hasToken()) {
    document.getElementById("no-token").hidden = false;
    document.getElementById("console").hidden = true;
    askForToken();
    return;
  }
  let shape;
  try {
    shape = await get("/api/diagram");
    clearFailure("diagram");
  } catch (failure) {
    showFailure(failure, "Loading the diagram", "diagram");
    return;
  }
  const diagram = new Diagram(document.getElementById("diagram"), shape);
  const trend = new Trend(
    document.getElementById("trend"),
    document.querySelectorAll(".trend-choice"),
    document.getElementById("trend-summary"),
  );
  let judge = () => {};
  let seriesViews = [];
  const readings = new Readings(shape.columns, (points, series) => {
    diagram.setPoints(points);
    trend.setSeries(series);
    judge();
    for (const view of seriesViews) view(series);
  });
  judge = setUpTarget(diagram, readings);
  setUpZoom(diagram);
  // ---- u′v′ diagram, averaging, export, settings ----
  seriesViews = [setUpUvDiagram(shape), setUpAveraging(readings)];
  setUpExport(showFailure);
  let datasets = null;
  const settings = new SettingsPanel(showFailure, () => datasets.follow());
  // ---- end ----

  // A write that runs when the page opens, or that another tab starts, is followed to its end.
  const unit = new UnitPanel(
    () => {
      readings.clear();
      datasets.read();
      settings.read();
    },
    () => datasets.follow(),
  );
  datasets = new DataSets((held) => {
    readings.hold(held);
    unit.hold(held);
  });
  await unit.start();
  readings.start();
  await datasets.read();
  // A write that runs now is followed to its end before the settings are read: the data sets may
  // have come from the console's copy, and the unit panel may not have seen the write yet.
  await datasets.follow();
  await settings.read();
  document.body.dataset.ready = "yes";
}

start();
