// A level screen, as each of the desktop's four level windows: a statement,
// "Nouvelle consigne", "Retour à l'accueil", a staircase of rows each closed
// by its "Valider", the help for a refused row ("Voir la ligne"), and what
// follows a solved exercise in each mode. What a row shows, what its boxes
// are called, whether it is right, why not and the row shown all come from
// the logic; this only moves them between the page and the logic.

import { Element } from './element.js';
import { InsertSquare, Square, WatchSquares } from './exponent.js';
import { ShowMessage, ShowRefusal } from './messages.js';
import { ArrangeRow, FitBox, WatchWidth } from './row_layout.js';

export class LevelScreen {
  // window: the catalogue's window ({name, index, firstLevel, lastLevel,
  // rows, caption, spoken, spokenFilled});
  // training: the state's keeper; handOff: {launch, goHome}.
  constructor(window, { logic, training, handOff }) {
    this.window = window;
    this.logic = logic;
    this.training = training;
    this.handOff = handOff;
    this.exercise = null;
    this.rows = [];
    this.openRow = -1;
    this.waiting = false;
    this.lastBox = null;
    this.shownOnce = false;
    this.help = logic.helpTexts();
    // Of the exercise on screen: the refusals of each row, and whether the
    // program showed a row.
    this.refusals = [];
    this.helped = false;
    // An exercise given rather than drawn (a teacher's assignment): what the
    // assignment is told of each row and of the end; null in training.
    this.given = null;
    // When the open row was opened, or its last refusal closed.
    this.rowSince = 0;
    this.Build();
  }

  Build() {
    const name = this.window.name;
    this.caption = Element('h1', { id: `${name}-titre` }, this.window.caption);
    this.newExercise = Element('button', { type: 'button', class: 'secondaire', 'data-name': 'Button1' },
                               'Nouvelle consigne');
    this.newExercise.addEventListener('click', () => this.NewExercise());
    const home = Element('button', { type: 'button', class: 'secondaire', 'data-name': 'Button2' },
                         "Retour à l'accueil");
    home.addEventListener('click', () => this.GoHome());
    this.commands = Element('div', { class: 'commandes' }, this.newExercise, home);

    // Read out whenever a new statement shows.
    this.statement = Element('span', { 'data-name': 'consigne' });
    const consigne = Element('p', { class: 'consigne', 'aria-live': 'polite', 'aria-atomic': 'true' },
                             Element('span', { class: 'visuellement-cache' }, 'Consigne : '),
                             this.statement);

    this.lines = Element('div', { class: 'lignes' });

    const square = Element('button', { type: 'button', class: 'secondaire exposant' }, `Écrire ${Square}`);
    // A click or a touch leaves the caret in the box being filled.
    square.addEventListener('mousedown', (event) => event.preventDefault());
    square.addEventListener('click', () => this.TypeSquare());
    this.squareTip = Element('p', { class: 'astuce', hidden: '' },
                             Element('span', {}, 'Pour écrire ², tapez ', Element('kbd', {}, '^2'),
                                     ' : il devient ² aussitôt. Ou bien :'),
                             square);

    this.section = Element('section', { id: name, class: 'vue niveau', hidden: '',
                                        'aria-labelledby': `${name}-titre` },
                           this.caption,
                           this.commands,
                           consigne, this.lines, this.squareTip);
    this.section.addEventListener('focusin', (event) => {
      if (event.target.classList.contains('case')) {
        this.lastBox = event.target;
      }
    });
  }

  get element() {
    return this.section;
  }

  get visible() {
    return !this.section.hidden;
  }

  // What the desktop window does as it shows: its caption; in the random and
  // increasing modes an exercise at once and no "Nouvelle consigne"; in
  // "Niveau au choix", "Nouvelle consigne" and the exercise the pupil left,
  // if any.
  Show() {
    const { caption, drawsAtOnce } = this.logic.screenShowing(this.window.index, this.training.state);
    if (caption !== null) {
      this.caption.textContent = caption;
    }
    document.title = this.caption.textContent;
    this.section.hidden = false;
    if (drawsAtOnce) {
      this.newExercise.hidden = true;
      this.NewExercise();
      return;
    }
    this.newExercise.hidden = false;
    if (this.openRow >= 0) {
      this.FocusRow(this.openRow);
    } else {
      this.newExercise.focus();
    }
  }

  Close() {
    this.section.hidden = true;
  }

  // A teacher's exercise, played to its end with neither "Nouvelle consigne"
  // nor "Retour à l'accueil". given: {onValidated({row, typed, verdict,
  // latency}), onShown({row, shown}), onSolved(helped)}; helped when the
  // program already showed a row of it (an exercise taken up again).
  PlayGiven(exercise, given, { helped = false } = {}) {
    this.given = given;
    this.caption.textContent = `ZORBELIN Niveau ${exercise.level()}`;
    this.commands.hidden = true;
    this.section.hidden = false;
    this.Present(exercise);
    this.helped = helped;
  }

  NewExercise() {
    const level = this.logic.levelToDraw(this.window.index, this.training.state, this.exercise?.level());
    this.Present(new this.logic.Exercise(level));
    if (!this.shownOnce) {
      this.shownOnce = true;
      performance.mark('zorbelin:first-exercise');
    }
  }

  // The exercise on screen in place of the last, its first row open.
  Present(exercise) {
    this.Clear();
    this.exercise?.delete();
    this.exercise = exercise;
    this.statement.textContent = exercise.statement();
    this.Lay(exercise.rows());
    // Only where a pupil may write a square: no accepted row needs one, but
    // a statement with one may be copied.
    this.squareTip.hidden = !exercise.statement().includes(Square);
    this.Open(0);
  }

  Clear() {
    this.statement.textContent = '';
    this.lines.replaceChildren();
    this.rows = [];
    this.openRow = -1;
    this.lastBox = null;
    this.squareTip.hidden = true;
    this.refusals = [];
    this.helped = false;
  }

  // The rows as the expression reads: each "=" then its texts and boxes, in
  // the order of the logic's reading; all hidden until their turn.
  Lay(rows) {
    const { name, spoken } = this.window;
    this.rows = rows.map((row, r) => {
      const line = r + 1;
      // A form, so that Entrée in any box validates the row; its boxes make
      // a group named by the row's number.
      const form = Element('form', { class: 'ligne', hidden: '' });
      const group = Element('div', { class: 'rangee', role: 'group', 'aria-label': `Ligne ${line}` });
      const indication = Element('p', { class: 'indication', 'aria-hidden': 'true' });
      const hints = [];
      const boxes = row.boxes.map((box, b) => {
        const hintId = `${name}-ligne${line}-case${b + 1}`;
        const said = spoken[r][b];
        hints.push(Element('span', { id: hintId, hidden: '' }, said.description));
        const input = Element('input', {
          class: `case case-${box.width}`,
          'data-name': box.name,
          'aria-label': said.name,
          'aria-describedby': hintId,
          title: said.description,
          autocomplete: 'off',
          autocapitalize: 'off',
          spellcheck: 'false',
          maxlength: '32767',
        });
        WatchSquares(input);
        WatchWidth(input);
        // A row done says nothing more, or that the program filled it.
        input.addEventListener('focus', () => {
          if (!input.readOnly) {
            indication.textContent = box.hint;
          }
        });
        return input;
      });
      group.append(...ArrangeRow(row.reading, boxes));
      const validate = Element('button', { type: 'submit' }, 'Valider');
      group.append(validate);
      form.append(group, indication, ...hints);
      form.addEventListener('submit', (event) => {
        event.preventDefault();
        this.Validate(r);
      });
      this.lines.append(form);
      return { form, boxes, validate, hints, indication };
    });
  }

  Open(r) {
    this.openRow = r;
    this.rowSince = performance.now();
    this.rows[r].form.hidden = false;
    this.FocusRow(r);
  }

  // The first box of the row as it reads.
  FocusRow(r) {
    this.rows[r].form.querySelector('input')?.focus();
  }

  async Validate(r) {
    if (r !== this.openRow || this.waiting) {
      return;
    }
    const typed = this.rows[r].boxes.map((box) => box.value);
    const verdict = this.exercise.check(r, typed);
    this.given?.onValidated({ row: r, typed, verdict, latency: performance.now() - this.rowSince });
    if (!verdict.accepted) {
      this.refusals[r] = (this.refusals[r] ?? 0) + 1;
      const offer = this.logic.offersTheRow(this.refusals[r]);
      this.waiting = true;
      const shown = await ShowRefusal(verdict.message, verdict.why, offer ? this.help.seeTheRow : '');
      this.waiting = false;
      this.rowSince = performance.now();
      if (shown) {
        this.ShowRow(r);
      }
      return;
    }
    this.OpenAfter(r);
  }

  // "Voir la ligne": the program fills the row, says so, and opens the next.
  ShowRow(r) {
    const row = this.rows[r];
    const note = this.help.filledByTheProgram;
    const shown = this.exercise.rowToShow(r);
    row.boxes.forEach((box, b) => {
      const said = this.window.spokenFilled[r][b];
      box.value = shown[b];
      FitBox(box);
      box.classList.add('rempli');
      box.setAttribute('aria-label', said.name);
      row.hints[b].textContent = said.description;
      box.title = said.description;
    });
    this.helped = true;
    this.given?.onShown({ row: r, shown });
    this.OpenAfter(r);
    // Under the row, for the eyes (a screen reader has it from each box).
    row.indication.textContent = note;
    row.indication.classList.add('rempli');
  }

  // Opens the row after the one accepted; after the last, the exercise is solved.
  OpenAfter(r) {
    const row = this.rows[r];
    row.validate.hidden = true;
    for (const box of row.boxes) {
      box.readOnly = true;
    }
    row.indication.textContent = '';
    if (r + 1 === this.rows.length) {
      this.Solved();
      return;
    }
    this.Open(r + 1);
  }

  async Solved() {
    this.openRow = -1;
    this.waiting = true;
    const { helped } = this;
    await ShowMessage(helped ? this.help.solvedWithHelp : this.training.texts.exerciseSolved);
    this.waiting = false;
    this.squareTip.hidden = true;
    if (this.given) {
      this.given.onSolved(helped);
      return;
    }
    const next = this.training.Succeed(this.window.index, helped);
    if (next.drawAgain) {
      this.NewExercise();
    }
    if (next.handBack) {
      this.Close();
      this.handOff.launch();
      return;
    }
    if (!next.drawAgain) {
      this.newExercise.focus();
    }
  }

  GoHome() {
    this.Clear();
    this.Close();
    this.handOff.goHome();
  }

  // The "²" button: into the box being filled, or the first of the open row.
  TypeSquare() {
    if (this.openRow < 0) {
      return;
    }
    const row = this.rows[this.openRow];
    const box = row.boxes.includes(this.lastBox) ? this.lastBox : row.form.querySelector('input');
    box.focus();
    InsertSquare(box);
    FitBox(box);
  }

  // The exercise on screen, as the logic describes it, for the tests and the
  // curious; nothing when none is drawn.
  Describe() {
    if (!this.exercise || this.rows.length === 0) {
      return null;
    }
    return {
      level: this.exercise.level(),
      statement: this.exercise.statement(),
      rows: this.exercise.rows(),
      openRow: this.openRow,
    };
  }
}
