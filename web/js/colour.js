// CIE 1931 xy to CIE 1976 u′v′, and the distance in u′v′ that display calibration judges by.

export function uvOf(x, y) {
  const d = -2 * x + 12 * y + 3;
  return { u: (4 * x) / d, v: (9 * y) / d };
}

export function deltaUv(a, b) {
  return Math.hypot(a.u - b.u, a.v - b.v);
}
