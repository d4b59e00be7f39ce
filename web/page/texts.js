// The page's own words in its two languages. What the core says (the windows' messages and
// texts, the panel's field texts) comes from the core as it stands.
'use strict';

const MantikaTexts = {
  en: {
    starting: 'Starting the exact core\u2026',
    howStored: 'How it is stored',
    stepsHint: 'Point at a step, or move to it with Tab, to light the bits it decides.',
    shortestBeside: 'Shortest text that reads back as these bytes:',
    markHint: (mark, other) => `The decimal mark chosen is “${mark}”; this text reads with “${other}”: choose it under Decimal mark.`,
    boxShortest: 'The decimal box holds the shortest text that reads back as these bytes, not the value itself, which is exactly',
    specials: 'Special values',
    showAllLines: (n) => `Show all ${n} lines`,
    formula: 'Value:',
    exponentField: 'exponent field',
    unbiasedExponent: 'exponent without the bias',
    unbiasedChoice: 'without the bias',
    fractionHex: 'fraction (hex)',
    setFields: 'Set the fields',
    fieldRange: (x, unbiased) =>
        `The ${x.field === 'integer' ? 'integer bit' : x.field} does not fit: ${
            x.field === 'exponent' && unbiased ?
                `without the bias it runs from ${1 - 2 ** (x.exponent_bits - 1)} to ${
                    2 ** (x.exponent_bits - 1)}` :
                x.field === 'exponent' ?
                `the field holds 0 to ${2 ** x.exponent_bits - 1}` :
                x.field === 'fraction' ?
                `the fraction has ${x.fraction_bits} bits (hex digits 0-9, A-F)` :
                'it is 0 or 1'}.`,
    copyBytes: 'Copy the bytes',
    copyMemory: 'Copy the memory order',
    copyLink: 'Copy the link',
    copiedWhat: (what, text) => `Copied ${what === 'link' ? 'the link' : text}.`,
    titleOf: (name, kind) => `${name} as ${kind} \u2014 Mantika`,
    typeHint: (kind, size, window) => `${kind}: ${size.replace(/[()]/g, '')}; ${
        window ? 'read and shown as the windows do.' : 'no window: read correctly rounded.'}`,
    bitWeight: (w, exact, step) => {
      const by = step === null ? '' : `; set in step ${step}`;
      if (w.field === 'sign') return `Bit ${w.bit}, the sign: 1 makes the value negative${by}.`;
      if (w.field === 'exponent')
        return `Bit ${w.bit}, exponent field: adds 2^${w.field_power} = ${
            2 ** w.field_power} to the field${by}.`;
      const name = w.field === 'integer' ? 'the integer bit' : 'fraction';
      if (w.power === null)
        return `Bit ${w.bit}, ${name}: part of the payload${
            w.quiet ? ', the quiet bit (1: a quiet NaN)' : ''}; it has no value${by}.`;
      return `Bit ${w.bit}, ${name}: worth 2^${w.power} = ${exact} in this value${by}.`;
    },
    // What the windows' messages say, for a message in the other language.
    windowGloss: {
      bad_character: (m) => `Bad character: '${m.character}'.`,
      not_a_number: (m) => `'${MantikaTexts.cut(m.input ?? '')}' is not a floating point number.`,
      overflow: () => 'Overflow: the number is too large for this type.',
      invalid_operation: () =>
          'Invalid operation: these bytes have no decimal value (a NaN, or a pattern the x87 rejects).',
    },
    subtitle:
        'How numbers lie in a computer\u2019s memory: single, double and extended, and the formats met beside them.',
    language: 'Language',
    mark: 'Decimal mark',
    markComma: 'comma ,',
    markPoint: 'point .',
    converter: 'Converter',
    type: 'Type',
    byteCount: (n) => `(${n} byte${n === 1 ? '' : 's'})`,
    otherFormats:
        'The x87\u2019s three types are read and shown as the windows do; half, bfloat16, quad and the 8-bit e5m2 and e4m3 have no window and are read correctly rounded.',
    noPanel: (type) => `The analysis panel shows the x87\u2019s types only; ${
        type} is taken apart in the bits above and the facts below.`,
    everyType: 'In every format',
    decimalBox: 'Decimal number',
    hexBox: 'Bytes in hex, most significant first',
    toHex: 'To bytes',
    toDec: 'To decimal',
    yes: 'Yes',
    no: 'No',
    // The windows ask in Russian; the page says what they ask.
    questionGloss: {
      'Строка короткая. Дополнить нулями слева?':
          'The text is short. Pad it with zeros on the left?',
      'Строка длинная. Укоротить?': 'The text is long. Cut it?',
    },
    bitEditor: 'Bits',
    bitHint: 'Click a bit, or press Space on it, to flip it; the arrow keys move along the row.',
    bitLabel: (n, field, value) => `bit ${n}, ${field}: ${value}`,
    fieldSign: 'sign',
    fieldExponent: 'exponent',
    fieldInteger: 'integer bit',
    fieldFraction: 'fraction',
    practice: 'Practice',
    explore: 'Explore',
    practiceHint:
        'Ten tasks at a time, checked step by step. Send the link: the class gets the same ten tasks (the answers are not in it).',
    practiceKind: 'Kind',
    practiceLevel: 'Level',
    practiceSeed: 'Set number',
    practiceStart: 'Start',
    practiceNew: 'New set',
    practiceBadSet: 'The set number is a whole number from 0 to 999999999.',
    kindNames: {
      mixed: 'mixed',
      'to-bytes': 'decimal to bytes',
      'to-decimal': 'bytes to decimal',
      classify: 'classify',
      neighbour: 'neighbours and ulp',
      operation: 'one operation',
    },
    taskOf: (n, total) => `Task ${n} of ${total}`,
    score: (right, total) => `Right: ${right} of ${total}`,
    setSummary: (right, total, shown, steps) => `The set is done: ${right} of ${total} right${
        shown ? `, ${shown} with the answer or a deciding hint shown` : ''}. ${
        steps.length ? `The steps that went wrong: ${steps.join(', ')}.` : 'No step went wrong.'}`,
    stepCount: (name, n) => (n === 1 ? name : `${name} (${n} times)`),
    givenBits: 'The given bits:',
    answerBits: 'Your answer on the bits (click a bit to flip it):',
    answerLabel: {
      bytes: 'Your answer: the bytes in hex, most significant first, or the bits',
      decimal: 'Your answer: a decimal number',
      class: 'Your answer: the class',
    },
    chooseClass: 'choose a class',
    oneNan: 'NaN',
    check: 'Check',
    hint: 'Hint',
    hints: 'Hints: the solution step by step',
    noMoreHints: 'No more hints',
    showAnswer: 'Show the answer',
    answerIs: 'Answer:',
    wrongStep: 'The step where it went wrong:',
    previousTask: 'Previous task',
    nextTask: 'Next task',
    arithmetic: 'Arithmetic',
    arithmeticHint:
        'The value above is the first operand. Each operation rounds its exact result once, to nearest with ties to even, as IEEE 754 does; the steps are those of mantika calc.',
    firstOperand: 'First operand:',
    operation: 'Operation',
    secondOperand: 'Second operand (a number, or 0x and the pattern)',
    specialOperand: 'or a special value',
    chooseSpecial: '—',
    onTheX87: 'As the x87 computes it (single, double): in extended, then stored',
    compute: 'Compute',
    roundingLabel: 'The exact result between the two values it can round to',
    towardZero: 'toward zero',
    awayFromZero: 'away from zero',
    exactResult: 'exact',
    taken: 'taken',
    expressionError: (e) => {
      const at = e.column ? `column ${e.column}: ` : '';
      const found = e.found ? `'${e.found}'` : '';
      const words = {
        empty: 'the expression is empty',
        expected_operand: found ? `a number, '(' or a function was expected, not ${found}` :
                                  'the expression ends where a number was expected',
        expected_operator: `an operator was expected, not ${found}`,
        unexpected_character: `${found} is not part of an expression`,
        unclosed_parenthesis: 'this parenthesis is not closed',
        unmatched_parenthesis: '\')\' closes no parenthesis',
        unknown_function: `no function ${found} (there are sqrt and fma)`,
        expected_parenthesis: '\'(\' was expected after the function\'s name',
        argument_count: `${e.found} takes ${e.takes} argument${e.takes === 1 ? '' : 's'}`,
        too_deep: 'nested more than 100 deep',
        too_long: 'more than 1000 operations',
        hex_length: `${e.found} has ${e.given_digits} hex digits; the type takes ${e.takes_digits}`,
        not_a_number: `${found} is not a valid floating point value`,
        overflow: `${found}: floating point overflow`,
      };
      return at + (words[e.error_code] ?? e.error);
    },
    numberLine: 'Number line',
    lineLabel: 'The stored value among its neighbours',
    previous: 'previous',
    stored: 'stored',
    next: 'next',
    typed: 'typed',
    nearest: 'nearest',
    ulpBetween: 'one ulp',
    noLine: 'No neighbours: this pattern is not a number, or the x87 rejects it.',
    staleNote: (what, type) =>
        `Not converted. The bits and the facts below still belong to the previous value, ${
            what} as ${type}.`,
    panel: 'Analysis',
    threeTypes: 'In each type',
    glossaryTitle: 'Glossary',
    typedNumber: (t) => `The typed number ${t} as each type stores it.`,
    hexInput: (t) => `The bytes ${t} as the selected type holds them.`,
    bytes: 'bytes',
    memoryOrder: 'in memory (lowest address first)',
    class: 'class',
    exact: 'exact value',
    windowText: 'the window shows',
    rounding: 'rounding',
    roundingText: (r, u) =>
        (r === 'exact'  ? 'exact' :
             u === null ? `${r === 'up' ? 'up' : 'down'}, beyond the largest value` :
                          `${r === 'up' ? 'up' : 'down'} by ${u} ulp`),
    nearestValue: 'nearest value',
    nearestSteps: (n) =>
        (n === 0 || n === null ? 'the stored one' :
                                 `the window\u2019s reading missed it by ${Math.abs(n)} step${
                                     Math.abs(n) === 1 ? '' : 's'}`),
    previousValue: 'previous value',
    nextValue: 'next value',
    ulp: 'ulp (step to the next)',
    shortest: 'shortest text',
    none: 'none',
    rejected: 'none: the x87 rejects this pattern',
    showAll: (n) => `Show all ${n} characters`,
    showLess: 'Show less',
    copy: 'Copy',
    copied: 'Copied',
    error: 'error',
    panelType: 'type:',
    bitNumbers: 'bit numbers',
    signBitValue: 'sign bit',
    exponentValue: 'exponent field',
    mantissaValue: 'fraction field',
    valueClass: 'Kind of value',
    lampOn: 'yes',
    lampOff: 'no',
    classNaN: 'not a number',
    classInf: 'infinity',
    classNorm: 'normal value',
    classDenorm: 'denormal value',
    classZero: 'zero',
    signCaption: 'sign',
    unbiased: 'Unbiased exponent:',
    fullMantissa: 'Full mantissa:',
    binary: 'In binary',
    integerAlways: 'in extended this is always 1',
    footer: 'Works offline; nothing leaves this page.',
    classNotes: {
      zero: 'Exponent field and significand all 0 bits; the sign still counts: +0 and −0.',
      denormal:
          'Exponent field 0: no hidden 1, the smallest exponent; the value fades out in equal steps towards zero.',
      normal: 'A 1 before the point and the exponent field minus the bias as the power of two.',
      infinity: 'Exponent field all ones, fraction 0: beyond every finite value.',
      quiet_nan: 'Not a number; arithmetic passes it on.',
      signalling_nan: 'Not a number; using it raises the invalid-operation exception.',
      pseudo_denormal:
          'Exponent field 0 with the integer bit 1: the x87 accepts it, taking its exponent as 1 − 16383, the same as field 1; it never makes one itself.',
      unnormal:
          'Integer bit 0 with an exponent field neither 0 nor all ones: the x87 rejects it as an invalid operand.',
      pseudo_infinity:
          'Exponent field all ones, integer bit 0, fraction 0: the x87 rejects it as an invalid operand.',
      pseudo_nan:
          'Exponent field all ones, integer bit 0, fraction not 0: the x87 rejects it as an invalid operand.',
    },
    indefinite: 'the x87\u2019s own NaN, "indefinite"',
    glossary: [
      {
        id: 'ulp',
        term: 'ulp',
        pattern: /\bulp\b/,
        text:
            'Unit in the last place: the step from a value to the next one the type can hold. It is the weight of the last fraction bit, and it doubles from one power of two to the next.'
      },
      {
        id: 'bias',
        term: 'exponent field and bias',
        pattern: /\bexponent field\b|\bbias\b/i,
        text:
            'The exponent is stored with a bias added, so that the field is never negative: single adds 127, double 1023, extended and quad 16383. The field 0 and the field of all ones are kept for zeros, denormals, infinities and NaNs.'
      },
      {
        id: 'denormal',
        term: 'denormal',
        pattern: /\bdenormals?\b/i,
        text:
            'A value below the smallest normal one: exponent field 0, no hidden 1 before the point, the exponent held at its smallest. Denormals fill the gap to zero in equal steps, losing precision as they shrink.'
      },
      {
        id: 'guard',
        term: 'guard bit',
        pattern: /\bguard bit\b/i,
        text:
            'The first bit after the last one kept. With the sticky bit it decides the rounding: guard 0 rounds down, guard 1 with sticky 1 rounds up.'
      },
      {
        id: 'sticky',
        term: 'sticky bit',
        pattern: /\bsticky bit\b/i,
        text:
            'Whether any bit after the guard bit is 1. Guard 1 and sticky 0 is exactly halfway: the tie goes to the even neighbour, the one whose last bit is 0.'
      },
      {
        id: 'even',
        term: 'rounding to nearest, ties to even',
        pattern: /\beven neighbour\b/i,
        text:
            'The rule every conversion here follows: the nearest value the type holds; exactly halfway, the one whose last bit is 0, so that ties do not all go one way.'
      },
      {
        id: 'integer',
        term: 'integer bit',
        pattern: /\binteger bit\b/i,
        text:
            'The bit before the point. Single and double do not store it (it is 1 for normal values, 0 for denormals); the x87\u2019s extended stores it, which makes patterns possible that have no meaning.'
      },
      {
        id: 'odd',
        term: 'the x87\u2019s odd classes',
        pattern: /pseudo-denormal|pseudo-infinity|pseudo-NaN|\bunnormal\b/i,
        text:
            'Extended patterns whose stored integer bit contradicts the exponent: a pseudo-denormal (field 0, integer bit 1) the x87 still reads; an unnormal, a pseudo-infinity and a pseudo-NaN (integer bit 0 where it must be 1) it rejects as invalid operands.'
      },
      {
        id: 'nan',
        term: 'quiet and signalling NaN',
        pattern: /\b(?:quiet |signalling )?NaN\b/,
        text:
            'Not a number: exponent field all ones, fraction not 0. The top fraction bit tells a quiet NaN (1), which arithmetic passes on, from a signalling one (0), whose use raises the invalid-operation exception. The other fraction bits are the payload.'
      },
    ],
    // The core's problems by their code, for the formats without a window.
    problems: {
      not_a_number: (x) => `'${MantikaTexts.cut(x.input)}' is not a valid floating point value.`,
      length: (x) =>
          (x.given_digits % 2 === 0 ?
               `${x.given_digits / 2} byte${x.given_digits === 2 ? '' : 's'} given, ${
                   x.type} takes ${x.takes_digits / 2}` :
               `${x.given_digits} hex digit${x.given_digits === 1 ? '' : 's'} given, ${
                   x.type} takes ${x.takes_digits} hex digits`),
      bad_characters: (x) => `bad hex character${x.characters.length === 1 ? '' : 's'} ${
          x.characters.map((c) => `'${c}'`).join(', ')}`,
      not_utf8: () => 'the text is not valid UTF-8',
    },
  },
  ru: {
    starting: 'Запускается точное ядро\u2026',
    howStored: 'Как оно хранится',
    stepsHint:
        'Наведите указатель на шаг или перейдите к нему клавишей Tab: подсветятся биты, которые он определяет.',
    shortestBeside: 'Кратчайший текст, который читается в эти байты:',
    markHint: (mark, other) => `Выбран десятичный разделитель «${mark}»; этот текст читается со знаком «${other}»: выберите его в поле «Десятичный разделитель».`,
    boxShortest: 'В поле — кратчайший текст, который читается обратно в эти байты, а не само значение; оно точно равно',
    specials: 'Особые значения',
    showAllLines: (n) => `Показать все строки (${n})`,
    formula: 'Значение:',
    exponentField: 'поле порядка',
    unbiasedExponent: 'порядок без смещения',
    unbiasedChoice: 'без смещения',
    fractionHex: 'дробная часть (hex)',
    setFields: 'Задать поля',
    fieldRange: (x, unbiased) => `${
        x.field === 'sign'         ? 'Знак' :
            x.field === 'exponent' ? 'Порядок' :
            x.field === 'integer'  ? 'Целый бит' :
                                     'Дробная часть'} не помещается: ${
        x.field === 'exponent' && unbiased ?
            `без смещения он от ${1 - 2 ** (x.exponent_bits - 1)} до ${
                2 ** (x.exponent_bits - 1)}` :
            x.field === 'exponent' ? `поле вмещает от 0 до ${2 ** x.exponent_bits - 1}` :
            x.field === 'fraction' ? `в дробной части ${
                                         MantikaTexts.count(
                                             x.fraction_bits, 'бит', 'бита',
                                             'битов')} (цифры 0-9, A-F)` :
                                     'это 0 или 1'}.`,
    copyBytes: 'Копировать байты',
    copyMemory: 'Копировать порядок в памяти',
    copyLink: 'Копировать ссылку',
    copiedWhat: (what, text) => `Скопировано: ${what === 'link' ? 'ссылка' : text}.`,
    titleOf: (name, kind) => `${name} как ${kind} \u2014 Mantika`,
    typeHint: (kind, size, window) => `${kind}: ${size.replace(/[()]/g, '')}; ${
        window ? 'читается и показывается так, как в окнах.' :
                 'окна нет: читается с правильным округлением.'}`,
    bitWeight: (w, exact, step) => {
      const by = step === null ? '' : `; задан на шаге ${step}`;
      if (w.field === 'sign') return `Бит ${w.bit}, знак: 1 делает значение отрицательным${by}.`;
      if (w.field === 'exponent')
        return `Бит ${w.bit}, поле порядка: добавляет к полю 2^${w.field_power} = ${
            2 ** w.field_power}${by}.`;
      const name = w.field === 'integer' ? 'целый бит' : 'дробная часть';
      if (w.power === null)
        return `Бит ${w.bit}, ${name}: часть полезной нагрузки${
            w.quiet ? ', бит «тихого» не-числа (1 — тихое)' : ''}; значения не имеет${by}.`;
      return `Бит ${w.bit}, ${name}: весит 2^${w.power} = ${exact} в этом значении${by}.`;
    },
    windowGloss: {
      bad_character: (m) => `Не шестнадцатеричный символ: «${m.character}».`,
      not_a_number: (m) => `«${MantikaTexts.cut(m.input ?? '')}» — не число с плавающей точкой.`,
      overflow: () => 'Переполнение: число слишком велико для этого типа.',
      invalid_operation: () =>
          'Недопустимая операция: у этих байтов нет десятичного значения (не-число или образ, который x87 отвергает).',
    },
    subtitle:
        'Как числа лежат в памяти компьютера: single, double и extended и форматы, что встречаются рядом с ними.',
    language: 'Язык',
    mark: 'Десятичный разделитель',
    markComma: 'запятая ,',
    markPoint: 'точка .',
    converter: 'Преобразование',
    type: 'Тип',
    byteCount: (n) => `(${MantikaTexts.count(n, 'байт', 'байта', 'байтов')})`,
    otherFormats:
        'Три типа x87 читаются и показываются так, как в окнах; у half, bfloat16, quad и 8-битных e5m2 и e4m3 окна нет, они читаются с правильным округлением.',
    noPanel: (type) => `Панель анализа показывает только типы x87; ${
        type} разобран в битах выше и в сведениях ниже.`,
    everyType: 'Во всех форматах',
    decimalBox: 'Десятичное число',
    hexBox: 'Байты в шестнадцатеричном виде, старший первым',
    toHex: 'В байты',
    toDec: 'В десятичное',
    yes: 'Да',
    no: 'Нет',
    questionGloss: {},
    bitEditor: 'Биты',
    bitHint: 'Щелчок по биту или пробел на нём меняет его; стрелки двигают по ряду.',
    bitLabel: (n, field, value) => `бит ${n}, ${field}: ${value}`,
    fieldSign: 'знак',
    fieldExponent: 'порядок',
    fieldInteger: 'целый бит',
    fieldFraction: 'дробная часть мантиссы',
    practice: 'Практика',
    explore: 'Обзор',
    practiceHint:
        'Десять заданий за раз, с проверкой по шагам. Отправьте ссылку: класс получит те же десять заданий (ответов в ней нет).',
    practiceKind: 'Вид',
    practiceLevel: 'Уровень',
    practiceSeed: 'Номер набора',
    practiceStart: 'Начать',
    practiceNew: 'Новый набор',
    practiceBadSet: 'Номер набора — целое число от 0 до 999999999.',
    kindNames: {
      mixed: 'вперемешку',
      'to-bytes': 'из десятичного в байты',
      'to-decimal': 'из байтов в десятичное',
      classify: 'класс',
      neighbour: 'соседи и ulp',
      operation: 'одна операция',
    },
    taskOf: (n, total) => `Задание ${n} из ${total}`,
    score: (right, total) => `Верно: ${right} из ${total}`,
    setSummary: (right, total, shown, steps) => `Набор пройден: верно ${right} из ${total}${
        shown ? `, ещё ${shown} — после показа ответа или решающей подсказки` : ''}. ${
        steps.length ? `Шаги с ошибками: ${steps.join(', ')}.` : 'Ошибок ни на одном шаге.'}`,
    stepCount: (name, n) => (n === 1 ? name :
        `${name} (${MantikaTexts.count(n, 'раз', 'раза', 'раз')})`),
    givenBits: 'Данные биты:',
    answerBits: 'Ваш ответ в битах (щёлкните бит, чтобы переключить его):',
    answerLabel: {
      bytes: 'Ваш ответ: байты в шестнадцатеричном виде, старший первым, или биты',
      decimal: 'Ваш ответ: десятичное число',
      class: 'Ваш ответ: класс',
    },
    chooseClass: 'выберите класс',
    oneNan: 'NaN',
    check: 'Проверить',
    hint: 'Подсказка',
    hints: 'Подсказки: решение по шагам',
    noMoreHints: 'Подсказок больше нет',
    showAnswer: 'Показать ответ',
    answerIs: 'Ответ:',
    wrongStep: 'Шаг, где случилась ошибка:',
    previousTask: 'Предыдущее задание',
    nextTask: 'Следующее задание',
    arithmetic: 'Арифметика',
    arithmeticHint:
        'Значение выше — первый операнд. Каждая операция округляет свой точный результат один раз, к ближайшему, при равенстве к чётному, как требует IEEE 754; шаги те же, что у mantika calc.',
    firstOperand: 'Первый операнд:',
    operation: 'Операция',
    secondOperand: 'Второй операнд (число или 0x и образец)',
    specialOperand: 'или особое значение',
    chooseSpecial: '—',
    onTheX87: 'Как считает x87 (single, double): в extended, затем сохранение',
    compute: 'Вычислить',
    roundingLabel: 'Точный результат между двумя значениями, к которым он может округлиться',
    towardZero: 'к нулю',
    awayFromZero: 'от нуля',
    exactResult: 'точный',
    taken: 'выбрано',
    expressionError: (e) => {
      const at = e.column ? `столбец ${e.column}: ` : '';
      const found = e.found ? `«${e.found}»` : '';
      const words = {
        empty: 'выражение пусто',
        expected_operand: found ? `ожидалось число, «(» или функция, а не ${found}` :
                                  'выражение кончается там, где ожидалось число',
        expected_operator: `ожидался знак операции, а не ${found}`,
        unexpected_character: `${found} не может стоять в выражении`,
        unclosed_parenthesis: 'эта скобка не закрыта',
        unmatched_parenthesis: '«)» не закрывает никакой скобки',
        unknown_function: `нет функции ${found} (есть sqrt и fma)`,
        expected_parenthesis: 'после имени функции ожидалась «(»',
        argument_count: `${e.found} принимает аргументов: ${e.takes}`,
        too_deep: 'вложенность глубже 100',
        too_long: 'больше 1000 операций',
        hex_length: `в ${e.found} цифр: ${e.given_digits}, а тип занимает ${e.takes_digits}`,
        not_a_number: `${found} — не число с плавающей точкой`,
        overflow: `${found}: переполнение`,
      };
      return at + (words[e.error_code] ?? e.error);
    },
    numberLine: 'Числовая прямая',
    lineLabel: 'Хранимое значение среди соседей',
    previous: 'предыдущее',
    stored: 'хранимое',
    next: 'следующее',
    typed: 'введённое',
    nearest: 'ближайшее',
    ulpBetween: 'один ulp',
    noLine: 'Соседей нет: этот образ не число или x87 его отвергает.',
    staleNote: (what, type) =>
        `Не преобразовано. Биты и данные ниже всё ещё относятся к прежнему значению: ${what} как ${
            type}.`,
    panel: 'Анализ',
    threeTypes: 'В каждом типе',
    glossaryTitle: 'Словарь терминов',
    typedNumber: (t) => `Введённое число ${t} так, как его хранит каждый тип.`,
    hexInput: (t) => `Байты ${t} в выбранном типе.`,
    bytes: 'байты',
    memoryOrder: 'в памяти (младший адрес первым)',
    class: 'класс',
    exact: 'точное значение',
    windowText: 'окно показывает',
    rounding: 'округление',
    roundingText: (r, u) =>
        (r === 'exact'  ? 'точно' :
             u === null ? `${r === 'up' ? 'вверх' : 'вниз'}, за пределами наибольшего значения` :
                          `${r === 'up' ? 'вверх' : 'вниз'} на ${u} ulp`),
    nearestValue: 'ближайшее значение',
    nearestSteps: (n) =>
        (n === 0 || n === null ? 'хранимое' : `чтение окна промахнулось на ${Math.abs(n)} шаг.`),
    previousValue: 'предыдущее значение',
    nextValue: 'следующее значение',
    ulp: 'ulp (шаг до следующего)',
    shortest: 'кратчайший текст',
    none: 'нет',
    rejected: 'нет: x87 отвергает этот образ',
    showAll: (n) => `Показать все ${n} знаков`,
    showLess: 'Свернуть',
    copy: 'Копировать',
    copied: 'Скопировано',
    error: 'ошибка',
    panelType: 'тип:',
    bitNumbers: 'номера битов',
    signBitValue: 'значение знакового бита',
    exponentValue: 'значение порядка',
    mantissaValue: 'значение мантиссы',
    valueClass: 'Тип значения',
    lampOn: 'да',
    lampOff: 'нет',
    classNaN: '"не число"',
    classInf: 'бесконечность',
    classNorm: 'нормализованное значение',
    classDenorm: 'денормализованное значение',
    classZero: 'машинный ноль',
    signCaption: 'знак',
    unbiased: 'Несмещенный порядок:',
    fullMantissa: 'Полная мантисса:',
    binary: 'Двоичное представление',
    integerAlways: 'в extended здесь всегда 1',
    footer: 'Работает без сети; ничто не покидает страницу.',
    classNotes: {
      zero: 'Поле порядка и мантисса — одни нули; знак всё равно есть: +0 и −0.',
      denormal:
          'Поле порядка 0: скрытой единицы нет, порядок наименьший; значения равными шагами убывают к нулю.',
      normal: 'Перед запятой 1, степень двойки — поле порядка минус смещение.',
      infinity: 'Поле порядка из одних единиц, дробная часть 0: дальше любого конечного значения.',
      quiet_nan: 'Не число; арифметика передаёт его дальше.',
      signalling_nan: 'Не число; его использование вызывает исключение недопустимой операции.',
      pseudo_denormal:
          'Поле порядка 0 при целом бите 1: x87 принимает его, считая порядок равным 1 − 16383, как при поле 1; сам таких не создаёт.',
      unnormal:
          'Целый бит 0 при поле порядка не 0 и не из одних единиц: x87 отвергает такой операнд как недопустимый.',
      pseudo_infinity:
          'Поле порядка из одних единиц, целый бит 0, дробная часть 0: x87 отвергает такой операнд как недопустимый.',
      pseudo_nan:
          'Поле порядка из одних единиц, целый бит 0, дробная часть не 0: x87 отвергает такой операнд как недопустимый.',
    },
    indefinite: 'собственное не-число x87, «неопределённость»',
    glossary: [
      {
        id: 'ulp',
        term: 'ulp (единица последнего разряда)',
        pattern: /\bulp\b/,
        text:
            'Шаг от значения до следующего, которое может хранить тип. Это вес последнего бита дробной части; от одной степени двойки к следующей он удваивается.'
      },
      {
        id: 'bias',
        term: 'поле порядка и смещение',
        pattern: /поле порядка|смещени[ея]/i,
        text:
            'Порядок хранится со смещением, чтобы поле не было отрицательным: single добавляет 127, double 1023, extended и quad 16383. Поле 0 и поле из одних единиц отведены под нули, денормализованные числа, бесконечности и не-числа.'
      },
      {
        id: 'denormal',
        term: 'денормализованное число',
        pattern: /денормализованн[а-яё]*/i,
        text:
            'Значение меньше наименьшего нормализованного: поле порядка 0, скрытой единицы перед запятой нет, порядок наименьший. Такие числа равными шагами заполняют промежуток до нуля, теряя точность.'
      },
      {
        id: 'guard',
        term: 'защитный бит',
        pattern: /защитн[а-яё]* бит[а-яё]*/i,
        text:
            'Первый бит после последнего сохранённого. Вместе с «липким» битом он решает округление: 0 — вниз, 1 при «липком» 1 — вверх.'
      },
      {
        id: 'sticky',
        term: '«липкий» бит',
        pattern: /бит «липкий»|«липк[а-яё]*» бит[а-яё]*/i,
        text:
            'Есть ли единица среди битов после защитного. Защитный 1 и «липкий» 0 — ровно посередине: округление к чётному соседу, у которого последний бит 0.'
      },
      {
        id: 'even',
        term: 'округление к ближайшему, при равенстве к чётному',
        pattern: /чётному соседу/i,
        text:
            'Правило всех преобразований здесь: ближайшее значение типа, а ровно посередине — то, у которого последний бит 0, чтобы ничьи не уходили всегда в одну сторону.'
      },
      {
        id: 'integer',
        term: 'целый бит',
        pattern: /целый бит/i,
        text:
            'Бит перед запятой. Single и double его не хранят (у нормализованных он 1, у денормализованных 0); extended процессора x87 хранит, и потому возможны образы без смысла.'
      },
      {
        id: 'odd',
        term: 'особые классы x87',
        pattern: /псевдо[а-яё-]*|ненормализованн[а-яё]*/i,
        text:
            'Образы extended, у которых хранимый целый бит противоречит порядку: псевдоденормализованное (поле 0, целый бит 1) x87 ещё читает; ненормализованное, псевдобесконечность и псевдо-не-число (целый бит 0, где нужна 1) он отвергает как недопустимые операнды.'
      },
      {
        id: 'nan',
        term: 'тихое и сигнальное не-число',
        pattern: /(?:тихое |сигнальное )?не-число|\bNaN\b/i,
        text:
            'Не-число (NaN): поле порядка из одних единиц, дробная часть не 0. Старший бит дробной части отличает тихое (1), которое арифметика передаёт дальше, от сигнального (0), использование которого вызывает исключение недопустимой операции. Остальные биты — полезная нагрузка.'
      },
    ],
    problems: {
      not_a_number: (x) => `«${MantikaTexts.cut(x.input)}» не является числом с плавающей точкой.`,
      length: (x) =>
          (x.given_digits % 2 === 0 ?
               `Дано ${MantikaTexts.count(x.given_digits / 2, 'байт', 'байта', 'байтов')}, ${
                   x.type} занимает ${x.takes_digits / 2}` :
               `Дано ${
                   MantikaTexts.count(
                       x.given_digits, 'шестнадцатеричная цифра', 'шестнадцатеричные цифры',
                       'шестнадцатеричных цифр')}, ${x.type} занимает ${x.takes_digits}`),
      bad_characters: (x) => `${
          x.characters.length === 1 ?
              'Не шестнадцатеричный символ' :
              'Не шестнадцатеричные символы'} ${x.characters.map((c) => `«${c}»`).join(', ')}`,
      not_utf8: () => 'текст не в UTF-8',
    },
  },
};

// The language each of the windows' messages is in: a gloss is shown where the page speaks
// the other one.
MantikaTexts.windowLanguage = {
  bad_character: 'ru',
  not_a_number: 'en',
  overflow: 'en',
  invalid_operation: 'en'
};

// A typed text as a message quotes it: its first 40 characters, "…" after a cut.
MantikaTexts.cut = (text) =>
    ([...text].length > 40 ? `${[...text].slice(0, 40).join('')}\u2026` : text);
// "3 байта", "5 байтов": a Russian count with the noun's form for it.
MantikaTexts.count = (n, one, few, many) => {
  const tens = n % 100;
  const units = n % 10;
  const form = tens >= 11 && tens <= 14 ? many :
      units === 1                       ? one :
      units >= 2 && units <= 4          ? few :
                                          many;
  return `${n} ${form}`;
};
