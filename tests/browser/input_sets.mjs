// The inputs that the page and the Windows build are held against the native mantika with:
// decimal texts and hex patterns of every kind, the same on every run.

// A fixed seed, so that a difference can be found again.
let seed = 0x2545f491;
function random(n) {
  seed ^= seed << 13;
  seed ^= seed >>> 17;
  seed ^= seed << 5;
  return (seed >>> 0) % n;
}
const digits = (n) => Array.from({length: n}, () => random(10)).join('');
export const hexDigits = (n) =>
    Array.from({length: n}, () => '0123456789ABCDEF'[random(16)]).join('');

// Decimal texts of every kind: short and long, tiny, huge, beyond every range, exact powers
// of two, halfway cases, malformed texts and odd spellings.
export function decimalTexts() {
  const texts = [
    '0',
    '-0',
    '1',
    '-1',
    '0.1',
    '0.2',
    '0.3',
    '2.5',
    '1e10',
    '1E-10',
    '+7',
    '.5',
    '5.',
    '1e',
    'e5',
    '',
    ' ',
    'abc',
    '1..2',
    '1,5',
    '0x10',
    'inf',
    'nan',
    '--1',
    '1e+',
    '1e-',
    '12abc',
    '3.4028235e38',
    '3.4028236e38',
    '1.17549435e-38',
    '1.4e-45',
    '7e-46',
    '1e-46',
    '1.7976931348623157e308',
    '1.7976931348623159e308',
    '2.2250738585072014e-308',
    '4.9e-324',
    '2.4e-324',
    '1.18973149535723176502e4932',
    '1.2e4932',
    '3.6451995318824746025e-4951',
    '1.8e-4951',
    '1e-5000',
    '1e5000',
    '9007199254740993',
    '16777217',
    '0.000000000000000000001',
    '123456789012345678901234567890',
    '1' +
        '0'.repeat(400),
    '0.' +
        '0'.repeat(300) + '1',
  ];
  for (let i = 0; i < 500; i += 1) {
    const sign = ['', '-', '+'][random(3)];
    const whole = digits(1 + random(25));
    const fraction = random(2) ? `.${digits(1 + random(30))}` : '';
    const exponent = random(2) ? `e${random(2) ? '-' : ''}${random(5000)}` : '';
    texts.push(sign + whole + fraction + exponent);
  }
  for (let i = 0; i < 100; i += 1) texts.push(`${digits(1 + random(3))}.${digits(1 + random(3))}`);
  // Exponents of any length: the windows refuse them past 4999, the other formats read them.
  texts.push(
      '1.5e-5000', '7e123456789', '-7e123456789', '1e-99999999999999999999',
      '0e99999999999999999999');
  for (let i = 0; i < 30; i += 1)
    texts.push(`${digits(1 + random(6))}.${digits(random(4))}e${
        random(2) ? '-' : ''}${'0'.repeat(random(3))}${digits(1 + random(30))}`);
  for (let i = 0; i < 50; i += 1)
    texts.push(`${2 ** random(60)}.5`, `${random(1000)}.${digits(2)}e-${4940 + random(20)}`);
  return texts;
}

// Hex patterns of every class of each type: zeros, denormals, normals, infinities, quiet and
// signalling NaNs, the indefinite, extended's pseudo-denormals, unnormals, pseudo-infinities
// and pseudo-NaNs, and random bytes.
export function hexPatterns() {
  const patterns = [];
  const exponentMax = {4: 0xff, 8: 0x7ff};
  for (const bytes of [4, 8]) {
    const fractionBits = bytes === 4 ? 23 : 52;
    const exponentBits = bytes === 4 ? 8 : 11;
    const make = (sign, exponent, fraction) =>
        ((BigInt(sign) << BigInt(bytes * 8 - 1)) | (BigInt(exponent) << BigInt(fractionBits)) |
         fraction)
            .toString(16)
            .toUpperCase()
            .padStart(bytes * 2, '0');
    const randomFraction = () => BigInt(`0x${hexDigits(16)}`) & ((1n << BigInt(fractionBits)) - 1n);
    for (let i = 0; i < 60; i += 1) {
      const sign = random(2);
      const fraction = randomFraction();
      patterns.push(
          make(sign, 0, 0n), make(sign, 0, fraction || 1n),
          make(sign, 1 + random(exponentMax[bytes] - 1), fraction),
          make(sign, exponentMax[bytes], 0n),
          make(sign, exponentMax[bytes], fraction | (1n << BigInt(fractionBits - 1))),
          make(
              sign, exponentMax[bytes], (fraction & ((1n << BigInt(fractionBits - 1)) - 1n)) || 1n),
          hexDigits(bytes * 2));
    }
    void exponentBits;
  }
  const extended = (sign, exponent, integer, fraction) =>
      ((BigInt(sign) << 79n) | (BigInt(exponent) << 64n) | (BigInt(integer) << 63n) | fraction)
          .toString(16)
          .toUpperCase()
          .padStart(20, '0');
  for (let i = 0; i < 40; i += 1) {
    const sign = random(2);
    const fraction = BigInt(`0x${hexDigits(16)}`) & ((1n << 63n) - 1n);
    const exponent = 1 + random(0x7ffe - 1);
    patterns.push(
        extended(sign, 0, 0, 0n), extended(sign, 0, 0, fraction || 1n),
        extended(sign, 0, 1, fraction), extended(sign, exponent, 1, fraction),
        extended(sign, exponent, 0, fraction), extended(sign, 0x7fff, 1, 0n),
        extended(sign, 0x7fff, 0, 0n), extended(sign, 0x7fff, 0, fraction || 1n),
        extended(sign, 0x7fff, 1, fraction | (1n << 62n)),
        extended(sign, 0x7fff, 1, (fraction & ((1n << 62n) - 1n)) || 1n),
        extended(1, 0x7fff, 1, 1n << 62n), hexDigits(20));
  }
  return patterns;
}
