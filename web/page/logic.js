// The desktop program's logic, compiled to WebAssembly (web/binding.cpp), as
// the page calls it: the level catalogue, exercises drawn, stated and
// checked, the help for a refused row, the assignment a teacher made, and
// the training rules of the three modes, exchanged as web/page/exchange.js
// says.

import { Exchange } from './exchange.js';

// The module made by factory (Emscripten's), handed its WebAssembly as bytes.
export async function LoadLogic(factory, wasmBinary) {
  const module = await factory({ wasmBinary });

  const { Answer, Request, RequestView } = Exchange(module);

  const StateArguments = (state) =>
    [state.Level, state.SuccessCount, state.RandomMode ? 1 : 0, state.IncreasingMode ? 1 : 0];

  // One exercise, held by the module until delete().
  class Exercise {
    #described;

    // Drawn from the program's random source.
    constructor(level, described = Answer(module._zorbelin_draw(level))) {
      this.#described = described;
    }

    // Drawn from its own seed, leaving the program's source as it was.
    static fromSeed(level, seed) {
      return new Exercise(level, Answer(module._zorbelin_draw_from_seed(level, seed)));
    }

    // The exercise of that index, from 0, of the assignment last opened.
    static ofAssignment(index) {
      const described = Answer(module._zorbelin_assignment_exercise(index));
      if (described === null) {
        throw new Error(`the assignment has no exercise ${index}`);
      }
      return new Exercise(described.level, described);
    }

    level() { return this.#described.level; }
    window() { return this.#described.window; }
    statement() { return this.#described.statement; }
    rows() { return structuredClone(this.#described.rows); }
    correctionRows() { return [...this.#described.correctionRows]; }

    // {accepted, message, why, mistake, mistakeName} for the texts typed in the row's boxes:
    // why, the help's second line, and mistake, its kind's identifier and name ("" for none).
    check(row, typed) {
      Request(typed);
      return this.#Held(module._zorbelin_check(this.#described.id, row));
    }

    // The texts "Voir la ligne" fills the row with.
    rowToShow(row) {
      return this.#Held(module._zorbelin_row_to_show(this.#described.id, row));
    }

    delete() {
      module._zorbelin_forget(this.#described.id);
    }

    #Held(at) {
      const answer = Answer(at);
      if (answer === null) {
        throw new Error('this exercise was deleted');
      }
      return answer;
    }
  }

  const trainingTexts = Answer(module._zorbelin_training_texts());
  const helpTexts = Answer(module._zorbelin_help_texts());

  return Object.freeze({
    Exercise,
    catalogue: () => Answer(module._zorbelin_catalogue()),
    seed: (seed) => module._zorbelin_seed(seed),
    // For the tests: the next draws return exactly these values, until seed.
    scriptDraws(values) {
      const numbers = Int32Array.from(values);
      const view = RequestView(4 + numbers.byteLength);
      view.setUint32(0, numbers.length, true);
      numbers.forEach((value, i) => view.setInt32(4 + 4 * i, value, true));
      module._zorbelin_script_draws();
    },
    newTrainingState: () => Answer(module._zorbelin_new_training_state()),
    // "Lancer": {then, message, screen, state}, then being "refuse",
    // "congratulate", "show" or "stayHome".
    launch(state, levelText) {
      Request([levelText]);
      return Answer(module._zorbelin_launch(...StateArguments(state)));
    },
    // The rules of the level screen of that catalogue index: as it shows
    // {caption (null: kept), drawsAtOnce}, the level it draws (levelOnScreen
    // null before any exercise), and whether a row refused that many times
    // offers "Voir la ligne".
    screenShowing: (window, state) =>
      Answer(module._zorbelin_screen_showing(window, ...StateArguments(state))),
    levelToDraw: (window, state, levelOnScreen) =>
      module._zorbelin_level_to_draw(window, ...StateArguments(state), levelOnScreen ?? -1),
    offersTheRow: (refusals) => module._zorbelin_offers_the_row(refusals) !== 0,
    succeed: (state, window, helped) =>
      Answer(module._zorbelin_succeed(...StateArguments(state), window, helped ? 1 : 0)),
    invalidIntegerMessage(text) {
      Request([text]);
      return Answer(module._zorbelin_invalid_integer_message());
    },
    // A teacher's assignment from its texts {niveaux, nombre, graine, titre,
    // seuil}, checked as a worksheet's and drawn: {title, count, seed,
    // passMark, levelsText, statements, levels}, or {message}.
    openAssignment(texts, drawnSeed) {
      Request(['niveaux', 'nombre', 'graine', 'titre', 'seuil'].map((field) => texts[field] ?? ''));
      return Answer(module._zorbelin_open_assignment(drawnSeed));
    },
    trainingTexts: () => ({ ...trainingTexts }),
    helpTexts: () => ({ ...helpTexts }),
  });
}
