// A type's special values (its landmarks: zeros, infinities, the largest and smallest of
// each kind), as the core lists them, named in the page's language.
import { ask } from './core.mjs';
import { compact } from './dom.mjs';
import { Formats } from './formats.mjs';
import { settings } from './settings.mjs';

// Each as {code, bytes, hex, name}: the landmark's code, its pattern as the core writes it
// and as hex digits, and its name.
export const specialValues = (kind) => JSON.parse(ask('specials', kind, '', '')).map((v) => ({
  code: v.code,
  bytes: v.bytes,
  hex: compact(v.bytes),
  name: Formats.landmarkWords[settings.language][v.code],
}));
