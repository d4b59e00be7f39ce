// Formats given by their widths on the page: the designer, the link that holds one, the
// values it reads held against the native mantika's, and the "All values" view against
// `mantika table`, on screen and on paper.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { accessibilityViolations, browserName, cli, fileUrl, launch, openPage, screenshotDir, settled, typeInto, value } from './harness.mjs';

let browser;

before(async () => {
  browser = await launch();
});

after(async () => {
  await browser?.close();
});

const mantika = (...args) => execFileSync(cli, args, { encoding: 'utf8' });
const fragmentIs = (page, hash) => page.waitForFunction((h) => location.hash === `#${h}`, { timeout: 5000 }, hash);

async function shoot(page, name) {
  if (!screenshotDir) return;
  await mkdir(screenshotDir, { recursive: true });
  await page.screenshot({ path: path.join(screenshotDir, `${name}.png`), fullPage: true });
}

describe('a format given by its widths', () => {
  test('a link opens it, the designer shows its row, and no chip is checked', async () => {
    const page = await openPage(browser, `${fileUrl}#e4m3-ieee/dec/0.3`);
    await settled(page);
    assert.equal(await value(page, '#hex'), '2A');
    assert.equal(await page.$$eval('input[name="type"]:checked', (rs) => rs.length), 0);
    assert.deepEqual(await page.$$eval(['#designer-exponent', '#designer-fraction', '#designer-bias', '#designer-policy'].join(','),
                                       (es) => es.map((e) => e.value)), ['4', '3', '', 'ieee']);
    assert.match(await page.$eval('#type-hint', (e) => e.textContent), /^e4m3-ieee: 1 byte; no window/);
    assert.equal((await page.$$('#bit-row button.bit')).length, 8);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the designer makes a format by keyboard, a preset fills it, and a bad one is refused in the core\'s words', async () => {
    const page = await openPage(browser, fileUrl);
    await page.$eval('#designer', (d) => { d.open = true; });
    for (const [box, typed] of [['#designer-exponent', '3'], ['#designer-fraction', '2'], ['#designer-bias', '']]) {
      await page.focus(box);
      await page.keyboard.down('Control');
      await page.keyboard.press('a');
      await page.keyboard.up('Control');
      await page.keyboard.press('Backspace');
      await page.keyboard.type(typed);
    }
    await page.select('#designer-policy', 'finite');
    await page.focus('#designer-bias');
    await page.keyboard.press('Enter');
    await fragmentIs(page, 'e3m2-finite/dec/2.0');
    assert.equal(await value(page, '#hex'), '10');
    assert.deepEqual(await accessibilityViolations(page), []);
    await shoot(page, 'designer');

    // A preset: the named e2m1 (OCP MX FP4) with its widths in the boxes.
    await page.select('#designer-preset', 'e2m1');
    await fragmentIs(page, 'e2m1/dec/2.0');
    assert.equal(await value(page, '#hex'), '04');
    assert.deepEqual(await page.$$eval('#designer-exponent, #designer-fraction, #designer-policy', (es) => es.map((e) => e.value)),
                     ['2', '1', 'finite']);

    await page.$eval('#designer-exponent', (e) => { e.value = '16'; });
    await page.click('#designer-form button[type="submit"]');
    assert.match(await page.$eval('#designer-error', (e) => e.textContent), /'e16m1-finite' is no format: eXmY-POLICY\[-bN\] takes X from 1 to 15/);
    assert.equal(await value(page, '#hex'), '04');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('reads every number as the native mantika reads it', async () => {
    const page = await openPage(browser, fileUrl);
    const formats = ['e4m3-ieee', 'e5m6-finite-b10', 'e3m0-fn', 'e4m3fnuz', 'tf32', 'e2m5-ieee-b-3', 'e8m0-finite'];
    const numbers = ['0.3', '-0', '1e10', '-1e-10', '2.5', '0.1', '3.75', '-448'];
    for (const format of formats) {
      const native = mantika('to-hex', '--type', format, '--mark', '.', '--', ...numbers).trim().split('\n');
      for (const [i, number] of numbers.entries()) {
        await page.evaluate((f, n) => { location.hash = `#${f}/dec/${n}`; }, format, number);
        await page.waitForFunction((n) => document.getElementById('decimal').value === n, {}, number);
        await settled(page);
        assert.equal(await value(page, '#hex'), native[i], `${number} as ${format}`);
        // The row's byte labels are the hex box's bytes, its bits the format's alone (tf32's
        // 19 fill three bytes from the bottom, its first byte holding three).
        const row = await page.evaluate(() => ({
          bytes: [...document.querySelectorAll('#bit-row .byte-hex')].map((e) => e.textContent).join(' '),
          top: document.querySelector('#bit-row button.bit')?.dataset.bit,
          count: document.querySelectorAll('#bit-row button.bit').length,
        }));
        assert.equal(row.bytes, native[i], `${number} as ${format}: the row's bytes`);
        assert.equal(row.count, Number(row.top) + 1);
      }
      const bits = JSON.parse(mantika('inspect', '--type', format, '--json', '--', '1')).bits.replaceAll(' ', '');
      assert.equal(await page.$$eval('#bit-row button.bit', (b) => b.length), bits.length, format);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('all values of a small format', () => {
  test('the table is the command line\'s, the lines mark every value, and it prints alone', async () => {
    const page = await openPage(browser, `${fileUrl}#e4m3-ieee/dec/0.3`, { width: 1280 });
    await page.click('#all-values-show');
    // The first screen's rows at once, the rest in the task after the frame.
    await page.waitForFunction(() => document.querySelectorAll('#all-values tbody tr').length === 256);
    const rows = await page.$$eval('#all-values tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
    const native = mantika('table', '--type', 'e4m3-ieee', '--json').trim().split('\n').map((l) => JSON.parse(l));
    const summary = native.pop();
    assert.equal(rows.length, 256);
    for (const [i, row] of native.entries()) {
      assert.deepEqual([rows[i][0], rows[i][1], rows[i][8]], [row.bytes, row.bits, row.exact ?? ''], `row ${i}`);
    }
    // Every finite value a tick on the whole line (+0 and -0 at one place), a path a class.
    const ticks = await page.$$eval('#all-values svg:first-of-type .tick', (ps) => ps.map((p) => p.getAttribute('d').split('M').length - 1));
    assert.equal(ticks.reduce((a, b) => a + b, 0), summary.finite);
    assert.match(await page.$eval('.all-values-summary', (e) => e.textContent), /largest finite 240; 240 finite, 2 infinite and 14 NaN patterns/);
    assert.deepEqual(await accessibilityViolations(page), []);
    await shoot(page, 'all-values');

    // On paper: the view alone (firefox-esr over BiDi cannot emulate print media).
    if (browserName === 'chromium') {
      await page.evaluate(() => { document.body.dataset.printing = 'all-values'; });
      await page.emulateMediaType('print');
      const shown = await page.$$eval('main > section', (ss) => ss.filter((s) => getComputedStyle(s).display !== 'none').map((s) => s.id));
      assert.deepEqual(shown, ['all-values']);
      if (screenshotDir) await page.pdf({ path: path.join(screenshotDir, 'all-values.pdf'), format: 'A4' });
      await page.emulateMediaType(null);
    }
    await page.close();
  });

  test('a format too wide for it says so, in both languages', async () => {
    const page = await openPage(browser, `${fileUrl}#half/dec/1.5`);
    assert.equal(await page.$eval('#all-values-show', (b) => b.disabled), true);
    assert.match(await page.$eval('#all-values-hint', (e) => e.textContent), /up to 8 bits; half has more/);
    await page.select('#language', 'ru');
    assert.match(await page.$eval('#all-values-hint', (e) => e.textContent), /не длиннее 8 бит; в half больше/);
    await page.close();
  });

  for (const width of [360, 768]) {
    test(`fits a screen ${width} pixels wide`, async () => {
      const page = await openPage(browser, `${fileUrl}#e3m2-finite/dec/0.3`, { width });
      await page.$eval('#designer', (d) => { d.open = true; });
      await page.click('#all-values-show');
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
      assert.ok(overflow <= 0, `the page is ${overflow} px too wide`);
      assert.deepEqual(await accessibilityViolations(page), []);
      await shoot(page, `formats-${width}`);
      await page.close();
    });
  }
});
