// The page in a real browser, used as a person uses it: from the disk and from a server,
// with the keyboard and the mouse, in both languages; axe-core checks every state reached.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { accessibilityViolations, browserName, cli, fileUrl, launch, openPage, screenshotDir, serve, settled, text, typeInto, value } from './harness.mjs';

let browser;
let server;
let serverUrl;

before(async () => {
  browser = await launch();
  ({ server, url: serverUrl } = await serve());
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function assertAccessible(page, state) {
  assert.deepEqual(await accessibilityViolations(page), [], `axe-core in state "${state}"`);
}

// The address's fragment, which follows the page a moment later.
const fragmentIs = (page, hash) => page.waitForFunction((h) => location.hash === `#${h}`, { timeout: 5000 }, hash);
const hexOf = (page) => value(page, '#hex');
const decimalOf = (page) => value(page, '#decimal');
const messages = (page) => page.$$eval('#messages .message', (ps) => ps.map((p) => p.textContent));
const glosses = (page) => page.$$eval('#messages .gloss', (ps) => ps.map((p) => p.textContent));

describe('the page opened from the disk', () => {
  test('starts with 2 as single and asks nothing of any other place', async () => {
    const page = await openPage(browser, fileUrl);
    assert.equal(await decimalOf(page), '2.0');
    assert.equal(await hexOf(page), '40 00 00 00');
    assert.equal(await page.$eval('input[value="single"]', (e) => e.checked), true);
    assert.equal((await page.$$('#bit-row button.bit')).length, 32);
    assert.match(await text(page, '#panel-body'), /single/);
    assert.equal((await page.$$('#type-columns article')).length, 3);
    assert.deepEqual(page.requests.filter((u) => !u.startsWith('file:') && !u.startsWith('data:')), []);
    assert.deepEqual(page.errors, []);
    await assertAccessible(page, 'start');
    await page.close();
  });

  test('converts typed text with Enter, in the type chosen with the keyboard', async () => {
    const page = await openPage(browser, fileUrl);
    await typeInto(page, '#decimal', '0.1');
    assert.equal(await hexOf(page), '3D CC CC CD');
    await fragmentIs(page, 'single/dec/0.1');
    // From the checked radio button the arrow keys choose the next type.
    await page.focus('input[value="single"]');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.equal(await hexOf(page), '3F FB CC CC CC CC CC CC CC CD');
    await fragmentIs(page, 'extended/dec/0.1');
    // The long exact value is cut until asked for in full (the columns drawn after the first
    // screen, in the task after the update).
    await settled(page);
    const showAll = await page.$('#type-columns article:nth-child(3) dd button[aria-expanded]');
    await showAll.scrollIntoView();
    await showAll.click();
    assert.equal(await showAll.evaluate((b) => b.getAttribute('aria-expanded')), 'true');
    const columns = await page.$$eval('#type-columns article', (as) => as.map((a) => a.textContent));
    assert.match(columns[0], /3D CC CC CD/);
    assert.match(columns[0], /up by 0\.2 ulp/);
    assert.match(columns[1], /0\.1000000000000000055511151231257827021181583404541015625/);
    assert.match(columns[2], /0\.1000000000000000000013552527156068805425093160010874271392822265625/);
    // The number line shows the typed number beside the stored one.
    // Its label goes on past the run of zeros to the digits that make it other than 0.1.
    assert.match(await page.$eval('#number-line svg title', (t) => t.textContent), /stored 0\.1000000000000000000013….*typed 0\.1/);
    await assertAccessible(page, 'extended 0.1');
    await page.close();
  });

  test('shows the windows\' error texts in the page', async () => {
    const page = await openPage(browser, fileUrl);
    await typeInto(page, '#decimal', '12abc');
    assert.deepEqual(await messages(page), ["'12abc' is not a valid floating point value."]);
    assert.equal(await hexOf(page), '40 00 00 00', 'the hex box keeps its bytes');
    await typeInto(page, '#decimal', '1e39');
    assert.deepEqual(await messages(page), ['Floating point overflow.']);
    await assertAccessible(page, 'error');
    // A megabyte of digits: the error comes at once and its text is cut to fit.
    await page.$eval('#decimal', (e) => { e.value = '1'.repeat(1 << 20); });
    await page.focus('#decimal');
    await page.keyboard.press('Enter');
    const [message] = await messages(page);
    assert.ok(message.length < 400, `message of ${message.length} characters`);
    assert.match(message, /^'1+…1+' is not a valid floating point value\.$/);
    await page.close();
  });

  test('asks the length question inline and does what the window does with each answer', async () => {
    const page = await openPage(browser, fileUrl);
    await typeInto(page, '#hex', '3F8');
    assert.equal(await page.$eval('#question', (e) => e.hidden), false);
    assert.equal(await text(page, '#question-text'), 'Строка короткая. Дополнить нулями слева?');
    assert.equal(await text(page, '#question-gloss'), 'The text is short. Pad it with zeros on the left?');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'question-yes');
    await assertAccessible(page, 'question');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');  // No
    assert.equal(await decimalOf(page), 'Terminated by user');
    assert.equal(await page.$eval('#question', (e) => e.hidden), true);

    await typeInto(page, '#hex', '3F80 0000 12');
    assert.equal(await text(page, '#question-text'), 'Строка длинная. Укоротить?');
    await page.keyboard.press(' ');  // Yes, focused
    assert.equal(await hexOf(page), '3F 80 00 00');
    assert.equal(await decimalOf(page), '1');
    await fragmentIs(page, 'single/hex/3F800000');

    await typeInto(page, '#hex', '3F80000G');
    assert.deepEqual(await messages(page), ['плохой символ: "G"']);
    // The window's Russian, said in the page's English by the message's code.
    assert.deepEqual(await glosses(page), ["Bad character: 'G'."]);
    assert.equal(await decimalOf(page), 'Error!');
    await page.close();
  });
});

describe('the bits', () => {
  test('a click flips a bit and everything follows', async () => {
    const page = await openPage(browser, fileUrl);
    await page.click('#bit-row button[data-bit="31"]');
    assert.equal(await hexOf(page), 'C0 00 00 00');
    assert.equal(await decimalOf(page), '-2');
    await fragmentIs(page, 'single/hex/C0000000');
    assert.match(await text(page, '#panel-body'), /1.*80.*00 00 00/s);
    assert.match(await text(page, '#type-columns'), /-2/);
    assert.equal(await page.$eval('#bit-row button[data-bit="31"]', (b) => b.getAttribute('aria-pressed')), 'true');
    await page.close();
  });

  test('the keyboard moves along the row and Space flips', async () => {
    const page = await openPage(browser, `${fileUrl}#single/hex/40000000`);
    await page.focus('#bit-row button[tabindex="0"]');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.bit), '31');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press(' ');
    // Bit 29 set: exponent 0xC0, 2^65.
    assert.equal(await hexOf(page), '60 00 00 00');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.bit), '29', 'focus stays on the bit');
    await page.keyboard.press('End');
    await page.keyboard.press('Enter');
    assert.equal(await hexOf(page), '60 00 00 01');
    await assertAccessible(page, 'bits flipped');
    await page.close();
  });

  test("extended's odd classes are reachable and named", async () => {
    const page = await openPage(browser, `${fileUrl}#extended/hex/3FFF8000000000000000`);
    assert.equal(await decimalOf(page), '1');
    await page.click('#bit-row button[data-bit="63"]');  // the integer bit
    assert.equal(await hexOf(page), '3F FF 00 00 00 00 00 00 00 00');
    assert.match(await text(page, '#bit-class'), /unnormal — .*invalid operand/);
    assert.deepEqual(await messages(page), ['Invalid floating point operation.']);
    // Exponent field 0 with the integer bit set.
    const page2 = await openPage(browser, `${fileUrl}#extended/hex/00008000000000000001`);
    assert.match(await text(page2, '#bit-class'), /pseudo-denormal/);
    await page2.click('#bit-row button[data-bit="63"]');
    assert.match(await text(page2, '#bit-class'), /class: denormal/);
    const page3 = await openPage(browser, `${fileUrl}#extended/hex/7FFF0000000000000000`);
    assert.match(await text(page3, '#bit-class'), /pseudo-infinity/);
    await assertAccessible(page3, 'pseudo-infinity');
    await Promise.all([page.close(), page2.close(), page3.close()]);
  });
});

describe('the formats beyond the x87', () => {
  test('e4m3, bfloat16 and quad: read correctly rounded, bits, and no panel', async () => {
    const page = await openPage(browser, fileUrl);
    await page.click('input[value="e4m3"]');
    await typeInto(page, '#decimal', '500');
    assert.equal(await hexOf(page), '7F');
    await fragmentIs(page, 'e4m3/dec/500');
    assert.equal((await page.$$('#bit-row button.bit')).length, 8);
    assert.match(await text(page, '#bit-class'), /quiet NaN|NaN/);
    assert.match(await text(page, '#panel-body'), /x87/);
    // A typed number in every format: eight columns.
    assert.equal((await page.$$('#type-columns article')).length, 8);
    assert.equal(await text(page, '#types-title'), 'In every format');
    // A flipped bit: 0x7E is the largest value, 448, written as it is (three digits tell
    // e4m3's values apart; its shortest text, 450, would pass for the value).
    await page.click('#bit-row button[data-bit="0"]');
    assert.equal(await hexOf(page), '7E');
    assert.equal(await decimalOf(page), '448');
    await assertAccessible(page, 'e4m3');
    // The hex box of a format without a window: a wrong length is an error, not a question.
    await page.click('input[value="bfloat16"]');
    await typeInto(page, '#hex', '404');
    assert.deepEqual(await messages(page), ['3 hex digits given, bfloat16 takes 4 hex digits']);
    await typeInto(page, '#hex', '4049');
    assert.equal(await decimalOf(page), '3.14');
    await fragmentIs(page, 'bfloat16/hex/4049');
    // A link to a quad value.
    await page.goto(`${fileUrl}#quad/dec/0.1`);
    await page.waitForFunction(() => document.getElementById('hex').value === '3F FB 99 99 99 99 99 99 99 99 99 99 99 99 99 9A');
    assert.equal((await page.$$('#bit-row button.bit')).length, 128);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// The formats' fields, from which a pattern of each class is made: exponent and fraction
// widths, whether the integer bit is stored, and whether the top exponent holds numbers.
const Formats = {
  single: { e: 8, f: 23 },
  double: { e: 11, f: 52 },
  extended: { e: 15, f: 63, integer: true },
  half: { e: 5, f: 10 },
  bfloat16: { e: 8, f: 7 },
  quad: { e: 15, f: 112 },
  e5m2: { e: 5, f: 2 },
  e4m3: { e: 4, f: 3, nanOnly: true },
};

// A pattern as hex digits, most significant first.
function pattern(kind, { sign = 0, exponent = 0, integer = 0, fraction = 0n }) {
  const { e, f, integer: stored } = Formats[kind];
  const width = 1 + e + f + (stored ? 1 : 0);
  let bits = (BigInt(sign) << BigInt(width - 1)) | (BigInt(exponent) << BigInt(width - 1 - e)) | fraction;
  if (stored) bits |= BigInt(integer) << BigInt(f);
  return bits.toString(16).toUpperCase().padStart(width / 4, '0');
}

// Every class of a type, with the class the page names.
function classPatterns(kind) {
  const { e, f, integer, nanOnly } = Formats[kind];
  const top = (1 << e) - 1;
  const all = (1n << BigInt(f)) - 1n;
  const quietBit = 1n << BigInt(f - 1);
  const one = integer ? 1 : 0;
  const list = [
    ['zero', 'zero', {}],
    ['negative zero', 'zero', { sign: 1 }],
    ['smallest denormal', 'denormal', { fraction: 1n }],
    ['largest denormal', 'denormal', { fraction: all }],
    ['smallest normal', 'normal', { exponent: 1, integer: one }],
    ['largest finite', 'normal', nanOnly ? { exponent: top, fraction: all - 1n } : { exponent: top - 1, integer: one, fraction: all }],
    ['quiet NaN', 'quiet NaN', nanOnly ? { exponent: top, fraction: all } : { exponent: top, integer: one, fraction: quietBit | 5n }],
  ];
  if (!nanOnly) {
    list.push(['infinity', 'infinity', { exponent: top, integer: one }]);
    list.push(['negative infinity', 'infinity', { sign: 1, exponent: top, integer: one }]);
    list.push(['signalling NaN', 'signalling NaN', { exponent: top, integer: one, fraction: 1n }]);
  }
  if (integer) {
    list.push(['pseudo-denormal', 'pseudo-denormal', { integer: 1, fraction: 1n }]);
    list.push(['unnormal', 'unnormal', { exponent: 0x4000 }]);
    list.push(['pseudo-infinity', 'pseudo-infinity', { exponent: top }]);
    list.push(['pseudo-NaN', 'pseudo-NaN', { exponent: top, fraction: 1n }]);
  }
  return list.map(([name, pageClass, fields]) => ({ name, pageClass, hex: pattern(kind, fields) }));
}

const pageClassOf = { zero: 'zero', denormal: 'denormal', normal: 'normal', infinity: 'infinity', quiet_nan: 'quiet NaN', signalling_nan: 'signalling NaN', pseudo_denormal: 'pseudo-denormal', unnormal: 'unnormal', pseudo_infinity: 'pseudo-infinity', pseudo_nan: 'pseudo-NaN' };

// What the page shows once the sections below the first screen are drawn: the bits pressed,
// the class line, the columns, the number line's labels.
const shown = async (page) => (await settled(page), page.evaluate(() => ({
  bits: [...document.querySelectorAll('#bit-row button.bit')].map((b) => (b.getAttribute('aria-pressed') === 'true' ? '1' : '0')).join(''),
  hex: document.getElementById('hex').value,
  kind: document.querySelector('input[name="type"]:checked').value,
  className: document.getElementById('bit-class').textContent,
  stale: !document.getElementById('stale-note').hidden,
  columns: document.getElementById('type-columns').textContent,
  line: document.querySelector('#number-line svg title')?.textContent ?? document.getElementById('number-line').textContent,
})));

describe('every class of every type', () => {
  test('a link to each shows its bytes, its class and its bits', async () => {
    const page = await openPage(browser, fileUrl);
    for (const kind of Object.keys(Formats)) {
      for (const c of classPatterns(kind)) {
        const what = `${kind} ${c.name} ${c.hex}`;
        // The command line names the same class: the patterns are what they claim to be.
        const inspected = JSON.parse(execFileSync(cli, ['inspect', '--json', '--hex', '--type', kind, c.hex], { encoding: 'utf8' }));
        assert.equal(pageClassOf[inspected.class], c.pageClass, what);
        const bits = BigInt(`0x${c.hex}`).toString(2).padStart(c.hex.length * 4, '0');
        await page.evaluate((h) => { location.hash = h; }, `#${kind}/hex/${c.hex}`);
        await page.waitForFunction((b) => [...document.querySelectorAll('#bit-row button.bit')].map((x) => (x.getAttribute('aria-pressed') === 'true' ? '1' : '0')).join('') === b, { timeout: 5000 }, bits)
          .catch(() => {});
        const now = await shown(page);
        assert.equal(now.bits, bits, what);
        assert.equal(now.kind, kind, what);
        assert.equal(now.hex.replaceAll(' ', ''), c.hex, what);
        // Its name, the indefinite named where it is, and what makes a pattern one of the class.
        assert.match(now.className, new RegExp(`^class: ${c.pageClass}(?: \\(the x87\u2019s own NaN, "indefinite"\\))? \u2014 [A-Z]`), what);
        assert.equal(now.stale, false, what);
        assert.ok(now.columns.includes(inspected.bytes), what);
        // The number line: infinity as ∞, never 0; values that differ labelled apart.
        if (inspected.previous || inspected.next) {
          const label = (name) => new RegExp(`[:,] ${name} (.*?)(?:, |$)`).exec(now.line)?.[1];
          const pairs = [[inspected.previous, 'previous'], [inspected, 'stored'], [inspected.next, 'next']]
            .filter(([x]) => x).map(([x, name]) => [x.exact, label(name)]);
          for (const [v, l] of pairs) {
            assert.notEqual(l, undefined, `${what}: ${now.line}`);
            if (/inf$/.test(v)) assert.equal(l, v.startsWith('-') ? '-\u221e' : '\u221e', `${what}: ${now.line}`);
            for (const [w, m] of pairs) if (v !== w) assert.notEqual(l, m, `${what}: ${now.line}`);
          }
        }
      }
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a refused pattern typed or flipped is shown; after an error the old value is marked as such', async () => {
    const page = await openPage(browser, fileUrl);
    await typeInto(page, '#decimal', '0.1');
    await typeInto(page, '#hex', '7F800001');
    assert.deepEqual(await messages(page), ['Invalid floating point operation.']);
    let now = await shown(page);
    assert.equal(now.bits, '01111111100000000000000000000001');
    assert.match(now.className, /^class: signalling NaN/);
    assert.equal(now.stale, false);
    assert.match(now.columns, /7F 80 00 01/);
    await fragmentIs(page, 'single/hex/7F800001');
    // The quiet bit flipped: a quiet NaN, which the window converts.
    await page.click('#bit-row button[data-bit="22"]');
    assert.equal(await decimalOf(page), 'NAN');
    assert.match((await shown(page)).className, /^class: quiet NaN/);
    await assertAccessible(page, 'refused pattern');
    // Errors of every kind leave the value shown, said to be the earlier one.
    for (const [box, typed] of [['#decimal', '12abc'], ['#decimal', '1e39'], ['#hex', '7F80000G']]) {
      await typeInto(page, box, typed);
      now = await shown(page);
      assert.equal(now.stale, true, typed);
      assert.match(await text(page, '#stale-note'), /previous value, 7F C0 00 01 as single/, typed);
      assert.equal(now.bits, '01111111110000000000000000000001', typed);
    }
    await assertAccessible(page, 'stale');
    // A type chosen whose conversion fails ("Error!" in the decimal box): the bits stay the
    // single's, and say so, and a bit flipped takes the shown value's type back.
    await page.click('input[value="double"]');
    now = await shown(page);
    assert.equal(now.kind, 'double');
    assert.equal(now.stale, true);
    assert.match(await text(page, '#stale-note'), /7F C0 00 01 as single/);
    assert.equal(now.bits.length, 32);
    await page.click('#bit-row button[data-bit="31"]');
    now = await shown(page);
    assert.equal(now.kind, 'single');
    assert.equal(now.stale, false);
    assert.equal(now.hex, 'FF C0 00 01');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('nothing sticks out of the converter at 360 px, in either language', async () => {
    for (const language of ['en-US', 'ru-RU']) {
      const page = await openPage(browser, `${fileUrl}#quad/dec/0.1`, { width: 360, language });
      for (const kind of ['single', 'quad']) {
        await page.click(`input[value="${kind}"]`);
        const overflow = await page.evaluate(() => {
          const section = document.getElementById('converter').getBoundingClientRect();
          const out = [...document.querySelectorAll('#converter button, #converter input, #converter label, #converter select')]
            .filter((e) => e.getClientRects().length > 0)
            .filter((e) => { const r = e.getBoundingClientRect(); return r.left < section.left || r.right > section.right; })
            .map((e) => e.id || e.textContent.trim());
          return { out, page: document.documentElement.scrollWidth, width: window.innerWidth };
        });
        assert.deepEqual(overflow.out, [], `${language} ${kind}`);
        assert.ok(overflow.page <= overflow.width, `${language} ${kind}: the page is ${overflow.page} px wide`);
      }
      await page.close();
    }
  });
});

describe('links, languages and marks', () => {
  test('a rounding mode is chosen by keyboard, read in every type and held in the link', async () => {
    const page = await openPage(browser, `${fileUrl}#double/zero/dec/0.1`, { language: 'en-US' });
    // 0.1 toward zero: one below the nearest double, and so the command line says.
    const native = JSON.parse(execFileSync(cli, ['to-hex', '--json', '--type', 'double', '--round', 'zero', '--mark', '.', '0.1'], { encoding: 'utf8' }));
    assert.equal(await hexOf(page), native.bytes.trim());
    assert.equal(await hexOf(page), '3F B9 99 99 99 99 99 99');
    assert.equal(await value(page, '#round'), 'zero');
    assert.match(await text(page, '#type-hint'), /correctly rounded in the mode chosen/);
    assert.match(await text(page, '#steps'), /toward zero, the guard and sticky bits are dropped/);
    // The words of the choices are the core's.
    const choices = await page.$$eval('#round option', (os) => os.map((o) => o.textContent));
    assert.deepEqual(choices.slice(1), ['to nearest, ties to even', 'to nearest, ties away from zero', 'toward zero', 'up, toward +infinity', 'down, toward \u2212infinity']);
    // Up by keyboard: the same text read again, upward, and the link follows.
    await page.focus('#round');
    await page.keyboard.press('ArrowDown');
    assert.equal(await value(page, '#round'), 'up');
    assert.equal(await hexOf(page), '3F B9 99 99 99 99 99 9A');
    await fragmentIs(page, 'double/up/dec/0.1');
    // Back to the windows' reading: the link as it always was; an overflow of theirs again.
    await page.select('#round', '');
    await fragmentIs(page, 'double/dec/0.1');
    await page.select('#round', 'zero');
    await typeInto(page, '#decimal', '1e400');
    assert.equal(await hexOf(page), '7F EF FF FF FF FF FF FF');
    await page.select('#round', '');
    assert.deepEqual(await messages(page), ['Floating point overflow.']);
    await assertAccessible(page, 'rounding');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a link from the server shows exactly its bytes or its text', async () => {
    const page = await openPage(browser, `${serverUrl}#extended/hex/3FFF8000000000000000`);
    assert.equal(await hexOf(page), '3F FF 80 00 00 00 00 00 00 00');
    assert.equal(await page.$eval('input[value="extended"]', (e) => e.checked), true);
    assert.deepEqual(page.requests.filter((u) => !u.startsWith(serverUrl) && !u.startsWith('data:')), []);
    // A comma in the link's text brings its mark.
    await page.goto(`${serverUrl}#double/dec/0,1`);
    await page.waitForFunction(() => document.getElementById('hex').value === '3F B9 99 99 99 99 99 9A');
    assert.equal(await value(page, '#mark'), ',');
    assert.equal(await decimalOf(page), '0,1');
    await page.close();
  });

  test('Russian from the browser, with its comma; switching language and mark', async () => {
    const page = await openPage(browser, fileUrl, { language: 'ru-RU' });
    assert.equal(await text(page, '#converter-title'), 'Преобразование');
    assert.equal(await page.$eval('html', (h) => h.lang), 'ru');
    assert.equal(await decimalOf(page), '2,0');
    await typeInto(page, '#decimal', '0,5');
    assert.match(await text(page, '#type-columns'), /точное значение0,5/);
    await assertAccessible(page, 'Russian');
    // The window's English, said in Russian by its code; its Russian needs no gloss.
    await typeInto(page, '#decimal', '1e39');
    assert.deepEqual(await messages(page), ['Floating point overflow.']);
    assert.deepEqual(await glosses(page), ['Переполнение: число слишком велико для этого типа.']);
    await typeInto(page, '#hex', '3F80000G');
    assert.deepEqual(await glosses(page), []);
    // The lamps' English words glossed in Russian.
    assert.match(await text(page, '.lamps'), /Norm нормализованное значение: да/);
    await typeInto(page, '#decimal', '0,5');
    // The core's problems, worded by the core in the page's language.
    await page.click('input[value="bfloat16"]');
    await typeInto(page, '#hex', '404');
    assert.deepEqual(await messages(page), ['Дано 3 шестнадцатеричные цифры, bfloat16 занимает 4']);
    await typeInto(page, '#hex', '40 4G');
    assert.deepEqual(await messages(page), ['Не шестнадцатеричный символ «G»']);
    await page.click('input[value="single"]');
    await page.select('#mark', '.');
    assert.equal(await decimalOf(page), '0.5');
    await typeInto(page, '#decimal', '1.5');
    assert.equal(await hexOf(page), '3F C0 00 00');
    await page.select('#language', 'en');
    assert.equal(await text(page, '#converter-title'), 'Converter');
    assert.equal(await value(page, '#mark'), '.', 'the chosen mark stays');
    await page.close();
  });
});

describe('how it looks', () => {
  test('screenshots at 360, 768 and 1280 px, light and dark', async (t) => {
    if (!screenshotDir) return t.skip('no MANTIKA_SCREENSHOT_DIR');
    await mkdir(screenshotDir, { recursive: true });
    for (const width of [360, 768, 1280]) {
      // Firefox over BiDi shows the light scheme only.
      for (const scheme of browserName === 'firefox' ? ['light'] : ['light', 'dark']) {
        for (const language of ['en-US', 'ru-RU']) {
          const page = await openPage(browser, `${fileUrl}#extended/dec/0.1`, { width, scheme, language });
          // Nothing sticks out sideways at either width.
          assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), `${width} px wide`);
          await assertAccessible(page, `${width} px ${scheme} ${language}`);
          await page.screenshot({ path: path.join(screenshotDir, `page-${width}-${scheme}-${language}.png`), fullPage: true });
          // The first screen as it opens.
          await page.screenshot({ path: path.join(screenshotDir, `page-${width}-${scheme}-${language}-first.png`) });
          await page.close();
        }
      }
    }
  });
});

// What the boxes say always belongs to the bits shown: after every special value and a bit
// flipped from it, in every type, the decimal box is what to-dec makes of the pattern (empty
// where it makes nothing, the reason beside it); no hidden field shows; no code word and no
// "[object" stands in the page's text, in either language.
describe('nothing stale, hidden or raw', () => {
  // to-dec ends with 1 where the pattern gives no decimal; its line says why.
  const toDec = (type, hex) => JSON.parse(spawnSync(cli, ['to-dec', '--json', '--type', type, '--mark', '.', hex], { encoding: 'utf8' }).stdout.split('\n')[0]);
  const visibleHidden = (page) => page.evaluate(() => [...document.querySelectorAll('[hidden] *, [hidden]')]
    .filter((e) => e.getClientRects().length > 0).map((e) => e.id || e.className || e.tagName));
  const rawWords = (page) => page.evaluate(() => {
    const words = document.body.innerText.match(/\[object|\b(quiet_nan|signalling_nan|pseudo_denormal|pseudo_infinity|pseudo_nan|plus_zero|minus_zero)\b/g);
    return words ?? [];
  });

  test('every special value and a flip from it, in every type', async (t) => {
    const page = await openPage(browser, fileUrl);
    let checked = 0;
    for (const type of ['single', 'double', 'extended', 'half', 'bfloat16', 'quad', 'e5m2', 'e4m3']) {
      await page.click(`input[value="${type}"]`);
      const count = await page.$$eval('#special-buttons button', (b) => b.length);
      for (let i = 0; i < count; i += 1) {
        // The box holds a number first, so that a value left over would show.
        await typeInto(page, '#decimal', '1');
        await page.click(`#special-buttons button:nth-child(${i + 1})`);
        // The 0.1 button types its number: the box keeps the text typed.
        const typed = await page.$eval(`#special-buttons button:nth-child(${i + 1})`, (b) => b.dataset.code === 'tenth');
        for (const flip of typed ? [true] : [false, true]) {
          if (flip) await page.click('#bit-row button[data-bit="0"]');
          const hex = (await hexOf(page)).replaceAll(' ', '');
          const expected = toDec(type, hex);
          const what = `${type} ${hex}`;
          assert.equal(await decimalOf(page), expected.decimal ?? '', what);
          if (expected.decimal === null) assert.notDeepEqual(await messages(page), [], `${what}: the reason`);
          assert.deepEqual(await visibleHidden(page), [], what);
          checked += 1;
        }
      }
    }
    assert.deepEqual(await rawWords(page), []);
    t.diagnostic(`${checked} patterns`);
    await page.close();
  });

  test('the words of NaNs and of every class, in English and Russian', async () => {
    for (const language of ['en-US', 'ru-RU']) {
      for (const link of ['single/hex/7FA00000', 'double/hex/7FF8000000000001', 'extended/hex/7FFF0000000000000001', 'e4m3/hex/7F', 'quad/hex/00000000000000000000000000000001']) {
        const page = await openPage(browser, `${fileUrl}#${link}`, { language });
        await page.waitForFunction(() => !document.body.dataset.pending);
        assert.deepEqual(await rawWords(page), [], `${language} ${link}`);
        // The glossary's region is named by its heading, in the page's language.
        const name = await page.$eval('#glossary-title', (e) => e.textContent);
        assert.ok(name.length > 3 && !name.includes('object'), name);
        await page.close();
      }
    }
  });

  test('another type converts a value given as bytes, rounded once, and a typed one from its text', async () => {
    const page = await openPage(browser, `${fileUrl}#single/hex/35808000`);
    await page.click('input[value="bfloat16"]');
    // 0x35808000 is 2^-20 * (1 + 2^-8 + 2^-16): to nearest it is 35 80, not 35 81 as its
    // 15-digit text reads.
    assert.equal(await hexOf(page), '35 80');
    await fragmentIs(page, 'bfloat16/hex/3580');
    // A typed number is read again by the next type.
    await typeInto(page, '#decimal', '0.1');
    await page.click('input[value="double"]');
    assert.equal(await hexOf(page), '3F B9 99 99 99 99 99 9A');
    await page.close();
  });

  test('a text that reads with the other mark says so, in the page\'s language', async () => {
    const page = await openPage(browser, fileUrl, { language: 'ru-RU' });
    await typeInto(page, '#decimal', '0.1');
    const hint = await page.$eval('#messages p.hint', (e) => e.textContent);
    assert.match(hint, /«,».*«\.»/);
    await typeInto(page, '#decimal', '1,5');
    assert.equal(await page.$('#messages p.hint'), null);
    await page.close();
  });

  test('each copy and show-all button names what it acts on', async () => {
    const page = await openPage(browser, `${fileUrl}#double/dec/0.1`);
    await page.waitForFunction(() => !document.body.dataset.pending);
    const names = await page.evaluate(() => [...document.querySelectorAll('#type-columns button, #formula button')]
      .map((b) => b.getAttribute('aria-label') ?? b.textContent));
    // The three types' exact values, neighbours and ulps, and the formula's value.
    assert.ok(names.length >= 13, names.join(' | '));
    assert.equal(new Set(names).size, names.length, names.join(' | '));
    await page.close();
  });
});
