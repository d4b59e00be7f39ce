// The page's small helpers over the document: elements by id and made, hex texts tidied, the
// clipboard.

export const $ = (id) => document.getElementById(id);

// An element with its attributes ("class" and "text" set as such) and its children.
export function element(tag, attributes = {}, ...children) {
  const e = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes)) {
    if (key === 'class') e.className = value;
    else if (key === 'text') e.textContent = value;
    else e.setAttribute(key, value);
  }
  e.append(...children);
  return e;
}

// Hex bytes or bits as the core writes them ("3F 80 00 00 "), without their blanks.
export const compact = (text) => text.replaceAll(' ', '');

// Hex digits in pairs, as the converter's box shows bytes: "3F 80 00 00".
export const spacedPairs = (hex) => hex.replace(/(..)(?!$)/g, '$1 ');

// Whether the page is in practice mode (the body says so, for the style sheet too).
export const inPractice = () => document.body.dataset.mode === 'practice';

export async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    const area = element('textarea', {'aria-hidden': 'true', class: 'offscreen'});
    area.value = text;
    document.body.append(area);
    area.select();
    document.execCommand('copy');
    area.remove();
  }
}
