// The page's start: the words first, then the core, then every control wired to what it
// does.
import { computeArithmetic } from './arithmetic.mjs';
import {
  convertDecimal, convertHex, copyFact, openFragment, redraw, setFields, setKind, setLanguage,
  setMark, setPattern, setRound, showSpecials,
} from './converter.mjs';
import { AllValues } from './all_values.mjs';
import { ask, startCore } from './core.mjs';
import { Designer } from './designer.mjs';
import { $, compact, element } from './dom.mjs';
import { showFields } from './fields.mjs';
import { Formats } from './formats.mjs';
import { Practice } from './practice.mjs';
import { settings, wordsOption } from './settings.mjs';
import { value } from './value.mjs';

// Enter converts; its default is stopped so that the key does not go on to press the
// question's button, which has the focus by then.
const onEnter = (action) => (e) => {
  if (e.key !== 'Enter') return;
  e.preventDefault();
  action();
};

// Another type, from a chip or the designer: a typed number is read again by it; a value given
// as bytes (bits, fields, a special value) is that value rounded once to it, not a rounded
// text of it.
function chooseKind(kind) {
  const from = value.bytesKind;
  setKind(kind);
  value.focusedBit = null;
  if (value.typed !== null || value.bytes === null || value.stale) {
    convertDecimal();
  } else {
    const converted = JSON.parse(ask('convert', kind, wordsOption(), `${from} ${value.bytes}`));
    if (converted.error) convertDecimal();
    else setPattern(kind, compact(converted.bytes));
  }
}

function wireConverter() {
  $('decimal').addEventListener('keydown', onEnter(convertDecimal));
  $('hex').addEventListener('keydown', onEnter(() => convertHex()));
  $('to-hex').addEventListener('click', convertDecimal);
  $('to-dec').addEventListener('click', () => convertHex());
  $('question-yes').addEventListener('click', () => convertHex('fit'));
  $('question-no').addEventListener('click', () => convertHex('refuse'));
  for (const radio of document.querySelectorAll('input[name="type"]')) {
    radio.addEventListener('change', () => chooseKind(radio.value));
  }
  Designer.wire(chooseKind);
  $('all-values-show').addEventListener('click', () => AllValues.show(value.kind));
  $('all-values-print').addEventListener('click', () => AllValues.print());
  $('language').addEventListener('change', () => {
    setLanguage($('language').value);
    Designer.relanguage();
    Practice.relanguage();
    redraw();
  });
  // Another rounding reads a typed number again; bytes stay the bytes they are.
  $('round').addEventListener('change', () => {
    setRound($('round').value || null);
    if (value.typed !== null) convertDecimal();
    else redraw();
  });
  $('mark').addEventListener('change', () => {
    settings.markChosen = true;
    setMark($('mark').value);
    redraw();
  });
  $('field-editor').addEventListener('submit', setFields);
  $('edit-unbiased').addEventListener('change', () => {
    if (value.shown !== null) showFields(value.shown);
  });
  $('copy-bytes').addEventListener('click', () => copyFact('bytes'));
  $('copy-memory').addEventListener('click', () => copyFact('memory'));
  $('copy-link').addEventListener('click', () => copyFact('link'));
}

function wireArithmetic() {
  $('arithmetic-form').addEventListener('submit', computeArithmetic);
  $('arithmetic-op').addEventListener('change', computeArithmetic);
  $('arithmetic-x87').addEventListener('change', computeArithmetic);
  $('arithmetic-x87-precision').addEventListener('change', computeArithmetic);
  $('arithmetic-special').addEventListener('change', () => {
    if ($('arithmetic-special').value === '') return;
    $('arithmetic-second').value = $('arithmetic-special').value;
    $('arithmetic-special').value = '';
    computeArithmetic();
  });
}

async function start() {
  // Words, the type and the value's place first, so that nothing is drawn half while the
  // core starts.
  const preferred = (navigator.languages ?? [navigator.language]).find((l) => /^(ru|en)\b/i.test(l)) ?? 'en';
  setLanguage(preferred.slice(0, 2).toLowerCase());
  $('type-choices').replaceChildren(...Formats.list.map((f) => element('label', {},
      element('input', { type: 'radio', name: 'type', value: f.name }), ` ${f.name}`)));
  Designer.relanguage();
  const linked = /^#([a-z0-9-]+)\//.exec(location.hash);
  setKind(linked && Formats.of(linked[1]) ? linked[1] : 'single');
  document.body.dataset.words = 'true';
  performance.mark('mantika-words');
  await startCore();
  performance.mark('mantika-core');

  wireConverter();
  wireArithmetic();
  window.addEventListener('hashchange', () => {
    if (location.hash.startsWith('#practice/'))
      Practice.open(location.hash);
    else if (location.hash !== value.hash)
      openFragment(location.hash);
  });
  Practice.start();

  for (const button of document.querySelectorAll('#to-hex, #to-dec')) button.disabled = false;
  $('starting').hidden = true;
  if (!openFragment(location.hash)) {
    setKind('single');
    $('decimal').value = `2${settings.mark}0`;
    convertDecimal();
  }
  if (location.hash.startsWith('#practice/')) Practice.enter(location.hash);
  document.body.dataset.ready = 'true';
  performance.mark('mantika-ready');
  // After the frame that shows it: the time a person waits for the first value.
  requestAnimationFrame(() => setTimeout(() => performance.mark('mantika-shown'), 0));
  showSpecials();
  Designer.show(value.kind);
  AllValues.offer(value.kind);
  // A hosted copy installs and keeps working with no network; from the disk there is
  // nothing to keep, and a browser refuses to read the manifest there.
  if (location.protocol.startsWith('http')) {
    document.head.append(element('link', { rel: 'manifest', href: 'manifest.webmanifest' }));
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('service_worker.js').catch(() => {});
  }
}

// The core's API and the settings, for the browser's console and the page's tests.
globalThis.MantikaPage = { ask, settings };

start();
