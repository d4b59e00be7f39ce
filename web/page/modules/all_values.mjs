// A small format's every value: the table the core gives (`table`) and two number lines, the
// whole range and the stretch near zero, each value a tick, so that the denormals' even
// steps and the gaps doubling with each exponent show. Printable on its own.
import { answerObjects, ask } from './core.mjs';
import { $, element } from './dom.mjs';
import { Formats } from './formats.mjs';
import { NumberLine } from './number_line.mjs';
import { settings, shownNumber, texts } from './settings.mjs';

// The widest format drawn: 256 patterns.
const MaxBits = 8;

// One strip of ticks from `low` to `high`, each row's value a tick coloured by its class.
function strip(rows, low, high, title) {
  const width = 720, height = 64, left = 24, right = 24, axis = 34;
  const {svg, add} = NumberLine.picture(width, height, title);
  const x = (v) => left + (v - low) / (high - low) * (width - left - right);
  add('line', {x1: left, y1: axis, x2: width - right, y2: axis, class: 'axis'});
  for (const row of rows) {
    const v = Number(row.exact);
    if (v < low || v > high) continue;
    const tick = add('line', {x1: x(v), y1: axis - 12, x2: x(v), y2: axis + 12, class: `tick ${row.class}`});
    const title = document.createElementNS('http://www.w3.org/2000/svg', 'title');
    title.textContent = `${row.bytes}: ${shownNumber(row.exact)}`;
    tick.append(title);
  }
  for (const [v, anchor] of [[low, 'start'], [high, 'end']]) {
    add('text', {x: x(v), y: height - 4, 'text-anchor': anchor},
        NumberLine.brief(String(v), settings.mark));
  }
  if (low < 0 && high > 0) add('text', {x: x(0), y: height - 4, 'text-anchor': 'middle'}, '0');
  return svg;
}

export const AllValues = {
  // Whether the format is small enough to list, and the hint shown where it is not.
  fits: (kind) => (Formats.of(kind)?.bits ?? 99) <= MaxBits,

  hide() {
    $('all-values-body').replaceChildren();
    $('all-values-print').hidden = true;
    $('all-values-show').hidden = false;
  },

  // The hint and the button for the format chosen; the view itself is drawn on asking.
  offer(kind) {
    const t = texts();
    const fits = AllValues.fits(kind);
    $('all-values-hint').textContent = fits ? t.allValuesHint(kind) : t.allValuesTooWide(kind, MaxBits);
    $('all-values-show').disabled = !fits;
    if ($('all-values-body').dataset.kind !== `${kind} ${settings.language} ${settings.mark}`) AllValues.hide();
    if (fits && $('all-values-body').dataset.open === 'true') AllValues.show(kind);
  },

  show(kind) {
    const t = texts();
    const objects = answerObjects(ask('table', kind, settings.language, ''));
    const summary = objects.pop();
    const rows = objects;
    const numbers = rows.filter((r) => r.exact !== null);
    const positive = numbers.filter((r) => !r.exact.startsWith('-'));
    const largest = Number(summary.largest);
    const smallestNormal = summary.smallest_normal === null ? largest : Number(summary.smallest_normal);
    // Near zero: the denormals and the first binades above them.
    const near = Math.min(largest, 4 * smallestNormal);
    const classWords = Formats.classWords[settings.language];
    const line = element('div', {class: 'all-values-lines'},
        element('p', {class: 'hint', text: t.wholeRange}),
        strip(numbers, -largest, largest, t.wholeRange),
        element('p', {class: 'hint', text: t.nearZero(shownNumber(String(summary.smallest_normal ?? summary.largest)))}),
        strip(positive, 0, near, t.nearZero('')));
    const head = element('tr', {}, ...t.tableHeads.map((h) => element('th', {scope: 'col', text: h})));
    const body = rows.map((r) => element('tr', {class: r.class},
        element('td', {class: 'mono', text: r.bytes}),
        element('td', {class: 'mono', text: r.bits}),
        element('td', {text: String(r.exponent_field)}),
        element('td', {text: r.unbiased === null ? '' : String(r.unbiased)}),
        element('td', {text: r.power === null ? '' : shownNumber(r.power)}),
        element('td', {text: shownNumber(r.fraction_value)}),
        element('td', {text: r.significand === null ? '' : shownNumber(r.significand)}),
        element('td', {text: r.ratio ?? ''}),
        element('td', {text: r.exact === null ? '' : shownNumber(r.exact)}),
        element('td', {text: classWords[r.class] ?? r.class})));
    const table = element('table', {class: 'all-values-table'},
        element('caption', {text: t.allValuesCaption(kind, rows.length)}),
        element('thead', {}, head), element('tbody', {}, ...body));
    const facts = element('p', {class: 'all-values-summary',
        text: t.tableSummary(summary, (v) => (v === null ? t.none : shownNumber(v)))});
    $('all-values-body').replaceChildren(line, facts, element('div', {class: 'table-scroll'}, table));
    $('all-values-body').dataset.kind = `${kind} ${settings.language} ${settings.mark}`;
    $('all-values-body').dataset.open = 'true';
    $('all-values-print').hidden = false;
  },

  // The view alone on paper.
  print() {
    document.body.dataset.printing = 'all-values';
    window.print();
    delete document.body.dataset.printing;
  },
};
