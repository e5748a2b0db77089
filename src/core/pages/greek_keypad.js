// The keypad "Clavier grec", shared by the pages whose fields take Greek.
//   greekKeypad(otherFields)   makes the keypad; returns its
//     attach(field)            opens it under field.container while
//                              field.input is being typed in
//     close()                  closes it
// Its keys act on the field being typed in, always at its caret; pressed by
// touch or mouse, they leave the focus there. On a touch screen the phone's
// own keyboard stays closed while the keypad is open, until the key "Clavier
// du téléphone". By the keyboard it is one Tab stop: the arrows move between
// its keys, Enter and Space type, Escape goes back to the field. It closes
// when the focus goes to a field that `otherFields` (a selector) matches.
/* global make, typeBetaCodeAtCaret */
/* exported greekKeypad */
"use strict";

function greekKeypad(otherFields) {
  const letterNames = [
    ["α", "a", "alpha"], ["β", "b", "bêta"], ["γ", "g", "gamma"], ["δ", "d", "delta"], ["ε", "e", "epsilon"],
    ["ζ", "z", "dzêta"], ["η", "h", "êta"], ["θ", "q", "thêta"], ["ι", "i", "iota"], ["κ", "k", "kappa"],
    ["λ", "l", "lambda"], ["μ", "m", "mu"], ["ν", "n", "nu"], ["ξ", "c", "xi"], ["ο", "o", "omicron"],
    ["π", "p", "pi"], ["ρ", "r", "rhô"], ["σ", "s", "sigma"], ["τ", "t", "tau"], ["υ", "u", "upsilon"],
    ["φ", "f", "phi"], ["χ", "x", "khi"], ["ψ", "y", "psi"], ["ω", "w", "oméga"],
  ];
  const markKeys = [
    [")", "\u25cc\u0313", "esprit doux"], ["(", "\u25cc\u0314", "esprit rude"], ["/", "\u25cc\u0301", "accent aigu"],
    ["\\", "\u25cc\u0300", "accent grave"], ["=", "\u25cc\u0342", "circonflexe"], ["|", "\u25cc\u0345", "iota souscrit"],
    ["+", "\u25cc\u0308", "tréma"],
  ];
  const touchScreen = () => window.matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;

  let target = null; // the field the keys act on
  let declined = null; // the field where the student asked for the phone's keyboard
  let refocusing = false; // the focus goes back to the field from the keypad
  const caption = make("p", { class: "keypad-caption", "aria-hidden": "true" }, "Clavier grec");
  const keypad = make("div", { class: "keypad", role: "group", "aria-label": "Clavier grec" }, caption);
  keypad.hidden = true;
  const keys = [];

  // The key "majuscule": the next letter is a capital, with the breathing and
  // accent typed before it (Ὀ, Ἥ); those typed after it go on it anyway.
  let capital = null; // the marks waiting for the capital, or null

  // The caret of the field: a selection made there is never replaced unseen,
  // it becomes a caret at its end.
  const caretOf = (input) => {
    const end = input.selectionEnd ?? input.value.length;
    input.setSelectionRange(end, end);
    return end;
  };
  const insertText = (input, text) => {
    const caret = caretOf(input);
    input.value = input.value.slice(0, caret) + text + input.value.slice(caret);
    input.setSelectionRange(caret + text.length, caret + text.length);
  };
  const typeBeta = (input, beta) => {
    caretOf(input);
    typeBetaCodeAtCaret(input, beta);
  };
  const showCapital = (on) => {
    capital = on ? [] : null;
    capitalKey.setAttribute("aria-pressed", on ? "true" : "false");
    keypad.classList.toggle("capitals", on);
  };

  // The roving tab stop: the key last used, the first one at the start.
  const makeCurrent = (key) => {
    for (const other of keys) {
      other.tabIndex = other === key ? 0 : -1;
    }
  };
  const addKey = (shown, name, act, className = "") => {
    const key = make("button", { type: "button", class: `key ${className}`.trim(), "aria-label": name, title: name },
      shown);
    key.tabIndex = keys.length === 0 ? 0 : -1;
    key.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      caption.textContent = name;
    });
    key.addEventListener("pointerenter", () => {
      caption.textContent = name;
    });
    key.addEventListener("focus", () => {
      caption.textContent = name;
      makeCurrent(key);
    });
    key.addEventListener("click", () => {
      if (target && !target.input.readOnly) {
        act(target.input);
      }
    });
    keys.push(key);
    keypad.append(key);
    return key;
  };
  for (const [letter, beta, name] of letterNames) {
    addKey(letter, name, (input) => {
      if (capital !== null) {
        const marks = capital.join("");
        showCapital(false);
        typeBeta(input, `*${marks}${beta}`);
      } else {
        typeBeta(input, beta);
      }
    }, "letter");
  }
  for (const [sign, shown, name] of markKeys) {
    addKey(shown, name, (input) => {
      if (capital !== null) {
        capital.push(sign);
        caption.textContent = `majuscule\u00a0: ${name}`;
      } else {
        typeBeta(input, sign);
      }
    }, "sign");
  }
  const capitalKey = addKey("⇧", "majuscule", () => showCapital(capital === null));
  capitalKey.setAttribute("aria-pressed", "false");
  // The ano teleia and the Greek question mark as the Beta Code gives them,
  // in normalization form C (U+00B7 and U+003B, which U+0387 and U+037E are
  // canonically).
  addKey("’", "apostrophe", (input) => insertText(input, "\u2019"));
  addKey("·", "point en haut", (input) => typeBeta(input, ":"));
  addKey(";", "point d'interrogation grec", (input) => typeBeta(input, ";"));
  addKey("␣", "espace", (input) => insertText(input, " "));
  // ⌫ takes the last mark of the letter before the caret (ά gives α), then
  // the letter.
  addKey("⌫", "effacer", (input) => {
    const caret = caretOf(input);
    if (caret === 0) {
      return;
    }
    const chars = [...input.value.slice(0, caret)];
    const last = [...chars.pop().normalize("NFD")];
    last.pop();
    const head = (chars.join("") + last.join("")).normalize("NFC");
    input.value = head + input.value.slice(caret);
    input.setSelectionRange(head.length, head.length);
  });
  const phoneKey = addKey("Clavier du téléphone", "Clavier du téléphone", (input) => {
    declined = target;
    close();
    input.blur();
    input.focus();
  }, "wide");

  const close = () => {
    keypad.hidden = true;
    showCapital(false);
    target?.input.removeAttribute("inputmode");
  };
  const open = (field) => {
    if (target && target !== field) {
      target.input.removeAttribute("inputmode");
    }
    target = field;
    if (field.container.nextElementSibling !== keypad) {
      field.container.after(keypad);
    }
    const touch = touchScreen();
    phoneKey.hidden = !touch;
    if (touch) {
      field.input.inputMode = "none";
    }
    keypad.hidden = false;
  };
  const attach = (field) => {
    field.input.addEventListener("focus", () => {
      if (refocusing || declined === field || field.input.readOnly) {
        return;
      }
      declined = null;
      open(field);
    });
    // The phone decides on its keyboard as the finger lands: the keypad's
    // field says before then that it needs none. A tap in the field that has
    // the focus brings back the keypad closed by Escape.
    field.input.addEventListener("pointerdown", () => {
      if (declined === field || field.input.readOnly) {
        return;
      }
      if (document.activeElement === field.input) {
        if (keypad.hidden) {
          open(field);
        }
      } else if (touchScreen()) {
        field.input.inputMode = "none";
      }
    });
    field.input.addEventListener("keydown", (event) => {
      if (event.key === "Escape" && !keypad.hidden && target === field) {
        close();
      }
    });
  };
  // It closes when the student goes on to a field that is not Greek; a
  // button pressed elsewhere leaves it, so that nothing moves under the finger.
  document.addEventListener("focusin", (event) => {
    if (event.target.matches?.(otherFields)) {
      close();
    }
  });

  // The arrows: left and right along the keys, up and down to the key above
  // or below (the nearest one in the row before or after), Home and End.
  const shownKeys = () => keys.filter((key) => !key.hidden);
  const keyBelow = (key, down) => {
    const from = key.getBoundingClientRect();
    const x = from.left + from.width / 2;
    let best = null;
    let bestRow = Infinity;
    let bestDistance = Infinity;
    for (const other of shownKeys()) {
      const r = other.getBoundingClientRect();
      const row = down ? r.top - from.top : from.top - r.top;
      if (row < 1) {
        continue;
      }
      const distance = Math.abs(r.left + r.width / 2 - x);
      if (row < bestRow - 1 || (Math.abs(row - bestRow) <= 1 && distance < bestDistance)) {
        best = other;
        bestRow = row;
        bestDistance = distance;
      }
    }
    return best;
  };
  keypad.addEventListener("keydown", (event) => {
    const key = event.target.closest?.(".key");
    if (!key) {
      return;
    }
    const shown = shownKeys();
    const at = shown.indexOf(key);
    let next = null;
    switch (event.key) {
    case "ArrowRight":
      next = shown[(at + 1) % shown.length];
      break;
    case "ArrowLeft":
      next = shown[(at - 1 + shown.length) % shown.length];
      break;
    case "ArrowDown":
    case "ArrowUp":
      next = keyBelow(key, event.key === "ArrowDown");
      break;
    case "Home":
      next = shown[0];
      break;
    case "End":
      next = shown[shown.length - 1];
      break;
    case "Escape":
      if (target) {
        const input = target.input;
        const caret = input.selectionEnd ?? input.value.length;
        close();
        refocusing = true;
        input.focus();
        refocusing = false;
        input.setSelectionRange(caret, caret);
      }
      event.preventDefault();
      return;
    default:
      return;
    }
    event.preventDefault();
    if (next) {
      next.focus();
    }
  });

  return { attach, close };
}
