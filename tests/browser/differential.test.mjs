// The page's data against the native program's: the same inputs through the WebAssembly core
// in the browser and through `mantika` (x87 or software type, whichever this build has)
// must give the same bytes of JSON, line for line.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {after, before, test} from 'node:test';

import {cli, fileUrl, launch, openPage} from './harness.mjs';
import {decimalTexts, hexDigits, hexPatterns} from './input_sets.mjs';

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
    const answer = MantikaPage.ask(c, t, o, input);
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
    await page.evaluate((m) => { MantikaPage.settings.mark = m; }, mark);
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
  await page.evaluate(() => { MantikaPage.settings.mark = '.'; });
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
  await page.evaluate(() => { MantikaPage.settings.mark = '.'; });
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

// A rounding mode asked of the page's core is the command line's --round: the readings of
// every type, inspected and explained, and expressions computed in each mode.
test('every rounding mode as the command line rounds in it', async (t) => {
  const texts = decimalTexts().filter((_, i) => i % 4 === 0);
  await page.evaluate(() => { MantikaPage.settings.mark = '.'; });
  const expressions = texts.slice(0, 40).map((x, i) => `${x} ${'+-*/'[i % 4]} ${texts[(i * 7) % texts.length]}`);
  for (const mode of ['even', 'away', 'zero', 'up', 'down']) {
    const option = `round=${mode}`;
    for (const type of ['single', 'double', 'extended', 'half', 'e4m3']) {
      assertSameLines(await pageLines('to-hex', type, option, texts), nativeLines(['to-hex', '--json', '--type', type, '--mark', '.', '--round', mode], texts), `to-hex ${type} ${mode}`);
    }
    assertSameLines(await pageLines('inspect', 'every', option, texts), nativeLines(['inspect', '--json', '--type', 'every', '--mark', '.', '--round', mode], texts), `inspect ${mode}`);
    const some = texts.filter((_, i) => i % 5 === 0);
    assertSameLines(await pageLines('explain', 'all', option, some), nativeLines(['explain', '--json', '--type', 'all', '--mark', '.', '--round', mode], some), `explain ${mode}`);
    assertSameLines(await pageLines('calc', 'all', option, expressions), nativeLines(['calc', '--json', '--type', 'all', '--mark', '.', '--round', mode], expressions), `calc ${mode}`);
  }
  t.diagnostic(`${texts.length} texts and ${expressions.length} expressions in five modes`);
});
