// The page's own words in English. What the core says (the windows' messages and texts,
// the panel's field texts) comes from the core as it stands.
export const en = {
  starting: 'Starting the exact core\u2026',
  howStored: 'How it is stored',
  stepsHint: 'Point at a step, or move to it with Tab, to light the bits it decides.',
  shortestBeside: 'Shortest text that reads back as these bytes:',
  markHint: (mark, other) => `The decimal mark chosen is “${mark}”; this text reads with “${other}”: choose it under Decimal mark.`,
  boxShortest: 'The decimal box holds the shortest text that reads back as these bytes, not the value itself, which is exactly',
  specials: 'Special values',
  showAllLines: (n) => `Show all ${n} lines`,
  formula: 'Value:',
  exponentField: 'exponent field',
  unbiasedExponent: 'exponent without the bias',
  unbiasedChoice: 'without the bias',
  fractionHex: 'fraction (hex)',
  setFields: 'Set the fields',
  copyBytes: 'Copy the bytes',
  copyMemory: 'Copy the memory order',
  copyLink: 'Copy the link',
  copiedWhat: (what, text) => `Copied ${what === 'link' ? 'the link' : text}.`,
  titleOf: (name, kind) => `${name} as ${kind} \u2014 Mantika`,
  typeHint: (kind, size, window, rounded) => `${kind}: ${size.replace(/[()]/g, '')}; ${
      window && rounded ? 'read correctly rounded in the mode chosen, shown as the windows do.' :
      window            ? 'read and shown as the windows do.' :
                          'no window: read correctly rounded.'}`,
  bitWeight: (w, exact, step) => {
    const by = step === null ? '' : `; set in step ${step}`;
    if (w.field === 'sign') return `Bit ${w.bit}, the sign: 1 makes the value negative${by}.`;
    if (w.field === 'exponent')
      return `Bit ${w.bit}, exponent field: adds 2^${w.field_power} = ${
          2 ** w.field_power} to the field${by}.`;
    const name = w.field === 'integer' ? 'the integer bit' : 'fraction';
    if (w.power === null)
      return `Bit ${w.bit}, ${name}: part of the payload${
          w.quiet ? ', the quiet bit (1: a quiet NaN)' : ''}; it has no value${by}.`;
    return `Bit ${w.bit}, ${name}: worth 2^${w.power} = ${exact} in this value${by}.`;
  },
  subtitle:
      'How numbers lie in a computer\u2019s memory: single, double and extended, and the formats met beside them.',
  language: 'Language',
  mark: 'Decimal mark',
  markComma: 'comma ,',
  markPoint: 'point .',
  converter: 'Converter',
  type: 'Type',
  roundingModeLabel: 'Rounding',
  roundingDefault: 'as the windows read',
  byteCount: (n) => `(${n} byte${n === 1 ? '' : 's'})`,
  otherFormats:
      'The x87\u2019s three types are read and shown as the windows do; half, bfloat16, quad and the 8-bit e5m2 and e4m3 have no window and are read correctly rounded.',
  noPanel: (type) => `The analysis panel shows the x87\u2019s types only; ${
      type} is taken apart in the bits above and the facts below.`,
  everyType: 'In every format',
  decimalBox: 'Decimal number',
  hexBox: 'Bytes in hex, most significant first',
  toHex: 'To bytes',
  toDec: 'To decimal',
  yes: 'Yes',
  no: 'No',
  bitEditor: 'Bits',
  bitHint: 'Click a bit, or press Space on it, to flip it; the arrow keys move along the row.',
  bitLabel: (n, field, value) => `bit ${n}, ${field}: ${value}`,
  fieldSign: 'sign',
  fieldExponent: 'exponent',
  fieldInteger: 'integer bit',
  fieldFraction: 'fraction',
  practice: 'Practice',
  explore: 'Explore',
  practiceHint:
      'Ten tasks at a time, checked step by step. Send the link: the class gets the same ten tasks (the answers are not in it); with a name typed, each student gets a variant of their own, the same kinds with other numbers.',
  practiceKind: 'Kind',
  practiceLevel: 'Level',
  practiceSeed: 'Set number',
  practiceStudent: 'Your name (your own variant)',
  handInLabel: 'Hand-in code: copy it and give it to your teacher (it holds your answers, not your score)',
  handInCopy: 'Copy the code',
  handInSave: 'Save it as a file',
  printWorksheet: 'Print worksheet',
  printKey: 'Print answer key',
  resultsTitle: 'Class results (for the teacher)',
  resultsHint: "Paste the students' hand-in codes, a line each, or open the files they saved: every answer is checked again here. A code's checksum finds damage, not forgery.",
  resultsCodes: 'Hand-in codes',
  resultsFiles: 'or files',
  resultsSet: 'Only the set',
  resultsShow: 'Show the results',
  resultsCsv: 'Save as CSV',
  resultsSetColumn: 'set',
  resultsStudent: 'student',
  resultsRight: 'right',
  resultsNone: 'no answer',
  resultsUnreadable: 'cannot be read',
  resultsSteps: 'The steps most often wrong',
  resultsDamaged: 'damaged: its checksum fails',
  resultsOtherSet: 'from another set',
  resultsRefused: 'Not counted',
  practiceStart: 'Start',
  practiceNew: 'New set',
  practiceBadSet: 'The set number is a whole number from 0 to 999999999.',
  kindNames: {
    mixed: 'mixed',
    'to-bytes': 'decimal to bytes',
    'to-decimal': 'bytes to decimal',
    classify: 'classify',
    neighbour: 'neighbours and ulp',
    operation: 'one operation',
    format: 'the format\'s facts',
    'table-row': 'a row of the table',
    convert: 'from another type',
    identity: 'is it always true?',
  },
  taskOf: (n, total) => `Task ${n} of ${total}`,
  score: (right, total) => `Right: ${right} of ${total}`,
  setSummary: (right, total, shown, steps) => `The set is done: ${right} of ${total} right${
      shown ? `, ${shown} with the answer or a deciding hint shown` : ''}. ${
      steps.length ? `The steps that went wrong: ${steps.join(', ')}.` : 'No step went wrong.'}`,
  stepCount: (name, n) => (n === 1 ? name : `${name} (${n} times)`),
  givenBits: 'The given bits:',
  answerBits: 'Your answer on the bits (click a bit to flip it):',
  answerLabel: {
    bytes: 'Your answer: the bytes in hex, most significant first, or the bits',
    decimal: 'Your answer: a decimal number',
    value: 'Your answer: exactly, a decimal or m × 2^e (2^-9, 7 × 2^6)',
    row: 'Your answer: e; E; M; V',
    class: 'Your answer: the class',
    always: 'Your answer: yes, or no and values (no: x = 0.1; y = 3)',
  },
  chooseClass: 'choose a class',
  oneNan: 'NaN',
  check: 'Check',
  hint: 'Hint',
  hints: 'Hints: the solution step by step',
  noMoreHints: 'No more hints',
  showAnswer: 'Show the answer',
  answerIs: 'Answer:',
  wrongStep: 'The step where it went wrong:',
  previousTask: 'Previous task',
  nextTask: 'Next task',
  arithmetic: 'Arithmetic',
  arithmeticHint:
      'The value above is the first operand. Each operation rounds its exact result once, to nearest with ties to even, as IEEE 754 does; the steps are those of mantika calc.',
  firstOperand: 'First operand:',
  operation: 'Operation',
  secondOperand: 'Second operand (a number, or 0x and the pattern)',
  specialOperand: 'or a special value',
  chooseSpecial: '—',
  onTheX87: 'As the x87 computes it (single, double): in extended, then stored',
  x87Precision: 'its precision control',
  bits64: '64 bits (extended)',
  bits53: '53 bits (double)',
  bits24: '24 bits (single)',
  compute: 'Compute',
  roundingLabel: 'The exact result between the two values it can round to',
  towardZero: 'toward zero',
  awayFromZero: 'away from zero',
  exactResult: 'exact',
  taken: 'taken',
  numberLine: 'Number line',
  lineLabel: 'The stored value among its neighbours',
  previous: 'previous',
  stored: 'stored',
  next: 'next',
  typed: 'typed',
  nearest: 'nearest',
  ulpBetween: 'one ulp',
  noLine: 'No neighbours: this pattern is not a number, or the x87 rejects it.',
  staleNote: (what, type) =>
      `Not converted. The bits and the facts below still belong to the previous value, ${
          what} as ${type}.`,
  panel: 'Analysis',
  threeTypes: 'In each type',
  glossaryTitle: 'Glossary',
  typedNumber: (t) => `The typed number ${t} as each type stores it.`,
  hexInput: (t) => `The bytes ${t} as the selected type holds them.`,
  bytes: 'bytes',
  memoryOrder: 'in memory (lowest address first)',
  class: 'class',
  exact: 'exact value',
  windowText: 'the window shows',
  rounding: 'rounding',
  roundingText: (r, u) =>
      (r === 'exact'  ? 'exact' :
           u === null ? `${r === 'up' ? 'up' : 'down'}, beyond the largest value` :
                        `${r === 'up' ? 'up' : 'down'} by ${u} ulp`),
  nearestValue: 'nearest value',
  nearestSteps: (n) =>
      (n === 0 || n === null ? 'the stored one' :
                               `the window\u2019s reading missed it by ${Math.abs(n)} step${
                                   Math.abs(n) === 1 ? '' : 's'}`),
  previousValue: 'previous value',
  nextValue: 'next value',
  ulp: 'ulp (step to the next)',
  shortest: 'shortest text',
  none: 'none',
  designer: 'Any format by its widths',
  designerHint: 'A format of your own: its exponent and fraction bits, its bias and what the top of its range holds; or a named one to start from.',
  designerPreset: 'Start from',
  designerOwn: '(your own)',
  designerExponent: 'Exponent bits',
  designerFraction: 'Fraction bits',
  designerBias: 'Bias',
  designerBiasHint: 'Leave the bias empty for IEEE 754\u2019s, 2^(exponent bits \u2212 1) \u2212 1.',
  designerPolicy: 'Top of the range',
  policyIeee: 'ieee: infinities and NaNs',
  policyFn: 'fn: no infinity, one NaN (all ones)',
  policyFnuz: 'fnuz: no infinity, no \u22120 (its pattern is the NaN)',
  policyFinite: 'finite: numbers only',
  designerUse: 'Use this format',
  allValues: 'All values',
  allValuesLines: 'Where the values lie',
  allValuesShow: 'Show all values',
  allValuesPrint: 'Print',
  allValuesHint: (kind) => `Every pattern of ${kind} with its value, and where the values lie.`,
  allValuesTooWide: (kind, bits) => `All values are listed for formats of up to ${bits} bits; ${kind} has more (mantika table lists up to 16).`,
  allValuesCaption: (kind, n) => `The ${n} patterns of ${kind}, V = M \u00d7 2^E`,
  wholeRange: 'The whole range: the gaps grow with the exponent.',
  nearZero: (to) => (to ? `Near zero, up to ${to} and a little beyond: the denormals (red) are evenly spaced; the normals' (green) step doubles with each exponent.` : 'Near zero'),
  tableHeads: ['bytes', 'bits', 'e', 'E', '2^E', 'f', 'M', 'V', 'V (decimal)', 'class'],
  tableSummary: (s, n) => `Bias ${s.bias}; smallest denormal ${n(s.smallest_denormal)}, smallest normal ${n(s.smallest_normal)}, largest finite ${n(s.largest)}; ${s.finite} finite, ${s.infinite} infinite and ${s.nan} NaN patterns; ${s.one_to_two} values in [1, 2).`,
  rejected: 'none: the x87 rejects this pattern',
  showAll: (n) => `Show all ${n} characters`,
  showLess: 'Show less',
  copy: 'Copy',
  copied: 'Copied',
  error: 'error',
  panelType: 'type:',
  bitNumbers: 'bit numbers',
  signBitValue: 'sign bit',
  exponentValue: 'exponent field',
  mantissaValue: 'fraction field',
  valueClass: 'Kind of value',
  lampOn: 'yes',
  lampOff: 'no',
  classNaN: 'not a number',
  classInf: 'infinity',
  classNorm: 'normal value',
  classDenorm: 'denormal value',
  classZero: 'zero',
  signCaption: 'sign',
  unbiased: 'Unbiased exponent:',
  fullMantissa: 'Full mantissa:',
  binary: 'In binary',
  integerAlways: 'in extended this is always 1',
  footer: 'Works offline; nothing leaves this page.',
  glossary: [
    {
      id: 'ulp',
      term: 'ulp',
      pattern: /\bulp\b/,
      text:
          'Unit in the last place: the step from a value to the next one the type can hold. It is the weight of the last fraction bit, and it doubles from one power of two to the next.'
    },
    {
      id: 'bias',
      term: 'exponent field and bias',
      pattern: /\bexponent field\b|\bbias\b/i,
      text:
          'The exponent is stored with a bias added, so that the field is never negative: single adds 127, double 1023, extended and quad 16383. The field 0 and the field of all ones are kept for zeros, denormals, infinities and NaNs.'
    },
    {
      id: 'denormal',
      term: 'denormal',
      pattern: /\bdenormals?\b/i,
      text:
          'A value below the smallest normal one: exponent field 0, no hidden 1 before the point, the exponent held at its smallest. Denormals fill the gap to zero in equal steps, losing precision as they shrink.'
    },
    {
      id: 'guard',
      term: 'guard bit',
      pattern: /\bguard bit\b/i,
      text:
          'The first bit after the last one kept. With the sticky bit it decides the rounding: guard 0 rounds down, guard 1 with sticky 1 rounds up.'
    },
    {
      id: 'sticky',
      term: 'sticky bit',
      pattern: /\bsticky bit\b/i,
      text:
          'Whether any bit after the guard bit is 1. Guard 1 and sticky 0 is exactly halfway: the tie goes to the even neighbour, the one whose last bit is 0.'
    },
    {
      id: 'even',
      term: 'rounding to nearest, ties to even',
      pattern: /\beven neighbour\b/i,
      text:
          'The rule every conversion here follows: the nearest value the type holds; exactly halfway, the one whose last bit is 0, so that ties do not all go one way.'
    },
    {
      id: 'integer',
      term: 'integer bit',
      pattern: /\binteger bit\b/i,
      text:
          'The bit before the point. Single and double do not store it (it is 1 for normal values, 0 for denormals); the x87\u2019s extended stores it, which makes patterns possible that have no meaning.'
    },
    {
      id: 'odd',
      term: 'the x87\u2019s odd classes',
      pattern: /pseudo-denormal|pseudo-infinity|pseudo-NaN|\bunnormal\b/i,
      text:
          'Extended patterns whose stored integer bit contradicts the exponent: a pseudo-denormal (field 0, integer bit 1) the x87 still reads; an unnormal, a pseudo-infinity and a pseudo-NaN (integer bit 0 where it must be 1) it rejects as invalid operands.'
    },
    {
      id: 'nan',
      term: 'quiet and signalling NaN',
      pattern: /\b(?:quiet |signalling )?NaN\b/,
      text:
          'Not a number: exponent field all ones, fraction not 0. The top fraction bit tells a quiet NaN (1), which arithmetic passes on, from a signalling one (0), whose use raises the invalid-operation exception. The other fraction bits are the payload.'
    },
  ],
};
