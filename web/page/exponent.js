// Typing the exponent ² on keyboards that have no key for it (most phones and
// tablets, and many computers outside France): "^2" turns into "²" as it is
// typed, and a button writes "²" into the box being filled.

export const Square = '\u00b2';
const Caret = '^2';

// Turns every "^2" of the box into "²", keeping the caret where it was in
// the text.
export function TypeSquares(box) {
  const { value } = box;
  if (!value.includes(Caret)) {
    return;
  }
  const caret = box.selectionEnd ?? value.length;
  let moved = caret;
  for (let at = value.indexOf(Caret); at >= 0; at = value.indexOf(Caret, at + Caret.length)) {
    if (at + Caret.length <= caret) {
      --moved;
    }
  }
  box.value = value.replaceAll(Caret, Square);
  box.setSelectionRange(moved, moved);
}

// Watches a box: a "^" typed through a dead key ends its composition with
// the "2", so the text is read again once composing is over.
export function WatchSquares(box) {
  box.addEventListener('input', (event) => {
    if (!event.isComposing) {
      TypeSquares(box);
    }
  });
  box.addEventListener('compositionend', () => TypeSquares(box));
}

// Writes "²" at the caret of the box, over what is selected, as a key would.
export function InsertSquare(box) {
  box.setRangeText(Square, box.selectionStart ?? box.value.length,
                   box.selectionEnd ?? box.value.length, 'end');
  box.dispatchEvent(new Event('input', { bubbles: true }));
}
