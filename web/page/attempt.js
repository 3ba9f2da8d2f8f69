// An assignment's attempt as an LMS keeps it between visits: where the pupil
// is (SCORM 1.2's suspend data), the score, and whether the attempt goes on.
// Whether it is over is the page's own knowledge, kept in the place: an LMS
// may turn the status to "failed" half-way (Moodle's "mastery score
// overrides status" does, from any score it holds when a visit ends).

// How each exercise ended: solved without help, or with the program's help.
export const Solved = 'S';
export const Helped = 'H';

export const SolvedWithoutHelp = (outcomes) => [...outcomes].filter((outcome) => outcome === Solved).length;

// The score, 0 to 100: the share of the exercises solved without help.
export function Score(outcomes, count) {
  return Math.round((100 * SolvedWithoutHelp(outcomes)) / count);
}

// Where the pupil is: a version, the assignment's seed and count (a place
// kept for another assignment is not taken up), how each exercise done
// ended, whether the program already showed a row of the one under way, and
// how many times each of its rows was validated, so that the rows of a visit
// after it are numbered on: "z2.4021.12.SSH.0.3,1". Once every exercise has
// ended, the place says the attempt is over. For 60 exercises, some 90
// characters of the 4,096 allowed.
export function SuspendData({ seed, count, outcomes, helped, attempts = [] }) {
  const tries = attempts.length === 0 ? [0] : Array.from(attempts, (n) => n ?? 0);
  return ['z2', seed, count, outcomes || '-', helped ? 1 : 0, tries.join(',')].join('.');
}

const Place = /^z2\.(\d+)\.(\d+)\.(-|[SH]+)\.([01])\.(\d+(?:,\d+)*)$/;
// The place the page kept before it knew the rows' attempts, nor an
// attempt over.
const EarlierPlace = /^z1\.(\d+)\.(\d+)\.(-|[SH]+)\.([01])$/;

// The place kept for this assignment: {outcomes, helped, attempts, over,
// earlier}; null for none, another assignment's or a text of no place.
export function PlaceKept(text, { seed, count }) {
  const match = Place.exec(text) ?? EarlierPlace.exec(text);
  if (!match || match[1] !== String(seed) || Number(match[2]) !== count) {
    return null;
  }
  const outcomes = match[3] === '-' ? '' : match[3];
  if (outcomes.length > count) {
    return null;
  }
  const earlier = match[5] === undefined;
  return {
    outcomes,
    helped: match[4] === '1',
    attempts: earlier ? [] : match[5].split(',').map(Number),
    over: outcomes.length === count,
    earlier,
  };
}

// The statuses an LMS gives an attempt that is over.
const Finished = new Set(['completed', 'passed', 'failed']);

const LookedAt = { recording: false, place: null };

// How the page takes up the attempt an LMS opens, from what it reads of it
// (cmi.core.lesson_mode, lesson_status, entry and cmi.suspend_data): played
// again with nothing sent (opened to be looked at, or over), or recorded,
// from the place kept (null: from the first exercise).
export function Opening({ mode, status, entry, suspendData }, assignment) {
  if (mode === 'review' || mode === 'browse') {
    return LookedAt;
  }
  const place = PlaceKept(suspendData, assignment);
  // An earlier page's place says nothing of an attempt over: the LMS's
  // resuming it does.
  if (place === null || (place.earlier && (entry !== 'resume' || place.over))) {
    return Finished.has(status) ? LookedAt : { recording: true, place: null };
  }
  return place.over ? LookedAt : { recording: true, place };
}
