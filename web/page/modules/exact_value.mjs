// An exact value shown: cut after a number of characters with "…" and a button to see it
// all, and a button that copies every digit.
import { copyText, element } from './dom.mjs';
import { NumberLine } from './number_line.mjs';
import { settings, shownNumber, texts } from './settings.mjs';

// `what` names it for the buttons' accessible names: each says what it copies or shows.
export function exactValue(exact, what, cut = 60) {
  const t = texts();
  const full = shownNumber(exact);
  // Cut, it keeps its leading significant digits: a tiny value's are far past its zeros.
  const short = () => NumberLine.brief(exact, settings.mark, cut - 2);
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
