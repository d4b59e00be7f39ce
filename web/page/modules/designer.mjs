// The format designer: a format by its widths, bias and policy, or a named one as a preset;
// the core names the format (e4m3-ieee) and says what is wrong with one it cannot hold.
import { ask } from './core.mjs';
import { $, element } from './dom.mjs';
import { Formats } from './formats.mjs';
import { texts, wordsOption } from './settings.mjs';

// The name of the format the boxes give: eXmY-POLICY, and -bN for a bias given.
const nameGiven = () => {
  const bias = $('designer-bias').value.trim();
  return `e${$('designer-exponent').value.trim()}m${$('designer-fraction').value.trim()}-${
      $('designer-policy').value}${bias === '' ? '' : `-b${bias}`}`;
};

export const Designer = {
  // The presets in the page's language; `choose(kind)` takes a format chosen.
  wire(choose) {
    $('designer-preset').addEventListener('change', () => {
      const name = $('designer-preset').value;
      if (name !== '') choose(name);
    });
    $('designer-form').addEventListener('submit', (event) => {
      event.preventDefault();
      const format = Formats.of(nameGiven());
      if (format === undefined) {
        $('designer-error').textContent = JSON.parse(ask('format', nameGiven(), wordsOption(), '')).error;
        return;
      }
      $('designer-error').textContent = '';
      choose(format.name);
    });
  },

  relanguage() {
    const select = $('designer-preset');
    const chosen = select.value;
    select.replaceChildren(element('option', {value: '', text: texts().designerOwn}),
        ...Formats.presets.map((f) => element('option', {value: f.name, text: f.name})));
    select.value = chosen;
  },

  // The boxes hold the format shown: its widths, its bias where it is not IEEE 754's.
  show(kind) {
    const format = Formats.of(kind);
    if (!format) return;
    $('designer-preset').value = Formats.presets.some((f) => f.name === kind) ? kind : '';
    $('designer-exponent').value = format.exponent_bits;
    $('designer-fraction').value = format.fraction_bits;
    $('designer-bias').value = format.standard_bias ? '' : format.bias;
    $('designer-policy').value = format.policy;
  },
};
