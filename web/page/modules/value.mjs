// The value the converter shows, and the type chosen for the next one.
export const value = {
  kind: 'single',       // the chosen type
  bytes: null,          // the shown value's bytes: hex digits, most significant first
  bytesKind: 'single',  // the type they are of, which the chosen type may no longer be
  typed: null,          // the decimal text the value was read from, if it was
  stale: false,         // the last conversion failed: what is shown belongs to the value before it
  focusedBit: null,
  hash: '',             // the address that shows it
  shown: null,          // the selected type's inspection of the shown value
  boxExact: null,       // whether the decimal box holds the exact value (no window: to-dec says)
};

// The shown value as calc reads it: the number it was typed as, else its pattern.
export const valueAsOperand = () => (value.typed !== null ? value.typed : `0x${value.bytes}`);
