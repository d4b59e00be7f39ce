// The bits of one value as a row of toggles, four under each hex digit and two digits under
// each byte, most significant first; each bit coloured by its field. A format of bits not a
// multiple of eight (tf32's 19) fills its bytes from the least significant bit, as the hex
// box writes them: its first byte and digit hold the top bits alone. One bit at a time is in
// the tab order; the arrow keys move along the row.
import { Formats } from './formats.mjs';

export const BitEditor = {
  // Bits ("0011 1101 ...", blanks ignored) as the hex digits of whole bytes, as the hex box
  // shows them: a lookup, not arithmetic.
  hex(bits) {
    const digits = bits.replaceAll(' ', '');
    const padded = '0'.repeat((8 - (digits.length % 8)) % 8) + digits;
    const nibbles = padded.match(/.{4}/g) ?? [];
    return nibbles.map((b) => '0123456789ABCDEF'[parseInt(b, 2)]).join('');
  },

  // The fields of a type's bit text ("0 01111011 1001..."), from the most significant bit, as
  // the core lays them out.
  fields(kind) {
    return Formats.of(kind).fields.map((f) => f.field);
  },

  // Draws the row into `row`. `on.flip(n)` is called with the number of a bit the user flips,
  // `on.point(n)` with the bit under the pointer or the focus (null when it leaves the row).
  // The bit numbered `focused` keeps the keyboard focus when it had it.
  render(row, kind, bitsText, texts, focused, on) {
    const hadFocus = row.contains(document.activeElement);
    const groups = bitsText.split(' ');
    const digits = groups.join('');
    const total = digits.length;
    const names = { sign: texts.fieldSign, exponent: texts.fieldExponent, integer: texts.fieldInteger, fraction: texts.fieldFraction };
    const fieldOf =
        BitEditor.fields(kind).flatMap((field, i) => Array(groups[i].length).fill(field));
    // Positions count from the top of the whole bytes; the first `pad` hold no bit.
    const pad = (8 - (total % 8)) % 8;
    const padded = '0'.repeat(pad) + digits;
    const hexOf = (at) => '0123456789ABCDEF'[parseInt(padded.slice(at, at + 4), 2)];
    if (focused === null || focused >= total) focused = total - 1;
    // The same type in the same language: only the values change, in place, which keeps the
    // update to a fraction of a frame.
    const key = `${kind} ${texts.fieldSign}`;
    if (row.dataset.drawn === key) {
      const {buttons, nibbleHex, byteHex} = row.drawn;
      const set = (e, text) => {
        if (e.textContent !== text) e.textContent = text;
      };
      buttons.forEach((button, i) => {
        const pressed = digits[i] === '1' ? 'true' : 'false';
        if (button.getAttribute('aria-pressed') !== pressed) {
          button.setAttribute('aria-pressed', pressed);
          button.firstChild.textContent = digits[i];
          button.setAttribute(
              'aria-label', texts.bitLabel(total - 1 - i, names[fieldOf[i]], digits[i]));
        }
      });
      nibbleHex.forEach(({e, at}) => set(e, hexOf(at)));
      byteHex.forEach((e, i) => set(e, hexOf(8 * i) + hexOf(8 * i + 4)));
      return;
    }
    row.dataset.drawn = key;
    row.replaceChildren();
    const make = (tag, className, text) => {
      const e = document.createElement(tag);
      e.className = className;
      if (text !== undefined) e.textContent = text;
      return e;
    };
    const nibbleHexes = [];
    for (let b = 0; b < pad + total; b += 8) {
      const byte = make('div', 'byte');
      const byteHex = make('span', 'byte-hex', hexOf(b) + hexOf(b + 4));
      byteHex.setAttribute('aria-hidden', 'true');
      const nibbles = make('div', 'nibbles');
      for (let h = b; h < b + 8; h += 4) {
        if (h + 4 <= pad) continue;  // a digit above the top bit
        const nibble = make('div', 'nibble');
        const nibbleHex = make('span', 'nibble-hex', hexOf(h));
        nibbleHex.setAttribute('aria-hidden', 'true');
        nibbleHexes.push({e: nibbleHex, at: h});
        const bits = make('div', 'nibble-bits');
        for (let i = Math.max(h, pad) - pad; i < h + 4 - pad; i += 1) {
          const n = total - 1 - i;
          const button = make(
              'button',
              `bit field-${fieldOf[i]}${
                  i > 0 && fieldOf[i - 1] !== fieldOf[i] ? ' field-start' : ''}`);
          button.type = 'button';
          button.dataset.bit = String(n);
          button.setAttribute('aria-pressed', digits[i] === '1' ? 'true' : 'false');
          button.setAttribute('aria-label', texts.bitLabel(n, names[fieldOf[i]], digits[i]));
          button.tabIndex = n === focused ? 0 : -1;
          button.append(
              make('span', 'bit-value', digits[i]), make('span', 'bit-number', String(n)));
          bits.append(button);
        }
        nibble.append(nibbleHex, bits);
        nibbles.append(nibble);
      }
      byte.append(byteHex, nibbles);
      row.append(byte);
    }
    // The elements an update changes, found once.
    row.drawn = {
      buttons: [...row.querySelectorAll('button.bit')],
      nibbleHex: nibbleHexes,
      byteHex: [...row.querySelectorAll('.byte-hex')],
    };
    const bitAt = (event) => event.target.closest?.('button.bit');
    row.onclick = (event) => {
      const button = bitAt(event);
      if (button) on.flip(Number(button.dataset.bit));
    };
    row.onpointerover = (event) => {
      const button = bitAt(event);
      if (button) on.point(Number(button.dataset.bit));
    };
    row.onfocusin = row.onpointerover;
    row.onkeydown = (event) => {
      const button = bitAt(event);
      if (!button) return;
      const all = row.drawn.buttons;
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

  // Marks the bits in the ranges ([[high, low], ...]) as lit, every other bit as not.
  light(row, ranges) {
    for (const button of row.querySelectorAll('button.bit')) {
      const n = Number(button.dataset.bit);
      button.classList.toggle('lit', ranges.some(([high, low]) => n <= high && n >= low));
    }
  },
};
