// The school's Moodle, or any LMS that plays a SCORM 1.2 package: its API
// found as the run-time rules say, and what the page sends it. A call the
// LMS refuses never stops the pupil: what it did not take is kept and sent
// again at the next commit, and the page is told once.

// SCORM 1.2's own limits, which a Moodle in its strictest setting keeps.
export const LongestIdentifier = 255;
export const LongestResponse = 255;
export const LongestSuspendData = 4096;
export const LongestComments = 4096;

// The API in this window or one of its parents, the nearest first; a parent
// of another site cannot be looked into, and ends the search there.
function ApiAbove(start) {
  let view = start;
  for (let depth = 0; view && depth < 500; ++depth) {
    try {
      if (view.API) {
        return view.API;
      }
    } catch {
      return null;
    }
    if (view.parent === view) {
      return null;
    }
    view = view.parent;
  }
  return null;
}

// Where an LMS puts the API: this window's parents (a package played in a
// frame), then the window that opened this one and its parents (a package
// played in a new window).
export function FindApi(view = window) {
  const above = ApiAbove(view);
  if (above) {
    return above;
  }
  try {
    return view.opener ? ApiAbove(view.opener) : null;
  } catch {
    return null;
  }
}

const Two = (number) => String(number).padStart(2, '0');

// CMITime, the time of day: "14:03:09".
export function TimeOfDay(date) {
  return `${Two(date.getHours())}:${Two(date.getMinutes())}:${Two(date.getSeconds())}`;
}

// CMITimespan, a duration: "0000:01:05.25", hours on four digits, at most
// 9999 hours.
export function Timespan(milliseconds) {
  const hundredths = Math.min(Math.max(0, Math.round(milliseconds / 10)), 9999 * 360000 + 359999);
  const hours = Math.floor(hundredths / 360000);
  const minutes = Math.floor(hundredths / 6000) % 60;
  const seconds = Math.floor(hundredths / 100) % 60;
  return `${String(hours).padStart(4, '0')}:${Two(minutes)}:${Two(seconds)}.${Two(hundredths % 100)}`;
}

// A text within the length, cut visibly: its end replaced by "…".
export function CutTo(text, length) {
  if (text.length <= length) {
    return text;
  }
  let cut = '';
  for (const character of text) {
    if (cut.length + character.length > length - 1) {
      break;
    }
    cut += character;
  }
  return `${cut}…`;
}

// A CMIIdentifier made of a French sentence: its letters without accents and
// its digits, lower case, joined by "-": "le-facteur-commun-n-est-pas-correct".
export function IdentifierOf(text) {
  const words = text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase()
    .split(/[^a-z0-9]+/).filter((word) => word !== '');
  return words.join('-').slice(0, LongestIdentifier).replace(/-$/, '');
}

// SCORM 1.2's error codes for a value the data model will never take: not
// implemented, not a keyword, read-only, write-only, of the wrong type.
const Rejections = new Set(['201', '401', '402', '403', '404', '405']);

// The LMS as the page sees it. Without an API (the package opened alone, or
// the link), connected is false and every call does nothing.
export class Lms {
  #api;
  #initialized = false;
  #finished = false;
  // Values the LMS refused, sent again before the next commit, in order.
  #unsent = new Map();
  #onTrouble;
  #troubled = false;

  // onTrouble: called once, the first time the LMS refuses a call.
  constructor(api, { onTrouble = () => {} } = {}) {
    this.#api = api;
    this.#onTrouble = onTrouble;
  }

  get connected() {
    return this.#api !== null;
  }

  get finished() {
    return this.#finished;
  }

  // LMSInitialize; false when there is no LMS or it refused.
  Initialize() {
    if (!this.connected || this.#finished) {
      return false;
    }
    this.#initialized = this.#Call('LMSInitialize', '') === 'true';
    if (!this.#initialized) {
      this.#Trouble();
    }
    return this.#initialized;
  }

  // A value the SCORM 1.2 data model lets a SCO read; "" when there is none.
  Get(element) {
    if (!this.#initialized || this.#finished) {
      return '';
    }
    const value = this.#Call('LMSGetValue', element);
    return typeof value === 'string' ? value : '';
  }

  // Sets a value, or keeps it for the next commit when the LMS refuses it.
  Set(element, value) {
    if (!this.connected || this.#finished) {
      return;
    }
    const text = String(value);
    if (this.#initialized && this.#unsent.size === 0 &&
        (this.#Send(element, text) || this.#Rejected())) {
      return;
    }
    this.#unsent.delete(element);
    this.#unsent.set(element, text);
  }

  // Adds to a value the LMS grows with each one set (cmi.comments): what it
  // refused is kept whole, the text added to it.
  Append(element, text) {
    if (!this.connected || this.#finished) {
      return;
    }
    if (this.#unsent.has(element)) {
      this.#unsent.set(element, this.#unsent.get(element) + text);
      return;
    }
    this.Set(element, text);
  }

  // Sends what was refused, then commits; true when the LMS has it all.
  Commit() {
    if (!this.connected || this.#finished) {
      return false;
    }
    if (!this.#initialized && !this.Initialize()) {
      return false;
    }
    for (const [element, value] of this.#unsent) {
      if (!this.#Send(element, value) && !this.#Rejected()) {
        return false;
      }
      // Sent, or a value the LMS will never take: kept, it would hold back
      // everything after it.
      this.#unsent.delete(element);
    }
    const committed = this.#Call('LMSCommit', '') === 'true';
    if (!committed) {
      this.#Trouble();
    }
    return committed;
  }

  // Commits, then LMSFinish, once; nothing is set after it.
  Finish() {
    if (!this.connected || this.#finished) {
      return false;
    }
    const committed = this.Commit();
    const finished = this.#initialized && this.#Call('LMSFinish', '') === 'true';
    this.#finished = true;
    if (!finished) {
      this.#Trouble();
    }
    return committed && finished;
  }

  #Send(element, value) {
    const sent = this.#Call('LMSSetValue', element, value) === 'true';
    if (!sent) {
      this.#Trouble();
    }
    return sent;
  }

  #Rejected() {
    return Rejections.has(this.#Call('LMSGetLastError'));
  }

  // An API's answer as a text; an API that throws refuses.
  #Call(name, ...values) {
    try {
      return String(this.#api[name](...values));
    } catch {
      return 'false';
    }
  }

  #Trouble() {
    if (!this.#troubled) {
      this.#troubled = true;
      this.#onTrouble();
    }
  }
}
