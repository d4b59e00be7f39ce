// The Windows build's two windows against the Qt windows: the same steps (the window-value
// sets of decimal texts and hex patterns in every type, lengths that ask, keys) give the
// same texts, colours, boxes and focus on both, line for line; the client areas at 96 and
// 144 dpi; screenshots of both windows at both into the build tree.
//   MANTIKA_WINDOW_DRIVER  the driver (a Windows program, run under wine on the X display)
//   MANTIKA_MINI, MANTIKA_MICRO  the Windows windows
//   MANTIKA_TRANSCRIPTS  the folder of the Linux build's window_transcript_mini and _micro
//   MANTIKA_SCREENSHOT_DIR  where the screenshots go
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import zlib from 'node:zlib';

import {decimalTexts, hexPatterns} from './browser/input_sets.mjs';

const env = process.env;
const windows = {mini: env.MANTIKA_MINI, micro: env.MANTIKA_MICRO};
const shots = env.MANTIKA_SCREENSHOT_DIR;

function driven(window, script, mark) {
  const mode = mark ? ['--mark', mark] : [];
  const result = spawnSync('wine', [env.MANTIKA_WINDOW_DRIVER, windows[window], ...mode], {
    input: script.join('\n') + '\n',
    maxBuffer: 1 << 28,
    env: {...env, LC_ALL: 'ru_RU.UTF-8'},
  });
  assert.equal(result.status, 0, `the driver failed: ${result.stderr}`);
  return result.stdout.toString();
}

function transcript(window, script) {
  const result = spawnSync(path.join(env.MANTIKA_TRANSCRIPTS, `window_transcript_${window}`), [], {
    input: script.join('\n') + '\n',
    maxBuffer: 1 << 28,
  });
  assert.equal(result.status, 0, `the transcript failed: ${result.stderr}`);
  // The help names the running program.
  return result.stdout.toString().replaceAll(`window_transcript_${window}`, `Mantika_${window}`);
}

// Both windows through the script; the first differing line is shown with the step before.
function assertSame(window, script, mark) {
  const w = driven(window, script, mark).split('\n');
  const q = transcript(window, mark ? [`mark ${mark}`, ...script] : script).split('\n');
  const i = w.findIndex((line, k) => line !== q[k]);
  if (i >= 0 || w.length !== q.length) {
    const k = i >= 0 ? i : Math.min(w.length, q.length);
    assert.fail(`${window}: line ${k + 1} differs\n  Windows: ${JSON.stringify(w[k])}\n  Qt:      ${
        JSON.stringify(q[k])}`);
  }
  return w;
}

const lengths = {0: 8, 1: 16, 2: 20};

// Each type in turn: decimal texts (with the window's comma) to hex, hex patterns back, some
// of them a digit short or long so that the window asks (answered yes, then cancelled).
function valueScript(decimalStep, hexStep) {
  const texts = decimalTexts().map((t) => t.replace('.', ','));
  const patterns = hexPatterns();
  const script = [];
  for (const type of [0, 1, 2]) {
    script.push(`type ${type}`, 'dump', 'hex 3F 8G 00 00', 'to-decimal', 'dump');
    texts.filter((_, i) => i % decimalStep === type).forEach((t) => {
      script.push(`decimal ${t}`, 'to-hex', 'dump');
    });
    patterns.filter((p) => p.length === lengths[type]).filter((_, i) => i % hexStep === 0)
        .forEach((p, i) => {
          const spaced = p.replace(/(..)(?!$)/g, '$1 ');
          if (i % 7 === 3) {
            script.push('answer yes', `hex ${p.slice(1)}`, 'to-decimal', 'dump');
            script.push(`hex ${p}0`, 'to-decimal', 'dump');
          } else {
            script.push(`hex ${i % 2 ? spaced : p}`, 'to-decimal', 'dump');
          }
        });
  }
  return script;
}

test('the window-value sets give the same texts, colours and boxes on both layers', (t) => {
  const mini = assertSame('mini', valueScript(12, 8));
  const micro = assertSame('micro', valueScript(24, 16));
  t.diagnostic(`${mini.length + micro.length} lines alike`);
  // The comparison saw boxes of every kind and the lamps.
  const all = mini.join('\n');
  for (const seen of ['box (Mantika_mini): ', 'error (Mantika_mini): ', 'question (Confirm): ',
                      'shape: #ff0000', 'label: - ']) {
    assert.ok(all.includes(seen), `no "${seen}" in the transcript`);
  }
});

test('the keyboard: the focus at start, Tab, Enter in either box, the arrows, F1', () => {
  for (const window of ['mini', 'micro']) {
    const lines = assertSame(window, [
      'focus', 'decimal 0,5', 'key enter', 'dump', 'key tab', 'focus', 'hex 3F C0 00 00',
      'key enter', 'dump', 'key tab', 'focus', 'key down', 'key down', 'dump', 'key up', 'dump',
      'key tab', 'focus', 'key f1',
    ]);
    assert.deepEqual(lines.filter((l) => / radio: /.test(l)).map((l) => l.replace(/^\d+ /, '')),
                     ['radio: 0', 'radio: 0', 'radio: 2', 'radio: 1']);
    assert.deepEqual(lines.filter((l) => l.startsWith('focus: ')),
                     ['focus: Edit1', 'focus: Edit2', 'focus: RadioGroup1', 'focus: Edit1']);
    assert.ok(lines.some((l) => l.startsWith(`box (Mantika_${window}): Mantika_${window} 1.0`)),
              'F1 shows no help');
  }
});

// A BMP the driver wrote as a PNG.
function savePng(bmpPath, pngPath) {
  const d = fs.readFileSync(bmpPath);
  const offset = d.readUInt32LE(10), width = d.readInt32LE(18), height = d.readInt32LE(22);
  const row = (width * 3 + 3) & ~3;
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y += 1) {
    const from = offset + (height - 1 - y) * row, to = y * (width * 3 + 1) + 1;
    for (let x = 0; x < width; x += 1) {
      raw[to + 3 * x] = d[from + 3 * x + 2];
      raw[to + 3 * x + 1] = d[from + 3 * x + 1];
      raw[to + 3 * x + 2] = d[from + 3 * x];
    }
  }
  const chunk = (type, body) => {
    const length = Buffer.alloc(4), crc = Buffer.alloc(4);
    length.writeUInt32BE(body.length);
    crc.writeUInt32BE(crc32(Buffer.concat([Buffer.from(type), body])));
    return Buffer.concat([length, Buffer.from(type), body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  fs.writeFileSync(pngPath, Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0)),
  ]));
}

function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k += 1) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function setDpi(dpi) {
  const key = 'HKCU\\Control Panel\\Desktop';
  const args = dpi === 96 ? ['reg', 'delete', key, '/v', 'LogPixels', '/f'] :
                            ['reg', 'add', key, '/v', 'LogPixels', '/t', 'REG_DWORD', '/d', `${dpi}`, '/f'];
  spawnSync('wine', args);
}

// Wine reads the regional settings when a program starts (a running program keeps what it
// read, though Windows tells it of a change), so the separator is set before the start.
test('the decimal separator of the regional settings', () => {
  for (const window of ['mini', 'micro']) {
    const lines = assertSame(
        window, ['decimal 0.5', 'to-hex', 'hex 3F C0 00 00', 'to-decimal', 'dump', 'key f1'], '.');
    assert.ok(lines.some((l) => / edit: 1\.5$/.test(l)), lines.join('\n'));
    assert.ok(lines.some((l) => l.includes('разделителем «.»')), 'the help names another mark');
  }
});

test('the client areas in the form\'s pixels at 96 dpi, scaled at 144; screenshots', () => {
  fs.mkdirSync(shots, {recursive: true});
  const sizes = {mini: [289, 447], micro: [275, 122]};
  try {
    for (const dpi of [96, 144]) {
      setDpi(dpi);
      for (const window of ['mini', 'micro']) {
        const bmp = path.join(shots, `windows_${window}_${dpi}.bmp`);
        // Each type's widest bytes and longest panel texts fit, as they do in the Qt windows.
        const widest = [];
        for (const [type, number] of [[0, '-1,17549435E-38'], [1, '-2,2250738585072014E-308'],
                                      [2, '-3,3621031431120935063E-4932']]) {
          widest.push(`type ${type}`, 'decimal 0,1', 'to-hex', 'fits', `decimal ${number}`,
                      'to-hex', 'fits');
        }
        const lines = driven(window, [...widest, 'size', 'decimal -0,1', 'to-hex', `shot ${bmp}`]);
        assert.deepEqual(lines.split('\n').filter((l) => l.startsWith('fits: ')),
                         Array(6).fill('fits: ok'), `${window} at ${dpi} dpi`);
        const [w, h] = sizes[window].map((n) => Math.round(n * dpi / 96));
        assert.ok(lines.includes(`client: ${w} x ${h}`), `${window} at ${dpi} dpi: ${lines}`);
        savePng(bmp, bmp.replace(/\.bmp$/, '.png'));
        fs.unlinkSync(bmp);
      }
    }
  } finally {
    setDpi(96);
  }
});
