// The WebAssembly module against the desktop's logic: for 10,000 seeds per
// level, the same exercise drawn (statement, window, rows as they read, what
// each row accepts, its messages, the row "Voir la ligne" shows, the
// correction), and the same verdict and second line on every trial the
// native program made: each accepted form, and each row with one box changed.
//   ZORBELIN_PARITY_NATIVE=build/debug/web/tests/zorbelin_web_parity \
//   ZORBELIN_WEB_MODULE=build/web/module/zorbelin_logic.mjs node --test web/tests/parity.test.mjs
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createInterface } from 'node:readline';
import { test } from 'node:test';
import { loadLogic } from './support/logic.mjs';

const native = process.env.ZORBELIN_PARITY_NATIVE;
const seedsPerLevel = Number(process.env.ZORBELIN_PARITY_SEEDS ?? 10000);

// What the module says of the exercise, in the native program's shape.
function Described(logic, level, seed) {
  const exercise = logic.Exercise.fromSeed(level, seed);
  try {
    return {
      level: exercise.level(),
      seed,
      window: exercise.window(),
      statement: exercise.statement(),
      rows: exercise.rows().map(({ reading, accepted, messages }, row) => ({
        reading, accepted, messages, shown: exercise.rowToShow(row) })),
      correction: exercise.correctionRows(),
      trials: [],
      exercise,
    };
  } catch (error) {
    exercise.delete();
    throw error;
  }
}

test('the module draws, states and checks as the desktop logic does', async () => {
  assert.ok(native, 'ZORBELIN_PARITY_NATIVE names the native program');
  const logic = await loadLogic();
  const child = spawn(native, [String(seedsPerLevel)], { stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = once(child, 'exit');

  const perLevel = new Map();
  const explainedPerLevel = new Map();
  const differences = [];
  let trials = 0;
  for await (const line of createInterface({ input: child.stdout })) {
    const expected = JSON.parse(line);
    const described = Described(logic, expected.level, expected.seed);
    const { exercise } = described;
    try {
      for (const [row, typed] of expected.trials) {
        const verdict = exercise.check(row, typed);
        described.trials.push([row, typed, verdict.accepted, verdict.message, verdict.why, verdict.mistake]);
        ++trials;
        if (verdict.why !== '') {
          explainedPerLevel.set(expected.level, (explainedPerLevel.get(expected.level) ?? 0) + 1);
        }
      }
    } finally {
      exercise.delete();
      delete described.exercise;
    }
    perLevel.set(expected.level, (perLevel.get(expected.level) ?? 0) + 1);
    try {
      assert.deepStrictEqual(described, expected);
    } catch (error) {
      if (differences.length < 5) {
        differences.push(`level ${expected.level}, seed ${expected.seed}:\n${error.message}`);
      } else {
        differences.push('');
      }
    }
  }
  const [code] = await exited;
  assert.equal(code, 0, 'the native program ends well');

  assert.deepEqual([...perLevel.keys()], [1, 2, 3, 4, 5, 6, 7, 8, 9]);
  for (const count of perLevel.values()) {
    assert.equal(count, seedsPerLevel);
  }
  assert.ok(trials > 9 * seedsPerLevel * 10, `only ${trials} trials`);
  // The mutated rows are mistakes the help recognises often enough, at every
  // level, for the second lines to be compared at all.
  for (let level = 1; level <= 9; ++level) {
    const explained = explainedPerLevel.get(level) ?? 0;
    assert.ok(explained >= seedsPerLevel, `level ${level}: only ${explained} second lines`);
  }
  assert.equal(differences.length, 0,
               `${differences.length} exercises differ; the first:\n${differences.slice(0, 5).join('\n')}`);
});
