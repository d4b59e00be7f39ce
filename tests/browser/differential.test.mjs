// The page's data against the native program's: the same inputs through the WebAssembly core
// in the browser and through `mantika` (x87 or software type, whichever this build has)
// must give the same bytes of JSON, line for line.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { cli, fileUrl, launch, openPage } from './harness.mjs';

// A fixed seed, so that a difference can be found again.
let seed = 0x2545f491;
function random(n) {
  seed ^= seed << 13;
  seed ^= seed >>> 17;
  seed ^= seed << 5;
  return (seed >>> 0) % n;
}
const digits = (n) => Array.from({ length: n }, () => random(10)).join('');
const hexDigits = (n) => Array.from({ length: n }, () => '0123456789ABCDEF'[random(16)]).join('');

// Decimal texts of every kind: short and long, tiny, huge, beyond every range, exact powers
// of two, halfway cases, malformed texts and odd spellings.
function decimalTexts() {
  const texts = [
    '0', '-0', '1', '-1', '0.1', '0.2', '0.3', '2.5', '1e10', '1E-10', '+7', '.5', '5.', '1e', 'e5',
    '', ' ', 'abc', '1..2', '1,5', '0x10', 'inf', 'nan', '--1', '1e+', '1e-', '12abc',
    '3.4028235e38', '3.4028236e38', '1.17549435e-38', '1.4e-45', '7e-46', '1e-46',
    '1.7976931348623157e308', '1.7976931348623159e308', '2.2250738585072014e-308', '4.9e-324',
    '2.4e-324', '1.18973149535723176502e4932', '1.2e4932', '3.6451995318824746025e-4951',
    '1.8e-4951', '1e-5000', '1e5000', '9007199254740993', '16777217', '0.000000000000000000001',
    '123456789012345678901234567890', '1' + '0'.repeat(400), '0.' + '0'.repeat(300) + '1',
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
  texts.push('1.5e-5000', '7e123456789', '-7e123456789', '1e-99999999999999999999', '0e99999999999999999999');
  for (let i = 0; i < 30; i += 1) texts.push(`${digits(1 + random(6))}.${digits(random(4))}e${random(2) ? '-' : ''}${'0'.repeat(random(3))}${digits(1 + random(30))}`);
  for (let i = 0; i < 50; i += 1) texts.push(`${2 ** random(60)}.5`, `${random(1000)}.${digits(2)}e-${4940 + random(20)}`);
  return texts;
}

// Hex patterns of every class of each type: zeros, denormals, normals, infinities, quiet and
// signalling NaNs, the indefinite, extended's pseudo-denormals, unnormals, pseudo-infinities
// and pseudo-NaNs, and random bytes.
function hexPatterns() {
  const patterns = [];
  const exponentMax = { 4: 0xff, 8: 0x7ff };
  for (const bytes of [4, 8]) {
    const fractionBits = bytes === 4 ? 23 : 52;
    const exponentBits = bytes === 4 ? 8 : 11;
    const make = (sign, exponent, fraction) =>
      ((BigInt(sign) << BigInt(bytes * 8 - 1)) | (BigInt(exponent) << BigInt(fractionBits)) | fraction)
        .toString(16).toUpperCase().padStart(bytes * 2, '0');
    const randomFraction = () => BigInt(`0x${hexDigits(16)}`) & ((1n << BigInt(fractionBits)) - 1n);
    for (let i = 0; i < 60; i += 1) {
      const sign = random(2);
      const fraction = randomFraction();
      patterns.push(
        make(sign, 0, 0n), make(sign, 0, fraction || 1n), make(sign, 1 + random(exponentMax[bytes] - 1), fraction),
        make(sign, exponentMax[bytes], 0n), make(sign, exponentMax[bytes], fraction | (1n << BigInt(fractionBits - 1))),
        make(sign, exponentMax[bytes], (fraction & ((1n << BigInt(fractionBits - 1)) - 1n)) || 1n),
        hexDigits(bytes * 2));
    }
    void exponentBits;
  }
  const extended = (sign, exponent, integer, fraction) =>
    ((BigInt(sign) << 79n) | (BigInt(exponent) << 64n) | (BigInt(integer) << 63n) | fraction)
      .toString(16).toUpperCase().padStart(20, '0');
  for (let i = 0; i < 40; i += 1) {
    const sign = random(2);
    const fraction = BigInt(`0x${hexDigits(16)}`) & ((1n << 63n) - 1n);
    const exponent = 1 + random(0x7ffe - 1);
    patterns.push(
      extended(sign, 0, 0, 0n), extended(sign, 0, 0, fraction || 1n), extended(sign, 0, 1, fraction),
      extended(sign, exponent, 1, fraction), extended(sign, exponent, 0, fraction),
      extended(sign, 0x7fff, 1, 0n), extended(sign, 0x7fff, 0, 0n), extended(sign, 0x7fff, 0, fraction || 1n),
      extended(sign, 0x7fff, 1, fraction | (1n << 62n)), extended(sign, 0x7fff, 1, (fraction & ((1n << 62n) - 1n)) || 1n),
      extended(1, 0x7fff, 1, 1n << 62n), hexDigits(20));
  }
  return patterns;
}

// The native program's lines for inputs on its standard input. It ends with 1 when an input
// gave no value, and still writes a line for each.
function nativeLines(args, inputs) {
  const run = spawnSync(cli, args, { input: `${inputs.join('\n')}\n`, maxBuffer: 1 << 30 });
  assert.ok(run.status === 0 || run.status === 1, `mantika ${args.join(' ')}: exit ${run.status} ${run.stderr}`);
  return run.stdout.toString('utf8').split('\n').slice(0, -1);
}

let browser;
let page;

before(async () => {
  if (!cli) throw new Error('MANTIKA_CLI names the native mantika');
  browser = await launch();
  page = await openPage(browser, fileUrl);
});
after(() => browser?.close());

// The page's lines for the same requests, asked of the core the page uses.
const pageLines = (command, type, options, inputs) =>
  page.evaluate((c, t, o, list) => list.flatMap((input) => {
    const answer = ask(c, t, o, input);
    return answer.split('\n').slice(0, -1);
  }), command, type, options, inputs);

function assertSameLines(page, native, what) {
  assert.equal(page.length, native.length, `${what}: number of lines`);
  const differing = page.map((line, i) => (line === native[i] ? null : i)).filter((i) => i !== null);
  assert.deepEqual(differing.slice(0, 3).map((i) => ({ page: page[i], native: native[i] })), [], `${what}: ${differing.length} lines differ`);
}

test('inspect of decimal texts, in the three types, with either mark', async (t) => {
  const texts = decimalTexts();
  for (const mark of ['.', ',']) {
    const inputs = mark === '.' ? texts : texts.map((t) => t.replace('.', ','));
    await page.evaluate((m) => { state.mark = m; }, mark);
    assertSameLines(await pageLines('inspect', '', '', inputs), nativeLines(['inspect', '--json', '--mark', mark], inputs), `inspect, mark ${mark}`);
  }
  const commaTexts = texts.map((t) => t.replace('.', ','));
  const some = commaTexts.filter((_, i) => i % 5 === 0);
  assertSameLines(await pageLines('explain', 'all', '', some), nativeLines(['explain', '--json', '--type', 'all', '--mark', ','], some), 'explain');
  for (const type of ['single', 'double', 'extended']) {
    assertSameLines(await pageLines('to-hex', type, '', commaTexts), nativeLines(['to-hex', '--json', '--type', type, '--mark', ','], commaTexts), `to-hex ${type}`);
  }
  t.diagnostic(`${texts.length * 2} decimal texts, each in three types; ${some.length} explained; ${texts.length * 3} to bytes`);
});

test('inspect and analyse of hex patterns of every class', async (t) => {
  const patterns = hexPatterns();
  await page.evaluate(() => { state.mark = '.'; });
  assertSameLines(await pageLines('inspect', '', 'hex', patterns), nativeLines(['inspect', '--json', '--hex', '--mark', '.'], patterns), 'inspect --hex');
  for (const [type, size] of [['single', 8], ['double', 16], ['extended', 20]]) {
    const own = patterns.filter((p) => p.length === size);
    assertSameLines(await pageLines('analyse', type, '', own), nativeLines(['analyse', '--json', '--type', type], own), `analyse ${type}`);
    assertSameLines(await pageLines('to-dec', type, '', own), nativeLines(['to-dec', '--json', '--type', type, '--mark', '.'], own), `to-dec ${type}`);
  }
  t.diagnostic(`${patterns.length} hex patterns`);
});

// The formats without a window: typed texts in all eight types, their bytes, and patterns of
// each (every one of the 8-bit formats, random ones of the others with their ends).
test('the formats beyond the x87: inspect, to-hex and to-dec', async (t) => {
  const texts = decimalTexts();
  await page.evaluate(() => { state.mark = '.'; });
  const some = texts.filter((_, i) => i % 3 === 0);
  assertSameLines(await pageLines('inspect', 'every', '', some), nativeLines(['inspect', '--json', '--type', 'every', '--mark', '.'], some), 'inspect every');
  const formats = { half: 4, bfloat16: 4, quad: 32, e5m2: 2, e4m3: 2 };
  let patternCount = 0;
  for (const [type, size] of Object.entries(formats)) {
    assertSameLines(await pageLines('to-hex', type, '', texts), nativeLines(['to-hex', '--json', '--type', type, '--mark', '.'], texts), `to-hex ${type}`);
    const patterns = size === 2
      ? Array.from({ length: 256 }, (_, i) => i.toString(16).toUpperCase().padStart(2, '0'))
      : Array.from({ length: 300 }, () => hexDigits(size));
    if (size > 2) patterns.push('0'.repeat(size), `${'0'.repeat(size - 1)}1`, `7${'F'.repeat(size - 1)}`, `F${'F'.repeat(size - 1)}`);
    assertSameLines(await pageLines('inspect', type, 'hex', patterns), nativeLines(['inspect', '--json', '--hex', '--type', type, '--mark', '.'], patterns), `inspect --hex ${type}`);
    assertSameLines(await pageLines('to-dec', type, '', patterns), nativeLines(['to-dec', '--json', '--type', type, '--mark', '.'], patterns), `to-dec ${type}`);
    patternCount += patterns.length;
  }
  t.diagnostic(`${some.length} texts in every type; ${texts.length} to the bytes of each format; ${patternCount} patterns`);
});
