// The shown value's bits and fields as the student edits them: what a bit is worth and the
// step that set it; the fields as numbers to type.
import { ask } from './core.mjs';
import { $, compact } from './dom.mjs';
import { shownNumber, texts, wordsOption } from './settings.mjs';
import { stepOfBit } from './steps.mjs';
import { withTerms } from './terms.mjs';
import { value } from './value.mjs';

// What the bit under the pointer or the focus is worth, and the step that set it.
export function showBit(n) {
  if (value.bytes === null) return;
  const w = JSON.parse(ask('weight', value.bytesKind, '', `${n} ${value.bytes}`));
  if (w.error) return;
  const t = texts();
  const exact = w.exact === null ? '' : shownNumber(w.exact);
  $('bit-info')
      .replaceChildren(withTerms(
          t.bitWeight(w, exact.length > 48 ? `${exact.slice(0, 48)}\u2026` : exact, stepOfBit(n))));
}

// The fields of inspection `x` in the boxes.
export function showFields(x) {
  const t = texts();
  const unbiased = $('edit-unbiased').checked;
  $('edit-sign').value = String(x.sign);
  $('edit-exponent-label').textContent = unbiased ? t.unbiasedExponent : t.exponentField;
  $('edit-exponent').value = String(unbiased ? x.unbiased_exponent : x.exponent_field);
  $('edit-integer-label').hidden = x.integer_bit === null;
  if (x.integer_bit !== null) $('edit-integer').value = String(x.integer_bit);
  $('edit-fraction').value = x.fraction;
  $('field-error').textContent = '';
}

// The pattern the boxes' fields make (hex digits), or null with the reason beside them.
export function composedBytes() {
  const integer = value.shown?.integer_bit === null ? '0' : $('edit-integer').value;
  const input = [
    $('edit-sign').value, $('edit-exponent').value.trim(), integer,
    $('edit-fraction').value.trim() || '0'
  ].join(' ');
  const unbiased = $('edit-unbiased').checked;
  const options = `${wordsOption()}${unbiased ? ' unbiased' : ''}`;
  const answer = JSON.parse(ask('compose', value.bytesKind, options, input));
  if (answer.error !== null) {
    $('field-error').textContent = answer.error;
    return null;
  }
  return compact(answer.bytes);
}
