// The Windows build's mantika against the Linux build's: the same inputs, the same arguments,
// byte for byte the same output and exit code, for every command that shows a value and
// every type. MANTIKA_CLI names the Windows mantika.exe, MANTIKA_LINUX_CLI the Linux one;
// the Windows one runs under wine.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {test} from 'node:test';

import {decimalTexts, hexDigits, hexPatterns} from './browser/input_sets.mjs';

const windows = process.env.MANTIKA_CLI;
const linux = process.env.MANTIKA_LINUX_CLI;

function run(command, args, inputs) {
  const result = spawnSync(command[0], [...command.slice(1), ...args], {
    input: `${inputs.join('\n')}\n`,
    maxBuffer: 1 << 30,
  });
  return {status: result.status, out: result.stdout, err: result.stderr.toString()};
}

// Both programs on the same standard input; the first differing line is shown.
function assertSame(args, inputs) {
  const w = run(['wine', windows], args, inputs);
  const l = run([linux], args, inputs);
  assert.equal(
      w.status, l.status,
      `mantika ${args.join(' ')}: exit ${w.status} on Windows, ${l.status} on Linux ${w.err}`);
  if (!w.out.equals(l.out)) {
    const wl = w.out.toString().split('\n');
    const ll = l.out.toString().split('\n');
    const i = wl.findIndex((line, k) => line !== ll[k]);
    assert.fail(`mantika ${args.join(' ')}: line ${i + 1} differs:\n  Windows: ${
        JSON.stringify(wl[i])}\n  Linux:   ${JSON.stringify(ll[i])}`);
  }
  return inputs.length;
}

const types = ['single', 'double', 'extended', 'half', 'bfloat16', 'quad', 'e5m2', 'e4m3'];
const sizes = {
  single: 8,
  double: 16,
  extended: 20,
  half: 4,
  bfloat16: 4,
  quad: 32,
  e5m2: 2,
  e4m3: 2
};

test('decimal texts: to-hex, inspect and explain, every type, text and JSON', (t) => {
  const texts = decimalTexts();
  const commaTexts = texts.map((s) => s.replace('.', ','));
  let count = 0;
  for (const type of types) {
    count += assertSame(['to-hex', '--type', type, '--mark', '.'], texts);
    count += assertSame(['to-hex', '--json', '--type', type, '--mark', ','], commaTexts);
  }
  count += assertSame(['inspect', '--type', 'every', '--mark', '.'], texts);
  count += assertSame(['inspect', '--json', '--type', 'every', '--mark', ','], commaTexts);
  const some = texts.filter((_, i) => i % 4 === 0);
  count += assertSame(['explain', '--type', 'every', '--mark', '.', '--lang', 'en'], some);
  count += assertSame(
      ['explain', '--json', '--type', 'every', '--mark', ',', '--lang', 'ru'],
      some.map((s) => s.replace('.', ',')));
  t.diagnostic(`${count} inputs`);
});

test('hex patterns: to-dec, inspect and analyse, every type, text and JSON', (t) => {
  const patterns = hexPatterns();
  let count = 0;
  for (const type of types) {
    const size = sizes[type];
    let own = patterns.filter((p) => p.length === size);
    if (own.length === 0) {
      own = size === 2 ?
          Array.from({length: 256}, (_, i) => i.toString(16).toUpperCase().padStart(2, '0')) :
          Array.from({length: 300}, () => hexDigits(size));
    }
    count += assertSame(['to-dec', '--type', type, '--mark', '.'], own);
    count += assertSame(['to-dec', '--json', '--type', type, '--mark', ','], own);
    count += assertSame(['inspect', '--hex', '--type', type, '--mark', '.'], own);
    count += assertSame(['inspect', '--hex', '--json', '--type', type, '--mark', ','], own);
    count += assertSame(
        ['explain', '--hex', '--type', type, '--mark', '.', '--lang', 'en'],
        own.filter((_, i) => i % 4 === 0));
    if (['single', 'double', 'extended'].includes(type)) {
      count += assertSame(['analyse', '--type', type], own);
      count += assertSame(['analyse', '--json', '--type', type], own);
    }
  }
  t.diagnostic(`${count} inputs`);
});
