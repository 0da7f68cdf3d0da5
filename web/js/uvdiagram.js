// The CIE 1976 u′v′ chromaticity diagram beside the xy one: the spectral and Planckian loci
// converted from the server's xy, the target with its tolerance as a Δu′v′ radius, the readings.
// Drawn in SVG in u′v′ units scaled by 1000, with v′ upwards.
import { deltaUv, uvOf } from "./colour.js";
import { node, wavelengthLabel } from "./svg.js";

const scale = 1000;
const view = { u0: -0.045, u1: 0.66, v0: -0.045, v1: 0.635 };
const labelledNm = [450, 460, 470, 480, 490, 500, 510, 520, 540, 560, 580, 600, 620, 700];
const shownKelvin = [2000, 3000, 4000, 6500, 10000];
const shownPoints = 400;
const toleranceKey = "vrdx4ctl-uv-tolerance";
const defaultTolerance = 0.004;

const su = (u) => u * scale;
const sv = (v) => -v * scale;
const path = (points) => points.map(({ u, v }, i) => `${i ? "L" : "M"}${su(u)},${sv(v)}`).join(" ");

export class UvDiagram {
  constructor(svg, data) {
    this.svg = svg;
    this.locus = data.spectralLocus.map(([nm, x, y]) => ({ nm: Math.round(nm), ...uvOf(x, y) }));
    this.planck = data.planckianLocus.map(([, x, y]) => uvOf(x, y));
    this.marks = data.planckianMarks.map(([kelvin, x, y]) => ({ kelvin, ...uvOf(x, y) }));
    this.points = [];
    this.target = null;
    this.tolerance = defaultTolerance;
    new ResizeObserver(() => this.render()).observe(svg);
  }

  setPoints(points) {
    this.points = points;
    this.renderPoints();
  }

  // target: xy; tolerance: the Δu′v′ radius.
  setTarget(target, tolerance) {
    this.target = target ? uvOf(target.x, target.y) : null;
    this.tolerance = tolerance;
    this.render();
  }

  render() {
    const width = view.u1 - view.u0;
    const height = view.v1 - view.v0;
    const px = (width * scale) / (this.svg.clientWidth || 500);
    this.px = px;
    this.svg.setAttribute("viewBox", `${su(view.u0)} ${sv(view.v1)} ${width * scale} ${height * scale}`);
    this.svg.replaceChildren();
    const grid = node("g", {}, this.svg);
    for (let step = 0; step <= 0.6 + 1e-9; step += 0.1) {
      node("line", { x1: su(step), x2: su(step), y1: sv(view.v0), y2: sv(view.v1), class: "grid" }, grid);
      node("line", { x1: su(view.u0), x2: su(view.u1), y1: sv(step), y2: sv(step), class: "grid" }, grid);
      const uTick = node(
        "text",
        { x: su(step), y: sv(view.v0) - 6 * px, class: "tick", "text-anchor": "middle", "font-size": 11 * px },
        grid,
      );
      uTick.textContent = step.toFixed(1);
      // Clear of the axis name in the corner.
      if (step > 0 && step < view.v1 - 0.05) {
        const vTick = node("text", { x: su(view.u0) + 5 * px, y: sv(step) - 3 * px, class: "tick", "font-size": 11 * px }, grid);
        vTick.textContent = step.toFixed(1);
      }
    }
    const uName = node("text", { x: su(view.u1) - 16 * px, y: sv(view.v0) - 20 * px, class: "axis-name", "font-size": 13 * px }, grid);
    uName.textContent = "u′";
    const vName = node("text", { x: su(view.u0) + 8 * px, y: sv(view.v1) + 18 * px, class: "axis-name", "font-size": 13 * px }, grid);
    vName.textContent = "v′";

    node("path", { d: path(this.locus) + " Z", class: "locus uv-locus" }, this.svg);
    this.drawWavelengths(px);
    node("path", { d: path(this.planck), class: "planck" }, this.svg);
    for (const { kelvin, u, v } of this.marks) {
      if (!shownKelvin.includes(kelvin)) continue;
      node("circle", { cx: su(u), cy: sv(v), r: 2.2 * px, class: "planck-mark", fill: "#1d2533" }, this.svg);
      const label = node("text", { x: su(u) + 4 * px, y: sv(v) + 13 * px, class: "planck-label", "font-size": 10 * px }, this.svg);
      label.textContent = `${kelvin} K`;
    }
    this.targetLayer = node("g", {}, this.svg);
    if (this.target) {
      const { u, v } = this.target;
      node("circle", { cx: su(u), cy: sv(v), r: this.tolerance * scale, class: "target-area" }, this.targetLayer);
      const arm = Math.max(this.tolerance * scale * 0.35, 5 * px);
      node("line", { x1: su(u) - arm, x2: su(u) + arm, y1: sv(v), y2: sv(v), class: "target-cross" }, this.targetLayer);
      node("line", { x1: su(u), x2: su(u), y1: sv(v) - arm, y2: sv(v) + arm, class: "target-cross" }, this.targetLayer);
    }
    this.pointLayer = node("g", {}, this.svg);
    this.renderPoints();
    for (const text of this.svg.querySelectorAll("text")) text.setAttribute("stroke-width", 3 * px);
  }

  drawWavelengths(px) {
    const white = uvOf(0.3333, 0.3333);
    const layer = node("g", {}, this.svg);
    for (const { nm, u, v } of this.locus) {
      if (!labelledNm.includes(nm)) continue;
      wavelengthLabel(layer, su(u), sv(v), u - white.u, v - white.v, nm, px);
    }
  }

  renderPoints() {
    if (!this.pointLayer) return;
    this.pointLayer.replaceChildren();
    const points = this.points.slice(-shownPoints);
    const px = this.px;
    points.forEach((point, index) => {
      const latest = index === points.length - 1;
      const inside = this.target && deltaUv(point, this.target) <= this.tolerance;
      const circle = node(
        "circle",
        {
          cx: su(point.u),
          cy: sv(point.v),
          r: (latest ? 5 : 2.6) * px,
          class: `point${latest ? " latest" : ""}${latest && inside ? " inside" : ""}`,
          opacity: latest ? 1 : 0.25 + 0.6 * (index / points.length),
        },
        this.pointLayer,
      );
      node("title", {}, circle).textContent = `u′ ${point.u.toFixed(4)}, v′ ${point.v.toFixed(4)}`;
    });
  }
}

// The diagram with its tolerance field and verdict; the target is the xy diagram's (its fields).
export function setUpUvDiagram(data) {
  const element = (id) => document.getElementById(id);
  const diagram = new UvDiagram(element("uv-diagram"), data);
  const input = element("uv-tolerance");
  const verdict = element("uv-verdict");
  const saved = Number(localStorage.getItem(toleranceKey));
  let tolerance = saved > 0 && saved <= 0.2 ? saved : defaultTolerance;
  let points = [];
  const target = () => {
    const x = Number(element("target-x").value);
    const y = Number(element("target-y").value);
    return Number.isFinite(x) && Number.isFinite(y) && x + y > 0 ? { x, y } : null;
  };
  const judge = () => {
    const last = points.at(-1);
    const aim = target();
    if (!last || !aim) {
      verdict.textContent = "No reading yet.";
      verdict.className = "verdict";
      return;
    }
    const distance = deltaUv(last, uvOf(aim.x, aim.y));
    const inside = distance <= tolerance;
    verdict.textContent = `Δu′v′ of the last reading from the target: ${distance.toFixed(4)}, ${
      inside ? "within" : "outside"
    } the tolerance of ${tolerance}.`;
    verdict.className = `verdict ${inside ? "inside" : "outside"}`;
  };
  const show = () => {
    input.value = tolerance;
    diagram.setTarget(target(), tolerance);
    judge();
  };
  input.addEventListener("change", () => {
    const value = Number(input.value);
    if (Number.isFinite(value) && value > 0 && value <= 0.2) {
      tolerance = value;
      localStorage.setItem(toleranceKey, String(value));
    }
    show();
  });
  // After the xy diagram's own handlers have taken the new target.
  for (const id of ["target-x", "target-y"]) element(id).addEventListener("change", () => setTimeout(show));
  element("target-from-last").addEventListener("click", () => setTimeout(show));
  show();
  return (series) => {
    points = series
      .filter((r) => r.xyz && r.xyz.uPrime !== null && r.xyz.uPrime !== undefined)
      .map((r) => ({ u: r.xyz.uPrime, v: r.xyz.vPrime }));
    diagram.setPoints(points);
    judge();
  };
}
