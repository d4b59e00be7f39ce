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
let restTimer = 0;  // the rows after the first frame's
let shown = 0;      // the views drawn: a later one drops an earlier one's rest

// One strip of ticks from `low` to `high`, each row's value a tick, a path for each class so
// that 256 values cost three elements.
function strip(rows, low, high, title) {
  const width = 720, height = 64, left = 24, right = 24, axis = 34;
  const {svg, add} = NumberLine.picture(width, height, title);
  const x = (v) => left + (v - low) / (high - low) * (width - left - right);
  add('line', {x1: left, y1: axis, x2: width - right, y2: axis, class: 'axis'});
  const paths = new Map();
  for (const row of rows) {
    const v = Number(row.exact);
    if (v < low || v > high) continue;
    paths.set(row.class, `${paths.get(row.class) ?? ''}M${x(v).toFixed(2)} ${axis - 12}v24`);
  }
  for (const [cls, d] of paths) add('path', {d, class: `tick ${cls}`});
  for (const [v, anchor] of [[low, 'start'], [high, 'end']]) {
    add('text', {x: x(v), y: height - 4, 'text-anchor': anchor},
        NumberLine.brief(String(v), settings.mark));
  }
  if (low < 0 && high > 0) add('text', {x: x(0), y: height - 4, 'text-anchor': 'middle'}, '0');
  return svg;
}

// Text for markup: the core's digits and words, and the page's own.
const escaped = (text) => String(text).replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);

// A row's cells, the numbers with the chosen mark.
const cells = (r, classWords) => {
  const number = (v) => (v === null ? '' : shownNumber(v));
  return [r.bytes, r.bits, String(r.exponent_field), String(r.unbiased ?? ''), number(r.power),
    shownNumber(r.fraction_value), number(r.significand), r.ratio ?? '', number(r.exact),
    classWords[r.class] ?? r.class];
};

// Rows of cells as one piece of markup: 2,560 cells made one by one cost many times more.
const rowsMarkup = (rows, texts) => rows.map((r, n) => `<tr class="${escaped(r.class)}">${
    texts[n].map((c, i) => `<td${i < 2 ? ' class="mono"' : ''}>${escaped(c)}</td>`).join('')}</tr>`).join('');

// The rows shown in the first frame, a screen's worth; the others follow in the next task.
const FirstRows = 24;

// The table, its columns as wide as their longest texts (so that the rows that follow do not
// move them), the first rows in it; and a function that adds the rest.
function table(rows, caption, heads, classWords) {
  const texts = rows.map((r) => cells(r, classWords));
  const widths = heads.map((h) => h.length);
  for (const row of texts) row.forEach((c, i) => { widths[i] = Math.max(widths[i], c.length); });
  // Focusable, so that a keyboard scrolls it where it is wider than the screen.
  const scroll = element('div', {class: 'table-scroll', tabindex: '0', role: 'region', 'aria-label': caption});
  scroll.innerHTML = `<table class="all-values-table"><caption>${escaped(caption)}</caption><colgroup>${
      widths.map(() => '<col>').join('')}</colgroup><thead><tr>${
      heads.map((h) => `<th scope="col">${escaped(h)}</th>`).join('')}</tr></thead><tbody>${
      rowsMarkup(rows.slice(0, FirstRows), texts)}</tbody></table>`;
  // Set through the object model: the page's policy allows no style written in its markup.
  [...scroll.querySelectorAll('col')].forEach((col, i) => { col.style.width = `${widths[i] + 2}ch`; });
  const rest = () => scroll.querySelector('tbody').insertAdjacentHTML(
      'beforeend', rowsMarkup(rows.slice(FirstRows), texts.slice(FirstRows)));
  return {scroll, rest};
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
    const line = element('div', {class: 'all-values-lines', tabindex: '0', role: 'region', 'aria-label': t.allValuesLines},
        element('p', {class: 'hint', text: t.wholeRange}),
        strip(numbers, -largest, largest, t.wholeRange),
        element('p', {class: 'hint', text: t.nearZero(shownNumber(String(summary.smallest_normal ?? summary.largest)))}),
        strip(positive, 0, near, t.nearZero('')));
    const {scroll, rest} = table(rows, t.allValuesCaption(kind, rows.length), t.tableHeads,
                                 Formats.classWords[settings.language]);
    // After the frame that shows the first rows.
    clearTimeout(restTimer);
    const drawn = ++shown;
    requestAnimationFrame(() => { if (drawn === shown) restTimer = setTimeout(rest, 0); });
    const facts = element('p', {class: 'all-values-summary',
        text: t.tableSummary(summary, (v) => (v === null ? t.none : shownNumber(v)))});
    $('all-values-body').replaceChildren(line, facts, scroll);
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
