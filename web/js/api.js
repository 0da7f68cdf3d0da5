// Calls of the console's API. The token comes once in the page's address; it is kept in this
// tab's session storage, taken out of the address, and sent in an Authorization header, which no
// other site's page can make the browser send.

const storageKey = "vrdx4ctl-token";

function takeToken() {
  const url = new URL(location.href);
  const given = url.searchParams.get("token");
  if (given) {
    sessionStorage.setItem(storageKey, given);
    url.searchParams.delete("token");
    history.replaceState(null, "", url.pathname + url.search + url.hash);
  }
  return sessionStorage.getItem(storageKey);
}

const token = takeToken();

export function hasToken() {
  return Boolean(token);
}

// A failure as the server reports it: the message as vrdx4ctl says it, the result code's name
// and what to do, and whether the console was only busy.
export class Failure extends Error {
  constructor(error, status) {
    super(error.message || `The request failed (HTTP ${status}).`);
    this.result = error.result || null;
    this.advice = error.advice || null;
    this.status = status;
    this.busy = error.exitStatus === 4 && !error.result;
  }
}

async function call(method, path, body) {
  const options = { method, headers: { Authorization: `Bearer ${token}` }, cache: "no-store" };
  if (body !== undefined) {
    options.headers["Content-Type"] = "application/json";
    options.body = JSON.stringify(body);
  }
  let response;
  try {
    response = await fetch(path, options);
  } catch (error) {
    throw new Failure({ message: "The console does not answer: is vrdx4ctl serve still running?" }, 0);
  }
  return response;
}

async function json(response) {
  let value = null;
  try {
    value = await response.json();
  } catch (error) {
    value = null;
  }
  if (!response.ok) throw new Failure((value && value.error) || {}, response.status);
  return value;
}

export async function get(path) {
  return json(await call("GET", path));
}

export async function post(path, body = {}) {
  return json(await call("POST", path, body));
}

// A file the server sends for download: its name and its bytes.
export async function download(path) {
  const response = await call("GET", path);
  if (!response.ok) await json(response);
  const disposition = response.headers.get("Content-Disposition") || "";
  const name = /filename="([^"]+)"/.exec(disposition);
  return { name: name ? name[1] : "download", blob: await response.blob() };
}

// Saves a blob as a file, as a download of the browser.
export function save(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
