// The page's calls into the WebAssembly module (web/page/logic.js and
// web/binding.cpp): texts of any length or alphabet cross both ways whole,
// and an exercise once deleted is no longer reached.
//   node --test web/tests/logic.test.mjs      (after web/build.sh)
import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';
import { loadLogic } from './support/logic.mjs';

let logic;
before(async () => {
  logic = await loadLogic();
});

// The level box's message quotes the text it refuses, so a text sent to the
// module comes back in its answer.
const Refused = (text) => `'${text}' is not a valid integer value.`;

describe('texts between the page and the module', () => {
  const texts = [
    ['empty', ''],
    ['a sign and a letter', '-x'],
    ['the exponent', '(3x+2)²'],
    ['quotes and backslashes, which JSON escapes', 'a"b\\c\\"'],
    ['control characters and NUL', '\u0000\u0001\t\n\u001f\u007f end'],
    ['other alphabets', 'عربي русский 中文 ελληνικά'],
    ['beyond the first plane', '\u{1F600}\u{1D465}'],
    ['long', 'x'.repeat(100_000)],
  ];
  for (const [name, text] of texts) {
    it(`${name}: sent and answered whole`, () => {
      assert.equal(logic.invalidIntegerMessage(text), Refused(text));
    });
  }

  it('a lone surrogate, which is no text in UTF-8, arrives as U+FFFD', () => {
    assert.equal(logic.invalidIntegerMessage('a\uD800b'), Refused('a\uFFFDb'));
  });

  it('texts larger than the module\'s memory make it grow, and still cross whole', () => {
    const text = 'é'.repeat(12_000_000);  // 24 MB of UTF-8, and as much again in the answer
    assert.equal(logic.invalidIntegerMessage(text), Refused(text));
    const exercise = new logic.Exercise(1);
    assert.equal(exercise.check(0, [text, '', '', '', '']).accepted, false);
    exercise.delete();
  });

  it('the texts typed in a row reach their own boxes', () => {
    const exercise = logic.Exercise.fromSeed(1, 2026);
    const [terms] = exercise.rows();
    const right = terms.accepted[0];
    assert.equal(exercise.check(0, right).accepted, true);
    // The same texts, each one box along, are refused.
    assert.equal(exercise.check(0, [...right.slice(1), right[0]]).accepted, false);
    exercise.delete();
  });
});

describe('exercises held by the module', () => {
  it('one deleted is no longer reached, and the others are kept', () => {
    const first = logic.Exercise.fromSeed(4, 1);
    const second = logic.Exercise.fromSeed(4, 1);
    const typed = second.rows()[0].accepted[0];
    first.delete();
    assert.throws(() => first.check(0, typed), /deleted/);
    assert.throws(() => first.rowToShow(0), /deleted/);
    assert.equal(first.statement(), second.statement());
    assert.equal(second.check(0, typed).accepted, true);
    second.delete();
  });

  it('rows() gives a copy: what a caller changes in it changes nothing held', () => {
    const exercise = logic.Exercise.fromSeed(9, 3);
    exercise.rows()[0].accepted.length = 0;
    assert.notEqual(exercise.rows()[0].accepted.length, 0);
    exercise.delete();
  });
});
