// The formats as the core knows them (its "types" answer, written into formats.js by the
// build, so that they are there before the core has started): each one's name, bytes,
// fields, classes, widths and policy and whether a window reads it, every named format as a
// preset of the designer, and the words of the classes (their names and notes), the
// indefinite and the landmarks. A format given by its widths is asked of the core once.
import { ask, coreStarted } from './core.mjs';
/* global MantikaFormats */

const designed = new Map();  // name: the core's facts, or null for a name that is no format

export const Formats = {
  list: MantikaFormats.types,
  presets: MantikaFormats.presets,
  classWords: MantikaFormats.class_words,
  classNotes: MantikaFormats.class_notes,
  valueWords: MantikaFormats.value_words,
  roundingModeWords: MantikaFormats.rounding_mode_words,
  landmarkWords: MantikaFormats.landmark_words,
  of(name) {
    const known = Formats.presets.find((f) => f.name === name);
    if (known) return known;
    if (!designed.has(name) && coreStarted()) {
      const facts = JSON.parse(ask('format', name, '', ''));
      designed.set(name, facts.error === undefined ? facts : null);
    }
    return designed.get(name) ?? undefined;
  },
  // Whether a name is one of the chips (the eight named types).
  listed: (name) => Formats.list.some((f) => f.name === name),
  names: () => Formats.list.map((f) => f.name),
};

// The x87's three types have windows; the other formats are read correctly rounded.
export const hasWindow = (kind) => Formats.of(kind)?.window === true;
