// A teacher's assignment: its exercises played one after another, with the
// progress, then a summary; and, where an LMS plays the page (the SCORM
// package in a Moodle), every row validated sent to it as an interaction,
// the score (as the pupil goes, or at the end against a pass mark), and the
// place kept, to be taken up at the next visit.

import { Helped, Opening, Score, Solved, SolvedWithoutHelp, SuspendData } from './attempt.js';
import { Element } from './element.js';
import { CutTo, IdentifierOf, Lms, LongestComments, LongestResponse, Timespan, TimeOfDay } from './lms.js';
import { ShowMessage } from './messages.js';

// The assignment's fields, as its link and the package's page name them.
const Fields = ['niveaux', 'nombre', 'graine', 'titre', 'seuil'];

// The assignment the page is to play: the one written into the page (the
// SCORM package's copy), else the one of the link ("?devoir&niveaux=…");
// null for none. Each field as it is written, "" when it is not.
export function AssignmentOfPage(doc = document, search = location.search) {
  const written = doc.querySelector('meta[name="zorbelin-devoir"]')?.content ?? '';
  const query = new URLSearchParams(written !== '' ? written : search);
  if (!query.has('devoir')) {
    return null;
  }
  return Object.fromEntries(Fields.map((field) => [field, query.get(field) ?? '']));
}

// "Dupont, Léa" (SCORM's "last, first") greets "Léa".
export function FirstName(studentName) {
  const comma = studentName.indexOf(',');
  return (comma >= 0 ? studentName.slice(comma + 1) : studentName).trim();
}

// The objective an LMS files a refused row under: its kind of mistake, or,
// where the help named none, the program's sentence made an identifier.
function ObjectiveOf({ mistake, message }) {
  return mistake !== '' ? mistake : IdentifierOf(message);
}

// A refused row as the teacher reads it in the comments: the program's
// sentence, then the kind of mistake and the line that says why.
function CommentOf({ message, why, mistakeName }) {
  const stop = /[.!?\u2026]$/.test(message) ? '' : '.';
  const kind = mistakeName === '' ? '' : ` [${mistakeName}]`;
  return `${message}${stop}${kind}${why === '' ? '' : ` ${why}`}`;
}

// The texts of a row as it reads, each box's text in its place: "3×2x+3×5".
function RowText(row, texts) {
  return row.reading.map((piece) => (piece.box !== undefined ? texts[piece.box] ?? '' : piece.text))
    .join('');
}

export class AssignmentPlay {
  // assignment: the logic's reading of it; screens: the level screens by
  // window name; lms: the Lms, connected or not.
  constructor({ assignment, logic, screens, lms }) {
    this.assignment = assignment;
    this.logic = logic;
    this.screens = screens;
    this.lms = lms;
    this.count = assignment.count;
    this.outcomes = '';
    this.helped = false;
    this.index = 0;
    this.exercise = null;
    this.attempts = [];
    this.interactions = 0;
    this.comments = '';
    this.passMark = assignment.passMark;
    this.scoreAsItGoes = true;
    this.startedAt = performance.now();
    this.done = false;
    this.Build();
  }

  Build() {
    this.title = Element('p', { class: 'devoir-titre' }, this.assignment.title || 'Devoir');
    this.greeting = Element('p', { class: 'devoir-bonjour', hidden: '' });
    this.progress = Element('p', { class: 'devoir-progression', role: 'status' });
    // What the pupil must know of where the results go, said once.
    this.note = Element('p', { class: 'devoir-note', role: 'status' });
    this.header = Element('header', { class: 'devoir' }, this.title, this.greeting, this.progress, this.note);
    this.summary = Element('section', { class: 'vue bilan-devoir', hidden: '', 'aria-labelledby': 'bilan-titre' });
    const main = document.querySelector('main');
    main.prepend(this.header);
    main.append(this.summary);
  }

  Start() {
    this.lms.Initialize();
    // An attempt the page finished, or one the LMS opens only to be looked
    // at: played again, its results left as they are. Any other goes on
    // from the place kept, whatever status the LMS gives it.
    const { recording, place } = Opening({
      mode: this.lms.Get('cmi.core.lesson_mode'),
      status: this.lms.Get('cmi.core.lesson_status'),
      entry: this.lms.Get('cmi.core.entry'),
      suspendData: this.lms.Get('cmi.suspend_data'),
    }, this.assignment);
    this.recording = recording;
    this.outcomes = place?.outcomes ?? '';
    // What the LMS already holds of this attempt is added to, never written
    // over: an earlier visit may have ended without keeping its place (a
    // tablet out of battery), and its rows are the teacher's all the same.
    this.interactions = Number(this.lms.Get('cmi.interactions._count')) || 0;
    this.comments = this.lms.Get('cmi.comments');
    const name = FirstName(this.lms.Get('cmi.core.student_name'));
    if (name !== '') {
      this.greeting.textContent = `Bonjour ${name} !`;
      this.greeting.hidden = false;
    }
    if (!this.lms.connected) {
      this.Tell('Ce devoir n\'est relié à aucune plateforme : vos résultats ne sont envoyés nulle part.');
    } else if (!this.recording) {
      this.Tell('Ce devoir est déjà terminé : ce que vous faites maintenant ne change pas vos résultats.');
    }
    const mastery = this.lms.Get('cmi.student_data.mastery_score');
    if (/^\d+(\.\d+)?$/.test(mastery)) {
      this.passMark = Number(mastery);
    }
    // Against a pass mark, any score an LMS holds when a visit ends may be
    // made a verdict ("failed" at 33 of 60): the score goes only with the
    // last exercise. Without one, the teacher sees it grow.
    this.scoreAsItGoes = !this.HasPassMark();
    // Not over until the page says so, whatever an earlier visit was made.
    this.Send('cmi.core.lesson_status', 'incomplete');
    if (!place) {
      this.Send('cmi.core.score.min', 0);
      this.Send('cmi.core.score.max', 100);
      if (this.scoreAsItGoes) {
        this.Send('cmi.core.score.raw', 0);
      }
    }
    this.lms.Commit();
    // A page kept by the browser to come back to (its back-forward cache)
    // may yet be shown again: its place is kept, and the attempt goes on.
    addEventListener('pagehide', (event) => (event.persisted ? this.KeepPlace() : this.Leave()));
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') {
        this.KeepPlace();
      }
    });
    this.Play(this.outcomes.length, { helped: place?.helped ?? false, attempts: place?.attempts ?? [] });
  }

  Send(element, value) {
    if (this.recording) {
      this.lms.Set(element, value);
    }
  }

  // What becomes of the results; sent: good news, not a warning.
  Tell(text, { sent = false } = {}) {
    this.note.textContent = text;
    this.note.classList.toggle('envoye', sent);
  }

  // The LMS refused a call: said once, and play goes on.
  Trouble() {
    this.Tell('Vos résultats risquent de ne pas être enregistrés : la plateforme ne répond pas. ' +
              'Continuez, ZORBELIN les enverra de nouveau.');
  }

  // attempts: how many times each row of this exercise was validated in
  // earlier visits, which the numbers of its interactions go on from.
  Play(index, { helped = false, attempts = [] } = {}) {
    this.index = index;
    this.attempts = [...attempts];
    this.exercise = this.logic.Exercise.ofAssignment(index);
    this.rows = this.exercise.rows();
    this.progress.textContent = `Exercice ${index + 1} sur ${this.count}`;
    const screen = this.screens.get(this.exercise.window());
    for (const other of this.screens.values()) {
      if (other !== screen) {
        other.Close();
      }
    }
    this.helped = helped;
    screen.PlayGiven(this.exercise, {
      onValidated: (validated) => this.Validated(validated),
      onShown: (shown) => this.Shown(shown),
      onSolved: (withHelp) => this.Solved(withHelp),
    }, { helped });
    document.title = `${this.title.textContent} : exercice ${index + 1} sur ${this.count}`;
  }

  Validated({ row, typed, verdict, latency }) {
    const attempt = (this.attempts[row] = (this.attempts[row] ?? 0) + 1);
    this.Interaction({ row, attempt, response: RowText(this.rows[row], typed),
                       result: verdict.accepted ? 'correct' : 'wrong', latency,
                       objective: verdict.accepted ? '' : ObjectiveOf(verdict) });
    if (!verdict.accepted) {
      this.Comment(`Exercice ${this.index + 1}, ligne ${row + 1} : ${CommentOf(verdict)}`);
    }
  }

  // A row the program filled: the pupil did not type it.
  Shown({ row, shown }) {
    this.helped = true;
    const attempt = (this.attempts[row] = (this.attempts[row] ?? 0) + 1);
    this.Interaction({ row, attempt, response: `ligne montrée : ${RowText(this.rows[row], shown)}`,
                       result: 'neutral', latency: 0, objective: 'ligne-montree-par-le-programme' });
  }

  Interaction({ row, attempt, response, result, latency, objective }) {
    const at = `cmi.interactions.${this.interactions++}.`;
    const level = this.exercise.level();
    this.Send(`${at}id`, `exercice${this.index + 1}_niveau${level}_ligne${row + 1}_essai${attempt}`);
    this.Send(`${at}type`, 'fill-in');
    this.Send(`${at}time`, TimeOfDay(new Date()));
    this.Send(`${at}latency`, Timespan(latency));
    this.Send(`${at}student_response`, CutTo(response, LongestResponse));
    this.Send(`${at}result`, result);
    this.Send(`${at}correct_responses.0.pattern`,
                 CutTo(RowText(this.rows[row], this.exercise.rowToShow(row)), LongestResponse));
    if (objective !== '') {
      this.Send(`${at}objectives.0.id`, objective);
    }
    // The place goes with each interaction, so that whatever an LMS commits
    // (the page, or an LMS on its own clock) numbers the next visit's on.
    this.Send('cmi.suspend_data', this.Place());
  }

  // A refused row's message, in the comments the teacher reads, while they
  // have room. An LMS adds each value set to the comments it holds (SCORM
  // 1.2 has them grow so): only the new line goes.
  Comment(line) {
    const added = this.comments === '' ? line : `\n${line}`;
    if (this.comments.length + added.length <= LongestComments && this.recording) {
      this.comments += added;
      this.lms.Append('cmi.comments', added);
    }
  }

  Place() {
    return SuspendData({ seed: this.assignment.seed, count: this.count, outcomes: this.outcomes,
                         helped: this.helped, attempts: this.attempts });
  }

  async Solved(helped) {
    this.outcomes += helped ? Helped : Solved;
    this.helped = false;
    this.attempts = [];
    const score = Score(this.outcomes, this.count);
    const over = this.outcomes.length === this.count;
    if (this.scoreAsItGoes || over) {
      this.Send('cmi.core.score.raw', score);
    }
    this.Send('cmi.suspend_data', this.Place());
    if (!over) {
      this.lms.Commit();
      this.Play(this.outcomes.length);
      return;
    }
    this.done = true;
    this.Send('cmi.core.lesson_status', this.FinalStatus(score));
    this.Send('cmi.core.exit', '');
    this.Send('cmi.core.session_time', Timespan(performance.now() - this.startedAt));
    const sent = this.lms.Finish();
    this.ShowSummary(score, sent);
  }

  HasPassMark() {
    return this.passMark !== null && this.passMark !== undefined;
  }

  FinalStatus(score) {
    if (!this.HasPassMark()) {
      return 'completed';
    }
    return score >= this.passMark ? 'passed' : 'failed';
  }

  // Leaving before the end keeps the place, to be taken up at the next visit.
  KeepPlace() {
    if (this.done || this.lms.finished || !this.recording) {
      return;
    }
    this.Send('cmi.core.exit', 'suspend');
    this.Send('cmi.suspend_data', this.Place());
    this.Send('cmi.core.session_time', Timespan(performance.now() - this.startedAt));
    this.lms.Commit();
  }

  Leave() {
    if (this.done || this.lms.finished) {
      return;
    }
    this.KeepPlace();
    this.lms.Finish();
  }

  // The assignment and where the pupil is, for the tests and the curious.
  Describe() {
    const { title, count, seed, passMark, statements, levels } = this.assignment;
    return { title, count, seed, passMark, statements, levels, index: this.index,
             outcomes: this.outcomes, attempts: [...this.attempts], recording: this.recording, done: this.done };
  }

  ShowSummary(score, sent) {
    for (const screen of this.screens.values()) {
      screen.Close();
    }
    this.progress.textContent = '';
    const solved = SolvedWithoutHelp(this.outcomes);
    const heading = Element('h1', { id: 'bilan-titre', tabindex: '-1' }, 'Devoir terminé');
    const lines = [
      Element('p', { class: 'score' }, `Score : ${score} sur 100.`),
      Element('p', {}, `${solved} exercice${solved > 1 ? 's' : ''} réussi${solved > 1 ? 's' : ''} ` +
                       `sans aide sur ${this.count}.`),
    ];
    if (this.HasPassMark()) {
      lines.push(Element('p', {}, score >= this.passMark
        ? `Seuil de réussite (${this.passMark}) atteint : bravo !`
        : `Seuil de réussite (${this.passMark}) non atteint.`));
    }
    const list = Element('ol', { class: 'exercices-faits' },
                         ...[...this.outcomes].map((outcome, i) => Element('li', {},
                           `Niveau ${this.assignment.levels[i]} : ${this.assignment.statements[i]} — ` +
                           (outcome === Solved ? 'réussi sans aide' : "réussi avec l'aide"))));
    if (this.lms.connected && this.recording) {
      this.Tell(sent ? 'Vos résultats sont envoyés à la plateforme.'
                     : 'Vos résultats n\'ont peut-être pas été enregistrés : prévenez votre professeur.',
                { sent });
    }
    this.summary.replaceChildren(heading, ...lines, list);
    this.summary.hidden = false;
    document.title = `${this.title.textContent} : devoir terminé`;
    heading.focus();
  }
}

// The assignment of the page opened and played, with the LMS whose API is
// given (null for none); null when its texts are wrong, which the pupil is
// told.
export function PlayAssignment({ texts, logic, screens, api }) {
  const drawn = crypto.getRandomValues(new Uint32Array(1))[0];
  const assignment = logic.openAssignment(texts, drawn);
  if (assignment.message !== undefined) {
    ShowMessage(`Ce devoir ne peut pas s'ouvrir. ${assignment.message}`);
    return null;
  }
  let play = null;
  const lms = new Lms(api, { onTrouble: () => play?.Trouble() });
  play = new AssignmentPlay({ assignment, logic, screens, lms });
  play.Start();
  return play;
}
