// The field for the token when a tab is opened without it: the token (or the whole address that
// 'vrdx4ctl serve' printed) is checked against the API, then the page opens with it.

// The token in what was pasted: the address's ?token=, or the text itself.
function tokenIn(text) {
  const trimmed = text.trim();
  const query = trimmed.includes("?") ? trimmed.slice(trimmed.indexOf("?") + 1) : trimmed;
  const given = query.includes("=") ? new URLSearchParams(query).get("token") : trimmed;
  return given && /^[0-9a-f]{64}$/i.test(given) ? given.toLowerCase() : null;
}

async function accepted(token) {
  try {
    const response = await fetch("/api/progress", { headers: { Authorization: `Bearer ${token}` }, cache: "no-store" });
    return response.status !== 401;
  } catch (error) {
    return false;
  }
}

export function askForToken() {
  const form = document.getElementById("token-form");
  const input = document.getElementById("token-input");
  const error = document.getElementById("token-error");
  const refuse = (message) => {
    error.textContent = message;
    error.hidden = false;
    input.setAttribute("aria-invalid", "true");
    input.focus();
  };
  input.addEventListener("input", () => {
    error.hidden = true;
    input.removeAttribute("aria-invalid");
  });
  form.addEventListener("submit", async (event) => {
    event.preventDefault();
    const token = tokenIn(input.value);
    if (!token) {
      refuse("That is not a token: it is 64 hexadecimal digits, after ?token= in the address.");
    } else if (!(await accepted(token))) {
      refuse("The console refused that token: it is a new one each time 'vrdx4ctl serve' starts.");
    } else {
      location.replace(`/?token=${token}`);
    }
  });
  input.focus();
}
