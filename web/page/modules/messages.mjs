// What the last conversion said: its messages, and, after a failed one, that the bits and
// facts shown are the earlier value's.
import { $, element, spacedPairs } from './dom.mjs';
import { settings, texts } from './settings.mjs';
import { value } from './value.mjs';

// The messages, each {text, gloss} or {text, hint}: the window's own words, and under them
// what the core says they mean in the page's language where the window speaks the other one.
// A message quoting a long text keeps its start and its end (the closing quote and what
// follows), cut in the middle with "…".
export function showMessages(messages) {
  const cut = (line) => (line.length > 300 ? `${line.slice(0, 150)}\u2026${line.slice(-150)}` : line);
  $('messages')
      .replaceChildren(...messages.map(
          (m) => m.hint ? element('p', {class: 'hint', text: m.text}) : element(
              'p', {}, element('span', {class: 'message', text: cut(m.text)}),
              ...(m.gloss ? [element('span', {class: 'gloss', lang: settings.language, text: m.gloss})] :
                            []))));
}

// After a failed conversion the bits and facts stay, said plainly to be the earlier value's.
export function showStale() {
  const note = $('stale-note');
  document.querySelector('main').classList.toggle('stale', value.stale && value.bytes !== null);
  note.hidden = !value.stale || value.bytes === null;
  if (note.hidden) return;
  const what = value.typed !== null ? value.typed : spacedPairs(value.bytes);
  note.textContent = texts().staleNote(what.length > 80 ? `${what.slice(0, 80)}\u2026` : what, value.bytesKind);
}

export function conversionFailed() {
  value.stale = true;
  showStale();
}
