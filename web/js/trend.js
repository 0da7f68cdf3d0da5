// A value of the series over time (CCT, x, y, Duv or the front illuminance), to see drift and
// warming up at a glance. Drawn in SVG in screen pixels.
import { node } from "./svg.js";

const shown = 600; // the latest readings drawn
const choices = {
  cct: { label: "CCT (K)", take: (r) => r.xyz && r.xyz.cct, digits: 0 },
  x: { label: "x", take: (r) => r.xyz && r.xyz.x, digits: 4 },
  y: { label: "y", take: (r) => r.xyz && r.xyz.y, digits: 4 },
  duv: { label: "Duv", take: (r) => r.xyz && r.xyz.duv, digits: 4 },
  lux: { label: "front lux", take: (r) => r.front && r.front.lux, digits: 1 },
};

export class Trend {
  constructor(svg, buttons, summary) {
    this.svg = svg;
    this.summary = summary;
    this.series = [];
    this.choice = "cct";
    this.buttons = buttons;
    for (const button of buttons) {
      button.addEventListener("click", () => {
        this.choice = button.dataset.value;
        this.render();
      });
    }
    new ResizeObserver(() => this.render()).observe(svg);
  }

  setSeries(series) {
    this.series = series;
    this.render();
  }

  render() {
    for (const button of this.buttons) button.classList.toggle("on", button.dataset.value === this.choice);
    const { label, take, digits } = choices[this.choice];
    const width = this.svg.clientWidth || 600;
    const height = this.svg.clientHeight || 150;
    this.svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
    this.svg.replaceChildren();
    const points = this.series
      .slice(-shown)
      .map((r) => ({ t: r.time, v: take(r) }))
      .filter((p) => p.v !== null && p.v !== undefined);
    if (points.length < 2) {
      const text = node(
        "text",
        { x: width / 2, y: height / 2, "text-anchor": "middle", class: "trend-empty" },
        this.svg,
      );
      text.textContent = "The trend shows once there are readings.";
      this.summary.textContent = "";
      return;
    }
    const left = 58;
    const right = 10;
    const top = 8;
    const bottom = 20;
    const values = points.map((p) => p.v);
    let low = Math.min(...values);
    let high = Math.max(...values);
    const mean = values.reduce((a, b) => a + b, 0) / values.length;
    const pad = (high - low) * 0.15 || Math.abs(mean) * 0.001 || 1;
    low -= pad;
    high += pad;
    const t0 = points[0].t;
    const t1 = Math.max(points[points.length - 1].t, t0 + 1);
    const px = (t) => left + ((t - t0) / (t1 - t0)) * (width - left - right);
    const py = (v) => top + (1 - (v - low) / (high - low)) * (height - top - bottom);
    for (const v of [low + pad, (low + high) / 2, high - pad]) {
      node("line", { x1: left, x2: width - right, y1: py(v), y2: py(v), class: "trend-grid" }, this.svg);
      const tick = node("text", { x: left - 6, y: py(v) + 4, "text-anchor": "end", class: "trend-tick" }, this.svg);
      tick.textContent = v.toFixed(digits);
    }
    // The last tick ends at the plot's right edge, so that it is not cut off.
    for (const [t, anchor] of [
      [t0, "middle"],
      [(t0 + t1) / 2, "middle"],
      [t1, "end"],
    ]) {
      const tick = node("text", { x: px(t), y: height - 5, "text-anchor": anchor, class: "trend-tick" }, this.svg);
      tick.textContent = `${(t - t0).toFixed(0)} s`;
    }
    const path = points.map((p, i) => `${i ? "L" : "M"}${px(p.t).toFixed(1)},${py(p.v).toFixed(1)}`).join(" ");
    node("path", { d: path, class: "trend-line" }, this.svg);
    const last = points[points.length - 1];
    node("circle", { cx: px(last.t), cy: py(last.v), r: 3.5, class: "trend-last" }, this.svg);
    const [lowest, highest] = [Math.min(...values), Math.max(...values)].map((v) => v.toFixed(digits));
    this.summary.textContent = `${label}: mean ${mean.toFixed(digits)}, range ${lowest} to ${highest} over ${points.length} readings`;
  }
}
