// The page's own words in its two languages, by language.
import { en } from './texts_en.mjs';
import { ru } from './texts_ru.mjs';

export const MantikaTexts = { en, ru };
