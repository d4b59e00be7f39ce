// The operation on the shown value: calc's steps, and the exact result on the line between
// the two values it could round to. Once asked for, it follows the shown value.
import { ask, otherMarkReads } from './core.mjs';
import { $, element } from './dom.mjs';
import { Formats } from './formats.mjs';
import { NumberLine } from './number_line.mjs';
import { roundOption, settings, texts, wordsOption } from './settings.mjs';
import { specialValues } from './landmarks.mjs';
import { stepItem } from './steps.mjs';
import { value, valueAsOperand } from './value.mjs';

let asked = false;         // an operation was asked for: it follows the shown value
let specialsFor = '';      // the type and language the special operands are listed for

export const arithmeticAsked = () => asked;

export function showFirstOperand() {
  const kind = value.bytesKind;
  $('arithmetic-first').textContent = value.bytes === null ? '' : `${valueAsOperand()} (${kind})`;
  $('arithmetic-x87').disabled = !Formats.of(kind).x87_calc;
  $('arithmetic-x87-precision').disabled =
      $('arithmetic-x87').disabled || !$('arithmetic-x87').checked;
  $('arithmetic-second').disabled = $('arithmetic-op').value === 'sqrt';
  const key = `${kind} ${settings.language}`;
  if (specialsFor === key) return;
  specialsFor = key;
  const options = specialValues(kind).map((v) => element('option', {value: `0x${v.hex}`, text: v.name}));
  $('arithmetic-special')
      .replaceChildren(element('option', {value: '', text: texts().chooseSpecial}), ...options);
}

// The core's problem with the operand typed (its columns are the operand's own), and the
// mark it reads with where that is the other one.
function showError(answer) {
  const other = otherMarkReads(value.bytesKind, $('arithmetic-second').value);
  $('arithmetic-error').textContent =
      answer.error + (other ? ` ${texts().markHint(settings.mark, other)}` : '');
  for (const id of ['arithmetic-steps', 'arithmetic-line']) $(id).replaceChildren();
  $('arithmetic-title-line').textContent = '';
}

export function computeArithmetic(event) {
  event?.preventDefault();
  asked = true;
  showFirstOperand();
  if (value.bytes === null) return;
  const operands = `${valueAsOperand()}\n${$('arithmetic-op').value}\n${$('arithmetic-second').value}`;
  const x87 = $('arithmetic-x87').checked && !$('arithmetic-x87').disabled;
  const precision = $('arithmetic-x87-precision').value;
  const options = `${wordsOption()}${x87 ? ` x87=${precision}` : ''} ${roundOption()}`;
  const answer = JSON.parse(ask('arithmetic', value.bytesKind, options, operands));
  if (answer.error) {
    showError(answer);
    return;
  }
  $('arithmetic-error').textContent = '';
  $('arithmetic-title-line').textContent = answer.title;
  $('arithmetic-steps').replaceChildren(...answer.steps.map(stepItem));
  // The last rounding of a number: the operation's, or with the x87 the store's.
  const rounded = answer.calculation.filter((c) => c.toward_zero);
  NumberLine.renderRounding($('arithmetic-line'), rounded[rounded.length - 1], texts(), settings.mark);
}
