// The page in a real browser, used as a person uses it: from the disk and from a server,
// with the keyboard and the mouse, in both languages; axe-core checks every state reached.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { accessibilityViolations, fileUrl, launch, openPage, screenshotDir, serve, text, typeInto, value } from './harness.mjs';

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
const messages = (page) => page.$$eval('#messages p', (ps) => ps.map((p) => p.textContent));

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
    // The long exact value is cut until asked for in full.
    const showAll = await page.$('#type-columns article:nth-child(3) dd button[aria-expanded]');
    await showAll.click();
    assert.equal(await showAll.evaluate((b) => b.getAttribute('aria-expanded')), 'true');
    const columns = await page.$$eval('#type-columns article', (as) => as.map((a) => a.textContent));
    assert.match(columns[0], /3D CC CC CD/);
    assert.match(columns[0], /up by 0\.2 ulp/);
    assert.match(columns[1], /0\.1000000000000000055511151231257827021181583404541015625/);
    assert.match(columns[2], /0\.1000000000000000000013552527156068805425093160010874271392822265625/);
    // The number line shows the typed number beside the stored one.
    assert.match(await page.$eval('#number-line svg title', (t) => t.textContent), /stored 0\.100000000….*typed 0\.1/);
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
    await page.keyboard.press('Space');  // Yes, focused
    assert.equal(await hexOf(page), '3F 80 00 00');
    assert.equal(await decimalOf(page), '1');
    await fragmentIs(page, 'single/hex/3F800000');

    await typeInto(page, '#hex', '3F80000G');
    assert.deepEqual(await messages(page), ['плохой символ: "G"']);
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
    await page.keyboard.press('Space');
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
    // A flipped bit: 0x7E is the largest value, 448, written as its shortest text.
    await page.click('#bit-row button[data-bit="0"]');
    assert.equal(await hexOf(page), '7E');
    assert.equal(await decimalOf(page), '450');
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

describe('links, languages and marks', () => {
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
  test('screenshots at 360 and 1280 px, light and dark', async (t) => {
    if (!screenshotDir) return t.skip('no MANTIKA_SCREENSHOT_DIR');
    await mkdir(screenshotDir, { recursive: true });
    for (const width of [360, 1280]) {
      for (const scheme of ['light', 'dark']) {
        const page = await openPage(browser, `${fileUrl}#extended/dec/0.1`, { width, scheme });
        // Nothing sticks out sideways at either width.
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), `${width} px wide`);
        await assertAccessible(page, `${width} px ${scheme}`);
        await page.screenshot({ path: path.join(screenshotDir, `page-${width}-${scheme}.png`), fullPage: true });
        await page.close();
      }
    }
  });
});
