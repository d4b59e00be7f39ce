// The page's Arithmetic against the command line: for values linked in every kind of way, an
// operation on them gives calc's steps word for word (English and Russian, with the x87 too);
// the exact result stands on the line where the arithmetic puts it; errors name the column
// of what was typed; the keyboard reaches it all, and axe-core finds nothing.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { accessibilityViolations, browserName, cli, fileUrl, launch, openPage, screenshotDir, text } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const mantika = (...args) => execFileSync(cli, args, { encoding: 'utf8', maxBuffer: 1 << 26 });

// The operation chosen and computed, as a person does: the operation, the second operand,
// the x87 box, then Compute.
async function compute(page, { op, second, x87 = false, precision = '64' }) {
  await page.select('#arithmetic-op', op);
  await page.$eval('#arithmetic-second', (e, v) => { e.value = v; }, second ?? '');
  const checked = await page.$eval('#arithmetic-x87', (e) => e.checked);
  if (checked !== x87) await page.click('#arithmetic-x87');
  if (x87) await page.select('#arithmetic-x87-precision', precision);
  await page.click('#arithmetic-go');
  await text(page, '#arithmetic');
}

// The page's steps as the command line numbers them.
const pageSteps = (page) => page.$eval('#arithmetic-steps', (list) => [...list.children].map((li, i) => {
  const head = `${i + 1 < 10 ? ' ' : ''}${i + 1}. ${li.querySelector('span').textContent}`;
  return [head, ...[...li.querySelectorAll('.step-details code')].map((c) => `      ${c.textContent}`)];
}).flat());

describe('arithmetic', () => {
  // The link, the operation and its operand, the language and mark, the x87.
  const cases = [
    { link: 'double/dec/0.1', op: '+', second: '0.2', language: 'en-US', mark: '.' },
    { link: 'single/dec/0,1', op: '*', second: '3', language: 'ru-RU', mark: ',' },
    { link: 'double/dec/1', op: '+', second: '1.1102230246251568e-16', language: 'en-US', mark: '.', x87: true },
    { link: 'extended/dec/1', op: '/', second: '3', language: 'en-US', mark: '.' },
    { link: 'half/hex/7BFF', op: '+', second: '0x5000', language: 'en-US', mark: '.' },
    { link: 'e4m3/hex/7E', op: '+', second: '0x58', language: 'en-US', mark: '.' },
    { link: 'double/hex/7FF0000000000001', op: '+', second: '1', language: 'en-US', mark: '.' },
    { link: 'quad/dec/2', op: 'sqrt', language: 'ru-RU', mark: ',' },
    { link: 'single/hex/7F800000', op: '-', second: '0x7F800000', language: 'en-US', mark: '.' },
    { link: 'bfloat16/dec/1e-40', op: '/', second: '7', language: 'en-US', mark: '.' },
    // 1 + 2^-53 + 2^-78: rounded twice at 64 bits (down to 1), once at 53 (up).
    { link: 'double/dec/1', op: '+', second: '0x3CA0000008000000', language: 'en-US', mark: '.', x87: true, precision: '53' },
    { link: 'double/dec/1', op: '+', second: '0x3CA0000008000000', language: 'ru-RU', mark: ',', x87: true, precision: '24' },
    // A rounding mode chosen on the page: every reading and operation in it.
    { link: 'double/zero/dec/0.1', op: '+', second: '0.2', language: 'en-US', mark: '.', round: 'zero' },
    { link: 'single/down/dec/1', op: '-', second: '1', language: 'en-US', mark: '.', round: 'down', x87: true },
  ];
  for (const c of cases) {
    test(`${c.link} ${c.op} ${c.second ?? ''}${c.x87 ? ' on the x87' : ''} in ${c.language}`, async () => {
      const page = await openPage(browser, `${fileUrl}#${c.link}`, { language: c.language });
      await compute(page, c);
      const [, type, how, shown] = /^([a-z0-9]+)(?:\/[a-z]+)?\/(dec|hex)\/(.*)$/.exec(c.link);
      const first = how === 'dec' ? shown : `0x${shown}`;
      const expression = c.op === 'sqrt' ? `sqrt(${first})` : `${first} ${c.op} (${c.second})`;
      const args = ['calc', '--type', type, '--mark', c.mark, '--lang', c.language.slice(0, 2),
        ...(c.x87 ? [`--x87=${c.precision ?? '64'}`] : []), ...(c.round ? ['--round', c.round] : []), expression];
      const lines = mantika(...args).split('\n').filter((l) => l !== '');
      assert.equal(await text(page, '#arithmetic-title-line'), lines[0]);
      assert.deepEqual(await pageSteps(page), lines.slice(1));
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('the exact result on the line: a tie halfway, 1/3 a third of the way', async () => {
    const page = await openPage(browser, `${fileUrl}#double/dec/0.1`, { language: 'en-US' });
    // Where the marker stands between the two ticks, as a fraction of the way from the value
    // toward zero.
    const where = () => page.$eval('#arithmetic-line svg', (svg) => {
      const ticks = [...svg.querySelectorAll('line.tick')].map((l) => Number(l.getAttribute('x1')));
      const marker = Number(/^M ([0-9.]+)/.exec(svg.querySelector('path.marker').getAttribute('d'))[1]);
      const taken = Number(svg.querySelector('circle.taken-dot').getAttribute('cx'));
      return { from: (marker - ticks[0]) / (ticks[1] - ticks[0]), taken: ticks.indexOf(taken), title: svg.textContent };
    });
    await compute(page, { op: '+', second: '0.2' });
    let line = await where();
    assert.equal(line.from, 0.5);  // 0.1 + 0.2 lies exactly halfway: a tie
    assert.equal(line.taken, 1);   // to the even one, away from zero
    assert.match(line.title, /taken 0\.30000000000000004/);
    await page.evaluate(() => { location.hash = '#double/dec/1'; });
    await page.waitForFunction(() => document.querySelector('#arithmetic-first').textContent.startsWith('1 '));
    await compute(page, { op: '/', second: '3' });
    line = await where();
    // The double below 1/3 is 1/3 - 2^-54 / 3; the step there is 2^-54.
    assert.ok(Math.abs(line.from - 1 / 3) < 1e-5, String(line.from));
    assert.equal(line.taken, 0);
    // A negative result: toward zero stands on the right, the exact value a third of the way
    // from it; its period written out.
    await compute(page, { op: '/', second: '-3' });
    line = await where();
    assert.ok(Math.abs(line.from - 1 / 3) < 1e-5, String(line.from));
    assert.ok(await page.$eval('#arithmetic-line svg', (svg) => {
      const ticks = [...svg.querySelectorAll('line.tick')].map((l) => Number(l.getAttribute('x1')));
      return ticks[0] > ticks[1];
    }));
    assert.match(line.title, /exact -0\.33333333333333333/);
    await page.close();
  });

  test('errors name the column of what was typed, in either language', async () => {
    for (const [language, expected] of [
      ['en-US', ['column 5: a number, \'(\' or a function was expected, not \'*\'', 'column 4: the expression ends where a number was expected', "column 1: '#' is not part of an expression"]],
      ['ru-RU', ['столбец 5: ожидалось число, «(» или функция, а не «*»', 'столбец 4: выражение кончается там, где ожидалось число', 'столбец 1: «#» не может стоять в выражении']],
    ]) {
      const page = await openPage(browser, `${fileUrl}#double/dec/0.1`, { language });
      const shown = [];
      for (const second of ['1 * * 2', '1 +', '#']) {
        await compute(page, { op: '+', second });
        shown.push(await text(page, '#arithmetic-error'));
        assert.equal(await page.$eval('#arithmetic-steps', (e) => e.children.length), 0);
      }
      assert.deepEqual(shown, expected);
      await page.close();
    }
  });

  test('the keyboard alone, a special value as the operand, and axe-core', async () => {
    const page = await openPage(browser, `${fileUrl}#single/dec/1`, { language: 'en-US' });
    await page.focus('#arithmetic-second');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.type('0.5');
    await page.keyboard.press('Enter');
    await text(page, '#arithmetic');
    assert.match(await text(page, '#arithmetic-title-line'), /^1 \+ \(0\.5\) in single/);
    // The special value "infinity" into the second operand: 1 + ∞ is ∞, exactly.
    const option = await page.$$eval('#arithmetic-special option', (os) => os.find((o) => o.textContent === '+\u221e')?.value);
    assert.equal(option, '0x7F800000');
    await page.select('#arithmetic-special', option);
    await text(page, '#arithmetic');
    assert.equal(await page.$eval('#arithmetic-second', (e) => e.value), '0x7F800000');
    assert.match((await pageSteps(page)).join('\n'), /an infinite operand decides the result exactly/);
    assert.deepEqual(await accessibilityViolations(page), []);
    await compute(page, { op: '+', second: '1 +' });
    assert.deepEqual(await accessibilityViolations(page), []);
    if (screenshotDir) {
      await mkdir(screenshotDir, { recursive: true });
      for (const width of [360, 1280]) {
        await page.setViewport({ width, height: 900 });
        await compute(page, { op: '+', second: '0.2' });
        const section = await page.$('#arithmetic');
        await section.screenshot({ path: path.join(screenshotDir, `arithmetic-${width}.png`) });
      }
    }
    await page.close();
  });
});
