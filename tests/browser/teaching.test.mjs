// What the page teaches, held against the command line and against the formats' own
// arithmetic: explain's steps and the bits each lights, the weight of a bit, the formula, the
// special values, the fields as numbers; and the page as an installable app: its policy, its
// start, and its service worker with the network cut.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { after, before, describe, test } from 'node:test';
import { accessibilityViolations, cli, fileUrl, launch, openPage, serve, text, typeInto, value } from './harness.mjs';

let browser;

before(async () => {
  browser = await launch();
});

after(async () => {
  await browser?.close();
});

const mantika = (...args) => execFileSync(cli, args, { encoding: 'utf8', maxBuffer: 1 << 26 });

// Each format's row, written out here from the formats' definitions.
const Formats = {
  single: { bytes: 4, exponent: 8, fraction: 23, explicit: false, infinity: true },
  double: { bytes: 8, exponent: 11, fraction: 52, explicit: false, infinity: true },
  extended: { bytes: 10, exponent: 15, fraction: 63, explicit: true, infinity: true },
  half: { bytes: 2, exponent: 5, fraction: 10, explicit: false, infinity: true },
  bfloat16: { bytes: 2, exponent: 8, fraction: 7, explicit: false, infinity: true },
  quad: { bytes: 16, exponent: 15, fraction: 112, explicit: false, infinity: true },
  e5m2: { bytes: 1, exponent: 5, fraction: 2, explicit: false, infinity: true },
  e4m3: { bytes: 1, exponent: 4, fraction: 3, explicit: false, infinity: false },
};

// A pattern from its fields, as hex digits.
function pattern(type, { sign = 0, exponent = 0, integer = 0, fraction = 0n }) {
  const f = Formats[type];
  const mantissa = f.fraction + (f.explicit ? 1 : 0);
  const bits = (BigInt(sign) << BigInt(8 * f.bytes - 1)) | (BigInt(exponent) << BigInt(mantissa)) |
    (BigInt(integer) << BigInt(f.fraction)) | BigInt(fraction);
  return bits.toString(16).toUpperCase().padStart(2 * f.bytes, '0');
}

// The ranges [[high, low], ...] as the list of bit numbers, high first.
const bitsOf = (ranges) => ranges.flatMap(([high, low]) => Array.from({ length: high - low + 1 }, (_, i) => high - i));

// The bits each step should light, from explain --json: the fields' places from their widths,
// the rounding's from the kept bits set against the bytes stored.
function expectedBits(type, x, hex) {
  const f = Formats[type];
  const total = 8 * f.bytes;
  const mantissa = f.fraction + (f.explicit ? 1 : 0);
  const all = [[total - 1, 0]];
  const allButSign = [[total - 2, 0]];
  if (hex) return { bits: all, field_values: all, class: allButSign, exact: all };
  let rounding = [[0, 0]];
  if (x.overflow) {
    rounding = allButSign;
  } else if (x.kept !== null && x.kept !== '0' && x.beyond_range === null) {
    const kept = BigInt(`0b${x.kept}`);
    const before = BigInt(`0x${pattern(type, {
      sign: x.sign,
      exponent: x.biased_exponent,
      integer: f.explicit ? Number((kept >> BigInt(f.fraction)) & 1n) : 0,
      fraction: kept & ((1n << BigInt(f.fraction)) - 1n),
    })}`);
    const changed = before ^ BigInt(`0x${x.bytes.replaceAll(' ', '')}`);
    if (changed !== 0n) {
      let low = 0;
      while (((changed >> BigInt(low)) & 1n) === 0n) low += 1;
      rounding = [[changed.toString(2).length - 1, low]];
    }
  }
  return {
    sign: [[total - 1, total - 1]],
    beyond: allButSign,
    zero: allButSign,
    integer: [],
    fraction: [],
    normalised: [[mantissa - 1, 0]],
    exponent: [[mantissa + f.exponent - 1, mantissa]],
    rounding,
    fields: all,
    bytes: all,
    window: [],
  };
}

// The command line's numbered steps: the title, then each step's text and the lines under it.
function cliSteps(output) {
  const lines = output.split('\n').filter((line) => line !== '');
  const steps = [];
  for (const line of lines.slice(1)) {
    const step = /^ ?\d+\. (.*)$/.exec(line);
    if (step) steps.push({ text: step[1], details: [] });
    else steps.at(-1).details.push(line.replace(/^ {6}/, ''));
  }
  return { title: lines[0], steps };
}

// The page's steps with every fold opened, and the bits each lights when focused.
async function pageSteps(page) {
  return page.evaluate(() => {
    for (const more of document.querySelectorAll('#steps button[aria-expanded="false"]')) more.click();
    const steps = [...document.querySelectorAll('#steps > li')].map((li) => {
      li.focus();
      return {
        topic: li.dataset.topic,
        text: li.firstChild.textContent,
        details: [...li.querySelectorAll('.step-details code')].map((c) => c.textContent),
        lit: [...document.querySelectorAll('#bit-row button.bit.lit')].map((b) => Number(b.dataset.bit)),
      };
    });
    document.activeElement.blur();
    return { title: document.getElementById('steps-title').textContent, steps };
  });
}

async function show(page, hash, title) {
  await page.evaluate((h) => { location.hash = h; }, hash);
  await page.waitForFunction((t) => document.getElementById('steps-title').textContent === t, { timeout: 5000 }, title);
}

describe('how it is stored', () => {
  test("explain's steps on the page, and the bits each lights, in both languages", async () => {
    const page = await openPage(browser, fileUrl);
    const typed = ['0.1', '0.5', '-2.5', '0', '3.9999999999999999999999', '16777217', '16777219', '1e-45', '7e-46',
      '1.1754942e-38', '3.4028236e38', '1e400', '1e-4950', '65519', '448', '464', '500', '1e-7', '1e50000', '1e-6000'];
    const patterns = {
      single: ['3DCCCCCD', '00000001', '7F800000', '7FC00000', '7F800001', '80000000'],
      extended: ['3FFF8000000000000000', '00008000000000000000', '3FFF4000000000000000', '7FFF0000000000000000',
        '7FFF4000000000000000', '00000000000000000001', 'FFFFC000000000000000'],
      e4m3: ['7F', '7E', '01'],
      quad: ['3FFF0000000000000000000000000001'],
    };
    let checked = 0;
    for (const [language, lang] of [['en', 'en-US'], ['ru', 'ru-RU']]) {
      await page.evaluate((l) => { document.getElementById('language').value = l; document.getElementById('language').dispatchEvent(new Event('change')); }, language);
      await page.evaluate(() => { document.getElementById('mark').value = '.'; document.getElementById('mark').dispatchEvent(new Event('change')); });
      for (const type of language === 'en' ? Object.keys(Formats) : ['single', 'extended']) {
        for (const input of typed) {
          // A number the converter refuses (the windows' overflow) leaves the value before it.
          if (spawnSync(cli, ['to-hex', '--type', type, '--mark', '.', input], { maxBuffer: 1 << 26 }).status !== 0) continue;
          const output = mantika('explain', '--type', type, '--lang', language, '--mark', '.', input);
          const expected = cliSteps(output);
          await show(page, `#${type}/dec/${input}`, expected.title);
          const shown = await pageSteps(page);
          assert.deepEqual(shown.steps.map(({ text, details }) => ({ text, details })), expected.steps, `${input} as ${type} (${lang})`);
          const [json] = mantika('explain', '--json', '--type', type, '--mark', '.', input).split('\n');
          const bits = expectedBits(type, JSON.parse(json), false);
          for (const step of shown.steps) assert.deepEqual(step.lit, bitsOf(bits[step.topic]), `${input} as ${type}: step ${step.topic}`);
          checked += 1;
        }
      }
      for (const [type, list] of Object.entries(patterns)) {
        for (const hex of list) {
          const expected = cliSteps(mantika('explain', '--hex', '--type', type, '--lang', language, '--mark', '.', hex));
          await show(page, `#${type}/hex/${hex}`, expected.title);
          const shown = await pageSteps(page);
          assert.deepEqual(shown.steps.map(({ text, details }) => ({ text, details })), expected.steps, `${hex} as ${type}`);
          const bits = expectedBits(type, null, true);
          for (const step of shown.steps) assert.deepEqual(step.lit, bitsOf(bits[step.topic]), `${hex} as ${type}: step ${step.topic}`);
        }
      }
    }
    assert.ok(checked > 150);

    // The pointer lights a step's bits as the focus does; leaving the steps puts them out.
    await page.evaluate(() => { document.getElementById('language').value = 'en'; document.getElementById('language').dispatchEvent(new Event('change')); });
    await show(page, '#single/dec/0.1', '0.1 as single');
    await page.hover('#steps > li[data-topic="exponent"]');
    assert.deepEqual(await page.$$eval('#bit-row button.bit.lit', (bs) => bs.map((b) => Number(b.dataset.bit))), bitsOf([[30, 23]]));
    await page.hover('#steps > li[data-topic="rounding"]');
    // 0.1 rounds up from ...1100 to ...1101: only the last bit changes.
    assert.deepEqual(await page.$$eval('#bit-row button.bit.lit', (bs) => bs.map((b) => Number(b.dataset.bit))), [0]);
    await assertAccessibleHere(page, 'a step lit');
    await page.hover('h1');
    assert.deepEqual(await page.$$('#bit-row button.bit.lit'), []);
    await page.close();
  });

  test('a bit shows its weight and the step that set it; the formula and the shortest text follow a flip', async () => {
    const page = await openPage(browser, `${fileUrl}#double/dec/0.1`);
    // 2^-k in decimal from 5^k, computed here.
    const power = (k) => {
      if (k >= 0) return (1n << BigInt(k)).toString();
      const digits = (5n ** BigInt(-k)).toString().padStart(-k, '0');
      return `0.${digits}`;
    };
    await page.hover('#bit-row button.bit[data-bit="51"]');
    // 0.1 = 1.1001… × 2^-4: the top fraction bit is worth 2^-5.
    assert.equal(await text(page, '#bit-info'), `Bit 51, fraction: worth 2^-5 = ${power(-5)} in this value; set in step 4.`);
    await page.hover('#bit-row button.bit[data-bit="1"]');
    // Past 48 characters the weight is cut.
    assert.equal(await text(page, '#bit-info'), `Bit 1, fraction: worth 2^-55 = ${power(-55).slice(0, 48)}… in this value; set in step 6.`);
    await page.hover('#bit-row button.bit[data-bit="0"]');
    assert.ok((await text(page, '#bit-info')).startsWith(`Bit 0, fraction: worth 2^-56 = ${power(-56).slice(0, 48)}…`));
    assert.match(await text(page, '#bit-info'), /set in step 6\.$/);
    await page.hover('#bit-row button.bit[data-bit="54"]');
    assert.equal(await text(page, '#bit-info'), 'Bit 54, exponent field: adds 2^2 = 4 to the field; set in step 5.');

    const formula = async () => page.$eval('#formula', (e) => e.textContent);
    const cliFormula = (hex) => JSON.parse(mantika('explain', '--json', '--hex', '--type', 'double', hex).split('\n')[0]);
    let x = cliFormula('3FB999999999999A');
    assert.equal(await formula(page), `Value: ${x.formula.replace('(-1)', '(\u22121)').replace(/× ([01.]+) ×/, '× $1\u2082 ×')} = ${x.exact.slice(0, 40)}\u2026Show all ${x.exact.length} charactersCopy`);
    assert.equal(await page.title(), '0.1 as double \u2014 Mantika');
    assert.equal(await text(page, '#shortest code'), '0.1');
    // The last bit flipped: the window's decimal box keeps its 15 digits, the shortest text
    // shows the change at once.
    await page.click('#bit-row button.bit[data-bit="0"]');
    x = cliFormula('3FB999999999999B');
    assert.match(await formula(page), new RegExp(`= ${x.exact.slice(0, 40).replaceAll('.', '\\.')}`));
    assert.equal(await text(page, '#shortest code'), '0.10000000000000002');
    assert.equal(await value(page, '#decimal'), '0.1');
    assert.equal(mantika('to-dec', '--type', 'double', '--mark', '.', '3FB999999999999B').trim(), '0.1');
    assert.equal(await page.title(), '0.10000000000000002 as double \u2014 Mantika');
    await page.close();
  });

  test('every special value gives its bytes in every type', async () => {
    const page = await openPage(browser, fileUrl);
    for (const [type, f] of Object.entries(Formats)) {
      await page.click(`input[value="${type}"]`);
      const allOnes = 2 ** f.exponent - 1;
      const bias = 2 ** (f.exponent - 1) - 1;
      const top = (1n << BigInt(f.fraction)) - 1n;
      const quiet = 1n << BigInt(f.fraction - 1);
      const one = f.explicit ? 1 : 0;
      const expected = {
        plus_zero: pattern(type, {}),
        minus_zero: pattern(type, { sign: 1 }),
        smallest_denormal: pattern(type, { fraction: 1n }),
        largest_denormal: pattern(type, { fraction: top }),
        smallest_normal: pattern(type, { exponent: 1, integer: one }),
        one: pattern(type, { exponent: bias, integer: one }),
        after_one: pattern(type, { exponent: bias, integer: one, fraction: 1n }),
        ...(f.infinity ? {
          largest: pattern(type, { exponent: allOnes - 1, integer: one, fraction: top }),
          plus_infinity: pattern(type, { exponent: allOnes, integer: one }),
          minus_infinity: pattern(type, { sign: 1, exponent: allOnes, integer: one }),
          quiet_nan: pattern(type, { exponent: allOnes, integer: one, fraction: quiet }),
          signalling_nan: pattern(type, { exponent: allOnes, integer: one, fraction: 1n }),
        } : {
          largest: pattern(type, { exponent: allOnes, fraction: top - 1n }),
          quiet_nan: pattern(type, { exponent: allOnes, fraction: top }),
        }),
        ...(f.explicit ? {
          pseudo_denormal: pattern(type, { integer: 1 }),
          unnormal: pattern(type, { exponent: bias, fraction: quiet }),
          pseudo_infinity: pattern(type, { exponent: allOnes }),
          pseudo_nan: pattern(type, { exponent: allOnes, fraction: quiet }),
        } : {}),
      };
      const codes = await page.$$eval('#special-buttons button', (bs) => bs.map((b) => b.dataset.code));
      assert.deepEqual(codes, [...Object.keys(expected), 'tenth'], type);
      for (const [code, bytes] of Object.entries(expected)) {
        await page.click(`#special-buttons button[data-code="${code}"]`);
        assert.equal((await value(page, '#hex')).replaceAll(' ', ''), bytes, `${code} in ${type}`);
        assert.equal(await page.$eval(`input[value="${type}"]`, (e) => e.checked), true);
      }
      await page.click('#special-buttons button[data-code="tenth"]');
      assert.equal(await value(page, '#hex'), mantika('to-hex', '--type', type, '--mark', '.', '0.1').trim());
    }
    await page.close();
  });

  test('the fields edited as numbers', async () => {
    const page = await openPage(browser, `${fileUrl}#double/dec/1`);
    assert.equal(await value(page, '#edit-exponent'), '1023');
    await page.click('#edit-unbiased');
    assert.equal(await value(page, '#edit-exponent'), '0');
    await typeInto(page, '#edit-exponent', '-1');
    assert.equal(await value(page, '#hex'), '3F E0 00 00 00 00 00 00');
    await page.select('#edit-sign', '1');
    await typeInto(page, '#edit-fraction', '8000000000000');
    assert.equal(await value(page, '#hex'), 'BF E8 00 00 00 00 00 00');
    assert.equal(await value(page, '#decimal'), '-0.75');
    await typeInto(page, '#edit-exponent', '1025');
    assert.equal(await text(page, '#field-error'), 'The exponent does not fit: without the bias it runs from -1023 to 1024.');
    await page.click('#edit-unbiased');
    await typeInto(page, '#edit-exponent', '2048');
    assert.equal(await text(page, '#field-error'), 'The exponent does not fit: the field holds 0 to 2047.');
    await page.click('#edit-unbiased');
    await typeInto(page, '#edit-exponent', '-1');
    await typeInto(page, '#edit-fraction', '10000000000000');
    assert.equal(await text(page, '#field-error'), 'The fraction does not fit: the fraction has 52 bits (hex digits 0-9, A-F).');
    assert.equal(await value(page, '#hex'), 'BF E8 00 00 00 00 00 00');
    await assertAccessibleHere(page, 'a field refused');
    await page.close();
  });

  test('glossary terms link to their entries without changing the address', async () => {
    const page = await openPage(browser, `${fileUrl}#single/dec/0.1`);
    await page.waitForFunction(() => location.hash === '#single/dec/0.1');
    await page.click('#steps a.term[href="#term-guard"]');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'term-guard');
    assert.equal(await page.evaluate(() => location.hash), '#single/dec/0.1');
    assert.match(await text(page, '#glossary'), /guard bit.*sticky bit/s);
    await page.close();
  });
});

async function assertAccessibleHere(page, state) {
  assert.deepEqual(await accessibilityViolations(page), [], `axe-core in state "${state}"`);
}

describe('the page as an app', () => {
  test('its policy refuses inline script and nothing of its own, from the disk and from a server', async () => {
    const { server, url } = await serve();
    try {
      for (const address of [`${fileUrl}#extended/dec/0.1`, `${url}#extended/dec/0.1`]) {
        const page = await openPage(browser, address);
        await page.click('#bit-row button.bit[data-bit="0"]');
        assert.deepEqual(await page.evaluate(() => window.policyViolations), [], address);
        const ran = await page.evaluate(() => {
          const script = document.createElement('script');
          script.textContent = 'window.injected = true;';
          document.head.append(script);
          return window.injected === true;
        });
        assert.equal(ran, false, `an inline script ran at ${address}`);
        await page.close();
      }
    } finally {
      server.close();
    }
  });

  test('while the core starts, the words and the linked type are in place and the converter waits', async () => {
    const { server, url } = await serve({ delays: { '/mantika_core.js': 1500 } });
    try {
      const page = await openPage(browser, `${url}#quad/dec/0.1`, { ready: false });
      await page.waitForSelector('body[data-words]');
      assert.equal(await page.$eval('body', (b) => b.dataset.ready), undefined, 'the core was not slowed');
      assert.deepEqual(await page.$$eval('button', (bs) => bs.filter((b) => b.textContent.trim() === '' && b.checkVisibility()).length), 0);
      assert.equal(await page.$eval('input[value="quad"]', (e) => e.checked), true);
      assert.equal(await page.$eval('#to-hex', (b) => b.disabled), true);
      assert.equal(await text(page, '#starting'), 'Starting the exact core\u2026');
      await page.waitForSelector('body[data-ready]', { timeout: 20000 });
      assert.equal(await value(page, '#hex'), mantika('to-hex', '--type', 'quad', '--mark', '.', '0.1').trim());
      await page.close();
    } finally {
      server.close();
    }
  });

  test('a hosted copy works with the network cut after the first visit', async () => {
    const { server, url } = await serve();
    const page = await openPage(browser, `${url}#double/dec/0.1`);
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel="manifest"]').href)).json());
    assert.equal(manifest.name, 'Mantika');
    assert.deepEqual(manifest.icons.map((i) => i.sizes), ['any', '192x192', '512x512']);
    await page.waitForFunction(async () => (await navigator.serviceWorker.ready) && navigator.serviceWorker.controller !== null, { timeout: 15000, polling: 200 });
    await new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
    await page.goto(`${url}#extended/dec/0.1`);
    await page.waitForSelector('body[data-ready]', { timeout: 20000 });
    assert.equal(await value(page, '#hex'), '3F FB CC CC CC CC CC CC CC CD');
    await page.close();
  });
});
