// What the page sends an LMS, in SCORM 1.2's formats, and how it keeps what
// the LMS refused: web/page/lms.js against a fake API.
//   node --test web/tests/lms.test.mjs
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { CutTo, FindApi, IdentifierOf, Lms, TimeOfDay, Timespan } from '../page/lms.js';

describe('SCORM 1.2 formats', () => {
  it('durations are CMITimespan, hours on four digits, rounded to the hundredth, bounded', () => {
    for (const [milliseconds, expected] of [
      [0, '0000:00:00.00'], [1234, '0000:00:01.23'], [59_995, '0000:01:00.00'],
      [3_723_450, '0001:02:03.45'], [-5, '0000:00:00.00'], [1e15, '9999:59:59.99'],
    ]) {
      assert.equal(Timespan(milliseconds), expected, String(milliseconds));
    }
  });

  it('times of day are CMITime', () => {
    assert.equal(TimeOfDay(new Date(2026, 11, 17, 9, 5, 7)), '09:05:07');
  });

  it('a long text is cut visibly, within the length, never inside a character', () => {
    assert.equal(CutTo('3(2x+5)', 255), '3(2x+5)');
    assert.equal(CutTo('x'.repeat(255), 255), 'x'.repeat(255));
    assert.equal(CutTo('x'.repeat(256), 255), `${'x'.repeat(254)}…`);
    // An emoji is two UTF-16 units: at the cut, it goes whole.
    const cut = CutTo(`${'x'.repeat(253)}😀😀`, 255);
    assert.equal(cut, `${'x'.repeat(253)}…`);
    assert.ok(cut.length <= 255);
  });

  it('a French sentence becomes an identifier without blanks or accents', () => {
    assert.equal(IdentifierOf("Le facteur commun n'est pas correct"), 'le-facteur-commun-n-est-pas-correct');
    assert.equal(IdentifierOf('Résultat final à revoir !'), 'resultat-final-a-revoir');
    assert.match(IdentifierOf('é '.repeat(400)), /^[a-z0-9-]{1,255}$/);
  });
});

// An API that answers as told, and notes every call.
function FakeApi({ refuse = () => false, error = '101' } = {}) {
  const calls = [];
  const api = {
    calls,
    values: new Map(),
    LMSInitialize: () => (calls.push(['LMSInitialize']), refuse('LMSInitialize') ? 'false' : 'true'),
    LMSGetValue: (element) => (calls.push(['LMSGetValue', element]), api.values.get(element) ?? ''),
    LMSSetValue(element, value) {
      calls.push(['LMSSetValue', element, value]);
      if (refuse('LMSSetValue', element)) {
        return 'false';
      }
      api.values.set(element, value);
      return 'true';
    },
    LMSCommit: () => (calls.push(['LMSCommit']), refuse('LMSCommit') ? 'false' : 'true'),
    LMSFinish: () => (calls.push(['LMSFinish']), 'true'),
    LMSGetLastError: () => error,
  };
  return api;
}

describe('the LMS', () => {
  it('is found in a parent, else in the opener\'s parents; a parent of another site ends the search', () => {
    const api = FakeApi();
    const top = { API: api };
    top.parent = top;
    const frame = { parent: { parent: top } };
    assert.equal(FindApi(frame), api);
    const popup = { opener: frame };
    popup.parent = popup;
    assert.equal(FindApi(popup), api);
    const foreign = { get API() { throw new Error('SecurityError'); } };
    assert.equal(FindApi({ parent: foreign }), null);
    const alone = {};
    alone.parent = alone;
    assert.equal(FindApi(alone), null);
  });

  it('keeps what it refused, in order, and sends it at the next commit; tells once', () => {
    let down = true;
    const api = FakeApi({ refuse: (name) => down && name !== 'LMSInitialize' });
    let told = 0;
    const lms = new Lms(api, { onTrouble: () => ++told });
    assert.equal(lms.Initialize(), true);
    lms.Set('cmi.interactions.0.id', 'exercice1_niveau1_ligne1_essai1');
    lms.Set('cmi.interactions.0.result', 'wrong');
    lms.Set('cmi.core.score.raw', 0);
    lms.Set('cmi.core.score.raw', 50);
    assert.equal(lms.Commit(), false);
    assert.equal(told, 1);
    down = false;
    assert.equal(lms.Commit(), true);
    assert.deepEqual(api.calls.filter(([name]) => name === 'LMSSetValue').slice(-3),
                     [['LMSSetValue', 'cmi.interactions.0.id', 'exercice1_niveau1_ligne1_essai1'],
                      ['LMSSetValue', 'cmi.interactions.0.result', 'wrong'],
                      ['LMSSetValue', 'cmi.core.score.raw', '50']]);
    assert.equal(told, 1);
  });

  it('adds to what grows (the comments) only the new text, and keeps what was refused whole', () => {
    let down = false;
    const api = FakeApi({ refuse: (name) => down && name !== 'LMSInitialize' });
    const lms = new Lms(api);
    lms.Initialize();
    lms.Append('cmi.comments', 'L1');
    down = true;
    lms.Append('cmi.comments', '\nL2');
    lms.Append('cmi.comments', '\nL3');
    down = false;
    lms.Commit();
    assert.deepEqual(api.calls.filter(([name, element]) => name === 'LMSSetValue' && element === 'cmi.comments')
                       .map(([, , value]) => value), ['L1', '\nL2', '\nL2\nL3']);
  });

  it('drops a value the data model will never take, so that it holds nothing back', () => {
    const api = FakeApi({ refuse: (name, element) => name === 'LMSSetValue' && element === 'cmi.bad',
                          error: '405' });
    const lms = new Lms(api);
    lms.Initialize();
    lms.Set('cmi.bad', 'x');
    lms.Set('cmi.core.score.raw', 10);
    assert.equal(api.values.get('cmi.core.score.raw'), '10');
  });

  it('finishes once, and sets nothing after', () => {
    const api = FakeApi();
    const lms = new Lms(api);
    lms.Initialize();
    assert.equal(lms.Finish(), true);
    lms.Set('cmi.core.exit', 'suspend');
    assert.equal(lms.Get('cmi.core.student_name'), '');
    assert.equal(lms.Finish(), false);
    assert.deepEqual(api.calls.map(([name]) => name), ['LMSInitialize', 'LMSCommit', 'LMSFinish']);
  });

  it('an API that throws refuses, and play goes on', () => {
    const api = new Proxy({}, { get: () => () => { throw new Error('broken'); } });
    let told = 0;
    const lms = new Lms(api, { onTrouble: () => ++told });
    assert.equal(lms.Initialize(), false);
    lms.Set('cmi.core.score.raw', 10);
    assert.equal(lms.Commit(), false);
    assert.equal(lms.Finish(), false);
    assert.equal(told, 1);
  });

  it('without an API, does nothing', () => {
    const lms = new Lms(null);
    assert.equal(lms.connected, false);
    assert.equal(lms.Initialize(), false);
    lms.Set('cmi.core.score.raw', 10);
    assert.equal(lms.Commit(), false);
  });
});
