// The diagrams and the trend saved as files: the SVG as drawn, with the page's styles written into
// each element (so the file looks the same on its own), and a PNG of it drawn on a canvas.
import { save } from "./api.js";

// The properties that the page's style sheet sets on the drawings; those of the first list are
// inherited, and written where they differ from the parent's.
const inherited = [
  "fill",
  "fill-opacity",
  "stroke",
  "stroke-width",
  "stroke-opacity",
  "stroke-dasharray",
  "stroke-linejoin",
  "font-family",
  "font-size",
  "font-style",
  "font-weight",
  "paint-order",
];
const own = { opacity: "1", "vector-effect": "none" };
const pngScale = 2;

// The SVG as a file of its own: every element's computed style as presentation attributes (no
// style attributes, which a policy against inline style would drop), on the page's background.
export function svgText(svg) {
  const copy = svg.cloneNode(true);
  const originals = [svg, ...svg.querySelectorAll("*")];
  const copies = [copy, ...copy.querySelectorAll("*")];
  const computed = originals.map((original) => getComputedStyle(original));
  originals.forEach((original, index) => {
    const style = computed[index];
    const parent = index === 0 ? null : computed[originals.indexOf(original.parentElement)];
    const write = (property, value) => {
      if (value && !copies[index].hasAttribute(property)) copies[index].setAttribute(property, value);
    };
    for (const property of inherited) {
      const value = style.getPropertyValue(property);
      if (!parent || parent.getPropertyValue(property) !== value) write(property, value);
    }
    for (const [property, initial] of Object.entries(own)) {
      const value = style.getPropertyValue(property);
      if (value !== initial) write(property, value);
    }
  });
  // Sizes that the stroke keeps at every scale are as wide as on the screen.
  const box = svg.getBoundingClientRect();
  copy.setAttribute("xmlns", "http://www.w3.org/2000/svg");
  copy.setAttribute("width", Math.round(box.width));
  copy.setAttribute("height", Math.round(box.height));
  const [x, y, width, height] = (svg.getAttribute("viewBox") || `0 0 ${box.width} ${box.height}`).split(/\s+/);
  const background = document.createElementNS("http://www.w3.org/2000/svg", "rect");
  for (const [key, value] of Object.entries({ x, y, width, height, fill: getComputedStyle(svg).backgroundColor })) {
    background.setAttribute(key, value);
  }
  copy.prepend(background);
  return new XMLSerializer().serializeToString(copy);
}

// The SVG drawn on an offscreen canvas at twice its size: a PNG blob.
export async function pngBlob(svg) {
  const text = svgText(svg);
  const box = svg.getBoundingClientRect();
  const url = URL.createObjectURL(new Blob([text], { type: "image/svg+xml" }));
  try {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = Math.round(box.width * pngScale);
    canvas.height = Math.round(box.height * pngScale);
    const context = canvas.getContext("2d");
    context.scale(pngScale, pngScale);
    context.drawImage(image, 0, 0, box.width, box.height);
    return await new Promise((resolve, reject) =>
      canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("The PNG could not be made."))), "image/png"),
    );
  } finally {
    URL.revokeObjectURL(url);
  }
}

function stamp() {
  return new Date().toISOString().replace(/[-:]/g, "").replace(/\..*/, "Z");
}

// Each button with data-export="svg|png" and data-target="ID of the SVG" saves that SVG.
export function setUpExport(onFailure) {
  for (const button of document.querySelectorAll("button[data-export]")) {
    button.addEventListener("click", async () => {
      const svg = document.getElementById(button.dataset.target);
      const name = `vrdx4-${button.dataset.target}-${stamp()}`;
      try {
        if (button.dataset.export === "svg") {
          save(new Blob([svgText(svg)], { type: "image/svg+xml" }), `${name}.svg`);
        } else {
          save(await pngBlob(svg), `${name}.png`);
        }
      } catch (error) {
        onFailure({ message: `Saving ${name}.${button.dataset.export} failed: ${error.message}` });
      }
    });
  }
}
