// The CIE 1931 xy chromaticity diagram: the spectral locus filled with its colours, the Planckian
// locus with its temperatures, the target and its tolerance circle, and the measured points.
// Drawn in SVG in xy units scaled by 1000, with y upwards.
import { node, wavelengthLabel } from "./svg.js";

const scale = 1000;
const whole = { x0: -0.075, x1: 0.83, y0: -0.07, y1: 0.9 };
const aspect = (whole.y1 - whole.y0) / (whole.x1 - whole.x0);
const labelledNm = [460, 470, 480, 490, 500, 510, 520, 540, 560, 580, 600, 620, 700];
const shownPoints = 400;

const sx = (x) => x * scale;
const sy = (y) => -y * scale;

// The colour of each chromaticity at its brightest, softened, as an image of the view.
function gamutImage(view, width) {
  const height = Math.round(width * aspect);
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  const image = context.createImageData(width, height);
  const encode = (c) => (c <= 0.0031308 ? 12.92 * c : 1.055 * Math.pow(c, 1 / 2.4) - 0.055);
  for (let row = 0; row < height; ++row) {
    const y = view.y1 - ((row + 0.5) / height) * (view.y1 - view.y0);
    for (let column = 0; column < width; ++column) {
      const x = view.x0 + ((column + 0.5) / width) * (view.x1 - view.x0);
      const at = (row * width + column) * 4;
      if (y <= 0.001 || x < 0) continue;
      const X = x / y;
      const Z = (1 - x - y) / y;
      let r = 3.2406 * X - 1.5372 - 0.4986 * Z;
      let g = -0.9689 * X + 1.8758 + 0.0415 * Z;
      let b = 0.0557 * X - 0.204 + 1.057 * Z;
      const lowest = Math.min(r, g, b, 0);
      r -= lowest;
      g -= lowest;
      b -= lowest;
      const highest = Math.max(r, g, b) || 1;
      image.data[at] = 255 * (0.28 + 0.72 * encode(r / highest));
      image.data[at + 1] = 255 * (0.28 + 0.72 * encode(g / highest));
      image.data[at + 2] = 255 * (0.28 + 0.72 * encode(b / highest));
      image.data[at + 3] = 255;
    }
  }
  context.putImageData(image, 0, 0);
  return canvas.toDataURL("image/png");
}

function niceStep(span) {
  for (const step of [0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1]) {
    if (span / step <= 9) return step;
  }
  return 0.2;
}

export class Diagram {
  constructor(svg, data) {
    this.svg = svg;
    this.data = data;
    this.points = [];
    this.target = null;
    this.zoom = "whole";
    this.imageCache = new Map();
    new ResizeObserver(() => this.render()).observe(svg);
  }

  setPoints(points) {
    this.points = points;
    this.renderPoints();
  }

  setTarget(target) {
    this.target = target;
    this.render();
  }

  setZoom(zoom) {
    this.zoom = zoom;
    this.render();
  }

  view() {
    if (this.zoom === "whole") return whole;
    const last = this.points[this.points.length - 1];
    const centre = this.target || last || { x: 0.3127, y: 0.329 };
    const half = Math.max(4 * (this.target ? this.target.r : 0.005), 0.012);
    return { x0: centre.x - half, x1: centre.x + half, y0: centre.y - half * aspect, y1: centre.y + half * aspect };
  }

  render() {
    const view = this.view();
    const width = view.x1 - view.x0;
    const pixels = this.svg.clientWidth || 560;
    // User units per pixel of the screen, for sizes that stay the same at every zoom.
    const px = (width * scale) / pixels;
    this.px = px;
    this.svg.setAttribute("viewBox", `${sx(view.x0)} ${sy(view.y1)} ${width * scale} ${(view.y1 - view.y0) * scale}`);
    this.svg.replaceChildren();
    const defs = node("defs", {}, this.svg);
    const clip = node("clipPath", { id: "locus-clip" }, defs);
    const locus = this.data.spectralLocus;
    const outline = locus.map(([, x, y], i) => `${i ? "L" : "M"}${sx(x)},${sy(y)}`).join(" ") + " Z";
    node("path", { d: outline }, clip);

    const key = `${this.zoom}:${view.x0.toFixed(4)}:${view.y0.toFixed(4)}:${width.toFixed(4)}`;
    if (!this.imageCache.has(key)) {
      if (this.imageCache.size > 8) this.imageCache.clear();
      this.imageCache.set(key, gamutImage(view, this.zoom === "whole" ? 360 : 200));
    }
    node(
      "image",
      {
        href: this.imageCache.get(key),
        x: sx(view.x0),
        y: sy(view.y1),
        width: width * scale,
        height: (view.y1 - view.y0) * scale,
        preserveAspectRatio: "none",
        "clip-path": "url(#locus-clip)",
        opacity: 0.9,
      },
      this.svg,
    );
    this.drawGrid(view, px);
    node("path", { d: outline, class: "locus" }, this.svg);
    this.drawWavelengths(px);
    this.drawPlanck(px, view);
    this.targetLayer = node("g", {}, this.svg);
    this.pointLayer = node("g", {}, this.svg);
    this.drawTarget();
    this.renderPoints();
    // The halo of the labels, as wide at every zoom.
    for (const text of this.svg.querySelectorAll("text")) text.setAttribute("stroke-width", 3 * px);
  }

  drawGrid(view, px) {
    const step = niceStep(view.x1 - view.x0);
    const digits = step < 0.01 ? 3 : step < 0.1 ? 2 : 1;
    const grid = node("g", {}, this.svg);
    const font = 11 * px;
    // Tick labels keep clear of the axis names in the corners.
    const clear = (28 * px) / scale;
    for (let x = Math.ceil(view.x0 / step) * step; x <= view.x1; x += step) {
      node("line", { x1: sx(x), x2: sx(x), y1: sy(view.y0), y2: sy(view.y1), class: "grid" }, grid);
      if ((x >= 0 || this.zoom !== "whole") && x < view.x1 - clear) {
        const label = node(
          "text",
          { x: sx(x), y: sy(view.y0) - 6 * px, class: "tick", "text-anchor": "middle", "font-size": font },
          grid,
        );
        label.textContent = x.toFixed(digits);
      }
    }
    for (let y = Math.ceil(view.y0 / step) * step; y <= view.y1; y += step) {
      node("line", { x1: sx(view.x0), x2: sx(view.x1), y1: sy(y), y2: sy(y), class: "grid" }, grid);
      if ((y >= 0 || this.zoom !== "whole") && y < view.y1 - clear) {
        const label = node(
          "text",
          { x: sx(view.x0) + 5 * px, y: sy(y) - 3 * px, class: "tick", "font-size": font },
          grid,
        );
        label.textContent = y.toFixed(digits);
      }
    }
    if (this.zoom === "whole") {
      node("line", { x1: sx(0), x2: sx(view.x1), y1: sy(0), y2: sy(0), class: "axis" }, grid);
      node("line", { x1: sx(0), x2: sx(0), y1: sy(0), y2: sy(view.y1), class: "axis" }, grid);
    }
    const xName = node(
      "text",
      { x: sx(view.x1) - 12 * px, y: sy(view.y0) - 20 * px, class: "axis-name", "font-size": 13 * px },
      grid,
    );
    xName.textContent = "x";
    const yName = node(
      "text",
      { x: sx(view.x0) + 8 * px, y: sy(view.y1) + 18 * px, class: "axis-name", "font-size": 13 * px },
      grid,
    );
    yName.textContent = "y";
  }

  drawWavelengths(px) {
    const layer = node("g", {}, this.svg);
    for (const [wavelength, x, y] of this.data.spectralLocus) {
      // By whole nanometres: a wavelength computed in steps is not exactly a whole number.
      const nm = Math.round(wavelength);
      if (!labelledNm.includes(nm)) continue;
      // Outwards from the white point.
      wavelengthLabel(layer, sx(x), sy(y), x - 0.3333, y - 0.3333, nm, px);
    }
  }

  drawPlanck(px, view) {
    const layer = node("g", {}, this.svg);
    const path = this.data.planckianLocus.map(([, x, y], i) => `${i ? "L" : "M"}${sx(x)},${sy(y)}`).join(" ");
    node("path", { d: path, class: "planck" }, layer);
    const marks = this.data.planckianMarks;
    const shown = this.zoom === "whole" ? [2000, 3000, 4000, 6500, 10000] : marks.map(([k]) => k);
    for (const [kelvin, x, y] of marks) {
      if (!shown.includes(kelvin)) continue;
      if (x < view.x0 || x > view.x1 || y < view.y0 || y > view.y1) continue;
      node("circle", { cx: sx(x), cy: sy(y), r: 2.2 * px, class: "planck-mark", fill: "#1d2533" }, layer);
      const label = node(
        "text",
        { x: sx(x) + 4 * px, y: sy(y) + 13 * px, class: "planck-label", "font-size": 10 * px },
        layer,
      );
      label.textContent = `${kelvin} K`;
    }
  }

  drawTarget() {
    this.targetLayer.replaceChildren();
    if (!this.target) return;
    const { x, y, r } = this.target;
    const px = this.px;
    node("circle", { cx: sx(x), cy: sy(y), r: r * scale, class: "target-area" }, this.targetLayer);
    const arm = Math.max(r * scale * 0.35, 5 * px);
    node("line", { x1: sx(x) - arm, x2: sx(x) + arm, y1: sy(y), y2: sy(y), class: "target-cross" }, this.targetLayer);
    node("line", { x1: sx(x), x2: sx(x), y1: sy(y) - arm, y2: sy(y) + arm, class: "target-cross" }, this.targetLayer);
  }

  renderPoints() {
    if (!this.pointLayer) return;
    this.pointLayer.replaceChildren();
    const points = this.points.slice(-shownPoints);
    const px = this.px;
    points.forEach((point, index) => {
      const latest = index === points.length - 1;
      const inside = this.target && Math.hypot(point.x - this.target.x, point.y - this.target.y) <= this.target.r;
      const circle = node(
        "circle",
        {
          cx: sx(point.x),
          cy: sy(point.y),
          r: (latest ? 5 : 2.6) * px,
          class: `point${latest ? " latest" : ""}${latest && inside ? " inside" : ""}`,
          opacity: latest ? 1 : 0.25 + 0.6 * (index / points.length),
        },
        this.pointLayer,
      );
      const title = node("title", {}, circle);
      title.textContent = `x ${point.x.toFixed(4)}, y ${point.y.toFixed(4)}`;
    });
  }
}
