// A picture of where the stored value lies: its previous and next values, the ulp between
// them, and the typed number and the nearest value where there are such. Positions are in
// ulps of the stored value.
import { element } from './dom.mjs';

export const NumberLine = {
  // (stored - previous) / (next - stored), from the fields: the steps are equal but at a
  // power of two (fraction 0, exponent field above 1), where the step below a positive value
  // is half the step above it, and the step below a negative one twice.
  previousGap(x) {
    if (!/^0*$/.test(x.fraction) || x.exponent_field <= 1) return 1;
    return x.sign ? 2 : 0.5;
  },

  // A short label of an exact value ("inf" and "-inf" as ∞ and -∞): `count` significant
  // digits, with "…" when there are more.
  brief(text, mark, count = 9) {
    const negative = text.startsWith('-');
    if (text.replace('-', '') === 'inf') return `${negative ? '-' : ''}\u221e`;
    const [whole, fraction = ''] = text.replace('-', '').split('.');
    const all = whole + fraction;
    const first = all.search(/[1-9]/);
    if (first < 0) return `${negative ? '-' : ''}0`;
    const exponent = whole.length - 1 - first;
    const significant = all.slice(first).replace(/0+$/, '');
    // A cut inside a run of zeros or nines would hide the digits that make the value what it
    // is (0.1000000000000000055…): the label goes on to two digits past the run.
    let end = Math.min(count, significant.length);
    const run = /(0{3,}|9{3,})$/.exec(significant.slice(0, end));
    if (run && end < significant.length) {
      while (end < significant.length && significant[end] === run[1][0]) end += 1;
      end = Math.min(significant.length, end + 2);
    }
    const shown = significant.slice(0, end);
    const more = significant.length > end ? '\u2026' : '';
    let body;
    if (exponent >= 9 || exponent < -4) {
      body = `${shown[0]}${shown.length > 1 ? mark + shown.slice(1) : ''}${more}E${exponent}`;
    } else if (exponent < 0) {
      body = `0${mark}${'0'.repeat(-exponent - 1)}${shown}${more}`;
    } else {
      const digits = shown.padEnd(exponent + 1, '0');
      const rest = digits.slice(exponent + 1);
      body = digits.slice(0, exponent + 1) + (rest ? mark + rest : '') + more;
    }
    return (negative ? '-' : '') + body;
  },

  // Labels for exact values, with 9 significant digits or as many more as it takes to tell
  // apart the values that differ.
  labels(values, mark) {
    for (let count = 9; ; count += 1) {
      const labels = values.map((v) => NumberLine.brief(v, mark, count));
      const clash = labels.some((l, i) => labels.some((m, j) => j < i && m === l && values[j] !== values[i]));
      if (!clash || labels.every((l) => !l.includes('\u2026'))) return labels;
    }
  },

  // Whether an exact value is a number (not infinity).
  finite: (text) => /^-?[0-9]/.test(text),

  // An SVG picture `width` by `height` that reads as its title, and `add(name, attributes,
  // text)` that draws into it.
  picture(width, height, titleText) {
    const ns = 'http://www.w3.org/2000/svg';
    const svg = document.createElementNS(ns, 'svg');
    svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
    svg.setAttribute('role', 'img');
    const add = (name, attributes, text) => {
      const element = document.createElementNS(ns, name);
      for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
      if (text !== undefined) element.textContent = text;
      svg.append(element);
      return element;
    };
    add('title', {}, titleText);
    return {svg, add};
  },

  render(container, inspection, texts, mark) {
    container.replaceChildren();
    const x = inspection;
    // A number or an infinity has neighbours on the line; NaNs and the patterns the x87
    // rejects have none.
    if (!x.exact || x.exact === 'nan' || (!x.previous && !x.next)) {
      const p = document.createElement('p');
      p.className = 'hint';
      p.textContent = texts.noLine;
      container.append(p);
      return;
    }
    // Positions in ulps of the stored value, the stored value at 0; an infinity one pattern
    // step away, as no distance of values reaches it.
    const finiteStored = NumberLine.finite(x.exact);
    const step = (neighbour) => finiteStored && NumberLine.finite(neighbour.exact);
    const points = [];
    if (x.previous) {
      points.push({ at: step(x.previous) ? -NumberLine.previousGap(x) : -1, name: texts.previous, value: x.previous.exact, kind: 'neighbour' });
    }
    points.push({ at: 0, name: texts.stored, value: x.exact, kind: 'stored' });
    if (x.next) points.push({ at: 1, name: texts.next, value: x.next.exact, kind: 'neighbour' });
    NumberLine.labels(points.map((p) => p.value), mark).forEach((label, i) => { points[i].shown = label; });
    // The bracket of one ulp: to the next value, or from the previous one at the top of the
    // range, where it is the same step.
    let ulpFrom = null;
    if (x.ulp && x.next && step(x.next))
      ulpFrom = 0;
    else if (x.ulp && x.previous && step(x.previous) && NumberLine.previousGap(x) === 1)
      ulpFrom = -1;
    const marks = [];
    if (x.error_ulps !== null && x.error_ulps !== undefined && x.rounding !== 'exact') {
      marks.push({ at: -Number(x.error_ulps), name: texts.typed, shown: x.input.length > 24 ? `${x.input.slice(0, 24)}\u2026` : x.input, kind: 'typed' });
    }
    if (x.nearest_ulps) {
      marks.push({ at: -x.nearest_ulps, name: texts.nearest, shown: '', kind: 'nearest' });
    }
    const all = points.concat(marks);
    const low = Math.min(...all.map((p) => p.at));
    const high = Math.max(...all.map((p) => p.at));
    // A narrower picture on a phone, so that its labels keep a readable size.
    const width = window.innerWidth < 700 ? 360 : 640;
    const [left, right, axis] = [width * 0.2, width * 0.8, 96];
    const place = (at) => left + ((at - low) / (high - low)) * (right - left);
    const {svg, add} = NumberLine.picture(
        width, width < 640 ? 206 : 170, `${texts.lineLabel}: ${all.map((p) => `${p.name} ${p.shown}`).join(', ')}`);
    add('line', { x1: 10, x2: width - 10, y1: axis, y2: axis, class: 'axis' });
    if (ulpFrom !== null) {
      add('line', { x1: place(ulpFrom), x2: place(ulpFrom + 1), y1: axis + 8, y2: axis + 8, class: 'ulp' });
      add('text', { x: (place(ulpFrom) + place(ulpFrom + 1)) / 2, y: axis + 24, 'text-anchor': 'middle', class: 'ulp-label' }, texts.ulpBetween);
    }
    points.forEach((p) => {
      const cx = place(p.at);
      add('line', { x1: cx, x2: cx, y1: axis - 14, y2: axis + 14, class: `tick ${p.kind}` });
      // Near an edge of a narrow picture a label runs inward from the edge, not past it.
      const [tx, anchor] = width >= 640 ? [cx, 'middle'] :
          cx < width * 0.3              ? [4, 'start'] :
          cx > width * 0.7              ? [width - 4, 'end'] :
                                          [cx, 'middle'];
      if (p.kind === 'stored') {
        // Above the axis, clear of its neighbours' labels however close they stand.
        add('circle', { cx, cy: axis, r: 7, class: 'stored-dot' });
        add('text', { x: tx, y: axis - 40, 'text-anchor': anchor, class: 'label stored' }, p.name);
        add('text', { x: tx, y: axis - 22, 'text-anchor': anchor, class: 'value' }, p.shown);
      } else {
        // On a narrow picture the right-hand neighbour takes a row of its own below.
        const row = anchor === 'end' ? 36 : 0;
        add('text', { x: tx, y: axis + 46 + row, 'text-anchor': anchor, class: `label ${p.kind}` }, p.name);
        add('text', { x: tx, y: axis + 64 + row, 'text-anchor': anchor, class: 'value' }, p.shown);
      }
    });
    marks.forEach((m, i) => {
      const cx = place(m.at);
      add('path', { d: `M ${cx} ${axis - 4} l -6 -12 h 12 z`, class: `marker ${m.kind}` });
      const label = m.shown ? `${m.name}: ${m.shown}` : m.name;
      const anchor = cx < width * 0.3 ? 'start' : cx > width * 0.7 ? 'end' : 'middle';
      add('text', { x: cx, y: 16 + 18 * i, 'text-anchor': anchor, class: `label ${m.kind}` }, label);
    });
    container.append(svg);
  },

  // An operation's exact result between the two values of its type it can round to (calc's
  // object for the operation: toward_zero, away_from_zero, exact, error_ulps, bytes), the one
  // it took marked. Positions in units of the gap between the two, toward zero at 0.
  renderRounding(container, step, texts, mark) {
    container.replaceChildren();
    if (!step || !step.toward_zero || step.error_ulps === null) return;
    const toward = step.toward_zero, away = step.away_from_zero;
    const error = Math.abs(Number(step.error_ulps));
    const tookAway = step.bytes === away.bytes && step.bytes !== toward.bytes;
    const fromToward = tookAway ? 1 - error : error;
    // On the line smaller values stand left: a negative result's toward-zero value is the
    // larger one.
    const negative = toward.value.startsWith('-') || away.value.startsWith('-');
    const at = (p) => (negative ? 1 - p : p);
    // A period written out until the label's digits are all there.
    const x = step.exact;
    const exact = x.period_length === null ? x.decimal :
                                             x.decimal +
            x.decimal.slice(x.decimal.length - x.period_length)
                .repeat(Math.ceil(40 / x.period_length));
    const [towardShown, awayShown, exactShown] =
        NumberLine.labels([toward.value, away.value, exact], mark);
    // On a phone the two values' labels take a row each, from either edge.
    const narrow = window.innerWidth < 700;
    const width = narrow ? 360 : 640;
    const [left, right, axis] = [width * 0.2, width * 0.8, 70];
    const place = (p) => left + at(p) * (right - left);
    const {svg, add} = NumberLine.picture(
        width, narrow ? 190 : 150,
        `${texts.roundingLabel}: ${texts.towardZero} ${towardShown}, ${texts.exactResult} ${
            exactShown}, ${texts.awayFromZero} ${awayShown}; ${texts.taken} ${
            tookAway ? awayShown : towardShown}`);
    add('line', {x1: 10, x2: width - 10, y1: axis, y2: axis, class: 'axis'});
    for (const [p, name, shown, taken] of [
             [0, texts.towardZero, towardShown, !tookAway],
             [1, texts.awayFromZero, awayShown, tookAway]]) {
      const cx = place(p);
      add('line', {x1: cx, x2: cx, y1: axis - 12, y2: axis + 12, class: 'tick'});
      if (taken) add('circle', {cx, cy: axis, r: 7, class: 'taken-dot'});
      const onLeft = place(p) < width / 2;
      const [x, anchor, row] = !narrow ? [cx, 'middle', 0] :
          onLeft                       ? [4, 'start', 0] :
                                         [width - 4, 'end', 44];
      add('text', {x, y: axis + 34 + row, 'text-anchor': anchor, class: 'label'},
          taken ? `${name} (${texts.taken})` : name);
      add('text', {x, y: axis + 52 + row, 'text-anchor': anchor, class: 'value'}, shown);
    }
    const cx = place(fromToward);
    add('path', {d: `M ${cx} ${axis - 4} l -6 -12 h 12 z`, class: 'marker exact'});
    const anchor = cx < width * 0.3 ? 'start' : cx > width * 0.7 ? 'end' : 'middle';
    add('text', {x: cx, y: axis - 24, 'text-anchor': anchor, class: 'label exact'},
        `${texts.exactResult}: ${exactShown}`);
    container.append(svg);
  },
};
