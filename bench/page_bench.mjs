// The page's speed in Debian's headless chromium, with the CPU slowed 4× as on a modest
// phone: its size, the time from opening it to the first value shown, and the time of one
// update (a bit flipped, a number converted, with the steps, the formula and everything else
// redrawn and laid out), of an operation in the Arithmetic section, and in Practice of a set
// of ten tasks shown and of an answer checked. Medians of repeated runs; the figures without
// the slowing beside.
// Usage: node bench/page_bench.mjs WEB_DIR   (tests/browser's npm packages installed)
import { readdir, readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

process.env.MANTIKA_WEB_DIR ??= path.resolve(process.argv[2] ?? 'build/release/web');
const { browserName, fileUrl, launch, openPage, webDir } = await import('../tests/browser/harness.mjs');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

// Every file the page brings, its icons included.
let bytes = 0;
let gzipped = 0;
async function measure(dir) {
  for (const name of await readdir(dir)) {
    const file = path.join(dir, name);
    if ((await stat(file)).isDirectory()) {
      await measure(file);
      continue;
    }
    const content = await readFile(file);
    bytes += content.length;
    gzipped += gzipSync(content, { level: 9 }).length;
  }
}
await measure(webDir);
console.log(`page size: ${(bytes / 1024).toFixed(0)} KiB (${(gzipped / 1024).toFixed(0)} KiB compressed)`);

const browser = await launch();

// The time to the first value, the CPU slowed from before the page is opened.
async function firstValue(rate) {
  const times = [];
  for (let i = 0; i < 11; i += 1) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    if (rate !== 1) await page.emulateCPUThrottling(rate);
    await page.goto(fileUrl);
    await page.waitForSelector('body[data-ready]', { timeout: 30000 });
    await page.waitForFunction(() => performance.getEntriesByName('mantika-shown').length > 0);
    times.push(await page.evaluate(() => [performance.getEntriesByName('mantika-ready')[0].startTime, performance.getEntriesByName('mantika-shown')[0].startTime]));
    await page.close();
  }
  return times;
}

// The same browser's time to run a script in a page with nothing else: what every page
// pays before its own work.
async function emptyPage(rate) {
  const times = [];
  for (let i = 0; i < 11; i += 1) {
    const page = await browser.newPage();
    if (rate !== 1) await page.emulateCPUThrottling(rate);
    await page.goto('data:text/html,<!doctype html><title>-</title><script>performance.mark("run")</script>');
    times.push(await page.evaluate(() => performance.getEntriesByName('run')[0].startTime));
    await page.close();
  }
  return times;
}

// One update, timed inside the page up to a forced layout, and with the sections the page
// draws in the task after it (up to a second layout). `setup` runs untimed before each
// repetition. The page is driven as a person drives it, through its controls: its policy
// allows no code made from text in it, so the actions are the driver's, passed as functions.
async function update(page, action, setup = () => {}, repetitions = 21) {
  const times = await page.evaluate(async (actionText, setupText, n) => {
    // eslint-disable-next-line no-new-func
    const act = new Function(`return (${actionText})`)();
    // eslint-disable-next-line no-new-func
    const prepare = new Function(`return (${setupText})`)();
    const out = [];
    for (let i = 0; i < n; i += 1) {
      await prepare(i);
      await new Promise((r) => setTimeout(r, 0));
      const start = performance.now();
      await act(i);
      void document.body.offsetHeight;
      const first = performance.now() - start;
      await new Promise((r) => setTimeout(r, 0));
      void document.body.offsetHeight;
      out.push([first, performance.now() - start]);
    }
    return out;
  }, action.toString(), setup.toString(), repetitions);
  return [median(times.map((t) => t[0])), median(times.map((t) => t[1]))];
}

// The page opened at a fragment (a type and a value), ready.
async function openAt(page, hash) {
  await page.goto(`${fileUrl}${hash}`);
  await page.waitForSelector('body[data-ready]', { timeout: 60000 });
}

const flip = (bit) => new Function(`return () => document.querySelector('#bit-row button.bit[data-bit="${bit}"]').click()`)();
// A conversion of the text, each time afresh: another number converted before it, untimed.
const convert = (text) => [
  new Function(`return () => { document.getElementById('decimal').value = ${JSON.stringify(text)}; document.getElementById('to-hex').click(); }`)(),
  () => { document.getElementById('decimal').value = '1'; document.getElementById('to-hex').click(); },
];

const cases = [
  ['bit flip, smallest extended denormal (16,445 digits)', '#extended/hex/00000000000000000001', [flip(1)]],
  ['bit flip, largest extended', '#extended/hex/7FFEFFFFFFFFFFFFFFFF', [flip(0)]],
  ['bit flip, single 0.1', '#single/hex/3DCCCCCD', [flip(0)]],
  ['bit flip, double 0.1 typed', '#double/dec/0.1', [flip(0)]],
  ['bit flip, smallest quad denormal (11,529 digits)', '#quad/hex/00000000000000000000000000000001', [flip(1)]],
  ['bit flip, largest quad', '#quad/hex/7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF', [flip(0)]],
  ['conversion, 1e-4950 to extended', '#extended/dec/1', convert('1e-4950')],
  ['conversion, 3.6451995318824746025e-4951 to extended', '#extended/dec/1', convert('3.6451995318824746025e-4951')],
  ['conversion, 1.18973149535723176502e4932 to extended', '#extended/dec/1', convert('1.18973149535723176502e4932')],
  ['conversion, 0.1 in the three types', '#extended/dec/1', convert('0.1')],
  ['conversion, 6.5e-4966 to quad', '#quad/dec/1', convert('6.5e-4966')],
  ['conversion, 0.1 in all eight formats (e4m3 chosen)', '#e4m3/dec/1', convert('0.1')],
  // The table and the two lines of every value, drawn afresh by the button.
  ['All values of e4m3-ieee (256 rows, 510 ticks)', '#e4m3-ieee/dec/1', [() => document.getElementById('all-values-show').click()]],
];

const operations = [
  ['0.1 + 0.2 in double', '#double/dec/0.1', '+', '0.2', false],
  ['1 + 1.1102230246251568e-16 in double on the x87', '#double/dec/1', '+', '1.1102230246251568e-16', true],
  ['1 ÷ 3 in extended', '#extended/dec/1', '/', '3', false],
  ['the smallest extended denormal ÷ 3', '#extended/hex/00000000000000000001', '/', '3', false],
  ['√2 in quad', '#quad/dec/2', 'sqrt', '', false],
];

// Chromium slows its CPU on request; Firefox does not, so it is timed at 1× alone.
const rates = browserName === 'chromium' ? [1, 4] : [1];
const worst = (values) => Math.max(...values);
console.log(`browser: ${browserName}`);
for (const rate of rates) {
  const times = await firstValue(rate);
  const ready = times.map((t) => t[0]);
  const shown = times.map((t) => t[1]);
  const empty = await emptyPage(rate);
  console.log(`CPU ${rate}×: opening to the first value in the page: ${ms(median(ready))} (median of ${ready.length}; ${ms(Math.min(...ready))} to ${ms(worst(ready))}); on the screen: ${ms(median(shown))} (worst ${ms(worst(shown))}); an empty page's script runs at ${ms(median(empty))}`);
  const page = await openPage(browser, fileUrl, { height: 800 });
  if (rate !== 1) await page.emulateCPUThrottling(rate);
  const updates = [];
  for (const [name, hash, [action, setup]] of cases) {
    await openAt(page, hash);
    const [first, rest] = await update(page, action, setup);
    updates.push(first);
    console.log(`CPU ${rate}×: ${name}: ${ms(first)} (the sections below it: ${ms(rest - first)} more, in the next task)`);
  }
  console.log(`CPU ${rate}×: the updates above: median ${ms(median(updates))}, worst ${ms(worst(updates))}`);
  // The arithmetic on the shown value: calc's steps and the line, drawn and laid out.
  for (const [name, hash, op, second, x87] of operations) {
    await openAt(page, hash);
    await page.evaluate(([o, v, x]) => {
      document.getElementById('arithmetic-op').value = o;
      document.getElementById('arithmetic-second').value = v;
      document.getElementById('arithmetic-x87').checked = x;
    }, [op, second, x87]);
    const [first] = await update(page, () => document.getElementById('arithmetic-form').requestSubmit());
    console.log(`CPU ${rate}×: arithmetic, ${name}: ${ms(first)}`);
  }
  // Practice: a set made and its first task shown (another set each time); a wrong answer
  // checked, with the wrong step beside it.
  for (const set of ['s1-7', 'd2-7', 'x3-7', 'qd3-7']) {
    await openAt(page, `#practice/${set}`);
    const made = (await update(page, new Function(`return (i) => new Promise((done) => {
      addEventListener('hashchange', () => done(), { once: true });
      location.hash = '#practice/${set.replace(/-7$/, '')}-' + (100 + i);
    })`)(), () => {}, 11))[0];
    const checked = (await update(page, () => {
      document.getElementById('practice-answer').value = '1';
      document.getElementById('practice-class').value = 'zero';
      document.getElementById('practice-check').click();
    }, () => {}, 11))[0];
    console.log(`CPU ${rate}×: practice ${set}: ten tasks made, the first shown: ${ms(made)}; a wrong answer checked: ${ms(checked)}`);
  }
  await page.close();
}
await browser.close();
