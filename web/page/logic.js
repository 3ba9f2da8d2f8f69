// The desktop program's logic, compiled to WebAssembly (web/binding.cpp), as
// the page calls it: the level catalogue, exercises drawn, stated and
// checked, the help for a refused row, and the training rules of the three
// modes. Texts go to the module as UTF-8 in its request buffer; every answer
// comes back as JSON.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// How a level screen's last exercise of three ends: it hands back to the
// home page, or draws once more and then hands back.
export const LastOfThree = Object.freeze({ HandBack: 0, DrawThenHandBack: 1 });

// The module made by factory (Emscripten's), handed its WebAssembly as bytes.
export async function LoadLogic(factory, wasmBinary) {
  const module = await factory({ wasmBinary });

  function Answer(at) {
    const bytes = module.HEAPU8.subarray(at, at + module._zorbelin_reply_size());
    return JSON.parse(decoder.decode(bytes));
  }

  // Room for a request of size bytes, in the module's memory as it is once
  // the room is made (it may have grown).
  function RequestView(size) {
    const at = module._zorbelin_request(size);
    return new DataView(module.HEAPU8.buffer, module.HEAPU8.byteOffset + at, size);
  }

  // The texts, each as its length and its bytes, after their count.
  function Request(texts) {
    const encoded = texts.map((text) => encoder.encode(String(text)));
    const view = RequestView(encoded.reduce((sum, bytes) => sum + 4 + bytes.length, 4));
    view.setUint32(0, encoded.length, true);
    let offset = 4;
    for (const bytes of encoded) {
      view.setUint32(offset, bytes.length, true);
      new Uint8Array(view.buffer, view.byteOffset + offset + 4, bytes.length).set(bytes);
      offset += 4 + bytes.length;
    }
  }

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

    level() { return this.#described.level; }
    window() { return this.#described.window; }
    statement() { return this.#described.statement; }
    rows() { return structuredClone(this.#described.rows); }
    correctionRows() { return [...this.#described.correctionRows]; }

    // {accepted, message, why} for the texts typed in the row's boxes.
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
    LastOfThree,
    catalogue: () => Answer(module._zorbelin_catalogue()),
    windowOf: (level) => Answer(module._zorbelin_window_of(level)),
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
    chooseLevel(state, levelText) {
      Request([levelText]);
      return Answer(module._zorbelin_choose_level(...StateArguments(state)));
    },
    succeed: (state, lastOfThree, helped) =>
      Answer(module._zorbelin_succeed(...StateArguments(state), lastOfThree, helped ? 1 : 0)),
    invalidIntegerMessage(text) {
      Request([text]);
      return Answer(module._zorbelin_invalid_integer_message());
    },
    trainingTexts: () => ({ ...trainingTexts }),
    helpTexts: () => ({ ...helpTexts }),
  });
}
