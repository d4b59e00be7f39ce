// The glossary, and the terms in a text made links to its entries.
import { $, element } from './dom.mjs';
import { texts } from './settings.mjs';

// A text with the glossary's terms in it made links to their entries; each term linked once.
export function withTerms(text) {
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

export function showGlossary() {
  $('glossary-list')
      .replaceChildren(...texts().glossary.flatMap(
          (entry) =>
              [element('dt', {id: `term-${entry.id}`, tabindex: '-1', text: entry.term}),
               element('dd', {text: entry.text}),
  ]));
}
