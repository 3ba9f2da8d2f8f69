// How a row is laid out on a narrow screen: it may wrap, but only between
// its parts. A bracket and what it holds ("[ (x-1) + 8x ]"), a product
// ("3 × 2x", a number and its factor side by side), a sign and the term it
// precedes, and "=" with what follows it each make a unit that a line never
// cuts. And a box grows with what is typed into it, so that a whole answer
// always shows.

import { Element } from './element.js';

const Opening = new Set(['[', '(']);
const BracketsOnly = /^[[\]()]+$/;

// A text of the row: a text piece of the logic's reading, or one bracket of a
// piece made of brackets alone ("][" closes a unit and opens the next);
// piece is the reading's index, so that the row can be read back whole.
function Text(text, piece) {
  return Element('span', { class: 'texte', 'data-piece': String(piece) }, text);
}

function Unit(children) {
  return Element('span', { class: 'unite' }, ...children);
}

const IsSign = (node) => node instanceof HTMLInputElement && node.classList.contains('case-sign');
const IsTimes = (node) => node instanceof HTMLElement && node.classList.contains('texte') &&
  node.textContent === '×';
// A box other than a sign, or a unit: what a product is made of.
const IsFactor = (node) => Array.isArray(node) || (node instanceof HTMLInputElement && !IsSign(node));

// Glues, within one level of the row: the two sides of a "×", two factors
// side by side, and a sign box to the term after it.
function Glue(nodes) {
  const glued = [];
  for (let i = 0; i < nodes.length; ++i) {
    const node = nodes[i];
    const previous = glued.at(-1);
    if (previous === undefined) {
      glued.push(node);
    } else if (IsTimes(node) && i + 1 < nodes.length) {
      glued[glued.length - 1] = [previous, node, nodes[++i]];
    } else if (IsSign(previous) || (IsFactor(previous) && IsFactor(node))) {
      glued[glued.length - 1] = [previous, node];
    } else {
      glued.push(node);
    }
  }
  return glued;
}

// "=" glued to the first thing the row reads, however deep it stands.
function WithEquals(parts, equals) {
  const [first, ...rest] = parts;
  if (first === undefined) {
    return [equals];
  }
  return [Array.isArray(first) ? WithEquals(first, equals) : [equals, first], ...rest];
}

// Nested arrays into elements: each array a unit.
function Build(nodes) {
  return nodes.map((node) => (Array.isArray(node) ? Unit(Build(node)) : node));
}

// The row's "=" and its reading, the logic's pieces with their boxes in
// place, as units.
export function ArrangeRow(reading, boxes) {
  const top = [];
  const stack = [top];
  const Add = (node) => stack.at(-1).push(node);
  reading.forEach((piece, k) => {
    if (piece.box !== undefined) {
      Add(boxes[piece.box]);
      return;
    }
    if (!BracketsOnly.test(piece.text)) {
      Add(Text(piece.text, k));
      return;
    }
    for (const bracket of piece.text) {
      if (Opening.has(bracket)) {
        const unit = [];
        Add(unit);
        stack.push(unit);
        Add(Text(bracket, k));
      } else {
        Add(Text(bracket, k));
        if (stack.length > 1) {
          const closed = stack.pop();
          closed.splice(0, closed.length, ...Glue(closed));
        }
      }
    }
  });
  return Build(WithEquals(Glue(top), Element('span', { class: 'egal' }, '=')));
}

// ---- Boxes that grow with their text ----------------------------------------

let measure = null;

// The box as wide as its text needs, and never narrower than its kind's
// width (the style sheet's min-width); called on every input and whenever
// the program writes into it.
export function FitBox(box) {
  if (box.value === '') {
    box.style.width = '';
    return;
  }
  measure ??= document.createElement('canvas').getContext('2d');
  const style = getComputedStyle(box);
  measure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  const edges = ['paddingLeft', 'paddingRight', 'borderLeftWidth', 'borderRightWidth']
    .reduce((sum, edge) => sum + parseFloat(style[edge]), 0);
  // Room for the caret, and for an italic's last letter leaning out.
  const slack = parseFloat(style.fontSize) * 0.6;
  box.style.width = `${Math.ceil(measure.measureText(box.value).width + edges + slack)}px`;
}

export function WatchWidth(box) {
  box.addEventListener('input', () => FitBox(box));
  box.addEventListener('compositionend', () => FitBox(box));
}
