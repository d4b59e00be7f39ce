// Practice: ten tasks of a set, one at a time, answered on the bits, in a text box or by
// choosing a class; the core makes the tasks, checks the answers and words the verdicts. The
// set is in the link ("#practice/s2-7"); the answers are asked of the core only when a hint
// or the answer is wanted, so they are in neither the link nor the page until then.
import { BitEditor } from './bit_editor.mjs';
import { answerObjects, ask } from './core.mjs';
import { $, compact, element, inPractice } from './dom.mjs';
import { Formats } from './formats.mjs';
import { languageOption, roundOption, settings, texts } from './settings.mjs';
import { stepItem } from './steps.mjs';
import { value } from './value.mjs';

export const Practice = {
  set: null,  // the core's answer for the set: {set, type, kind, level, tasks}
  index: 0,
  results: [],     // per task: null, 'right', 'wrong', 'shown' or 'hinted' (a deciding hint)
  hints: [],       // per task: the solution's steps shown as hints
  answers: [],     // per task: the answer typed or chosen, kept while moving between tasks
  steps: [],       // per task: the step a wrong answer went wrong at, as {topic, name}
  solution: null,  // the shown task's solution, once asked for
  bits: '',        // the bits on the row: the answer's, or the given pattern's

  // Whether the page is in practice mode.
  get on() {
    return inPractice();
  },

  task() {
    return Practice.set.tasks[Practice.index];
  },

  // The task's answer is bytes (typed, or set on the bits).
  answersBytes(task) {
    return ['bytes', 'next', 'previous'].includes(task.asks);
  },

  // The types tasks are set in: every named one the core sets them in, and a designed
  // format once it is chosen.
  fillTypes() {
    $('practice-type')
        .replaceChildren(...Formats.presets.filter((f) => f.practice)
                             .map((f) => element('option', {value: f.name, text: f.name})));
  },
  chooseType(kind) {
    const known = [...$('practice-type').options].some((o) => o.value === kind);
    if (!known && Formats.of(kind)?.practice) {
      $('practice-type').append(element('option', {value: kind, text: kind}));
    }
    $('practice-type').value = kind;
  },

  start() {
    const t = texts();
    Practice.fillTypes();
    Practice.fillKinds();
    $('mode-switch')
        .addEventListener('click', () => (Practice.on ? Practice.leave() : Practice.enter()));
    $('practice-set').addEventListener('submit', (event) => {
      event.preventDefault();
      Practice.chooseSet();
    });
    $('practice-new').addEventListener('click', () => {
      $('practice-seed').value = String(crypto.getRandomValues(new Uint32Array(1))[0] % 1000000000);
      Practice.chooseSet();
    });
    $('practice-answer-form').addEventListener('submit', (event) => {
      event.preventDefault();
      Practice.check();
    });
    $('practice-answer').addEventListener('input', () => Practice.typed());
    $('practice-class').addEventListener('change', () => {
      Practice.answers[Practice.index] = $('practice-class').value;
    });
    $('practice-hint').addEventListener('click', () => Practice.hint());
    $('results-show').addEventListener('click', () => Practice.showResults());
    $('results-files').addEventListener('change', async () => {
      // The files' codes join those in the box.
      const texts = await Promise.all([...$('results-files').files].map((f) => f.text()));
      const box = $('results-codes');
      box.value = [box.value.trim(), ...texts.map((t) => t.trim())].filter((t) => t !== '').join('\n');
    });
    $('results-csv').addEventListener('click', () => Practice.download('results.csv', Practice.resultsCsv, 'text/csv'));
    $('practice-hand-in-save').addEventListener('click', () => Practice.download(
        `${Practice.set.set}.txt`, `${$('practice-hand-in-code').value}\n`, 'text/plain'));
    $('practice-print').addEventListener('click', () => Practice.print(false));
    $('practice-print-key').addEventListener('click', () => Practice.print(true));
    window.addEventListener('afterprint', () => {
      if (document.body.dataset.printing === 'sheet') delete document.body.dataset.printing;
    });
    $('practice-hand-in-copy').addEventListener('click', () => {
      $('practice-hand-in-code').select();
      navigator.clipboard?.writeText($('practice-hand-in-code').value).catch(() => {});
    });
    $('practice-show').addEventListener('click', () => Practice.showAnswer());
    $('practice-previous').addEventListener('click', () => Practice.go(Practice.index - 1));
    $('practice-next').addEventListener('click', () => Practice.go(Practice.index + 1));
    $('mode-switch').textContent = t.practice;
  },

  fillKinds() {
    const t = texts();
    const chosen = $('practice-kind').value || 'mixed';
    $('practice-kind')
        .replaceChildren(
            ...Object.entries(t.kindNames).map(([value,
                                                 text]) => element('option', {value, text})));
    $('practice-kind').value = chosen;
  },

  // Into practice mode: the linked set, else a new set of the chosen type.
  enter(hash) {
    document.body.dataset.mode = 'practice';
    $('mode-switch').textContent = texts().explore;
    if (hash && Practice.open(hash)) return;
    if (Practice.set === null) {
      Practice.chooseType(value.kind);
      if ($('practice-type').value === '') $('practice-type').value = 'single';
      $('practice-new').click();
    } else {
      Practice.writeLink();
    }
    $('practice-title').scrollIntoView?.({block: 'nearest'});
  },

  leave() {
    delete document.body.dataset.mode;
    $('mode-switch').textContent = texts().practice;
    history.replaceState(null, '', value.hash || location.pathname + location.search);
  },

  // "#practice/s2-7"; false when the fragment names no set.
  open(hash) {
    const match = /^#practice\/([a-z0-9._-]+)$/i.exec(hash);
    if (!match) return false;
    if (!Practice.on) {
      document.body.dataset.mode = 'practice';
      $('mode-switch').textContent = texts().explore;
    }
    return Practice.load('', match[1]);
  },

  // The set from the form's choices.
  chooseSet() {
    const seed = $('practice-seed').value.trim();
    if (!/^[0-9]{1,9}$/.test(seed)) {
      $('practice-set-error').textContent = texts().practiceBadSet;
      return;
    }
    $('practice-set-error').textContent = '';
    Practice.load(
        $('practice-type').value,
        `${$('practice-kind').value} ${$('practice-level').value} ${Number(seed)}`,
        $('practice-student').value.trim());
  },

  // Asks the core for a set's tasks (a student's variant of it where a name is given); false
  // when it names none.
  load(type, input, student = '') {
    const options = `${languageOption()} ${roundOption()}`;
    let answer = JSON.parse(ask('practice', type, options, input));
    if (answer.error) return false;
    if (student !== '') answer = JSON.parse(ask('practice', '', options, `${answer.base_set} ${student}`));
    if (answer.error) return false;
    const fresh = Practice.set === null || Practice.set.set !== answer.set;
    Practice.set = answer;
    if (fresh) {
      Practice.index = 0;
      Practice.results = answer.tasks.map(() => null);
      Practice.hints = answer.tasks.map(() => 0);
      Practice.answers = answer.tasks.map(() => '');
      Practice.steps = answer.tasks.map(() => null);
      Practice.restore();
    }
    // The form shows the set, as a linked set is not what the form held.
    Practice.chooseType(answer.type);
    $('practice-kind').value = answer.kind ?? 'mixed';
    $('practice-level').value = String(answer.level);
    $('practice-seed').value = answer.base_set.slice(answer.base_set.lastIndexOf('-') + 1);
    // The name a variant was made for; a variant's link alone leaves the box as it was.
    if (answer.student !== null || answer.set === answer.base_set)
      $('practice-student').value = answer.student ?? '';
    $('practice-task').hidden = false;
    Practice.writeLink();
    Practice.show(fresh);
    return true;
  },

  // The set's progress kept in the browser, so that a reload loses no score.
  storageKey: () => `mantika-practice-${Practice.set.set}`,
  save() {
    try {
      localStorage.setItem(Practice.storageKey(), JSON.stringify({
        results: Practice.results, hints: Practice.hints, answers: Practice.answers,
        steps: Practice.steps, index: Practice.index,
      }));
    } catch {
      // No storage (a private window, storage off): the progress lives as long as the page.
    }
  },
  restore() {
    let kept = null;
    try {
      kept = JSON.parse(localStorage.getItem(Practice.storageKey()) ?? 'null');
    } catch {
      return;
    }
    const n = Practice.set.tasks.length;
    const fits = (list) => Array.isArray(list) && list.length === n;
    if (!kept || !fits(kept.results) || !fits(kept.hints) || !fits(kept.answers)) return;
    Practice.results = kept.results;
    Practice.hints = kept.hints;
    Practice.answers = kept.answers;
    if (fits(kept.steps)) Practice.steps = kept.steps;
    if (Number.isInteger(kept.index) && kept.index >= 0 && kept.index < n) Practice.index = kept.index;
  },

  writeLink() {
    const hash = `#practice/${Practice.set.set}`;
    if (location.hash !== hash) history.replaceState(null, '', hash);
  },

  // The words again in the page's language.
  relanguage() {
    Practice.fillKinds();
    $('mode-switch').textContent = Practice.on ? texts().explore : texts().practice;
    if (Practice.set !== null) Practice.load('', Practice.set.set);
  },

  go(index) {
    if (index < 0 || index >= Practice.set.tasks.length) return;
    Practice.index = index;
    Practice.save();
    Practice.show(true);
  },

  // The task: its question, the bits (given or answered), the box or the classes.
  show(fresh) {
    const t = texts();
    const task = Practice.task();
    const total = Practice.set.tasks.length;
    $('practice-progress').textContent = t.taskOf(Practice.index + 1, total);
    $('practice-id').textContent = task.task;
    Practice.showScore();
    $('practice-question').textContent = task.question;
    $('practice-previous').disabled = Practice.index === 0;
    $('practice-next').disabled = Practice.index === total - 1;
    const bytes = Practice.answersBytes(task);
    const isClass = task.asks === 'class';
    // A fact of the format is written exactly, perhaps as m × 2^e; a row as its four cells; an
    // identity's verdict with its values. Neither a fact nor an identity has bits to show.
    const exact = task.kind === 'format';
    const row = task.asks === 'row';
    const always = task.asks === 'always';
    $('practice-answer-label').textContent = t.answerLabel[
        bytes ? 'bytes' : isClass ? 'class' : exact ? 'value' : row ? 'row' : always ? 'always' : 'decimal'];
    $('practice-answer').hidden = isClass;
    $('practice-answer').inputMode = bytes || exact || row || always ? 'text' : 'decimal';
    $('practice-class').hidden = !isClass;
    if (isClass) {
      const format = Formats.of(task.type);
      const oneNan = format.one_nan;
      const codes = format.classes;
      $('practice-class')
          .replaceChildren(
              element('option', {value: '', text: t.chooseClass}),
              ...codes.map((code) => element('option', {
                             value: code,
                             text: oneNan && code === 'quiet_nan' ? t.oneNan : Formats.classWords[settings.language][code],
                           })));
      $('practice-class').value = Practice.answers[Practice.index];
    } else {
      $('practice-answer').value = Practice.answers[Practice.index];
    }
    // The bits: the answer's for a bytes answer (from the given value for a neighbour, from
    // zeros otherwise), the given pattern's for the others; none for a fact of the format.
    $('practice-bits-label').hidden = exact || always;
    $('practice-bits').hidden = exact || always;
    const given = Practice.givesPattern(task) ? task.given : null;
    const typedBytes = bytes ? Practice.hexDigits(Practice.answers[Practice.index]) : null;
    const digits = 2 * task.byte_size;
    const start = typedBytes !== null && typedBytes.length === digits ? typedBytes :
        given === null                                                ? '0'.repeat(digits) :
                                                                        compact(given);
    $('practice-bits-label').textContent = bytes ? t.answerBits : t.givenBits;
    if (!exact && !always) Practice.drawBits(start, null);
    if (fresh) {
      $('practice-verdict').replaceChildren();
      $('practice-step').hidden = true;
      $('practice-answer-shown').textContent = '';
      Practice.solution = null;
      $('practice-hints').replaceChildren();
      $('practice-hints-title').hidden = true;
      if (Practice.hints[Practice.index] > 0 || Practice.results[Practice.index] === 'shown') {
        Practice.fetchSolution();
        Practice.drawHints();
        if (Practice.results[Practice.index] === 'shown') Practice.showAnswer();
      }
    }
    $('practice-hint').disabled = false;
  },

  showScore() {
    const t = texts();
    const right = Practice.results.filter((r) => r === 'right').length;
    $('practice-score').textContent = t.score(right, Practice.set.tasks.length);
    // Every task answered or given up: the set's summary, with the steps that went wrong.
    const done = Practice.results.every((r) => r !== null);
    $('practice-summary').hidden = !done;
    $('practice-hand-in').hidden = !done;
    if (!done) return;
    // The answers to hand in, as the core writes them into a code (no score in it: the
    // teacher's results check them again).
    const answer = JSON.parse(ask('hand-in', '', '', [Practice.set.set, Practice.set.student ?? '', ...Practice.answers.map((a) => a.replace(/[\r\n]/g, ' '))].join('\n')));
    $('practice-hand-in-code').value = answer.code ?? '';
    const counts = new Map();
    Practice.results.forEach((r, i) => {
      const step = Practice.steps[i];
      if (r !== 'right' && step) counts.set(step.name, (counts.get(step.name) ?? 0) + 1);
    });
    const shown = Practice.results.filter((r) => r === 'shown' || r === 'hinted').length;
    $('practice-summary').textContent = t.setSummary(
        right, Practice.set.tasks.length, shown,
        [...counts].sort((a, b) => b[1] - a[1]).map(([name, n]) => t.stepCount(name, n)));
  },

  // The hex digits of a typed answer, blanks and a 0x left out; null when it is not hex.
  hexDigits(text) {
    const digits = text.replace(/[\s_]/g, '').replace(/^0x/i, '');
    return /^[0-9A-Fa-f]*$/.test(digits) ? digits.toUpperCase() : null;
  },

  // The row of bits of `hex` (most significant first), `lit` bits marked; the core writes
  // them grouped by field.
  drawBits(hex, lit) {
    const task = Practice.task();
    const [x] = answerObjects(ask('inspect', task.type, 'hex', hex));
    if (!x || x.error) return;
    Practice.bits = compact(x.bits);
    // The row keeps its first handlers while the type stays: they look at the task shown.
    BitEditor.render($('practice-bits'), task.type, x.bits, texts(), null, {
      flip: (n) => {
        if (Practice.answersBytes(Practice.task())) Practice.flip(n);
      },
      point: () => {},
    });
    BitEditor.light($('practice-bits'), lit ?? []);
  },

  // A bit of the answer flipped: the box shows the answer's bytes.
  flip(n) {
    const bits = [...Practice.bits];
    const at = bits.length - 1 - n;
    bits[at] = bits[at] === '1' ? '0' : '1';
    const hex = BitEditor.hex(bits.join(''));
    const spaced = hex.match(/.{2}/g).join(' ');
    $('practice-answer').value = spaced;
    Practice.answers[Practice.index] = spaced;
    Practice.drawBits(hex, null);
    $('practice-bits').querySelector(`button.bit[data-bit="${n}"]`)?.focus();
  },

  // A typed answer: the bits follow the box while it holds the type's bytes.
  typed() {
    const text = $('practice-answer').value;
    Practice.answers[Practice.index] = text;
    const task = Practice.task();
    if (!Practice.answersBytes(task)) return;
    const digits = Practice.hexDigits(text);
    if (digits !== null && digits.length === 2 * task.byte_size) Practice.drawBits(digits, null);
  },

  check() {
    const task = Practice.task();
    const answer = task.asks === 'class' ? $('practice-class').value : $('practice-answer').value;
    Practice.answers[Practice.index] = answer;
    const verdict =
        JSON.parse(ask('check', '', languageOption(), `${task.task} ${answer}`));
    const lines = verdict.message ?? [verdict.error];
    $('practice-verdict')
        .replaceChildren(
            ...lines.map((line, i) => element('p', {
                           class: i === 0 ? (verdict.verdict === 'right' ? 'right' : 'wrong') : '',
                           text: line,
                         })));
    if (verdict.verdict !== 'unreadable' &&
        !['shown', 'hinted', 'right'].includes(Practice.results[Practice.index])) {
      Practice.results[Practice.index] = verdict.verdict;
    }
    if (verdict.verdict === 'wrong') {
      Practice.steps[Practice.index] = {topic: verdict.step, name: verdict.step_name};
    }
    Practice.save();
    Practice.showScore();
    // The answer's bits, those that differ lit; or the given bits, those to look at lit.
    if (!Practice.answersBytes(task) && Practice.givesPattern(task))
      Practice.drawBits(Practice.givenHex(task), verdict.bits);
    else if (verdict.answer_bytes)
      Practice.drawBits(compact(verdict.answer_bytes), verdict.bits);
    if (verdict.verdict === 'wrong') {
      Practice.showWrongStep(verdict.step);
    } else {
      $('practice-step').hidden = true;
    }
  },

  // Whether the task gives a pattern of its own type (a conversion gives one of another).
  givesPattern(task) {
    return !['to-bytes', 'operation', 'convert', 'format', 'identity'].includes(task.kind);
  },

  resultsCsv: '',

  // A text saved as a file of the browser's downloads.
  download(name, text, type) {
    const link = element('a', {href: URL.createObjectURL(new Blob([text], {type}))});
    link.download = name;
    link.click();
    URL.revokeObjectURL(link.href);
  },

  // The teacher's view: every code's answers checked again by the core, a table of students
  // and tasks, the steps most often wrong, and the codes not counted.
  showResults() {
    const t = texts();
    const answer = JSON.parse(ask('results', '', languageOption(),
                                  `${$('results-set').value.trim()}\n${$('results-codes').value}`));
    $('results-error').textContent = answer.error ? t.practiceBadSet : '';
    $('results-csv').hidden = Boolean(answer.error) || answer.students.length === 0;
    if (answer.error) return;
    Practice.resultsCsv = answer.csv;
    const count = Math.max(0, ...answer.students.map((s) => s.cells.length));
    const head = element('tr', {}, ...[t.resultsStudent, t.resultsSetColumn, t.resultsRight,
                                    ...Array.from({length: count}, (_, i) => String(i + 1))]
                                       .map((text) => element('th', {text, scope: 'col'})));
    const rows = answer.students.map((s) => element('tr', {}, ...[
      element('th', {text: s.student, scope: 'row'}), element('td', {text: s.set}),
      element('td', {text: `${s.right}/${s.cells.length}`}),
      ...s.cells.map((c) => element('td', {
        class: c.verdict ?? 'none',
        text: !c.answered ? '—' : c.verdict === 'right' ? '✓' : c.verdict === 'wrong' ? c.step_name : t.resultsUnreadable,
        title: !c.answered ? t.resultsNone : '',
      })),
    ]));
    const table = element('table', {class: 'results-table'}, element('thead', {}, head), element('tbody', {}, ...rows));
    const parts = [table];
    if (answer.wrong_steps.length > 0) {
      parts.push(element('p', {class: 'steps-title', text: t.resultsSteps}),
                 element('ol', {}, ...answer.wrong_steps.map((w) => element('li', {text: `${w.name}: ${w.count}`}))));
    }
    if (answer.refused.length > 0) {
      parts.push(element('p', {class: 'steps-title', text: t.resultsRefused}),
                 element('ul', {}, ...answer.refused.map((r) => element('li', {
                   text: `${r.code} (${r.reason === 'damaged' ? t.resultsDamaged : t.resultsOtherSet})`}))));
    }
    $('results-body').replaceChildren(...parts);
  },

  // The set (the student's variant) on paper, as exercise --export html prints it: the core
  // writes the sheet and its print stylesheet, adopted for print alone.
  print(key) {
    const input = `${Practice.set.set} ${Practice.set.student ?? ''}`.trim();
    const answer = JSON.parse(ask('worksheet', '', `${languageOption()}${key ? ' key' : ''}`, input));
    if (answer.error) return;
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(`@media print { ${answer.style} }`);
    document.adoptedStyleSheets = [sheet];
    $('printed-sheet').innerHTML = answer.html;
    document.body.dataset.printing = 'sheet';
    window.print();
  },

  // The pattern a task gives (to read, classify, or find the neighbour of).
  givenHex(task) {
    return compact(task.given);
  },

  fetchSolution() {
    if (Practice.solution === null) {
      Practice.solution = JSON.parse(
          ask('solution', '', languageOption(), Practice.task().task));
    }
    return Practice.solution;
  },

  // The step of the solution a wrong answer went wrong at, beside the verdict.
  showWrongStep(topic) {
    const step = Practice.fetchSolution().steps.steps.find((s) => s.topic === topic);
    $('practice-step').hidden = step === undefined;
    if (step === undefined) return;
    // Numbered as in the solution.
    $('practice-step-list').start = Practice.solution.steps.steps.indexOf(step) + 1;
    $('practice-step-list').replaceChildren(stepItem(step));
  },

  // One more step of the solution.
  hint() {
    const steps = Practice.fetchSolution().steps.steps;
    const shown = Math.min(steps.length, Practice.hints[Practice.index] + 1);
    Practice.hints[Practice.index] = shown;
    // A hint that decides the answer (the rounding, the fields, the bytes, the class, the
    // value; the last step always) gives it away: the task no longer counts as solved unaided.
    const task = Practice.task();
    const deciding = Practice.answersBytes(task) ?
        ['rounding', 'fields', 'bytes', 'operation', 'result'] :
        task.asks === 'class'  ? ['class'] :
        task.asks === 'always' ? ['result', 'exact'] :
                                 ['exact'];
    const step = steps[shown - 1];
    if ((shown === steps.length || deciding.includes(step.topic)) &&
        [null, 'wrong'].includes(Practice.results[Practice.index])) {
      Practice.results[Practice.index] = 'hinted';
      Practice.showScore();
    }
    Practice.save();
    Practice.drawHints();
  },

  drawHints() {
    const steps = Practice.fetchSolution().steps.steps;
    const shown = Practice.hints[Practice.index];
    $('practice-hints').replaceChildren(...steps.slice(0, shown).map(stepItem));
    $('practice-hints-title').hidden = shown === 0;
    $('practice-hint').disabled = shown >= steps.length;
    if (shown >= steps.length)
      $('practice-hint').textContent = texts().noMoreHints;
    else
      $('practice-hint').textContent = texts().hint;
  },

  showAnswer() {
    const solution = Practice.fetchSolution();
    const t = texts();
    const task = Practice.task();
    const shown = task.asks === 'class' ?
        (Formats.of(task.type).one_nan && solution.answer === 'quiet_nan' ?
             t.oneNan :
             Formats.classWords[settings.language][solution.answer]) :
        solution.answer_words;
    $('practice-answer-shown').textContent = `${t.answerIs} ${shown}`;
    if (Practice.results[Practice.index] !== 'right') {
      Practice.results[Practice.index] = 'shown';
      Practice.save();
      Practice.showScore();
    }
  },
};
