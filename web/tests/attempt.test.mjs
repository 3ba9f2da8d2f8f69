// An assignment's attempt between visits: the place the page keeps in
// SCORM 1.2's suspend data, and how it takes up the attempt an LMS opens,
// whatever status the LMS gives it.
//   node --test web/tests/attempt.test.mjs
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { Opening, PlaceKept, Score, SuspendData } from '../page/attempt.js';

const assignment = { seed: 4021, count: 6 };

describe('the place kept', () => {
  it('reads back as it was written, the attempts of the exercise under way with it', () => {
    for (const place of [
      { outcomes: '', helped: false, attempts: [] },
      { outcomes: 'SH', helped: true, attempts: [3, 1] },
      { outcomes: 'SHSSH', helped: false, attempts: [0, 2, 12, 1] },
      { outcomes: 'SSSSSS', helped: false, attempts: [] },
    ]) {
      const text = SuspendData({ ...assignment, ...place });
      const kept = PlaceKept(text, assignment);
      assert.equal(kept.outcomes, place.outcomes, text);
      assert.equal(kept.helped, place.helped, text);
      assert.deepEqual(kept.attempts.filter((n) => n > 0), place.attempts.filter((n) => n > 0), text);
      assert.equal(kept.over, place.outcomes.length === assignment.count, text);
      assert.equal(kept.earlier, false, text);
    }
    assert.equal(SuspendData({ ...assignment, outcomes: 'SH', helped: true, attempts: [3, 1] }),
                 'z2.4021.6.SH.1.3,1');
  });

  it('of 60 exercises all helped, the last with many tries, within SCORM 1.2\'s 4,096 characters', () => {
    const text = SuspendData({ seed: 4294967295, count: 60, outcomes: 'H'.repeat(60), helped: true,
                               attempts: [9999, 9999, 9999, 9999] });
    assert.ok(text.length <= 4096, `${text.length}`);
  });

  it('is not taken for another assignment, nor from a text that is no place', () => {
    for (const text of [
      '', 'z2', 'z2.4021.6.SH.1', 'z2.4021.6.SH.2.0', 'z2.4021.6.SX.0.0', 'z2.4021.6.SH.0.', 'z2.4021.6.SH.0.1,,2',
      'z2.4021.6.SSSSSSS.0.0', 'z2.4021.7.SH.0.0', 'z2.4022.6.SH.0.0', 'z2.04021.6.SH.0.0', 'z3.4021.6.SH.0.0',
      ' z2.4021.6.SH.0.0', 'z2.4021.6.SH.0.0\n', 'Z2.4021.6.SH.0.0',
    ]) {
      assert.equal(PlaceKept(text, assignment), null, JSON.stringify(text));
    }
  });

  it('kept by the page before this one, is read without attempts', () => {
    assert.deepEqual(PlaceKept('z1.4021.6.SH.1', assignment),
                     { outcomes: 'SH', helped: true, attempts: [], over: false, earlier: true });
  });

  it('the score is the share solved without help, rounded', () => {
    for (const [outcomes, count, score] of [['', 6, 0], ['SH', 6, 17], ['SSH', 3, 67], ['SSSS', 4, 100],
                                             ['HHH', 3, 0]]) {
      assert.equal(Score(outcomes, count), score, outcomes);
    }
  });
});

describe('the attempt an LMS opens', () => {
  const Under = (outcomes, more = {}) => SuspendData({ ...assignment, outcomes, helped: false, ...more });
  const Fresh = { recording: true, place: null };
  const LookedAt = { recording: false, place: null };

  it('goes on from the place the page kept, whatever status the LMS gives it (Moodle\'s mastery override)', () => {
    for (const status of ['incomplete', 'failed', 'passed', 'completed', 'not attempted', 'browsed', '']) {
      for (const entry of ['resume', '', 'ab-initio']) {
        const opening = Opening({ mode: 'normal', status, entry, suspendData: Under('SH', { attempts: [2] }) },
                                assignment);
        assert.equal(opening.recording, true, `${status}, ${entry}`);
        assert.equal(opening.place.outcomes, 'SH');
        assert.deepEqual(opening.place.attempts, [2]);
      }
    }
  });

  it('over by the page\'s own word, or opened to be looked at: played again with nothing sent', () => {
    for (const status of ['incomplete', 'failed', 'passed', 'completed']) {
      assert.deepEqual(Opening({ mode: 'normal', status, entry: '', suspendData: Under('SHSSHS') }, assignment),
                       LookedAt, status);
    }
    for (const mode of ['review', 'browse']) {
      assert.deepEqual(Opening({ mode, status: 'incomplete', entry: 'resume', suspendData: Under('SH') },
                               assignment), LookedAt, mode);
    }
  });

  it('without a place of its own, the LMS\'s status and entry decide as they did before', () => {
    for (const [what, reading, expected] of [
      ['a first visit', { status: 'not attempted', entry: 'ab-initio', suspendData: '' }, Fresh],
      ['a visit after one that kept nothing', { status: 'incomplete', entry: '', suspendData: '' }, Fresh],
      ['another assignment\'s place', { status: 'incomplete', entry: 'resume', suspendData: 'z2.1.6.SH.0.0' },
       Fresh],
      ['an attempt the LMS says is over', { status: 'completed', entry: '', suspendData: '' }, LookedAt],
      ['an earlier page\'s place, resumed', { status: 'failed', entry: 'resume', suspendData: 'z1.4021.6.SH.0' },
       { recording: true, place: PlaceKept('z1.4021.6.SH.0', assignment) }],
      ['an earlier page\'s place, not resumed (it ended the attempt)',
       { status: 'passed', entry: '', suspendData: 'z1.4021.6.SSSSS.0' }, LookedAt],
      ['an earlier page\'s place of a visit that kept nothing',
       { status: 'incomplete', entry: '', suspendData: 'z1.4021.6.SS.0' }, Fresh],
    ]) {
      assert.deepEqual(Opening({ mode: 'normal', ...reading }, assignment), expected, what);
    }
  });
});
