// The bits of one value as a row of toggles, grouped and coloured by field as in the
// analysis panel. One bit at a time is in the tab order; the arrow keys move along the row.
'use strict';

const BitEditor = {
  // The fields of a type's bit text ("0 01111011 1001..."), from the most significant bit.
  fields(kind) {
    return kind === 'extended' ? ['sign', 'exponent', 'integer', 'fraction'] : ['sign', 'exponent', 'fraction'];
  },

  // Draws the row into `row`; `flip(n)` is called with the number of a bit the user flips.
  // The bit numbered `focused` keeps the keyboard focus when it had it.
  render(row, kind, bitsText, texts, focused, flip) {
    const hadFocus = row.contains(document.activeElement);
    const groups = bitsText.split(' ');
    const total = groups.reduce((sum, g) => sum + g.length, 0);
    const names = { sign: texts.fieldSign, exponent: texts.fieldExponent, integer: texts.fieldInteger, fraction: texts.fieldFraction };
    if (focused === null || focused >= total) focused = total - 1;
    // The same type in the same language: only the values change, in place, which keeps the
    // update to a fraction of a frame.
    const key = `${kind} ${texts.fieldSign}`;
    if (row.dataset.drawn === key) {
      const digits = groups.join('');
      const fieldOf = BitEditor.fields(kind).flatMap((field, i) => Array(groups[i].length).fill(names[field]));
      row.querySelectorAll('button.bit').forEach((button, i) => {
        const n = total - 1 - i;
        const pressed = digits[i] === '1' ? 'true' : 'false';
        if (button.getAttribute('aria-pressed') !== pressed) {
          button.setAttribute('aria-pressed', pressed);
          button.firstChild.textContent = digits[i];
          button.setAttribute('aria-label', texts.bitLabel(n, fieldOf[i], digits[i]));
        }
      });
      return;
    }
    row.dataset.drawn = key;
    row.replaceChildren();
    let n = total;
    BitEditor.fields(kind).forEach((field, i) => {
      const group = document.createElement('div');
      group.className = `field field-${field}`;
      group.setAttribute('role', 'group');
      group.setAttribute('aria-label', names[field]);
      const caption = document.createElement('span');
      caption.className = 'field-name';
      caption.textContent = names[field];
      caption.setAttribute('aria-hidden', 'true');
      const bits = document.createElement('div');
      bits.className = 'field-bits';
      for (const digit of groups[i]) {
        n -= 1;
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'bit';
        button.dataset.bit = String(n);
        button.setAttribute('aria-pressed', digit === '1' ? 'true' : 'false');
        button.setAttribute('aria-label', texts.bitLabel(n, names[field], digit));
        button.tabIndex = n === focused ? 0 : -1;
        const value = document.createElement('span');
        value.className = 'bit-value';
        value.textContent = digit;
        const number = document.createElement('span');
        number.className = 'bit-number';
        number.textContent = String(n);
        button.append(value, number);
        bits.append(button);
      }
      group.append(caption, bits);
      row.append(group);
    });
    row.onclick = (event) => {
      const button = event.target.closest('button.bit');
      if (button) flip(Number(button.dataset.bit));
    };
    row.onkeydown = (event) => {
      const button = event.target.closest('button.bit');
      if (!button) return;
      const all = [...row.querySelectorAll('button.bit')];
      const at = all.indexOf(button);
      const to = { ArrowLeft: at - 1, ArrowRight: at + 1, ArrowUp: at - 1, ArrowDown: at + 1, Home: 0, End: all.length - 1 }[event.key];
      if (to === undefined) return;
      event.preventDefault();
      const target = all[Math.max(0, Math.min(all.length - 1, to))];
      button.tabIndex = -1;
      target.tabIndex = 0;
      target.focus();
    };
    if (hadFocus) row.querySelector(`button.bit[data-bit="${focused}"]`)?.focus();
  },
};
