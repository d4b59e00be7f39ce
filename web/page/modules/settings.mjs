// What the user chose for the whole page: the language and the decimal mark.
import { MantikaTexts } from './texts.mjs';

export const settings = {
  language: 'en',
  mark: '.',
  markChosen: false,  // the mark follows the language until the user picks one
};

export const texts = () => MantikaTexts[settings.language];

// The option that asks the core for its Russian words, where the page speaks Russian.
export const languageOption = () => (settings.language === 'ru' ? 'ru' : '');
// The option that names the page's language ("en" or "ru"), so that the core words its
// problems in it.
export const wordsOption = () => settings.language;

// An exact value as the core writes it ("0.1"), with the chosen mark.
export const shownNumber = (exact) =>
    (settings.mark === '.' ? exact : exact.replace('.', settings.mark));
