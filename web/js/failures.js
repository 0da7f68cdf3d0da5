// Failures at the top of the page: the result code's name, the message as vrdx4ctl says it. Each
// card has a source (what failed); the same source again replaces its card, and the source's
// next success clears it.

const maxShown = 5;

function cardText(failure, what) {
  return what ? `${what}: ${failure.message}` : failure.message;
}

function fill(card, failure, what) {
  card.replaceChildren();
  if (failure.result) {
    const code = document.createElement("span");
    code.className = "code";
    code.textContent = failure.result;
    card.append(code);
  }
  const message = document.createElement("span");
  message.className = "message";
  message.textContent = cardText(failure, what);
  card.append(message);
  const close = document.createElement("button");
  close.type = "button";
  close.title = "Dismiss";
  close.setAttribute("aria-label", "Dismiss this message");
  close.textContent = "×";
  close.addEventListener("click", () => card.remove());
  card.append(close);
}

function cards() {
  return [...document.getElementById("failures").children];
}

// source: what failed ("status", "datasets", …); without one, the message is its own source.
export function showFailure(failure, what, source = cardText(failure, what)) {
  const list = document.getElementById("failures");
  let card = cards().find((shown) => shown.dataset.source === source);
  const text = `${failure.result || ""}|${cardText(failure, what)}`;
  if (card && card.dataset.text === text) return;
  if (!card) {
    card = document.createElement("div");
    card.className = "failure";
    card.setAttribute("role", "alert");
    card.dataset.source = source;
    list.prepend(card);
  }
  card.dataset.text = text;
  fill(card, failure, what);
  while (list.children.length > maxShown) list.lastElementChild.remove();
}

// The cards of a source, or of every source that starts with "prefix:".
export function clearFailure(source) {
  for (const card of cards()) {
    const shown = card.dataset.source;
    if (shown === source || shown.startsWith(`${source}:`)) card.remove();
  }
}

// The failures that a source reports now (a reading's parts): theirs shown, the rest cleared.
export function settleFailures(source, failures) {
  const current = new Set(failures.map((failure) => `${source}:${failure.message}`));
  for (const card of cards()) {
    if (card.dataset.source.startsWith(`${source}:`) && !current.has(card.dataset.source)) card.remove();
  }
  for (const failure of failures) showFailure(failure, undefined, `${source}:${failure.message}`);
}

export function clearFailures() {
  document.getElementById("failures").replaceChildren();
}
