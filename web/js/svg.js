// SVG elements for the diagram and the trend.

const ns = "http://www.w3.org/2000/svg";

export function node(name, attributes = {}, parent = null) {
  const element = document.createElementNS(ns, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  if (parent) parent.append(element);
  return element;
}
