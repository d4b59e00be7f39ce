// The page's speed in Debian's headless chromium: its size, the time from opening it to the
// first value shown, and the time of one update (a bit flipped, a number converted, with
// everything redrawn and laid out) at the ends of the extended range. Medians of repeated runs.
// Usage: node bench/page_bench.mjs WEB_DIR   (tests/browser's npm packages installed)
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

process.env.MANTIKA_WEB_DIR ??= path.resolve(process.argv[2] ?? 'build/release/web');
const { fileUrl, launch, openPage, webDir } = await import('../tests/browser/harness.mjs');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(2)} ms`;

let bytes = 0;
let gzipped = 0;
for (const name of await readdir(webDir)) {
  const content = await readFile(path.join(webDir, name));
  bytes += content.length;
  gzipped += gzipSync(content).length;
}
console.log(`page size: ${(bytes / 1024).toFixed(0)} KiB (${(gzipped / 1024).toFixed(0)} KiB compressed)`);

const browser = await launch();
const ready = [];
for (let i = 0; i < 15; i += 1) {
  const page = await openPage(browser, fileUrl);
  ready.push(await page.evaluate(() => performance.getEntriesByName('mantika-ready')[0].startTime));
  await page.close();
}
console.log(`opening to the first value shown: ${ms(median(ready))} (median of ${ready.length}; ${ms(Math.min(...ready))} to ${ms(Math.max(...ready))})`);

// One update, timed inside the page up to a forced layout.
async function update(page, action, repetitions = 40) {
  const times = await page.evaluate((code, n) => {
    const run = new Function(code);
    const out = [];
    for (let i = 0; i < n; i += 1) {
      const start = performance.now();
      run();
      void document.body.offsetHeight;
      out.push(performance.now() - start);
    }
    return out;
  }, action, repetitions);
  return median(times);
}

const page = await openPage(browser, fileUrl);
const cases = [
  ['bit flip, smallest extended denormal (16,445 digits)', '#extended/hex/00000000000000000001', 'flipBit(1)'],
  ['bit flip, largest extended', '#extended/hex/7FFEFFFFFFFFFFFFFFFF', 'flipBit(0)'],
  ['bit flip, single 0.1', '#single/hex/3DCCCCCD', 'flipBit(0)'],
  ['conversion, 3.6451995318824746025e-4951 to extended', '#extended/dec/1', "document.getElementById('decimal').value = '3.6451995318824746025e-4951'; convertDecimal()"],
  ['conversion, 1.18973149535723176502e4932 to extended', '#extended/dec/1', "document.getElementById('decimal').value = '1.18973149535723176502e4932'; convertDecimal()"],
  ['conversion, 0.1 in the three types', '#extended/dec/1', "document.getElementById('decimal').value = '0.1'; convertDecimal()"],
  ['bit flip, smallest quad denormal (11,529 digits)', '#quad/hex/00000000000000000000000000000001', 'flipBit(1)'],
  ['conversion, 0.1 in all eight formats (e4m3 chosen)', '#e4m3/dec/1', "document.getElementById('decimal').value = '0.1'; convertDecimal()"],
];
for (const [name, hash, action] of cases) {
  await page.evaluate((h) => { location.hash = h; }, hash);
  await page.waitForFunction((h) => location.hash === h && document.getElementById('bit-row').children.length > 0, {}, hash);
  console.log(`${name}: ${ms(await update(page, action))}`);
}
await browser.close();
