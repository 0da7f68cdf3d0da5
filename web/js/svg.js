// SVG elements for the diagram and the trend.

const ns = "http://www.w3.org/2000/svg";

export function node(name, attributes = {}, parent = null) {
  const element = document.createElementNS(ns, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  if (parent) parent.append(element);
  return element;
}

// A wavelength's tick and label on a spectral locus, drawn outwards (dx, dy away from the white
// point, in chart units) from the locus point at (x, y) in pixels; px is one screen pixel.
export function wavelengthLabel(layer, x, y, dx, dy, nm, px) {
  const length = Math.hypot(dx, dy) || 1;
  const ux = dx / length;
  const uy = dy / length;
  node("line", { x1: x, y1: y, x2: x + ux * 6 * px, y2: y - uy * 6 * px, class: "locus" }, layer);
  const label = node(
    "text",
    {
      x: x + ux * 10 * px,
      y: y - uy * 10 * px + 3.5 * px,
      class: "nm-label",
      "text-anchor": ux < -0.3 ? "end" : ux > 0.3 ? "start" : "middle",
      "font-size": 10 * px,
    },
    layer,
  );
  label.textContent = nm;
}
