// Measuring once, the live series' interval, and the statistics of the last N readings: mean,
// standard deviation and range of x, y, Y and CCT.

const quantities = [
  { name: "x", unit: "", take: (xyz) => xyz.x, digits: 4 },
  { name: "y", unit: "", take: (xyz) => xyz.y, digits: 4 },
  { name: "Y", unit: "cd/m²", take: (xyz) => xyz.Y, digits: 3 },
  { name: "CCT", unit: "K", take: (xyz) => xyz.cct, digits: 0 },
];
const intervalKey = "vrdx4ctl-interval";
const countKey = "vrdx4ctl-average-count";

// Mean, sample standard deviation (0 for one value), lowest and highest.
export function statistics(values) {
  const mean = values.reduce((a, b) => a + b, 0) / values.length;
  const variance =
    values.length > 1 ? values.reduce((sum, v) => sum + (v - mean) ** 2, 0) / (values.length - 1) : 0;
  return { mean, sd: Math.sqrt(variance), low: Math.min(...values), high: Math.max(...values) };
}

function cell(row, text, header = false) {
  const element = document.createElement(header ? "th" : "td");
  element.textContent = text;
  row.append(element);
}

export function setUpAveraging(readings) {
  const element = (id) => document.getElementById(id);
  const interval = element("series-interval");
  const count = element("average-count");
  const savedInterval = localStorage.getItem(intervalKey);
  if (savedInterval && [...interval.options].some((o) => o.value === savedInterval)) interval.value = savedInterval;
  const savedCount = Number(localStorage.getItem(countKey));
  if (Number.isInteger(savedCount) && savedCount >= 2 && savedCount <= 1000) count.value = savedCount;
  readings.setInterval(Number(interval.value));
  interval.addEventListener("change", () => {
    localStorage.setItem(intervalKey, interval.value);
    readings.setInterval(Number(interval.value));
  });
  const once = element("measure-once");
  once.addEventListener("click", async () => {
    once.disabled = true;
    await readings.measureOnce();
    once.disabled = false;
  });

  let series = [];
  const render = () => {
    const wanted = Math.max(2, Math.min(1000, Math.round(Number(count.value)) || 10));
    const recent = series.filter((r) => r.xyz && r.xyz.x !== null && r.xyz.x !== undefined).slice(-wanted);
    const body = element("average-rows");
    body.replaceChildren();
    for (const { name, unit, take, digits } of quantities) {
      const row = document.createElement("tr");
      row.dataset.quantity = name;
      cell(row, unit ? `${name} (${unit})` : name, true);
      const values = recent.map((r) => take(r.xyz)).filter((v) => v !== null && v !== undefined);
      if (values.length === 0) {
        for (let i = 0; i < 3; ++i) cell(row, "–");
      } else {
        const { mean, sd, low, high } = statistics(values);
        cell(row, mean.toFixed(digits));
        cell(row, sd.toFixed(digits + 1));
        cell(row, `${low.toFixed(digits)} – ${high.toFixed(digits)}`);
      }
      body.append(row);
    }
    element("average-note").textContent =
      recent.length < wanted
        ? `Over ${recent.length} of the ${wanted} readings asked for.`
        : `Over the last ${wanted} readings.`;
  };
  count.addEventListener("change", () => {
    localStorage.setItem(countKey, count.value);
    render();
  });
  render();
  return (latest) => {
    series = latest;
    render();
  };
}
