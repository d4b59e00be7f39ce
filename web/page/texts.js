// The page's own words in its two languages. What the core says (the windows' messages and
// texts, the panel's field texts) comes from the core as it stands.
'use strict';

const MantikaTexts = {
  en: {
    subtitle:
        'How numbers lie in a computer\u2019s memory: single, double and extended, and the formats met beside them.',
    language: 'Language',
    mark: 'Decimal mark',
    markComma: 'comma ,',
    markPoint: 'point .',
    converter: 'Converter',
    type: 'Type',
    bytes1: '(1 byte)',
    bytes2: '(2 bytes)',
    bytes4: '(4 bytes)',
    bytes8: '(8 bytes)',
    bytes10: '(10 bytes)',
    bytes16: '(16 bytes)',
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
    classes: {
      zero: 'zero',
      denormal: 'denormal',
      normal: 'normal',
      infinity: 'infinity',
      quiet_nan: 'quiet NaN',
      signalling_nan: 'signalling NaN',
      pseudo_denormal: 'pseudo-denormal',
      unnormal: 'unnormal',
      pseudo_infinity: 'pseudo-infinity',
      pseudo_nan: 'pseudo-NaN',
    },
    classNotes: {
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
    subtitle:
        'Как числа лежат в памяти компьютера: single, double и extended и форматы, что встречаются рядом с ними.',
    language: 'Язык',
    mark: 'Десятичный разделитель',
    markComma: 'запятая ,',
    markPoint: 'точка .',
    converter: 'Преобразование',
    type: 'Тип',
    bytes1: '(1 байт)',
    bytes2: '(2 байта)',
    bytes4: '(4 байта)',
    bytes8: '(8 байтов)',
    bytes10: '(10 байтов)',
    bytes16: '(16 байтов)',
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
    classes: {
      zero: 'ноль',
      denormal: 'денормализованное',
      normal: 'нормализованное',
      infinity: 'бесконечность',
      quiet_nan: 'тихое не-число',
      signalling_nan: 'сигнальное не-число',
      pseudo_denormal: 'псевдоденормализованное',
      unnormal: 'ненормализованное',
      pseudo_infinity: 'псевдобесконечность',
      pseudo_nan: 'псевдо-не-число',
    },
    classNotes: {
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
