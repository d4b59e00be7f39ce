// The page: the converter boxes, the bits, the number line, the analysis panel and the three
// types, all drawn from the core's answers. The state lives in the address's fragment, so a
// link shows exactly one value.
'use strict';

// The formats as the core knows them (its "types" answer, written into formats.js by the
// build, so that they are there before the core has started): each one's name, bytes,
// fields, classes and whether a window reads it, and the classes' words.
const Formats = {
  list: MantikaFormats.types,
  classWords: MantikaFormats.class_words,
  landmarkWords: MantikaFormats.landmark_words,
  of: (name) => Formats.list.find((f) => f.name === name),
  names: () => Formats.list.map((f) => f.name),
};
// The x87's three types have windows; the other formats are read correctly rounded.
const hasWindow = (kind) => Formats.of(kind)?.window === true;
const encoder = new TextEncoder();
const decoder = new TextDecoder();
const $ = (id) => document.getElementById(id);
// Hex bytes or bits as the core writes them ("3F 80 00 00 "), without their blanks.
const compact = (text) => text.replaceAll(' ', '');

const state = {
  core: null,
  language: 'en',
  mark: '.',
  markChosen: false,  // the mark follows the language until the user picks one
  kind: 'single',
  bytes: null,          // the shown value's bytes: hex digits, most significant first
  bytesKind: 'single',  // the type they are of, which the chosen type may no longer be
  typed: null,          // the decimal text the value was read from, if it was
  stale: false,         // the last conversion failed: what is shown belongs to the value before it
  focusedBit: null,
  hash: '',
  steps: null,  // the shown steps ({title, steps}) and the request they answer
  stepsKey: '',
  specialsKind: '',
  operandSpecials: '',  // the type and language the arithmetic's special values are for
  arithmetic: false,    // an operation was asked for: it follows the shown value
  shown: null,          // the selected type's inspection of the shown value
  boxExact: null,       // whether the decimal box holds the exact value (no window: to-dec says)
};

const texts = () => MantikaTexts[state.language];

// One request to the core; the answer as text (see web/page_requests.h).
function ask(command, type, options, input, mark = state.mark) {
  const core = state.core;
  const request = encoder.encode(`${command}\n${type}\n${mark}\n${options}\n${input}`);
  const at = core._malloc(Math.max(1, request.length));
  core.HEAPU8.set(request, at);
  const answer = core._mantika_answer(at, request.length) >>> 0;
  core._free(at);
  const size = core._mantika_answer_size() >>> 0;
  return decoder.decode(core.HEAPU8.subarray(answer, answer + size));
}

// The JSON objects of an answer of one or more lines.
const answerObjects = (text) => text.split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));

// The selected type's inspection of the shown value: of the typed number as that type reads
// it, or of the bytes.
function selectedInspection() {
  const kind = state.bytesKind;
  const [x] = state.typed !== null ? answerObjects(ask('inspect', kind, '', state.typed)) : [];
  return x && !x.error && compact(x.bytes) === state.bytes ?
      x :
      answerObjects(ask('inspect', kind, 'hex', state.bytes))[0];
}

// What the sections below the first screen show: a typed number in the windows' three types,
// or in all eight when one of the others is chosen; the analysis panel.
function restData(selected) {
  const kind = state.bytesKind;
  const inspections = state.typed !== null ?
      answerObjects(ask('inspect', hasWindow(kind) ? '' : 'every', '', state.typed)) :
      [selected];
  const panel = hasWindow(kind) ? answerObjects(ask('analyse', kind, '', state.bytes))[0].panel : null;
  return { inspections, panel };
}

// ---- showing ----------------------------------------------------------------------------

function element(tag, attributes = {}, ...children) {
  const e = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes)) {
    if (key === 'class') e.className = value;
    else if (key === 'text') e.textContent = value;
    else e.setAttribute(key, value);
  }
  e.append(...children);
  return e;
}

const shownNumber = (exact) => (state.mark === '.' ? exact : exact.replace('.', state.mark));

// An exact value, cut after 60 characters with "…" and a button to see it all, and a button
// that copies every digit.
// `what` names it for the buttons' accessible names: each says what it copies or shows.
function exactValue(exact, what, cut = 60) {
  const t = texts();
  const full = shownNumber(exact);
  // Cut, it keeps its leading significant digits: a tiny value's are far past its zeros.
  const short = () => NumberLine.brief(exact, state.mark, cut - 2);
  const code = element('code', {class: 'exact', text: full.length > cut ? short() : full});
  const box = element('span', { class: 'exact-box' }, code);
  if (full.length > cut) {
    const more = element('button', { type: 'button', class: 'small', 'aria-expanded': 'false', 'aria-label': `${t.showAll(full.length)}: ${what}`, text: t.showAll(full.length) });
    more.addEventListener('click', () => {
      const open = more.getAttribute('aria-expanded') === 'true';
      more.setAttribute('aria-expanded', open ? 'false' : 'true');
      code.textContent = open ? short() : full;
      more.textContent = open ? t.showAll(full.length) : t.showLess;
      more.setAttribute('aria-label', `${more.textContent}: ${what}`);
    });
    box.append(more);
  }
  const copy = element('button', { type: 'button', class: 'small', 'aria-label': `${t.copy}: ${what}`, text: t.copy });
  copy.addEventListener('click', async () => {
    await copyText(full);
    copy.textContent = t.copied;
    copy.setAttribute('aria-label', `${t.copied}: ${what}`);
  });
  box.append(copy);
  return box;
}

function className(x) {
  const t = texts();
  let name = Formats.classWords[state.language]?.[x.class] ?? x.class;
  if (x.indefinite) name += ` (${t.indefinite})`;
  return name;
}

// One type's facts as a list of terms and values.
function typeColumn(x) {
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
function panelView(p) {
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
      {class: state.language === 'ru' ? 'lamps glossed' : 'lamps', 'aria-label': t.valueClass});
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

// The first screen (the boxes' companions, the bits, the steps, the formula) at once; the
// sections below it in the next task, so that an update reaches the screen within a frame.
let restTimer = 0;
function showData() {
  const t = texts();
  clearTimeout(restTimer);
  if (state.bytes === null) {
    for (const id of ['bit-row', 'number-line', 'panel-body', 'type-columns', 'steps'])
      $(id).replaceChildren();
    for (const id of ['bit-class', 'types-input', 'formula', 'shortest', 'steps-title', 'bit-info'])
      $(id).textContent = '';
    return;
  }
  const kind = state.bytesKind;
  const selected = selectedInspection();
  state.shown = selected;
  BitEditor.render(
      $('bit-row'), kind, selected.bits, t, state.focusedBit, {flip: flipBit, point: showBit});
  showSteps(kind);
  showFormula(selected);
  showFields(selected);
  const note = t.classNotes[selected.class];
  $('bit-class')
      .replaceChildren(
          withTerms(`${t.class}: ${className(selected)}${note ? ` \u2014 ${note}` : ''}`));
  // The box holds the shortest text, not the value: said, with the value beside it.
  const boxShortest = state.boxExact === false && state.typed === null && selected.exact !== null;
  $('shortest').replaceChildren(...(selected.shortest === null ? [] :
      boxShortest ? [t.boxShortest, ' ', exactValue(selected.exact, t.exact)] : [
    t.shortestBeside, ' ', element('code', {text: selected.shortest})
  ]));
  const name = state.typed ?? selected.shortest ?? className(selected);
  document.title = t.titleOf(name.length > 40 ? `${name.slice(0, 40)}\u2026` : name, kind);
  showStale();
  document.body.dataset.pending = 'true';
  restTimer = setTimeout(() => showRest(selected), 0);
}

function showRest(selected) {
  const t = texts();
  const kind = state.bytesKind;
  const data = restData(selected);
  NumberLine.render($('number-line'), selected, t, state.mark);
  $('panel-body').replaceChildren(data.panel ? panelView(data.panel) : element('p', { class: 'hint', text: t.noPanel(kind) }));
  $('types-title').textContent = data.inspections.length > Formats.list.filter((f) => f.window).length ? t.everyType : t.threeTypes;
  $('types-input').textContent = state.typed !== null ? t.typedNumber(state.typed.length > 80 ? `${state.typed.slice(0, 80)}\u2026` : state.typed) : t.hexInput(selected.bytes);
  $('type-columns').replaceChildren(...data.inspections.map(typeColumn));
  // The arithmetic follows a new value once it has been asked for, in a task of its own.
  showFirstOperand();
  if (state.arithmetic) setTimeout(computeArithmetic, 0);
  delete document.body.dataset.pending;
}

// ---- how it is stored -----------------------------------------------------------------------

// The value's formula with its numbers.
function showFormula(x) {
  const t = texts();
  if (state.steps === null || !state.steps.formula || x.exact === null) {
    $('formula').textContent = '';
    return;
  }
  // The significand is binary: "1.1001…₂".
  const formula = shownNumber(state.steps.formula)
                      .replace(/× ([01](?:[.,][01]+)?) ×/, '× $1\u2082 ×')
                      .replace('(-1)', '(\u22121)');
  const parts = [
    element('span', {class: 'formula-label', text: `${t.formula} `}),
    element('code', {text: formula})
  ];
  if (x.exact !== 'nan' && !/inf/.test(x.exact)) parts.push(' = ', exactValue(x.exact, t.exact, 40));
  $('formula').replaceChildren(...parts);
}

// Explain's steps for the shown value: a typed number converted by hand, or the bytes taken
// apart; asked again only when the value, the language or the mark changed.
function showSteps(kind) {
  const typed = state.typed !== null;
  const options = `${typed ? '' : 'hex'} ${state.language === 'ru' ? 'ru' : ''}`;
  const input = typed ? state.typed : state.bytes;
  const key = `${kind}\n${options}\n${state.mark}\n${input}`;
  if (key !== state.stepsKey) {
    state.stepsKey = key;
    const answer = JSON.parse(ask('steps', kind, options, input));
    // A typed number too long to convert by hand is shown by its bytes.
    state.steps = answer.steps ?
        answer :
        JSON.parse(ask('steps', kind, options.replace(/^ /, 'hex '), state.bytes));
    drawSteps();
  }
}

function drawSteps() {
  const t = texts();
  const {title, steps} = state.steps;
  $('steps-title').textContent = title.length > 100 ? `${title.slice(0, 100)}\u2026` : title;
  const list = $('steps');
  list.replaceChildren(...steps.map((step, i) => {
    const item = element(
        'li', {tabindex: '0', 'data-topic': step.topic, 'aria-describedby': 'steps-title'},
        element('span', {}, withTerms(step.text)));
    if (step.details.length > 0) {
      const shown = 6;
      const lines = element('div', {class: 'step-details'});
      const fill = (all) =>
          lines.replaceChildren(...(all ? step.details : step.details.slice(0, shown))
                                    .map((line) => element('code', {text: line})));
      fill(false);
      item.append(lines);
      if (step.details.length > shown) {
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
    }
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
function stepOfBit(n) {
  if (state.steps === null) return null;
  const steps = state.steps.steps;
  const has = (step) => step.bits.some(([high, low]) => n <= high && n >= low);
  const order =
      ['rounding', 'sign', 'exponent', 'normalised', 'zero', 'beyond', 'field_values', 'bits'];
  for (const topic of order) {
    const i = steps.findIndex((step) => step.topic === topic && has(step));
    if (i >= 0) return i + 1;
  }
  return null;
}

// What the bit under the pointer or the focus is worth, and the step that set it.
function showBit(n) {
  if (state.bytes === null) return;
  const w = JSON.parse(ask('weight', state.bytesKind, '', `${n} ${state.bytes}`));
  if (w.error) return;
  const t = texts();
  const exact = w.exact === null ? '' : shownNumber(w.exact);
  $('bit-info')
      .replaceChildren(withTerms(
          t.bitWeight(w, exact.length > 48 ? `${exact.slice(0, 48)}\u2026` : exact, stepOfBit(n))));
}

// The fields as numbers the student can edit.
function showFields(x) {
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

function setFields(event) {
  event.preventDefault();
  const kind = state.bytesKind;
  const integer = state.shown?.integer_bit === null ? '0' : $('edit-integer').value;
  const input = [
    $('edit-sign').value, $('edit-exponent').value.trim(), integer,
    $('edit-fraction').value.trim() || '0'
  ].join(' ');
  const answer =
      JSON.parse(ask('compose', kind, $('edit-unbiased').checked ? 'unbiased' : '', input));
  if (answer.error !== null) {
    $('field-error').textContent = texts().fieldRange(answer, $('edit-unbiased').checked);
    return;
  }
  setPattern(kind, compact(answer.bytes));
}

// ---- special values -------------------------------------------------------------------------

function showSpecials() {
  const kind = state.kind;
  const key = `${kind} ${state.language} ${state.mark}`;
  if (state.specialsKind === key) return;
  state.specialsKind = key;
  const t = texts();
  const buttons = JSON.parse(ask('specials', kind, '', '')).map((v) => {
    const button = element('button', {
      type: 'button',
      class: 'special',
      'data-code': v.code,
      title: v.bytes,
      text: Formats.landmarkWords[state.language][v.code]
    });
    button.addEventListener('click', () => setPattern(kind, compact(v.bytes)));
    return button;
  });
  const tenth = element(
      'button', {type: 'button', class: 'special', 'data-code': 'tenth', text: `0${state.mark}1`});
  tenth.addEventListener('click', () => {
    $('decimal').value = `0${state.mark}1`;
    convertDecimal();
  });
  $('special-buttons').replaceChildren(...buttons, tenth);
}

// ---- arithmetic -----------------------------------------------------------------------------

// A step as a list item, its detail lines under it (all of them).
function stepItem(step) {
  const item = element('li', {'data-topic': step.topic}, element('span', {}, withTerms(step.text)));
  if (step.details.length > 0) {
    item.append(element(
        'div', {class: 'step-details'}, ...step.details.map((line) => element('code', {text: line}))));
  }
  return item;
}

// The shown value as calc reads it: the number it was typed as, else its pattern.
const firstOperand = () => (state.typed !== null ? state.typed : `0x${state.bytes}`);

function showFirstOperand() {
  const kind = state.bytesKind;
  $('arithmetic-first').textContent = state.bytes === null ? '' : `${firstOperand()} (${kind})`;
  $('arithmetic-x87').disabled = !Formats.of(kind).x87_calc;
  $('arithmetic-second').disabled = $('arithmetic-op').value === 'sqrt';
  const key = `${kind} ${state.language}`;
  if (state.operandSpecials === key) return;
  state.operandSpecials = key;
  const t = texts();
  const options =
      JSON.parse(ask('specials', kind, '', '')).map((v) => element('option', {
                                                      value: `0x${compact(v.bytes)}`,
                                                      text: Formats.landmarkWords[state.language][v.code]
                                                    }));
  $('arithmetic-special')
      .replaceChildren(element('option', {value: '', text: t.chooseSpecial}), ...options);
}

// The operation on the shown value: calc's steps, and the exact result on the line between
// the two values it could round to.
function computeArithmetic(event) {
  event?.preventDefault();
  state.arithmetic = true;
  showFirstOperand();
  if (state.bytes === null) return;
  const t = texts();
  const op = $('arithmetic-op').value;
  const first = firstOperand();
  const prefix = `${first} ${op} (`;
  const expression = op === 'sqrt' ? `sqrt(${first})` : `${prefix}${$('arithmetic-second').value})`;
  const x87 = $('arithmetic-x87').checked && !$('arithmetic-x87').disabled;
  const options = `${state.language === 'ru' ? 'ru' : ''}${x87 ? ' x87' : ''}`.trim();
  const answer = JSON.parse(ask('arithmetic', state.bytesKind, options, expression));
  if (answer.error) {
    // Columns counted within the second operand, which is what was typed; the parenthesis
    // closing it is its end.
    const shift = [...prefix].length;
    const typed = [...$('arithmetic-second').value].length;
    const column = answer.column > shift ? answer.column - shift : answer.column;
    const atEnd = answer.found === ')' && column === typed + 1;
    const other = otherMarkReads(state.bytesKind, $('arithmetic-second').value);
    $('arithmetic-error').textContent =
        t.expressionError({...answer, column, found: atEnd ? undefined : answer.found}) +
        (other ? ` ${t.markHint(state.mark, other)}` : '');
    for (const id of ['arithmetic-steps', 'arithmetic-line']) $(id).replaceChildren();
    $('arithmetic-title-line').textContent = '';
    return;
  }
  $('arithmetic-error').textContent = '';
  $('arithmetic-title-line').textContent = answer.title;
  $('arithmetic-steps').replaceChildren(...answer.steps.map(stepItem));
  // The last rounding of a number: the operation's, or with the x87 the store's.
  const rounded = answer.calculation.filter((c) => c.toward_zero);
  NumberLine.renderRounding($('arithmetic-line'), rounded[rounded.length - 1], t, state.mark);
}

// ---- terms ----------------------------------------------------------------------------------

// A text with the glossary's terms in it made links to their entries; each term linked once.
function withTerms(text) {
  const fragment = document.createDocumentFragment();
  // Every term's first place, earlier and then longer first: "pseudo-denormal" is one term,
  // not "denormal" inside another.
  const matches = [];
  for (const entry of texts().glossary) {
    const match = entry.pattern.exec(text);
    if (match) matches.push({start: match.index, end: match.index + match[0].length, id: entry.id});
  }
  matches.sort((a, b) => a.start - b.start || b.end - a.end);
  const found = [];
  const linked = new Set();
  for (const m of matches) {
    if (linked.has(m.id) || found.some((f) => m.start < f.end && f.start < m.end)) continue;
    found.push(m);
    linked.add(m.id);
  }
  found.sort((a, b) => a.start - b.start);
  let at = 0;
  for (const f of found) {
    fragment.append(text.slice(at, f.start));
    const link =
        element('a', {href: `#term-${f.id}`, class: 'term', text: text.slice(f.start, f.end)});
    link.addEventListener('click', (event) => {
      // The address holds the value: a term is shown without changing it.
      event.preventDefault();
      const entry = $(`term-${f.id}`);
      entry.scrollIntoView({block: 'center'});
      entry.focus();
    });
    fragment.append(link);
    at = f.end;
  }
  fragment.append(text.slice(at));
  return fragment;
}

function showGlossary() {
  $('glossary-list')
      .replaceChildren(...texts().glossary.flatMap(
          (entry) =>
              [element('dt', {id: `term-${entry.id}`, tabindex: '-1', text: entry.term}),
               element('dd', {text: entry.text}),
  ]));
}

// ---- copying --------------------------------------------------------------------------------

async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    const area = element('textarea', {'aria-hidden': 'true', class: 'offscreen'});
    area.value = text;
    document.body.append(area);
    area.select();
    document.execCommand('copy');
    area.remove();
  }
}

async function copyFact(what) {
  if (state.shown === null) return;
  const text = what === 'bytes' ? state.shown.bytes :
      what === 'memory'         ? state.shown.memory_order :
                                  `${location.href.split('#')[0]}${state.hash}`;
  await copyText(text);
  $('copy-status').textContent = texts().copiedWhat(what, text);
}

// After a failed conversion the bits and facts stay, said plainly to be the earlier value's.
function showStale() {
  const note = $('stale-note');
  document.querySelector('main').classList.toggle('stale', state.stale && state.bytes !== null);
  note.hidden = !state.stale || state.bytes === null;
  if (note.hidden) return;
  const what = state.typed !== null ? state.typed : spacedPairs(state.bytes);
  note.textContent = texts().staleNote(what.length > 80 ? `${what.slice(0, 80)}\u2026` : what, state.bytesKind);
}

function conversionFailed() {
  state.stale = true;
  showStale();
}

// A value converted: it is what the page shows from now on.
function showValue(bytes, typed) {
  state.bytes = bytes;
  state.bytesKind = state.kind;
  state.typed = typed;
  if (typed !== null) state.boxExact = null;
  state.stale = false;
  writeFragment();
  showData();
}

// The messages of the last conversion, each {text, code, values}: the window's own words,
// and under them what they say in the page's language where the window speaks the other one.
// A message quoting a long text keeps its start and its end (the closing quote and what
// follows), cut in the middle with "…".
function showMessages(messages) {
  const cut = (line) => (line.length > 300 ? `${line.slice(0, 150)}\u2026${line.slice(-150)}` : line);
  const glossed = (code) => code && MantikaTexts.windowLanguage[code] !== state.language;
  $('messages')
      .replaceChildren(...messages.map(
          (m) => m.hint ? element('p', {class: 'hint', text: m.text}) : element(
              'p', {}, element('span', {class: 'message', text: cut(m.text)}),
              ...(glossed(m.code) ? [element('span', {
                class: 'gloss',
                lang: state.language,
                text: texts().windowGloss[m.code](m)
              })] :
                                    []))));
}

// ---- the converter ------------------------------------------------------------------------

// The address follows a moment after the last change, once: the browser's history costs
// more than a whole update of the page.
let fragmentTimer = 0;
function writeFragment() {
  if (state.bytes === null) return;
  const kind = state.bytesKind;
  // A typed text too long for an address gives the link its bytes instead.
  state.hash = state.typed !== null && state.typed.length <= 1000
    ? `#${kind}/dec/${encodeURIComponent(state.typed)}`
    : `#${kind}/hex/${state.bytes}`;
  clearTimeout(fragmentTimer);
  const seen = location.hash;
  fragmentTimer = setTimeout(() => {
    // An address changed meanwhile (a link followed, a fragment typed) is the user's: it is
    // read by the hashchange handler, not overwritten.
    // In practice the address holds the set.
    if (location.hash === seen && location.hash !== state.hash && !Practice.on) {
      history.replaceState(null, '', state.hash);
    }
  }, 100);
}

// The command line's to-hex and to-dec, for the types without a window: the answer, or the
// problem worded by its code in the page's language.
function lineAnswer(command, options, text) {
  const [x] = answerObjects(ask(command, state.kind, options, text));
  if (x.error === null) return { value: x.bytes ?? x.decimal, exact: x.exact ?? null, error: null };
  const words = texts().problems[x.error_code];
  return { value: null, exact: null, error: words ? words(x) : x.error };
}

// The other common mark ("." or ","), where a text that the chosen mark refuses reads with
// it in the kind; else null.
function otherMarkReads(kind, text) {
  const other = state.mark === ',' ? '.' : ',';
  const reads = text.includes(other) &&
      answerObjects(ask('to-hex', kind, '', text, other))[0].error === null;
  return reads ? other : null;
}

// The chosen type's own conversion of a text: the window's for the x87's types, the command
// line's for the others; its answer under `key` ("hex" or "decimal") with its error.
function converted(windowCommand, lineCommand, key, text) {
  if (hasWindow(state.kind)) return JSON.parse(ask(windowCommand, state.kind, '', text));
  const { value, exact, error } = lineAnswer(lineCommand, '', text);
  return { [key]: value, exact, error };
}

function convertDecimal() {
  const text = $('decimal').value;
  hideQuestion();
  const answer = converted('window-to-hex', 'to-hex', 'hex', text);
  if (answer.error !== null) {
    // A text that reads with the other mark: the expected one named, and where to choose.
    const other = otherMarkReads(state.kind, text);
    showMessages([
      {text: answer.error, code: answer.error_code, input: text},
      ...(other ? [{text: texts().markHint(state.mark, other), hint: true}] : []),
    ]);
    conversionFailed();
    return;
  }
  showMessages([]);
  $('hex').value = answer.hex.trim();
  showValue(compact(answer.hex), text);
}

// The hex box read back; `answer` is "fit" or "refuse" once the length question is answered.
function convertHex(answer = '') {
  const text = $('hex').value;
  if (!hasWindow(state.kind)) {
    // No window, no question: a text of the wrong length is an error.
    hideQuestion();
    const { value, exact, error } = lineAnswer('to-dec', '', text);
    showMessages(error === null ? [] : [{text: error}]);
    if (value === null) {
      conversionFailed();
      return;
    }
    $('decimal').value = value;
    state.boxExact = exact;
    const bytes = text.replace(/^\s*0[xX]/, '').replace(/\s/g, '').toUpperCase();
    $('hex').value = spacedPairs(bytes);
    showValue(bytes, null);
    return;
  }
  const result = JSON.parse(ask('window-to-dec', state.kind, answer, text));
  if (result.question !== null) {
    $('question-text').textContent = result.question;
    $('question-gloss').textContent = texts().questionGloss[result.question] ?? '';
    $('question').hidden = false;
    showMessages([]);
    conversionFailed();
    $('question-yes').focus();
    return;
  }
  hideQuestion();
  if (result.hex !== null) $('hex').value = result.hex.trim();
  const read = result.messages !== undefined && result.messages.length === 0;
  if (result.decimal !== null || read) $('decimal').value = result.decimal ?? '';
  const messages =
      (result.messages ??
       []).map((text, i) => ({text, code: 'bad_character', character: result.bad_characters[i]}));
  if (result.error) messages.push({text: result.error, code: result.error_code});
  showMessages(messages);
  // Bytes read without a bad character are the pattern, shown even where the window refuses
  // to convert it (a signalling NaN, an unnormal): that is what a student needs to see.
  if (!read) {
    conversionFailed();
    return;
  }
  showValue(compact($('hex').value).toUpperCase(), null);
}

function hideQuestion() {
  const wasOpen = !$('question').hidden;
  $('question').hidden = true;
  if (wasOpen && $('question').contains(document.activeElement)) $('hex').focus();
}

const spacedPairs = (hex) => hex.replace(/(..)(?!$)/g, '$1 ');

function flipBit(n) {
  state.focusedBit = n;
  // The bits shown are the shown value's, in its own type.
  const width = state.bytes.length * 4;
  const value = BigInt(`0x${state.bytes}`) ^ (1n << BigInt(n));
  setPattern(state.bytesKind, value.toString(16).toUpperCase().padStart(width / 4, '0'));
}

// A pattern of a type set as a whole (a bit flipped, a special value, the fields edited):
// both boxes show it as the type's converter does.
function setPattern(kind, bytes) {
  setKind(kind);
  $('hex').value = spacedPairs(bytes);
  const result = converted('window-to-dec', 'to-dec', 'decimal', bytes);
  // No decimal for the pattern (the window refuses a signalling NaN): the box is emptied, the
  // reason beside it, rather than left showing the value before.
  $('decimal').value = result.decimal ?? '';
  state.boxExact = result.exact ?? null;
  hideQuestion();
  showMessages(result.error ? [{text: result.error, code: result.error_code}] : []);
  showValue(bytes, null);
}

function setKind(kind) {
  state.kind = kind;
  for (const radio of document.querySelectorAll('input[name="type"]')) radio.checked = radio.value === kind;
  // Before the core has told the formats there is nothing to say of the type yet.
  const format = Formats.of(kind);
  $('type-hint').textContent =
      format ? texts().typeHint(kind, texts().byteCount(format.bytes), format.window) : '';
  if (document.body.dataset.ready) showSpecials();
}

// ---- language and mark --------------------------------------------------------------------

function setMark(mark) {
  const old = state.mark;
  state.mark = mark;
  $('mark').value = mark;
  if (old === mark) return;
  const swap = (text) => text.replaceAll(old, mark);
  $('decimal').value = swap($('decimal').value);
  $('arithmetic-second').value = swap($('arithmetic-second').value);
  if (state.typed !== null) state.typed = swap(state.typed);
}

function setLanguage(language) {
  state.language = language;
  document.documentElement.lang = language;
  $('language').value = language;
  const t = texts();
  for (const e of document.querySelectorAll('[data-text]')) e.textContent = t[e.dataset.text];
  if (!state.markChosen) setMark(language === 'ru' ? ',' : '.');
  setKind(state.kind);
  // The glossary lies below the first screen: drawn after it.
  setTimeout(showGlossary, 0);
  // The messages and the copy note were worded in the other language.
  $('messages').replaceChildren();
  $('copy-status').textContent = '';
  if (state.core !== null) Practice.relanguage();
}

function redraw() {
  writeFragment();
  showData();
}

// ---- links --------------------------------------------------------------------------------

// "#double/dec/0,1" or "#extended/hex/3FFF8000000000000000"; false when the fragment is none.
function openFragment(hash) {
  const match = /^#([a-z0-9]+)\/(dec|hex)\/(.*)$/.exec(hash);
  if (!match || !Formats.of(match[1])) return false;
  let text;
  try {
    text = decodeURIComponent(match[3]);
  } catch {
    return false;
  }
  setKind(match[1]);
  if (match[2] === 'dec') {
    // The link's own mark, when its text shows one.
    if (text.includes(',') && !text.includes('.')) setMark(',');
    else if (text.includes('.') && !text.includes(',')) setMark('.');
    $('decimal').value = text;
    convertDecimal();
  } else {
    // The link's bytes shown in pairs, as the converter writes them.
    $('hex').value = /^[0-9A-Fa-f]+$/.test(text) ? spacedPairs(text) : text;
    convertHex();
  }
  return true;
}

// ---- start --------------------------------------------------------------------------------

// The core started from its compiled module, once both of its scripts have run.
async function startCore() {
  const loaded = (name, file) => typeof window[name] !== 'undefined' ||
      new Promise((resolve) => document.querySelector(`script[src="${file}"]`)
                                   .addEventListener('load', resolve, {once: true}));
  await Promise.all(
      [loaded('MantikaModule', 'mantika_wasm.js'), loaded('createMantikaCore', 'mantika_core.js')]);
  const module = await MantikaModule;
  return createMantikaCore({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module));
      return {};
    },
  });
}

async function start() {
  // Words, the type and the value's place first, so that nothing is drawn half while the
  // core starts.
  const preferred = (navigator.languages ?? [navigator.language]).find((l) => /^(ru|en)\b/i.test(l)) ?? 'en';
  setLanguage(preferred.slice(0, 2).toLowerCase());
  $('type-choices').replaceChildren(...Formats.list.map((f) => element('label', {},
      element('input', { type: 'radio', name: 'type', value: f.name }), ` ${f.name}`)));
  const linked = /^#([a-z0-9]+)\//.exec(location.hash);
  setKind(linked && Formats.of(linked[1]) ? linked[1] : 'single');
  document.body.dataset.words = 'true';
  performance.mark('mantika-words');
  state.core = await startCore();
  performance.mark('mantika-core');

  // Enter converts; its default is stopped so that the key does not go on to press the
  // question's button, which has the focus by then.
  const onEnter = (action) => (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    action();
  };
  $('decimal').addEventListener('keydown', onEnter(convertDecimal));
  $('hex').addEventListener('keydown', onEnter(() => convertHex()));
  $('to-hex').addEventListener('click', convertDecimal);
  $('to-dec').addEventListener('click', () => convertHex());
  $('question-yes').addEventListener('click', () => convertHex('fit'));
  $('question-no').addEventListener('click', () => convertHex('refuse'));
  for (const radio of document.querySelectorAll('input[name="type"]')) {
    radio.addEventListener('change', () => {
      const from = state.bytesKind;
      setKind(radio.value);
      state.focusedBit = null;
      // A typed number is read again by the new type; a value given as bytes (bits, fields,
      // a special value) is that value rounded once to it, not a rounded text of it.
      if (state.typed !== null || state.bytes === null || state.stale) {
        convertDecimal();
      } else {
        setPattern(radio.value, compact(JSON.parse(ask('convert', radio.value, '', `${from} ${state.bytes}`)).bytes));
      }
    });
  }
  $('language').addEventListener('change', () => {
    setLanguage($('language').value);
    redraw();
  });
  $('mark').addEventListener('change', () => {
    state.markChosen = true;
    setMark($('mark').value);
    redraw();
  });
  $('field-editor').addEventListener('submit', setFields);
  $('arithmetic-form').addEventListener('submit', computeArithmetic);
  $('arithmetic-op').addEventListener('change', computeArithmetic);
  $('arithmetic-x87').addEventListener('change', computeArithmetic);
  $('arithmetic-special').addEventListener('change', () => {
    if ($('arithmetic-special').value === '') return;
    $('arithmetic-second').value = $('arithmetic-special').value;
    $('arithmetic-special').value = '';
    computeArithmetic();
  });
  $('edit-unbiased').addEventListener('change', () => {
    if (state.shown !== null) showFields(state.shown);
  });
  $('copy-bytes').addEventListener('click', () => copyFact('bytes'));
  $('copy-memory').addEventListener('click', () => copyFact('memory'));
  $('copy-link').addEventListener('click', () => copyFact('link'));
  window.addEventListener('hashchange', () => {
    if (location.hash.startsWith('#practice/'))
      Practice.open(location.hash);
    else if (location.hash !== state.hash)
      openFragment(location.hash);
  });
  Practice.start();

  for (const button of document.querySelectorAll('#to-hex, #to-dec')) button.disabled = false;
  $('starting').hidden = true;
  if (!openFragment(location.hash)) {
    setKind('single');
    $('decimal').value = `2${state.mark}0`;
    convertDecimal();
  }
  if (location.hash.startsWith('#practice/')) Practice.enter(location.hash);
  document.body.dataset.ready = 'true';
  performance.mark('mantika-ready');
  // After the frame that shows it: the time a person waits for the first value.
  requestAnimationFrame(() => setTimeout(() => performance.mark('mantika-shown'), 0));
  showSpecials();
  // A hosted copy installs and keeps working with no network; from the disk there is
  // nothing to keep, and a browser refuses to read the manifest there.
  if (location.protocol.startsWith('http')) {
    document.head.append(element('link', { rel: 'manifest', href: 'manifest.webmanifest' }));
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('service_worker.js').catch(() => {});
  }
}

start();