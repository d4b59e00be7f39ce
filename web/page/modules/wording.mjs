// What the page's Russian words are made with.

// "3 байта", "5 байтов": a Russian count with the noun's form for it.
export const count = (n, one, few, many) => {
  const tens = n % 100;
  const units = n % 10;
  const form = tens >= 11 && tens <= 14 ? many :
      units === 1                       ? one :
      units >= 2 && units <= 4          ? few :
                                          many;
  return `${n} ${form}`;
};
