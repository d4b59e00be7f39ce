// The page's two text tables say the same things: every key of the English table, nested ones
// too, has a Russian text of the same kind, and the other way round.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { MantikaTexts } from '../../web/page/modules/texts.mjs';

const { en, ru } = MantikaTexts;

// Every key path with the kind of its value: "classes.zero string", "noPanel function".
function shape(table, prefix = '') {
  return Object.entries(table).flatMap(([key, value]) => (typeof value === 'object'
    ? shape(value, `${prefix}${key}.`)
    : [`${prefix}${key} ${typeof value}`]));
}

test('English and Russian have the same keys', () => {
  assert.deepEqual(shape(ru).sort(), shape(en).sort());
});

// A key written twice in a table is silently the later one's: each top-level key once.
test('no key is written twice in a table', async () => {
  for (const name of ['texts_en.mjs', 'texts_ru.mjs']) {
    const source = await readFile(path.join(path.dirname(fileURLToPath(import.meta.url)), '../../web/page/modules', name), 'utf8');
    const keys = [...source.matchAll(/^  ([A-Za-z]\w*):/gm)].map((m) => m[1]);
    assert.deepEqual(keys.filter((k, i) => keys.indexOf(k) !== i), [], name);
  }
});

test('every function takes as many values in both languages', () => {
  for (const [key, value] of Object.entries(en)) {
    if (typeof value === 'function') assert.equal(ru[key].length, value.length, key);
  }
});

// Every element the page words by key names a text of its own in both languages, not a
// list or a function (which would show as "[object Object]" or as source).
test('every data-text key of the page names a string in both languages', async () => {
  const html = await readFile(path.join(path.dirname(fileURLToPath(import.meta.url)), '../../web/page/index.html'), 'utf8');
  const keys = [...html.matchAll(/data-text="([^"]+)"/g)].map((m) => m[1]);
  assert.ok(keys.length > 10);
  for (const key of keys) {
    assert.equal(typeof en[key], 'string', `en.${key}`);
    assert.equal(typeof ru[key], 'string', `ru.${key}`);
  }
});
