// What the user chose for the whole page: the language and the decimal mark.
import { MantikaTexts } from './texts.mjs';

export const settings = {
  language: 'en',
  mark: '.',
  markChosen: false,  // the mark follows the language until the user picks one
  round: null,        // a rounding mode's code: every type read correctly rounded in it
};

export const texts = () => MantikaTexts[settings.language];

// The option that asks the core for its Russian words, where the page speaks Russian.
export const languageOption = () => (settings.language === 'ru' ? 'ru' : '');
// The option that names the page's language ("en" or "ru"), so that the core words its
// problems in it.
export const wordsOption = () => settings.language;

// The option that asks the core to round in the chosen mode; none: the windows' reading.
export const roundOption = () => (settings.round ? `round=${settings.round}` : '');

// An exact value as the core writes it ("0.1"), with the chosen mark.
export const shownNumber = (exact) =>
    (settings.mark === '.' ? exact : exact.replace('.', settings.mark));
