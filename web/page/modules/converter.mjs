// The converter: the two boxes, the type, the language and the mark, and everything shown
// of the value they hold, drawn from the core's answers. The value lives in the address's
// fragment, so a link shows exactly one value.
import { arithmeticAsked, computeArithmetic, showFirstOperand } from './arithmetic.mjs';
import { BitEditor } from './bit_editor.mjs';
import { answerObjects, ask, otherMarkReads } from './core.mjs';
import { $, compact, copyText, element, inPractice, spacedPairs } from './dom.mjs';
import { exactValue } from './exact_value.mjs';
import { AllValues } from './all_values.mjs';
import { Designer } from './designer.mjs';
import { composedBytes, showBit, showFields } from './fields.mjs';
import { Formats, hasWindow } from './formats.mjs';
import { className, panelView, typeColumn } from './value_columns.mjs';
import { conversionFailed, showMessages, showStale } from './messages.mjs';
import { NumberLine } from './number_line.mjs';
import { roundOption, settings, texts, wordsOption } from './settings.mjs';
import { specialValues } from './landmarks.mjs';
import { showFormula, showSteps } from './steps.mjs';
import { withTerms, showGlossary } from './terms.mjs';
import { value } from './value.mjs';

// The selected type's inspection of the shown value: of the typed number as that type reads
// it, or of the bytes.
function selectedInspection() {
  const kind = value.bytesKind;
  const [x] = value.typed !== null ? answerObjects(ask('inspect', kind, roundOption(), value.typed)) : [];
  return x && !x.error && compact(x.bytes) === value.bytes ?
      x :
      answerObjects(ask('inspect', kind, 'hex', value.bytes))[0];
}

// What the sections below the first screen show: a typed number in the windows' three types,
// or in all eight when one of the others is chosen; the analysis panel.
function restData(selected) {
  const kind = value.bytesKind;
  const inspections = value.typed !== null ?
      answerObjects(ask('inspect', hasWindow(kind) ? '' : 'every', roundOption(), value.typed)) :
      [selected];
  // A format of the designer's beside the eight.
  if (value.typed !== null && !Formats.listed(kind)) inspections.unshift(selected);
  const panel = hasWindow(kind) ? answerObjects(ask('analyse', kind, '', value.bytes))[0].panel : null;
  return { inspections, panel };
}

// The first screen (the boxes' companions, the bits, the steps, the formula) at once; the
// sections below it in the next task, so that an update reaches the screen within a frame.
let restTimer = 0;
export function showData() {
  const t = texts();
  clearTimeout(restTimer);
  if (value.bytes === null) {
    for (const id of ['bit-row', 'number-line', 'panel-body', 'type-columns', 'steps'])
      $(id).replaceChildren();
    for (const id of ['bit-class', 'types-input', 'formula', 'shortest', 'steps-title', 'bit-info'])
      $(id).textContent = '';
    return;
  }
  const kind = value.bytesKind;
  const selected = selectedInspection();
  value.shown = selected;
  BitEditor.render(
      $('bit-row'), kind, selected.bits, t, value.focusedBit, {flip: flipBit, point: showBit});
  showSteps(kind);
  showFormula(selected);
  showFields(selected);
  const note = Formats.classNotes[settings.language]?.[selected.class];
  $('bit-class')
      .replaceChildren(
          withTerms(`${t.class}: ${className(selected)}${note ? ` \u2014 ${note}` : ''}`));
  // The box holds the shortest text, not the value: said, with the value beside it.
  const boxShortest = value.boxExact === false && value.typed === null && selected.exact !== null;
  $('shortest').replaceChildren(...(selected.shortest === null ? [] :
      boxShortest ? [t.boxShortest, ' ', exactValue(selected.exact, t.exact)] : [
    t.shortestBeside, ' ', element('code', {text: selected.shortest})
  ]));
  const name = value.typed ?? selected.shortest ?? className(selected);
  document.title = t.titleOf(name.length > 40 ? `${name.slice(0, 40)}\u2026` : name, kind);
  showStale();
  document.body.dataset.pending = 'true';
  restTimer = setTimeout(() => showRest(selected), 0);
}

function showRest(selected) {
  const t = texts();
  const kind = value.bytesKind;
  const data = restData(selected);
  NumberLine.render($('number-line'), selected, t, settings.mark);
  $('panel-body').replaceChildren(data.panel ? panelView(data.panel) : element('p', { class: 'hint', text: t.noPanel(kind) }));
  $('types-title').textContent = data.inspections.length > Formats.list.filter((f) => f.window).length ? t.everyType : t.threeTypes;
  $('types-input').textContent = value.typed !== null ? t.typedNumber(value.typed.length > 80 ? `${value.typed.slice(0, 80)}\u2026` : value.typed) : t.hexInput(selected.bytes);
  $('type-columns').replaceChildren(...data.inspections.map(typeColumn));
  // The arithmetic follows a new value once it has been asked for, in a task of its own.
  showFirstOperand();
  if (arithmeticAsked()) setTimeout(computeArithmetic, 0);
  delete document.body.dataset.pending;
}

// The chosen type's special values as buttons, and 0.1 beside them.
let specialsFor = '';  // the type, language and mark the buttons are for
export function showSpecials() {
  const kind = value.kind;
  const key = `${kind} ${settings.language} ${settings.mark}`;
  if (specialsFor === key) return;
  specialsFor = key;
  const buttons = specialValues(kind).map((v) => {
    const button = element(
        'button', {type: 'button', class: 'special', 'data-code': v.code, title: v.bytes, text: v.name});
    button.addEventListener('click', () => setPattern(kind, v.hex));
    return button;
  });
  const tenth = element(
      'button', {type: 'button', class: 'special', 'data-code': 'tenth', text: `0${settings.mark}1`});
  tenth.addEventListener('click', () => {
    $('decimal').value = `0${settings.mark}1`;
    convertDecimal();
  });
  $('special-buttons').replaceChildren(...buttons, tenth);
}

export async function copyFact(what) {
  if (value.shown === null) return;
  const text = what === 'bytes' ? value.shown.bytes :
      what === 'memory'         ? value.shown.memory_order :
                                  `${location.href.split('#')[0]}${value.hash}`;
  await copyText(text);
  $('copy-status').textContent = texts().copiedWhat(what, text);
}

// A value converted: it is what the page shows from now on.
function showValue(bytes, typed) {
  value.bytes = bytes;
  value.bytesKind = value.kind;
  value.typed = typed;
  if (typed !== null) value.boxExact = null;
  value.stale = false;
  writeFragment();
  showData();
}

// ---- the converter ------------------------------------------------------------------------

// The address follows a moment after the last change, once: the browser's history costs
// more than a whole update of the page.
let fragmentTimer = 0;
function writeFragment() {
  if (value.bytes === null) return;
  const kind = value.bytesKind;
  // A typed text too long for an address gives the link its bytes instead; a rounding mode
  // chosen stands after the type.
  const type = settings.round && value.typed !== null ? `${kind}/${settings.round}` : kind;
  value.hash = value.typed !== null && value.typed.length <= 1000
    ? `#${type}/dec/${encodeURIComponent(value.typed)}`
    : `#${kind}/hex/${value.bytes}`;
  clearTimeout(fragmentTimer);
  const seen = location.hash;
  fragmentTimer = setTimeout(() => {
    // An address changed meanwhile (a link followed, a fragment typed) is the user's: it is
    // read by the hashchange handler, not overwritten.
    // In practice the address holds the set.
    if (location.hash === seen && location.hash !== value.hash && !inPractice()) {
      history.replaceState(null, '', value.hash);
    }
  }, 100);
}

// The command line's to-hex and to-dec, for the types without a window: the answer, or the
// problem in the page's language.
function lineAnswer(command, text) {
  const [x] = answerObjects(ask(command, value.kind, `${wordsOption()} ${roundOption()}`, text));
  return { text: x.bytes ?? x.decimal, exact: x.exact ?? null, error: x.error };
}

// The chosen type's own conversion of a text: the window's for the x87's types (unless a
// rounding mode is chosen for a decimal text), the command line's for the others; its answer
// under `key` ("hex" or "decimal") with its error and the error's gloss.
function converted(windowCommand, lineCommand, key, text) {
  const windowReads = hasWindow(value.kind) && !(settings.round && lineCommand === 'to-hex');
  if (windowReads) return JSON.parse(ask(windowCommand, value.kind, wordsOption(), text));
  const { text: answered, exact, error } = lineAnswer(lineCommand, text);
  return { [key]: answered, exact, error, gloss: null };
}

export function convertDecimal() {
  const text = $('decimal').value;
  hideQuestion();
  const answer = converted('window-to-hex', 'to-hex', 'hex', text);
  if (answer.error !== null) {
    // A text that reads with the other mark: the expected one named, and where to choose.
    const other = otherMarkReads(value.kind, text);
    showMessages([
      {text: answer.error, gloss: answer.gloss},
      ...(other ? [{text: texts().markHint(settings.mark, other), hint: true}] : []),
    ]);
    conversionFailed();
    return;
  }
  showMessages([]);
  $('hex').value = answer.hex.trim();
  showValue(compact(answer.hex), text);
}

// The hex box read back; `answer` is "fit" or "refuse" once the length question is answered.
export function convertHex(answer = '') {
  const text = $('hex').value;
  if (!hasWindow(value.kind)) {
    // No window, no question: a text of the wrong length is an error.
    hideQuestion();
    const { text: decimal, exact, error } = lineAnswer('to-dec', text);
    showMessages(error === null ? [] : [{text: error}]);
    if (decimal === null) {
      conversionFailed();
      return;
    }
    $('decimal').value = decimal;
    value.boxExact = exact;
    const bytes = text.replace(/^\s*0[xX]/, '').replace(/\s/g, '').toUpperCase();
    $('hex').value = spacedPairs(bytes);
    showValue(bytes, null);
    return;
  }
  const result = JSON.parse(ask('window-to-dec', value.kind, `${answer} ${wordsOption()}`, text));
  if (result.question !== null) {
    $('question-text').textContent = result.question;
    $('question-gloss').textContent = result.question_gloss ?? '';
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
  const messages = (result.messages ?? []).map((text, i) => ({text, gloss: result.glosses[i]}));
  if (result.error) messages.push({text: result.error, gloss: result.gloss});
  showMessages(messages);
  // Bytes read without a bad character are the pattern, shown even where the window refuses
  // to convert it (a signalling NaN, an unnormal): that is what a student needs to see.
  if (!read) {
    conversionFailed();
    return;
  }
  showValue(compact($('hex').value).toUpperCase(), null);
}

export function hideQuestion() {
  const wasOpen = !$('question').hidden;
  $('question').hidden = true;
  if (wasOpen && $('question').contains(document.activeElement)) $('hex').focus();
}

export function flipBit(n) {
  value.focusedBit = n;
  // The bits shown are the shown value's, in its own type.
  const width = value.bytes.length * 4;
  const flipped = BigInt(`0x${value.bytes}`) ^ (1n << BigInt(n));
  setPattern(value.bytesKind, flipped.toString(16).toUpperCase().padStart(width / 4, '0'));
}

// A pattern of a type set as a whole (a bit flipped, a special value, the fields edited):
// both boxes show it as the type's converter does.
export function setPattern(kind, bytes) {
  setKind(kind);
  $('hex').value = spacedPairs(bytes);
  const result = converted('window-to-dec', 'to-dec', 'decimal', bytes);
  // No decimal for the pattern (the window refuses a signalling NaN): the box is emptied, the
  // reason beside it, rather than left showing the value before.
  $('decimal').value = result.decimal ?? '';
  value.boxExact = result.exact ?? null;
  hideQuestion();
  showMessages(result.error ? [{text: result.error, gloss: result.gloss}] : []);
  showValue(bytes, null);
}

// The rounding mode chosen (a code, or null for the windows' reading), and its control.
export function setRound(mode) {
  settings.round = mode;
  $('round').value = mode ?? '';
  setKind(value.kind);  // its hint says how the type reads
}

// The rounding choices in the page's language, from the core's words.
export function showRoundingChoices() {
  const words = Formats.roundingModeWords[settings.language];
  const select = $('round');
  const chosen = select.value;
  select.replaceChildren(
      element('option', {value: '', text: texts().roundingDefault}),
      ...Object.entries(words).map(([code, text]) => element('option', {value: code, text})));
  select.value = chosen;
}

export function setKind(kind) {
  value.kind = kind;
  for (const radio of document.querySelectorAll('input[name="type"]')) radio.checked = radio.value === kind;
  // Before the core has told the formats there is nothing to say of the type yet.
  const format = Formats.of(kind);
  $('type-hint').textContent =
      format ? texts().typeHint(kind, texts().byteCount(format.bytes), format.window,
                                settings.round !== null) : '';
  if (document.body.dataset.ready) {
    showSpecials();
    Designer.show(kind);
    AllValues.offer(kind);
  }
}

// ---- language and mark --------------------------------------------------------------------

export function setMark(mark) {
  const old = settings.mark;
  settings.mark = mark;
  $('mark').value = mark;
  if (old === mark) return;
  const swap = (text) => text.replaceAll(old, mark);
  $('decimal').value = swap($('decimal').value);
  $('arithmetic-second').value = swap($('arithmetic-second').value);
  if (value.typed !== null) value.typed = swap(value.typed);
}

export function setLanguage(language) {
  settings.language = language;
  document.documentElement.lang = language;
  $('language').value = language;
  const t = texts();
  for (const e of document.querySelectorAll('[data-text]')) e.textContent = t[e.dataset.text];
  showRoundingChoices();
  if (!settings.markChosen) setMark(language === 'ru' ? ',' : '.');
  setKind(value.kind);
  // The glossary lies below the first screen: drawn after it.
  setTimeout(showGlossary, 0);
  // The messages and the copy note were worded in the other language.
  $('messages').replaceChildren();
  $('copy-status').textContent = '';
}

// The pattern the field boxes make, shown.
export function setFields(event) {
  event.preventDefault();
  const bytes = composedBytes();
  if (bytes !== null) setPattern(value.bytesKind, bytes);
}

export function redraw() {
  writeFragment();
  showData();
}

// ---- links --------------------------------------------------------------------------------

// "#double/dec/0,1", "#single/zero/dec/0,1" (read toward zero),
// "#extended/hex/3FFF8000000000000000" or "#e4m3-ieee/dec/0.3"; false when the fragment is none.
export function openFragment(hash) {
  const match = /^#([a-z0-9-]+)(?:\/([a-z]+))?\/(dec|hex)\/(.*)$/.exec(hash);
  if (!match || !Formats.of(match[1])) return false;
  const mode = match[2] ?? null;
  if (mode !== null && !(mode in Formats.roundingModeWords.en)) return false;
  let text;
  try {
    text = decodeURIComponent(match[4]);
  } catch {
    return false;
  }
  setKind(match[1]);
  setRound(mode);
  if (match[3] === 'dec') {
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

