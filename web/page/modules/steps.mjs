// Explain's steps for the shown value, each lighting the bits it decides; the formula they
// lead to; a step as a list item for the arithmetic and practice.
import { BitEditor } from './bit_editor.mjs';
import { ask } from './core.mjs';
import { $, element } from './dom.mjs';
import { exactValue } from './exact_value.mjs';
import { languageOption, roundOption, settings, shownNumber, texts } from './settings.mjs';
import { withTerms } from './terms.mjs';
import { value } from './value.mjs';

let shownSteps = null;  // the core's answer ({title, formula, steps}) for the request below
let shownKey = '';

// A step as a list item, its detail lines under it (all of them).
export function stepItem(step) {
  const item = element('li', {'data-topic': step.topic}, element('span', {}, withTerms(step.text)));
  if (step.details.length > 0) {
    item.append(element(
        'div', {class: 'step-details'}, ...step.details.map((line) => element('code', {text: line}))));
  }
  return item;
}

// The steps of the shown value: a typed number converted by hand, or the bytes taken apart;
// asked again only when the value, the language or the mark changed.
export function showSteps(kind) {
  const typed = value.typed !== null;
  const options = `${typed ? '' : 'hex'} ${languageOption()}${typed ? ` ${roundOption()}` : ''}`;
  const input = typed ? value.typed : value.bytes;
  const key = `${kind}\n${options}\n${settings.mark}\n${input}`;
  if (key !== shownKey) {
    shownKey = key;
    const answer = JSON.parse(ask('steps', kind, options, input));
    // A typed number too long to convert by hand is shown by its bytes.
    shownSteps = answer.steps ?
        answer :
        JSON.parse(ask('steps', kind, options.replace(/^ /, 'hex '), value.bytes));
    drawSteps();
  }
}

function stepDetails(step, item) {
  const t = texts();
  const shown = 6;
  const lines = element('div', {class: 'step-details'});
  const fill = (all) => lines.replaceChildren(
      ...(all ? step.details : step.details.slice(0, shown)).map((line) => element('code', {text: line})));
  fill(false);
  item.append(lines);
  if (step.details.length <= shown) return;
  const more = element('button', {
    type: 'button',
    class: 'small',
    'aria-expanded': 'false',
    text: t.showAllLines(step.details.length)
  });
  more.addEventListener('click', (event) => {
    event.stopPropagation();
    const open = more.getAttribute('aria-expanded') !== 'true';
    more.setAttribute('aria-expanded', String(open));
    more.textContent = open ? t.showLess : t.showAllLines(step.details.length);
    fill(open);
  });
  item.append(more);
}

function drawSteps() {
  const {title, steps} = shownSteps;
  $('steps-title').textContent = title.length > 100 ? `${title.slice(0, 100)}\u2026` : title;
  const list = $('steps');
  list.replaceChildren(...steps.map((step, i) => {
    const item = element(
        'li', {tabindex: '0', 'data-topic': step.topic, 'aria-describedby': 'steps-title'},
        element('span', {}, withTerms(step.text)));
    if (step.details.length > 0) stepDetails(step, item);
    const light = () => {
      BitEditor.light($('bit-row'), step.bits);
      list.querySelectorAll('li.lit').forEach((e) => e.classList.remove('lit'));
      item.classList.add('lit');
    };
    item.addEventListener('pointerenter', light);
    item.addEventListener('focusin', light);
    item.dataset.step = String(i + 1);
    return item;
  }));
  const unlight = () => {
    BitEditor.light($('bit-row'), []);
    list.querySelectorAll('li.lit').forEach((e) => e.classList.remove('lit'));
  };
  list.onpointerleave = unlight;
  list.onfocusout = (event) => {
    if (!list.contains(event.relatedTarget)) unlight();
  };
}

// The step that set a bit: the rounding where it changed the bit, else the first step that
// decides it.
export function stepOfBit(n) {
  if (shownSteps === null) return null;
  const steps = shownSteps.steps;
  const has = (step) => step.bits.some(([high, low]) => n <= high && n >= low);
  const order =
      ['rounding', 'sign', 'exponent', 'normalised', 'zero', 'beyond', 'field_values', 'bits'];
  for (const topic of order) {
    const i = steps.findIndex((step) => step.topic === topic && has(step));
    if (i >= 0) return i + 1;
  }
  return null;
}

// The value's formula with its numbers, from the steps.
export function showFormula(x) {
  const t = texts();
  if (shownSteps === null || !shownSteps.formula || x.exact === null) {
    $('formula').textContent = '';
    return;
  }
  // The significand is binary: "1.1001…₂".
  const formula = shownNumber(shownSteps.formula)
                      .replace(/× ([01](?:[.,][01]+)?) ×/, '× $1\u2082 ×')
                      .replace('(-1)', '(\u22121)');
  const parts = [
    element('span', {class: 'formula-label', text: `${t.formula} `}),
    element('code', {text: formula})
  ];
  if (x.exact !== 'nan' && !/inf/.test(x.exact)) parts.push(' = ', exactValue(x.exact, t.exact, 40));
  $('formula').replaceChildren(...parts);
}
