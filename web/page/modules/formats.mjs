// The formats as the core knows them (its "types" answer, written into formats.js by the
// build, so that they are there before the core has started): each one's name, bytes,
// fields, classes and whether a window reads it, and the words of the classes (their names
// and notes), the indefinite and the landmarks.
/* global MantikaFormats */

export const Formats = {
  list: MantikaFormats.types,
  classWords: MantikaFormats.class_words,
  classNotes: MantikaFormats.class_notes,
  valueWords: MantikaFormats.value_words,
  roundingModeWords: MantikaFormats.rounding_mode_words,
  landmarkWords: MantikaFormats.landmark_words,
  of: (name) => Formats.list.find((f) => f.name === name),
  names: () => Formats.list.map((f) => f.name),
};

// The x87's three types have windows; the other formats are read correctly rounded.
export const hasWindow = (kind) => Formats.of(kind)?.window === true;
