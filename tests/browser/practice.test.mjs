// The page's Practice against the command line: a linked set shows the tasks mantika
// exercise writes for it, word for word; answers checked on the page get check's verdict;
// the answers are in neither the link nor the page until asked for; the keyboard does it
// all, and axe-core finds nothing in any state.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFile, mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, beforeEach, describe, test } from 'node:test';
import { parse as parseGift } from 'gift-pegjs';
import { accessibilityViolations, browserName, cli, fileUrl, launch, openPage, screenshotDir } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});
// The page keeps each set's progress in the browser: every test starts from none.
beforeEach(async () => {
  const page = await browser.newPage();
  await page.goto(fileUrl);
  await page.evaluate(() => localStorage.clear());
  await page.close();
});

const mantika = (...args) => {
  try {
    return execFileSync(cli, args, { encoding: 'utf8' });
  } catch (e) {
    return e.stdout;  // check's wrong answers end with 1
  }
};
// check's verdict lines as the page shows them: beside the task's own id, so without it.
const verdictLines = (...args) => mantika('check', ...args).trimEnd().split('\n').map((l, i) => (i === 0 ? l.replace(/^[^:]+: /, '') : l));
const sheet = (set, language, mark, answers = false) => mantika(
  'exercise', '--type', set.type, ...(set.kind ? ['--kind', set.kind] : []), ...(set.round ? ['--round', set.round] : []), '--level', set.level,
  '--seed', set.seed, '--count', '10', '--lang', language, '--mark', mark, '--json', ...(answers ? ['--answers'] : []),
).split('\n').filter((l) => l !== '').map((l) => JSON.parse(l));

// What the page shows of the task now.
const shown = (page) => page.evaluate(() => ({
  id: document.getElementById('practice-id').textContent,
  question: document.getElementById('practice-question').textContent,
  verdict: [...document.querySelectorAll('#practice-verdict p')].map((p) => p.textContent),
  lit: [...document.querySelectorAll('#practice-bits button.bit.lit')].map((b) => Number(b.dataset.bit)),
}));

async function noViolations(page, state) {
  assert.deepEqual(await accessibilityViolations(page), [], state);
}

describe('practice', () => {
  const sets = [
    { link: 'sb2-7', type: 'single', kind: 'to-bytes', level: '2', seed: '7', language: 'en-US', mark: '.' },
    { link: 'd3-40', type: 'double', level: '3', seed: '40', language: 'ru-RU', mark: ',' },
    { link: 'xc3-5', type: 'extended', kind: 'classify', level: '3', seed: '5', language: 'en-US', mark: '.' },
    { link: 'e4o1-123456789', type: 'e4m3', kind: 'operation', level: '1', seed: '123456789', language: 'en-US', mark: '.' },
  ];
  for (const set of sets) {
    test(`the set ${set.link} in ${set.language} is exercise's, its answers unseen until asked`, async () => {
      const page = await openPage(browser, `${fileUrl}#practice/${set.link}`, { language: set.language });
      const language = set.language.slice(0, 2);
      const tasks = sheet(set, language, set.mark);
      const keys = sheet(set, language, set.mark, true);
      for (let i = 0; i < tasks.length; i += 1) {
        const now = await shown(page);
        assert.equal(now.id, tasks[i].task);
        assert.equal(now.question, tasks[i].question);
        // The answer is not on the page (but where the question lists it: the classes).
        // Bit numbers aside, it stands as a word of its own nowhere.
        if (tasks[i].asks !== 'class') {
          const body = await page.evaluate(() => {
            const copy = document.body.cloneNode(true);
            copy.querySelectorAll('.bit-number').forEach((e) => e.remove());
            return copy.textContent;
          });
          const escaped = keys[i].answer.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
          const word = new RegExp(`(^|[^0-9A-Za-z.,])${escaped}($|[^0-9A-Za-z.,])`);
          assert.ok(!word.test(body), `${tasks[i].task}: ${keys[i].answer} shown`);
          assert.ok(!word.test(decodeURIComponent(page.url())), `${tasks[i].task}: in the link`);
        }
        if (i < tasks.length - 1) await page.click('#practice-next');
      }
      assert.ok(page.url().endsWith(`#practice/${set.link}`));
      // Asked for, the answer is shown; the last task counts as not answered.
      await page.click('#practice-show');
      const answerShown = await page.$eval('#practice-answer-shown', (e) => e.textContent);
      const last = keys[keys.length - 1];
      if (last.asks !== 'class') assert.ok(answerShown.endsWith(last.answer), answerShown);
      await noViolations(page, `${set.link}, the answer shown`);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('verdicts are check\'s, the differing bits lit and the wrong step beside them', async () => {
    const page = await openPage(browser, `${fileUrl}#practice/sb2-7`, { language: 'en-US' });
    const [key] = sheet({ type: 'single', kind: 'to-bytes', level: '2', seed: '7' }, 'en', '.', true);
    // The last bit flipped on the row: the rounding's mistake or another, as check says.
    const right = key.answer.replaceAll(' ', '');
    const lastDigit = (parseInt(right.slice(-1), 16) ^ 1).toString(16).toUpperCase();
    const wrong = `${right.slice(0, -1)}${lastDigit}`;
    await page.$eval('#practice-answer', (e, v) => { e.value = v; e.dispatchEvent(new Event('input')); }, wrong);
    await page.click('#practice-check');
    const now = await shown(page);
    assert.deepEqual(now.verdict, verdictLines('--lang', 'en', key.task, wrong));
    assert.deepEqual(now.lit, [0]);
    assert.equal(await page.$eval('#practice-step', (e) => e.hidden), false);
    assert.match(await page.$eval('#practice-score', (e) => e.textContent), /Right: 0 of 10/);
    await noViolations(page, 'after a wrong answer');
    // Hints one step at a time, then the right answer counts.
    await page.click('#practice-hint');
    await page.click('#practice-hint');
    assert.equal(await page.$$eval('#practice-hints li', (l) => l.length), 2);
    await noViolations(page, 'with hints');
    await page.$eval('#practice-answer', (e, v) => { e.value = v; }, key.answer);
    await page.click('#practice-check');
    assert.deepEqual((await shown(page)).verdict, ['right']);
    assert.match(await page.$eval('#practice-score', (e) => e.textContent), /Right: 1 of 10/);
    if (screenshotDir) {
      await mkdir(screenshotDir, { recursive: true });
      for (const width of [360, 768, 1280]) {
        await page.setViewport({ width, height: 900 });
        await page.screenshot({ path: path.join(screenshotDir, `practice-${width}.png`), fullPage: true });
      }
    }
    await page.close();
  });

  test('whether an identity always holds: no bits, the verdict and its values checked as check checks them', async () => {
    const page = await openPage(browser, `${fileUrl}#practice/di2-5`, { language: 'ru-RU' });
    const tasks = sheet({ type: 'double', kind: 'identity', level: '2', seed: '5' }, 'ru', ',', true);
    const broken = tasks.findIndex((task) => task.answer.startsWith('no'));
    assert.ok(broken >= 0);
    for (let i = 0; i < broken; i += 1) await page.click('#practice-next');
    const key = tasks[broken];
    assert.equal((await shown(page)).question, key.question);
    assert.equal(await page.$eval('#practice-bits', (e) => e.hidden), true);
    // "Yes" is wrong, no values after "no" too, the key's values right.
    for (const answer of ['да', 'нет', key.answer_words]) {
      await page.$eval('#practice-answer', (e, v) => { e.value = v; e.dispatchEvent(new Event('input')); }, answer);
      await page.click('#practice-check');
      assert.deepEqual((await shown(page)).verdict, verdictLines('--lang', 'ru', '--mark', ',', key.task, answer), answer);
    }
    assert.deepEqual((await shown(page)).verdict, ['верно']);
    await noViolations(page, 'an identity answered');
    // The answer shown is in the page's language.
    await page.click('#practice-next');
    await page.click('#practice-show');
    assert.equal(await page.$eval('#practice-answer-shown', (e) => e.textContent), `Ответ: ${tasks[broken + 1].answer_words}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a class and a decimal answered in Russian, and the set chosen anew', async () => {
    const page = await openPage(browser, `${fileUrl}#practice/xc3-5`, { language: 'ru-RU' });
    const [key] = sheet({ type: 'extended', kind: 'classify', level: '3', seed: '5' }, 'ru', ',', true);
    const other = key.answer === 'normal' ? 'zero' : 'normal';
    await page.select('#practice-class', other);
    await page.click('#practice-check');
    assert.deepEqual((await shown(page)).verdict,
      verdictLines('--lang', 'ru', '--mark', ',', key.task, other));
    await noViolations(page, 'a class, wrong, in Russian');
    // Another set from the form: the link follows.
    await page.select('#practice-type', 'half');
    await page.select('#practice-kind', 'to-decimal');
    await page.select('#practice-level', '1');
    await page.$eval('#practice-seed', (e) => { e.value = '3'; });
    await page.click('#practice-set button[type="submit"]');
    assert.ok(page.url().endsWith('#practice/hd1-3'), page.url());
    const [first] = sheet({ type: 'half', kind: 'to-decimal', level: '1', seed: '3' }, 'ru', ',', true);
    assert.equal((await shown(page)).question, first.question);
    await page.$eval('#practice-answer', (e, v) => { e.value = v; }, first.answer);
    await page.click('#practice-check');
    assert.deepEqual((await shown(page)).verdict, ['верно']);
    await page.$eval('#practice-seed', (e) => { e.value = 'x'; });
    await page.click('#practice-set button[type="submit"]');
    assert.notEqual(await page.$eval('#practice-set-error', (e) => e.textContent), '');
    await noViolations(page, 'a bad set number');
    await page.close();
  });

  test('the keyboard alone: into practice, bits flipped, checked, out again', async () => {
    const page = await openPage(browser, `${fileUrl}#single/dec/1`, { language: 'en-US' });
    await page.focus('#mode-switch');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.mode === 'practice');
    assert.match(page.url(), /#practice\/s1-\d+$/);
    await noViolations(page, 'practice, first task');
    // A bytes task: the set of decimal-to-bytes tasks at level 1.
    await page.select('#practice-kind', 'to-bytes');
    await page.focus('#practice-set button[type="submit"]');
    await page.keyboard.press('Enter');
    // The sign bit flipped with the keyboard: Tab to the row, Enter on its first bit.
    await page.focus('#practice-bits button.bit[tabindex="0"]');
    await page.keyboard.press('Home');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#practice-answer', (e) => e.value), '80 00 00 00');
    await page.focus('#practice-answer');
    await page.keyboard.press('Enter');
    const verdict = (await shown(page)).verdict;
    assert.match(verdict[0], /^(wrong|right)/);
    // Back to the value: its link again.
    await page.focus('#mode-switch');
    await page.keyboard.press('Enter');
    assert.ok(page.url().endsWith('#single/dec/1'), page.url());
    assert.equal(await page.$eval('#converter', (e) => getComputedStyle(e).display !== 'none'), true);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// The same set ids give the same tasks on the page (its WebAssembly core, built by another
// compiler) and on the command line: every type, kind and level, task for task, the
// question, what is given, the answer and the steps to it.
// A set's tasks with their solutions through the page's core and through `mantika exercise`:
// the same objects, task for task; how many were compared.
async function sameSet(page, id, set) {
  const native = sheet(set, 'en', '.', true);
  const onPage = await page.evaluate((s) => {
    const tasks = JSON.parse(MantikaPage.ask('practice', '', '', s)).tasks;
    return tasks.map((task) => JSON.parse(MantikaPage.ask('solution', '', '', task.task)));
  }, id);
  assert.equal(onPage.length, native.length, id);
  onPage.forEach((task, i) => assert.deepEqual(task, native[i], `${id}: task ${i + 1}`));
  return native.length;
}

describe('a student\'s variant', () => {
  test('a name typed on the teacher\'s link gives the variant exercise --students gives, and its link keeps it', async () => {
    const names = ['  Ёлка   Ёжикова ', 'Li Wei 李伟', 'Zoë'];
    for (const name of names) {
      const page = await openPage(browser, `${fileUrl}#practice/s2-7`, { language: 'en-US' });
      await page.type('#practice-student', name);
      await page.keyboard.press('Enter');
      const native = execFileSync(cli, ['exercise', '--seed', '7', '--level', '2', '--students', '-', '--json', '--lang', 'en', '--mark', '.'],
                                  { input: `${name}\n`, encoding: 'utf8' }).trim().split('\n').map((l) => JSON.parse(l));
      const set = native[0].task.replace(/-[0-9]+$/, '');
      await page.waitForFunction((s) => location.hash === `#practice/${s}`, { timeout: 5000 }, set);
      assert.equal(await page.$eval('#practice-student', (e) => e.value), native[0].student);
      for (let i = 0; i < native.length; i += 1) {
        const now = await shown(page);
        assert.equal(now.id, native[i].task);
        assert.equal(now.question, native[i].question);
        if (i < native.length - 1) await page.click('#practice-next');
      }
      await noViolations(page, `the variant for ${name}`);
      // The variant's link alone gives the same tasks on a page that never saw the name (at
      // the task the progress kept in the browser left it).
      const again = await openPage(browser, `${fileUrl}#practice/${set}`, { language: 'en-US' });
      const there = await shown(again);
      assert.equal(there.question, native.find((t) => t.task === there.id)?.question);
      assert.deepEqual([...page.errors, ...again.errors], []);
      await again.close();
      await page.close();
    }
  });
});

describe('printed worksheets', () => {
  // A class with names the page must escape, in the file's order.
  const names = ['Анна <b>Петрова</b>', 'O\'Neil & "Sons"', '李伟'];
  test('exercise --export html: each student\'s sheet and key as the command line says, no control, no task cut between pages', async () => {
    const dir = await mkdtemp(path.join(os.tmpdir(), 'mantika-sheets-'));
    const classFile = path.join(dir, 'class.txt');
    await writeFile(classFile, names.join('\n'));
    const common = ['--seed', '31', '--level', '2', '--count', '8', '--students', classFile, '--lang', 'ru', '--mark', ','];
    execFileSync(cli, ['exercise', ...common, '--export', 'html', '-o', dir]);
    execFileSync(cli, ['exercise', ...common, '--export', 'html', '--answers', '-o', dir]);
    const keys = mantika('exercise', ...common, '--json', '--answers').trim().split('\n').map((l) => JSON.parse(l));
    for (const [n, name] of names.entries()) {
      const tasks = keys.slice(8 * n, 8 * n + 8);
      const set = tasks[0].task.replace(/-[0-9]+$/, '');
      for (const key of [false, true]) {
        const page = await browser.newPage();
        await page.goto(`file://${path.join(dir, `${set}${key ? '-key' : ''}.html`)}`);
        const sheet = await page.evaluate(() => ({
          controls: document.querySelectorAll('button, input, select, textarea').length,
          name: document.querySelector('.ws-name strong')?.textContent,
          ids: [...document.querySelectorAll('.ws-task')].map((t) => t.id),
          questions: [...document.querySelectorAll('.ws-question')].map((q) => q.textContent),
          answers: [...document.querySelectorAll('.ws-answer')].map((a) => a.textContent),
        }));
        assert.equal(sheet.controls, 0);
        assert.equal(sheet.name, name.replace(/\s+/g, ' '));
        assert.deepEqual(sheet.ids, tasks.map((t) => t.task));
        assert.deepEqual(sheet.questions, tasks.map((t) => t.question));
        assert.equal(sheet.answers.length, key ? tasks.length : 0);
        tasks.forEach((t, i) => {
          if (key && t.asks !== 'class') assert.equal(sheet.answers[i], `Ответ: ${t.answer}`);
        });
        // On paper, A4 and Letter: each task's id, the end of its question (and the key's
        // answer) on one page; no page without a task.
        for (const format of ['A4', 'Letter']) {
          const pdf = path.join(dir, `${set}-${format}${key ? '-key' : ''}.pdf`);
          await page.pdf({ path: pdf, format });
          const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }))[1]);
          const texts = [];
          for (let p = 1; p <= pages; p += 1) {
            texts.push(execFileSync('pdftotext', ['-f', String(p), '-l', String(p), pdf, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' '));
          }
          for (const t of tasks) {
            const on = texts.findIndex((text) => text.includes(t.task));
            assert.ok(on >= 0, `${t.task} printed (${format})`);
            const end = t.question.split(' ').slice(-2).join(' ');
            assert.ok(texts[on].includes(end), `${t.task}: its question ends on its page (${format})`);
            if (key && t.asks !== 'class') assert.ok(texts[on].includes(t.answer), `${t.task}: its answer on its page (${format})`);
          }
          assert.ok(texts.every((text) => tasks.some((t) => text.includes(t.task))), `a page without a task (${format})`);
          if (screenshotDir && n === 0) {
            await mkdir(screenshotDir, { recursive: true });
            await copyFile(pdf, path.join(screenshotDir, `worksheet-${browserName}-${format}${key ? '-key' : ''}.pdf`));
          }
        }
        await page.close();
      }
    }
    await rm(dir, { recursive: true });
  });
});

describe('the teacher\'s view', () => {
  test('pasted codes give mantika results\' table, damaged and other sets named', async () => {
    const page = await openPage(browser, `${fileUrl}#practice/h2-41`, { language: 'en-US' });
    // A class's codes made by the page's core from answers of each kind.
    const pupils = ['Anna', 'Пётр, "Ёж"', '李伟'];
    const codes = await page.evaluate((names) => names.map((name, n) => {
      const set = JSON.parse(MantikaPage.ask('practice', '', '', `h2-41 ${name}`));
      const answers = set.tasks.map((task, i) => {
        const key = JSON.parse(MantikaPage.ask('solution', '', '', task.task)).answer;
        return [key, '00 00', '', 'what'][(n + i) % 4];
      });
      return JSON.parse(MantikaPage.ask('hand-in', '', '', [set.set, name, ...answers].join('\n'))).code;
    }), pupils);
    const damaged = `${codes[0].slice(0, 10)}${codes[0][10] === 'A' ? 'B' : 'A'}${codes[0].slice(11)}`;
    const input = [...codes, damaged].join('\n');
    await page.$eval('#class-results', (d) => { d.open = true; });
    await page.$eval('#results-codes', (e, v) => { e.value = v; }, input);
    await page.type('#results-set', 'h2-41');
    await page.click('#results-show');
    const shown = await page.evaluate(() => ({
      rows: [...document.querySelectorAll('.results-table tbody tr')].map((r) => [...r.children].map((c) => c.textContent)),
      refused: [...document.querySelectorAll('#results-body ul li')].map((l) => l.textContent),
      csv: !document.getElementById('results-csv').hidden,
    }));
    let out;
    try {
      out = execFileSync(cli, ['results', '--csv', '--lang', 'en', '--set', 'h2-41'], { input, encoding: 'utf8' });
    } catch (e) {
      out = e.stdout;
    }
    const csv = out.trim().split('\n').slice(1, 1 + pupils.length).map((line) => {
      const cells = [];
      for (const m of line.matchAll(/("(?:[^"]|"")*"|[^,]*)(,|$)/g)) {
        if (m[0] === '' && m.index === line.length) break;
        cells.push(m[1].startsWith('"') ? m[1].slice(1, -1).replaceAll('""', '"') : m[1]);
      }
      return cells;
    });
    assert.equal(shown.rows.length, pupils.length);
    shown.rows.forEach((row, i) => {
      const c = csv[i];
      assert.deepEqual(row.slice(0, 2), [c[0], c[1]]);
      assert.equal(row[2], `${c[3]}/${c.length - 4}`);
      assert.deepEqual(row.slice(3).map((x) => ({ '✓': 'right', '—': 'none', 'cannot be read': 'unreadable' }[x] ?? x)), c.slice(4));
    });
    assert.equal(shown.refused.length, 1);
    assert.match(shown.refused[0], /damaged/);
    assert.ok(shown.csv);
    await noViolations(page, 'the class\'s results');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('printing from Practice', () => {
  test('"Print answer key" prints the sheet exercise --export html prints, the page\'s controls left out', async () => {
    const page = await openPage(browser, `${fileUrl}#practice/sb2-7`, { language: 'en-US' });
    await page.type('#practice-student', 'Zoë');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => location.hash.startsWith('#practice/sb2-7.'));
    // The print dialog itself is the browser's: only what the page prepares for it is tested.
    await page.evaluate(() => { window.print = () => {}; });
    await page.click('#practice-print-key');
    const keys = execFileSync(cli, ['exercise', '--type', 'single', '--kind', 'to-bytes', '--level', '2', '--seed', '7', '--students', '-', '--json', '--answers', '--lang', 'en', '--mark', '.'],
                              { input: 'Zoë\n', encoding: 'utf8' }).trim().split('\n').map((l) => JSON.parse(l));
    const dir = await mkdtemp(path.join(os.tmpdir(), 'mantika-print-'));
    const pdf = path.join(dir, 'key.pdf');
    await page.pdf({ path: pdf, format: 'A4' });
    const text = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' });
    for (const k of keys) {
      assert.ok(text.includes(k.task), `${k.task} printed`);
      assert.ok(text.includes(`Answer: ${k.answer}`), `${k.task}: its answer printed`);
    }
    assert.ok(text.includes('Zoë'));
    for (const control of ['Show the answer', 'Next task', 'Set number', 'Converter']) {
      assert.ok(!text.includes(control), `${control} printed`);
    }
    // On screen the sheet is not shown.
    assert.equal(await page.$eval('#printed-sheet', (e) => getComputedStyle(e).display), 'none');
    await rm(dir, { recursive: true });
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('a hand-in code', () => {
  test('the end of a set gives a code whose answers mantika results checks as the page did', async () => {
    const page = await openPage(browser, `${fileUrl}#practice/sb1-3`, { language: 'en-US' });
    await page.type('#practice-student', 'Ann, "the" Lee');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => location.hash.startsWith('#practice/sb1-3.'));
    assert.equal(await page.$eval('#practice-hand-in', (e) => e.hidden), true);
    const tasks = execFileSync(cli, ['exercise', '--type', 'single', '--kind', 'to-bytes', '--level', '1', '--seed', '3', '--students', '-', '--json', '--answers'],
                               { input: 'Ann, "the" Lee\n', encoding: 'utf8' }).trim().split('\n').map((l) => JSON.parse(l));
    const expected = [];
    for (let i = 0; i < tasks.length; i += 1) {
      if (i % 3 === 0) {
        await page.$eval('#practice-answer', (e, v) => { e.value = v; e.dispatchEvent(new Event('input')); }, tasks[i].answer);
        await page.click('#practice-check');
        expected.push('right');
      } else if (i % 3 === 1) {
        await page.$eval('#practice-answer', (e) => { e.value = '00 00 00 00'; e.dispatchEvent(new Event('input')); });
        await page.click('#practice-check');
        const step = JSON.parse(mantika('check', '--json', '--lang', 'en', tasks[i].task, '00 00 00 00')).step_name;
        expected.push(step.includes(',') ? `"${step}"` : step);
      } else {
        await page.click('#practice-show');
        expected.push('none');
      }
      if (i < tasks.length - 1) await page.click('#practice-next');
    }
    assert.equal(await page.$eval('#practice-hand-in', (e) => e.hidden), false);
    const code = await page.$eval('#practice-hand-in-code', (e) => e.value);
    if (screenshotDir) {
      await mkdir(screenshotDir, { recursive: true });
      await page.screenshot({ path: path.join(screenshotDir, `hand-in-${browserName}.png`), fullPage: true });
    }
    assert.match(code, /^MK1\.[A-Za-z0-9_-]+\.[0-9a-f]{8}$/);
    await noViolations(page, 'the hand-in code shown');
    let out;
    try {
      out = execFileSync(cli, ['results', '--csv', '--lang', 'en', '--set', 'sb1-3'], { input: `${code}\n`, encoding: 'utf8' });
    } catch (e) {
      assert.fail(e.stdout + e.stderr);
    }
    const [, row] = out.trim().split('\n');
    const set = tasks[0].task.replace(/-[0-9]+$/, '');
    assert.equal(row, `"Ann, ""the"" Lee",${set},counted,${expected.filter((e) => e === 'right').length},${expected.join(',')}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('learning platforms', () => {
  // Names with GIFT's, XML's and HTML's own characters.
  const names = ['Ann {Lee} ~ #1', 'Пётр: = <Ёж> & "Co"'];
  const common = ['--seed', '12', '--count', '10', '--lang', 'ru', '--mark', ','];
  const sets = [['--level', '2'], ['--level', '3', '--kind', 'classify'], ['--type', 'e4m3fnuz', '--kind', 'format', '--level', '3'],
                ['--type', 'tf32', '--kind', 'table-row', '--level', '2']];
  // Every answer a platform takes as right, checked by check at once: all right.
  const allRight = (lines) => {
    let out;
    try {
      out = execFileSync(cli, ['check', '--lang', 'en', '--mark', ','], { input: lines.join('\n'), encoding: 'utf8' });
    } catch (e) {
      out = e.stdout;  // 1 for a wrong answer, 2 for one it cannot read
    }
    return out.trim().split('\n').filter((l) => /^[^ ]+: (wrong|cannot)/.test(l));
  };
  const withStudents = async (args) => {
    const dir = await mkdtemp(path.join(os.tmpdir(), 'mantika-class-'));
    await writeFile(path.join(dir, 'class.txt'), names.join('\n'));
    return [...args, '--students', path.join(dir, 'class.txt')];
  };

  test('Moodle XML: well formed, a category a student\'s set, each question the command line\'s, every right answer check\'s', async () => {
    const page = await browser.newPage();
    for (const set of sets) {
      const args = await withStudents([...common, ...set]);
      const xml = execFileSync(cli, ['exercise', ...args, '--export', 'moodle'], { encoding: 'utf8' });
      const tasks = mantika('exercise', ...args, '--json').trim().split('\n').map((l) => JSON.parse(l));
      const quiz = await page.evaluate((text) => {
        const doc = new DOMParser().parseFromString(text, 'application/xml');
        if (doc.querySelector('parsererror')) return { error: doc.querySelector('parsererror').textContent };
        const html = (node) => new DOMParser().parseFromString(node?.textContent ?? '', 'text/html');
        return {
          root: doc.documentElement.tagName,
          categories: [...doc.querySelectorAll('question[type="category"] > category > text')].map((t) => t.textContent),
          questions: [...doc.querySelectorAll('question:not([type="category"])')].map((q) => ({
            type: q.getAttribute('type'),
            name: q.querySelector(':scope > name > text')?.textContent,
            question: html(q.querySelector(':scope > questiontext > text')).querySelector('.ws-question')?.textContent,
            steps: html(q.querySelector(':scope > generalfeedback > text')).querySelectorAll('li').length,
            usecase: q.querySelector(':scope > usecase')?.textContent ?? null,
            answers: [...q.querySelectorAll(':scope > answer')].map((a) => ({ fraction: a.getAttribute('fraction'), text: a.querySelector(':scope > text').textContent })),
          })),
        };
      }, xml);
      assert.equal(quiz.error, undefined, quiz.error);
      assert.equal(quiz.root, 'quiz');
      assert.deepEqual(quiz.categories, names.map((n) => `$course$/top/Mantika/${tasks[names.indexOf(n) * 10].task.replace(/-[0-9]+$/, '')} ${n}`));
      assert.deepEqual(quiz.questions.map((q) => q.name), tasks.map((t) => t.task));
      assert.deepEqual(quiz.questions.map((q) => q.question), tasks.map((t) => t.question));
      const right = [];
      const wrong = [];
      quiz.questions.forEach((q, i) => {
        assert.ok(q.steps > 0, `${q.name}: its steps`);
        assert.ok(q.answers.length > 0, q.name);
        assert.equal(q.type, tasks[i].asks === 'class' ? 'multichoice' : 'shortanswer');
        if (q.type === 'shortanswer') assert.equal(q.usecase, '0');
        assert.equal(q.answers.filter((a) => a.fraction === '100').length, q.type === 'multichoice' ? 1 : q.answers.length, q.name);
        for (const a of q.answers) (a.fraction === '100' ? right : wrong).push(`${q.name} ${a.text.replaceAll('\\*', '*')}`);
      });
      assert.deepEqual(allRight(right), []);
      // A wrong choice is wrong by check too.
      for (const line of wrong.slice(0, 6)) assert.equal(allRight([line]).length, 1, line);
    }
    await page.close();
  });

  test('QTI 2.1: a zip any unzip reads, its manifest and items by the rules QTI sets, every right answer check\'s', async () => {
    const page = await browser.newPage();
    const QTI = 'http://www.imsglobal.org/xsd/imsqti_v2p1';
    for (const set of sets) {
      const args = await withStudents([...common, ...set]);
      const dir = await mkdtemp(path.join(os.tmpdir(), 'mantika-qti-'));
      const zip = path.join(dir, 'package.zip');
      execFileSync(cli, ['exercise', ...args, '--export', 'qti', '-o', zip]);
      // Python's zipfile: every entry's CRC checked, the files read whole.
      const files = JSON.parse(execFileSync('python3', ['-c', `import json, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
print(json.dumps({n: z.read(n).decode('utf-8') for n in z.namelist()}))`, zip], { encoding: 'utf8' }));
      const tasks = mantika('exercise', ...args, '--json').trim().split('\n').map((l) => JSON.parse(l));
      const read = await page.evaluate((all, qti) => {
        const parse = (text) => new DOMParser().parseFromString(text, 'application/xml');
        const manifest = parse(all['imsmanifest.xml']);
        const resources = [...manifest.getElementsByTagName('resource')].map((r) => ({
          identifier: r.getAttribute('identifier'), type: r.getAttribute('type'), href: r.getAttribute('href'),
          files: [...r.getElementsByTagName('file')].map((f) => f.getAttribute('href')),
        }));
        const items = resources.map((r) => {
          const doc = parse(all[r.href] ?? '');
          const root = doc.documentElement;
          const one = (name) => [...root.getElementsByTagNameNS(qti, name)];
          const declaration = one('responseDeclaration')[0];
          const body = one('itemBody')[0];
          const interactions = [...(body?.getElementsByTagNameNS(qti, '*') ?? [])].filter((e) => e.localName.endsWith('Interaction'));
          return {
            error: doc.querySelector('parsererror')?.textContent ?? null,
            namespace: root.namespaceURI, root: root.localName,
            attributes: ['identifier', 'title', 'adaptive', 'timeDependent'].map((a) => root.getAttribute(a)),
            declaration: declaration && ['identifier', 'cardinality', 'baseType'].map((a) => declaration.getAttribute(a)),
            correct: [...(declaration?.getElementsByTagNameNS(qti, 'value') ?? [])].map((v) => v.textContent),
            entries: one('mapEntry').map((e) => [e.getAttribute('mapKey'), e.getAttribute('mappedValue'), e.getAttribute('caseSensitive')]),
            choices: one('simpleChoice').map((c) => [c.getAttribute('identifier'), c.textContent]),
            outcome: one('outcomeDeclaration').map((o) => [o.getAttribute('identifier'), o.getAttribute('cardinality'), o.getAttribute('baseType')]),
            interactions: interactions.map((e) => [e.localName, e.getAttribute('responseIdentifier')]),
            question: body?.getElementsByTagNameNS(qti, 'p')[0]?.textContent,
            template: one('responseProcessing')[0]?.getAttribute('template'),
          };
        });
        return { manifestError: manifest.querySelector('parsererror')?.textContent ?? null, root: manifest.documentElement.localName, namespace: manifest.documentElement.namespaceURI,
                 schema: manifest.getElementsByTagName('schema')[0]?.textContent, resources, items };
      }, files, QTI);
      assert.equal(read.manifestError, null);
      assert.deepEqual([read.root, read.namespace, read.schema], ['manifest', 'http://www.imsglobal.org/xsd/imscp_v1p1', 'QTIv2.1 Package']);
      assert.equal(Object.keys(files).length, read.resources.length + 1);
      assert.equal(new Set(read.resources.map((r) => r.identifier)).size, read.resources.length);
      const right = [];
      read.items.forEach((item, i) => {
        const t = tasks[i];
        assert.equal(item.error, null, t.task);
        assert.equal(read.resources[i].type, 'imsqti_item_xmlv2p1');
        assert.deepEqual(read.resources[i].files, [read.resources[i].href]);
        assert.deepEqual([item.namespace, item.root], [QTI, 'assessmentItem']);
        assert.deepEqual(item.attributes.slice(2), ['false', 'false']);
        assert.equal(item.attributes[0], t.task);
        assert.deepEqual(item.outcome, [['SCORE', 'single', 'float']]);
        assert.equal(item.question, t.question);
        const choice = t.asks === 'class';
        assert.deepEqual(item.declaration, ['RESPONSE', 'single', choice ? 'identifier' : 'string']);
        assert.deepEqual(item.interactions, [[choice ? 'choiceInteraction' : 'textEntryInteraction', 'RESPONSE']]);
        assert.equal(item.template, `http://www.imsglobal.org/question/qti_v2p1/rptemplates/${choice ? 'match_correct' : 'map_response'}`);
        if (choice) {
          assert.equal(item.correct.length, 1);
          const chosen = item.choices.find(([id]) => id === item.correct[0]);
          assert.ok(chosen, t.task);
          right.push(`${t.task} ${chosen[1]}`);
        } else {
          assert.ok(item.entries.length > 0 && item.entries.every(([, value, cs]) => value === '1' && cs === 'false'), t.task);
          assert.equal(item.correct[0], item.entries[0][0]);
          for (const [key] of item.entries) right.push(`${t.task} ${key}`);
        }
      });
      assert.deepEqual(allRight(right), []);
      await rm(dir, { recursive: true });
    }
    await page.close();
  });

  test('GIFT: read by a GIFT parser, its characters escaped, each question the command line\'s, every right answer check\'s', async () => {
    for (const set of sets) {
      const args = await withStudents([...common, ...set]);
      const gift = execFileSync(cli, ['exercise', ...args, '--export', 'gift'], { encoding: 'utf8' });
      const tasks = mantika('exercise', ...args, '--json').trim().split('\n').map((l) => JSON.parse(l));
      const parsed = parseGift(gift);
      const categories = parsed.filter((q) => q.type === 'Category').map((q) => q.title);
      assert.deepEqual(categories, names.map((n, i) => `Mantika/${tasks[i * 10].task.replace(/-[0-9]+$/, '')} ${n}`));
      const questions = parsed.filter((q) => q.type !== 'Category');
      assert.deepEqual(questions.map((q) => q.title), tasks.map((t) => t.task));
      const right = [];
      questions.forEach((q, i) => {
        assert.equal(q.type, tasks[i].asks === 'class' ? 'MC' : 'Short', q.title);
        assert.equal(q.stem.format, 'html');
        const question = /<p class="ws-question">(.*?)<\/p>/.exec(q.stem.text)?.[1];
        assert.equal(question.replaceAll('&lt;', '<').replaceAll('&gt;', '>').replaceAll('&quot;', '"').replaceAll('&amp;', '&'), tasks[i].question);
        assert.match(q.globalFeedback.text, /^<ol class="ws-steps">/);
        for (const c of q.choices.filter((c) => c.isCorrect)) right.push(`${q.title} ${c.text.text}`);
        assert.equal(q.choices.filter((c) => c.isCorrect).length >= 1, true);
      });
      assert.deepEqual(allRight(right), []);
    }
  });
});

describe('practice sets on the page and on the command line', () => {
  test('every type, kind and level: the same tasks, answers and steps', async (t) => {
    const page = await openPage(browser, fileUrl, { language: 'en-US' });
    await page.evaluate(() => { MantikaPage.settings.mark = '.'; });
    const types = { s: 'single', d: 'double', x: 'extended', h: 'half', b: 'bfloat16', q: 'quad', e5: 'e5m2', e4: 'e4m3' };
    const kinds = { '': null, b: 'to-bytes', d: 'to-decimal', c: 'classify', n: 'neighbour', o: 'operation' };
    let compared = 0;
    for (const [code, type] of Object.entries(types)) {
      for (const [letter, kind] of Object.entries(kinds)) {
        for (const level of ['1', '2', '3']) {
          const seed = String(7 + 92 * Number(level));
          compared += await sameSet(page, `${code}${letter}${level}-${seed}`, { type, kind, level, seed });
        }
      }
    }
    // In each rounding mode, the sets whose answers round.
    const modes = { e: 'even', a: 'away', z: 'zero', u: 'up', d: 'down' };
    for (const [modeLetter, round] of Object.entries(modes)) {
      for (const [code, type] of Object.entries({ s: 'single', d: 'double', h: 'half' })) {
        for (const [letter, kind] of Object.entries({ b: 'to-bytes', o: 'operation', i: 'identity' })) {
          compared += await sameSet(page, `${code}${letter}2${modeLetter}-11`, { type, kind, level: '2', seed: '11', round });
        }
      }
    }
    // The kinds beyond the mixture in the eight, and every kind in formats beyond them: the
    // other named ones and two given by their widths.
    const more = { f: 'format', r: 'table-row', v: 'convert', i: 'identity' };
    for (const [code, type] of Object.entries(types)) {
      for (const [letter, kind] of Object.entries(more)) {
        compared += await sameSet(page, `${code}${letter}2-23`, { type, kind, level: '2', seed: '23' });
      }
    }
    const formats = {
      'tf32_': 'tf32', 'e4m3fnuz_': 'e4m3fnuz', 'e2m1_': 'e2m1', 'e4m3.ieee_': 'e4m3-ieee',
      'e5m6.finite.b10_': 'e5m6-finite-b10',
    };
    for (const [code, type] of Object.entries(formats)) {
      for (const [letter, kind] of Object.entries({ ...kinds, ...more })) {
        for (const level of ['1', '3']) {
          compared += await sameSet(page, `${code}${letter}${level}-5`, { type, kind, level, seed: '5' });
        }
      }
    }
    t.diagnostic(`${compared} tasks compared`);
    await page.close();
  });
});

describe('practice over a set', () => {
  test('a deciding hint counts as shown, the score outlives a reload, the end sums the wrong steps up', async () => {
    const link = `${fileUrl}#practice/sb1-3`;
    const page = await openPage(browser, link, { language: 'en-US' });
    await page.evaluate(() => localStorage.clear());
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    const keys = sheet({ type: 'single', kind: 'to-bytes', level: '1', seed: '3' }, 'en', '.', true);
    const score = () => page.$eval('#practice-score', (e) => e.textContent);
    // Task 1 right, task 2 wrong.
    await page.$eval('#practice-answer', (e, v) => { e.value = v; }, keys[0].answer);
    await page.click('#practice-check');
    await page.click('#practice-next');
    const wrong = keys[1].answer.replace(/^./, (c) => ((parseInt(c, 16) ^ 8).toString(16).toUpperCase()));
    await page.$eval('#practice-answer', (e, v) => { e.value = v; }, wrong);
    await page.click('#practice-check');
    const wrongStep = (await shown(page)).verdict.at(-1).replace(/^first wrong step: /, '');
    assert.match(await score(), /Right: 1 of 10/);
    // Task 3: hints until one decides the answer; then the right answer does not count.
    await page.click('#practice-next');
    const steps = JSON.parse(mantika('exercise', '--type', 'single', '--kind', 'to-bytes', '--level', '1', '--seed', '3', '--count', '3', '--json', '--answers').trim().split('\n')[2]).steps.steps;
    const deciding = steps.findIndex((s) => ['rounding', 'fields', 'bytes'].includes(s.topic));
    for (let i = 0; i <= deciding; i += 1) await page.click('#practice-hint');
    await page.$eval('#practice-answer', (e, v) => { e.value = v; }, keys[2].answer);
    await page.click('#practice-check');
    assert.deepEqual((await shown(page)).verdict, ['right']);
    assert.match(await score(), /Right: 1 of 10/);
    // A reload keeps the score and the task.
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    assert.match(await score(), /Right: 1 of 10/);
    assert.equal((await shown(page)).id, keys[2].task);
    // Its hints are back; the answer, never asked for, is not.
    assert.equal(await page.$$eval('#practice-hints li', (l) => l.length), deciding + 1);
    assert.equal(await page.$eval('#practice-answer-shown', (e) => e.textContent), '');
    // The rest answered right: the summary names the one wrong step.
    for (let i = 3; i < keys.length; i += 1) {
      await page.click('#practice-next');
      await page.$eval('#practice-answer', (e, v) => { e.value = v; }, keys[i].answer);
      assert.equal(await page.$eval('#practice-summary', (e) => e.hidden), true);
      await page.click('#practice-check');
    }
    const summary = await page.$eval('#practice-summary', (e) => (e.hidden ? null : e.textContent));
    assert.equal(summary, `The set is done: 8 of 10 right, 1 with the answer or a deciding hint shown. The steps that went wrong: ${wrongStep}.`);
    // The buttons that cannot be pressed look so.
    const looks = await page.$eval('#practice-next', (e) => ({ disabled: e.disabled, opacity: getComputedStyle(e).opacity }));
    assert.deepEqual(looks, { disabled: true, opacity: '0.45' });
    await noViolations(page, 'a set done');
    await page.close();
  });
});
