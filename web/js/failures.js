// Failures at the top of the page: the result code's name, the message as vrdx4ctl says it.

const maxShown = 5;

export function showFailure(failure, what) {
  const list = document.getElementById("failures");
  const card = document.createElement("div");
  card.className = "failure";
  card.setAttribute("role", "alert");
  if (failure.result) {
    const code = document.createElement("span");
    code.className = "code";
    code.textContent = failure.result;
    card.append(code);
  }
  const message = document.createElement("span");
  message.className = "message";
  message.textContent = what ? `${what}: ${failure.message}` : failure.message;
  card.append(message);
  const close = document.createElement("button");
  close.type = "button";
  close.title = "Dismiss";
  close.textContent = "×";
  close.addEventListener("click", () => card.remove());
  card.append(close);
  list.prepend(card);
  while (list.children.length > maxShown) list.lastElementChild.remove();
}

export function clearFailures() {
  document.getElementById("failures").replaceChildren();
}
