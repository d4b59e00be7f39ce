// What the core's inspection of a value says, laid out: a type's facts as a column, and the
// analysis panel as the window lays it out.
import { element } from './dom.mjs';
import { exactValue } from './exact_value.mjs';
import { Formats } from './formats.mjs';
import { settings, texts } from './settings.mjs';

// The class's name in the page's language, "indefinite" said where it is.
export function className(x) {
  let name = Formats.classWords[settings.language]?.[x.class] ?? x.class;
  if (x.indefinite) name += ` (${Formats.valueWords[settings.language].indefinite})`;
  return name;
}

// One type's facts as a list of terms and values.
export function typeColumn(x) {
  const t = texts();
  const list = element('dl');
  const row = (term, ...value) => list.append(element('dt', { text: term }), element('dd', {}, ...value));
  const mono = (text) => element('code', { text });
  if (x.error) {
    row(t.error, element('span', { class: 'error-text', text: x.error }));
  } else {
    row(t.bytes, mono(x.bytes));
    row(t.memoryOrder, mono(x.memory_order));
    row(t.class, className(x));
    const of = (term) => `${term} (${x.type})`;
    row(t.exact, x.exact === null ? t.rejected : exactValue(x.exact, of(t.exact)));
    if (x.window_text !== null) row(t.windowText, mono(x.window_text));
    if (x.rounding !== null) {
      row(t.rounding, t.roundingText(x.rounding, x.error_ulps));
      row(t.nearestValue, mono(x.nearest), ` \u2014 ${t.nearestSteps(x.nearest_ulps)}`);
    }
    row(t.previousValue, ...(x.previous ? [mono(x.previous.bytes), ' ', exactValue(x.previous.exact, of(t.previousValue))] : [t.none]));
    row(t.nextValue, ...(x.next ? [mono(x.next.bytes), ' ', exactValue(x.next.exact, of(t.nextValue))] : [t.none]));
    row(t.ulp, x.ulp === null ? t.none : exactValue(x.ulp, of(t.ulp)));
    row(t.shortest, x.shortest === null ? t.none : mono(x.shortest));
  }
  return element('article', { class: 'type-column', 'aria-label': x.type }, element('h3', { text: x.type }), list);
}

// The analysis panel's texts, laid out as the window lays them out.
export function panelView(p) {
  const t = texts();
  const cell = (label, text, extra = '') => element('div', { class: `panel-cell ${extra}` },
    element('span', { class: 'panel-label', text: label }), element('code', { class: 'panel-text', text: text.trim() === '' ? '\u00a0' : text }));
  const numbers = element('div', { class: 'panel-row', role: 'group', 'aria-label': t.bitNumbers },
    cell(t.fieldSign, p.sign_bit_number, 'field-sign'),
    cell(t.fieldExponent, `${p.exponent_high_bit_number} \u2026 ${p.exponent_low_bit_number}`, 'field-exponent'),
    cell(t.fieldFraction, `${p.mantissa_high_bit_number} \u2026 0${p.integer_bit_mark ? ` (${p.integer_bit_mark})` : ''}`, 'field-fraction'));
  const fields = element('div', { class: 'panel-row' },
    cell(t.signBitValue, p.sign_bit, 'field-sign'),
    cell(t.exponentValue, p.exponent_field, 'field-exponent'),
    cell(t.mantissaValue, p.mantissa_field, 'field-fraction'));
  // In Russian the lamps' English words get their gloss beside them.
  const lamps = element(
      'ul',
      {class: settings.language === 'ru' ? 'lamps glossed' : 'lamps', 'aria-label': t.valueClass});
  for (const [key, name] of [['NaN', t.classNaN], ['Inf', t.classInf], ['Norm', t.classNorm], ['Denorm', t.classDenorm], ['Zero', t.classZero]]) {
    const on = p.class === key;
    lamps.append(element('li', { class: on ? 'lamp on' : 'lamp' },
      element('span', { class: 'lamp-light', 'aria-hidden': 'true' }),
      element('span', { text: `${key} ` }),
      element('span', { class: 'lamp-name', text: `${name}: ${on ? t.lampOn : t.lampOff}` })));
  }
  const values = element('div', { class: 'panel-row' },
    cell(t.signCaption, p.sign),
    cell(t.unbiased, p.unbiased_exponent, p.unbiased_exponent_colour === 'red' ? 'negative' : ''),
    cell(t.fullMantissa, p.full_mantissa));
  const binary = element('div', { class: 'panel-binary' },
    element('span', { class: 'panel-label', text: `${t.binary} ` }),
    element('code', { text: `${p.binary_mantissa_1}${p.binary_mantissa_2} * 2 ^ ${p.binary_exponent}` }));
  return element('div', { class: 'panel' },
    element('p', {}, element('span', { class: 'panel-label', text: `${t.panelType} ` }), element('strong', { text: p.type })),
    numbers, fields, element('div', { class: 'panel-class' }, element('span', { class: 'panel-label', text: t.valueClass }), lamps),
    values, binary);
}

