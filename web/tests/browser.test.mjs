// The browser edition in a real browser, Debian's Chromium headless: what a
// pupil meets, typed and read as a pupil does.
//   node --test web/tests/browser.test.mjs      (after web/build.sh)
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';
import { Serve } from '../serve.mjs';
import {
  Audit, BoxesAsRead, Caption, ClosePage, CloseMessage, Desktop, Exercise, ExpectMessage, Focused, LaunchChromium,
  LaunchLevel, MessageAsRead, MessageShown, OpenPage, Phone, PressInMessage, ReadingOrder, RowsShown, Solve,
  State, TypeRow, site,
} from './support/browser.mjs';


let browser;
let server;
// A known seed, so that a failure replays.
const Seeded = (seed = 2026) => `${server.url}?graine=${seed}`;

before(async () => {
  browser = await LaunchChromium();
  server = await Serve(site, 0);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

describe('every level', () => {
  for (let level = 1; level <= 9; ++level) {
    it(`level ${level}: each row as the expression reads, solved by typing and Entrée to « Bravo ! »`,
       async () => {
      const page = await OpenPage(browser, Seeded(level));
      await LaunchLevel(page, String(level));
      assert.equal(await Caption(page), `ZORBELIN Niveau ${level}`);
      // "Niveau au choix": nothing drawn until "Nouvelle consigne".
      assert.equal(await Exercise(page), null);
      assert.equal(await Focused(page), 'Nouvelle consigne');
      await page.keyboard.press('Enter');

      const exercise = await Exercise(page);
      assert.equal(exercise.level, level);
      assert.equal(await page.textContent('section.niveau:not([hidden]) .consigne'),
                   `Consigne : ${exercise.statement}`);
      // Each row shows when the one above is accepted, and reads as the logic says.
      for (let r = 0; r < exercise.rows.length; ++r) {
        const shown = await RowsShown(page);
        assert.equal(shown.length, r + 1);
        const reading = exercise.rows[r].reading.map((piece) => piece.text ?? '□');
        assert.equal(shown[r], ['=', ...reading].join(' '));
        await TypeRow(page, exercise.rows[r], exercise.rows[r].accepted[0], r + 1);
      }
      await ExpectMessage(page, 'Bravo !');
      // In this mode the exercise stays, solved, until the next one is asked for.
      assert.equal(await Focused(page), 'Nouvelle consigne');
      assert.equal((await Exercise(page)).statement, exercise.statement);
      assert.equal(await page.locator('section.niveau:not([hidden]) button:text("Valider"):visible').count(), 0);
      await ClosePage(page);
    });
  }

  it('reads "= 3(2x+5)" and "= (2x+3)[ … ]" as the desktop windows', async () => {
    const page = await OpenPage(browser, Seeded());
    await LaunchLevel(page, '1');
    await page.keyboard.press('Enter');
    let exercise = await Exercise(page);
    await TypeRow(page, exercise.rows[0], exercise.rows[0].accepted[0], 1);
    assert.deepEqual(await RowsShown(page), ['= □ × □ □ □ × □', '= □']);

    await page.getByRole('button', { name: "Retour à l'accueil" }).click();
    await LaunchLevel(page, '2');
    await page.keyboard.press('Enter');
    exercise = await Exercise(page);
    for (let r = 0; r < 2; ++r) {
      await TypeRow(page, exercise.rows[r], exercise.rows[r].accepted[0], r + 1);
    }
    assert.deepEqual(await RowsShown(page), ['= □ [ □ □ □ ]', '= □ ( □ )', '= □']);

    await page.getByRole('button', { name: "Retour à l'accueil" }).click();
    await LaunchLevel(page, '9');
    await page.keyboard.press('Enter');
    exercise = await Exercise(page);
    for (let r = 0; r < 2; ++r) {
      await TypeRow(page, exercise.rows[r], exercise.rows[r].accepted[0], r + 1);
    }
    assert.deepEqual(await RowsShown(page), ['= [ □ □ □ ][ □ □ □ ]', '= ( □ )( □ )', '= □']);
    await ClosePage(page);
  });
});

describe('wrong rows', () => {
  // One box of the right row changed; the message as the program words it,
  // then the help's second line where it names the mistake.
  const cases = [
    { level: 1, row: 0, box: 0, typed: '1', message: 'Facteur commun incorrect',
      why: '1 × 11x fait 11x, et non 55x.' },
    { level: 1, row: 0, box: 2, typed: '*', message: 'Erreur de signe',
      why: "Le signe entre les deux termes est celui de l'énoncé, 55x+30." },
    { level: 1, row: 1, box: 0, typed: '3(2x+5)', message: 'Résultat final à revoir' },
    { level: 2, row: 0, box: 0, typed: '', message: "Le facteur commun n'est pas correct",
      why: 'La case « facteur commun » est vide.' },
    { level: 3, row: 1, box: 1, typed: '2x', message: "Le second facteur n'est pas correct" },
    { level: 5, row: 2, box: 0, typed: '(x+1)(x-1)', message: "L'étape finale n'est pas correcte." },
    { level: 7, row: 0, box: 0, typed: '×', message: 'Signe absent ou incorrect' },
    { level: 8, row: 0, box: 1, typed: '0', message: "Le facteur dans l'avant dernière case n'est pas correct",
      why: '0 × (11x+6) fait 0, et non -33x-18.' },
    { level: 9, row: 0, box: 1, typed: '', message: 'Les signes sont absents ou incorrects',
      why: 'A²-B² = [A+B][A-B] : un crochet avec « + », l\'autre avec « - ».' },
    { level: 9, row: 1, box: 0, typed: '25', message: "Le replissage n'est pas correct" },
    { level: 9, row: 2, box: 0, typed: 'x²', message: "L'etape finale n'est pas correcte" },
  ];
  for (const { level, row, box, typed, message, why } of cases) {
    it(`level ${level}, row ${row + 1}: « ${message} », and the row stays open`, async () => {
      const page = await OpenPage(browser, Seeded());
      await LaunchLevel(page, String(level));
      await page.keyboard.press('Enter');
      const exercise = await Exercise(page);
      for (let r = 0; r < row; ++r) {
        await TypeRow(page, exercise.rows[r], exercise.rows[r].accepted[0], r + 1);
      }
      const wrong = [...exercise.rows[row].accepted[0]];
      wrong[box] = typed;
      await TypeRow(page, exercise.rows[row], wrong, row + 1);
      assert.equal(await MessageShown(page), why ? `${message}\n${why}` : message);
      await CloseMessage(page);
      // Back in the box where Entrée was pressed, the texts as typed, nothing more shown.
      const order = ReadingOrder(exercise.rows[row]);
      assert.equal(await Focused(page), `Ligne ${row + 1}, ${exercise.rows[row].boxes[order.at(-1)].place}`);
      assert.equal((await RowsShown(page)).length, row + 1);
      assert.equal((await Exercise(page)).openRow, row);
      await ClosePage(page);
    });
  }

  it('any text, of any length or alphabet, gets a message and changes nothing else', async () => {
    const page = await OpenPage(browser, Seeded());
    await LaunchLevel(page, '4');
    await page.keyboard.press('Enter');
    const exercise = await Exercise(page);
    const boxes = page.locator('section.niveau:not([hidden]) form.ligne:not([hidden]) input');
    for (const text of ['x'.repeat(40000), '😀 שלום \u202e', '\u0000', '   ']) {
      for (let b = 0; b < (await boxes.count()); ++b) {
        await boxes.nth(b).fill(text);
      }
      await boxes.first().press('Enter');
      assert.ok(exercise.rows[0].messages.includes(await MessageShown(page)));
      await CloseMessage(page);
      assert.equal((await Exercise(page)).openRow, 0);
    }
    await ClosePage(page);
  });
});

describe('the level box', () => {
  it('gives the program\'s own error for a text that is no whole number, and launches nothing', async () => {
    const page = await OpenPage(browser, Seeded());
    for (const text of ['abc', '', '1.5', '99999999999']) {
      await LaunchLevel(page, text);
      await MessageShown(page);
      // An error box captioned as the desktop's, its sign not read out.
      assert.equal(await page.getByRole('alertdialog', { name: 'ZORBELIN', exact: true }).count(), 1);
      await ExpectMessage(page, `'${text}' is not a valid integer value.`);
      assert.equal(await Focused(page), 'Niveau');
      assert.equal(await Caption(page), 'ZORBELIN Accueil');
    }
    // A whole number that is no level opens nothing; only its low byte counts.
    await LaunchLevel(page, '12');
    assert.equal(await Caption(page), 'ZORBELIN Accueil');
    await LaunchLevel(page, '257');
    assert.equal(await Caption(page), 'ZORBELIN Niveau 1');
    await ClosePage(page);
  });
});

describe('the three modes', () => {
  it('« Niveaux aléatoires » draws at once, and each success brings another level at random', async () => {
    const page = await OpenPage(browser, Seeded(7));
    await page.getByRole('radio', { name: 'Niveaux aléatoires' }).check();
    const levels = new Set();
    for (let i = 0; i < 6; ++i) {
      assert.equal(await Caption(page), 'ZORBELIN');
      assert.equal(await page.getByRole('button', { name: 'Nouvelle consigne' }).count(), 0);
      const exercise = await Solve(page);
      levels.add(exercise.level);
      const next = await Exercise(page);
      assert.equal(next.openRow, 0);
      assert.equal(await Focused(page), `Ligne 1, ${next.rows[0].boxes[ReadingOrder(next.rows[0])[0]].place}`);
      assert.ok((await State(page)).RandomMode);
    }
    assert.ok(levels.size > 1, `six exercises, all of level ${[...levels]}`);
    await ClosePage(page);
  });

  it('« Niveaux croissants », a whole run from level 1 to the closing congratulation', async () => {
    const page = await OpenPage(browser, Seeded(11));
    await page.getByRole('radio', { name: 'Niveaux croissants' }).check();
    const levelBox = page.getByRole('combobox', { name: 'Niveau de départ' });
    await levelBox.fill('1');
    await levelBox.press('Enter');
    for (let level = 1; level <= 9; ++level) {
      for (let success = 0; success < 3; ++success) {
        assert.equal(await Caption(page), `ZORBELIN Niveau ${level}`);
        assert.equal((await Exercise(page)).level, level);
        assert.equal(await page.getByRole('button', { name: 'Nouvelle consigne' }).count(), 0);
        await Solve(page);
        // The third success moves the run on at once.
        const moved = success + 1 === 3;
        assert.deepEqual(await State(page), {
          Level: moved ? level + 1 : level,
          SuccessCount: moved ? 0 : success + 1,
          RandomMode: false,
          IncreasingMode: true,
        });
      }
    }
    await ExpectMessage(page, 'Bravo ! Vous avez réussi trois fois chaque niveau !');
    assert.equal(await Caption(page), 'ZORBELIN Accueil');
    assert.equal(await Focused(page), 'Niveau de départ');
    await ClosePage(page);
  });

  it('« Retour à l\'accueil » leaves the exercise and the home page keeps the mode', async () => {
    const page = await OpenPage(browser, Seeded());
    await page.getByRole('radio', { name: 'Niveaux croissants' }).check();
    await page.getByRole('combobox', { name: 'Niveau de départ' }).fill('8');
    await page.getByRole('button', { name: 'Lancer' }).click();
    assert.equal(await Caption(page), 'ZORBELIN Niveau 8');
    await Solve(page);
    await page.getByRole('button', { name: "Retour à l'accueil" }).click();
    assert.equal(await Caption(page), 'ZORBELIN Accueil');
    assert.equal(await Focused(page), 'Lancer');
    assert.ok(await page.getByRole('radio', { name: 'Niveaux croissants' }).isChecked());
    // The run goes on where it was.
    await page.keyboard.press('Enter');
    assert.equal((await Exercise(page)).level, 8);
    assert.equal((await State(page)).SuccessCount, 1);
    await ClosePage(page);
  });
});

describe('the keyboard alone', () => {
  it('from the home page to « Bravo ! », the focus always where the pupil goes on', async () => {
    const page = await OpenPage(browser, Seeded(3));
    await page.keyboard.press('Tab');
    assert.equal(await Focused(page), 'Niveau au choix');
    await page.keyboard.press('Space');
    await page.keyboard.press('Tab');
    assert.equal(await Focused(page), 'Niveau');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');
    assert.equal(await Focused(page), 'Nouvelle consigne');
    await page.keyboard.press('Enter');
    const exercise = await Exercise(page);

    // A wrong row: the message, then back to the box to correct it.
    await TypeRow(page, exercise.rows[0], ['(1+x)', ...exercise.rows[0].accepted[0].slice(1)], 1);
    assert.equal(await MessageShown(page), "Le facteur commun n'est pas correct");
    await CloseMessage(page);
    assert.equal(await Focused(page), 'Ligne 1, second terme entre crochets');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await Focused(page), 'Ligne 1, facteur commun');
    await page.keyboard.press('Control+A');
    await page.keyboard.type(exercise.rows[0].accepted[0][0]);
    await page.keyboard.press('Enter');
    // Accepted: the focus moves to the first box of the next row.
    assert.equal(await Focused(page), 'Ligne 2, facteur commun');
    await TypeRow(page, exercise.rows[1], exercise.rows[1].accepted[0], 2);
    await TypeRow(page, exercise.rows[2], exercise.rows[2].accepted[0], 3);
    await ExpectMessage(page, 'Bravo !');
    assert.equal(await Focused(page), 'Nouvelle consigne');
    await page.keyboard.press('Tab');
    assert.equal(await Focused(page), "Retour à l'accueil");
    await page.keyboard.press('Enter');
    assert.equal(await Caption(page), 'ZORBELIN Accueil');
    assert.equal(await Focused(page), 'Niveau');
    await ClosePage(page);
  });

  it('the exponent: "^2" becomes "²" as it is typed, and the "²" button writes it in the box', async () => {
    const page = await OpenPage(browser, Seeded());
    await LaunchLevel(page, '4');
    await page.keyboard.press('Enter');
    const box = page.getByRole('textbox', { name: 'Ligne 1, facteur commun' });
    await page.keyboard.type('(2x+3)^2');
    assert.equal(await box.inputValue(), '(2x+3)²');
    // Typed in the middle, the caret stays after the new "²".
    await page.keyboard.press('Home');
    await page.keyboard.type('x^2+');
    await page.keyboard.type('1');
    assert.equal(await box.inputValue(), 'x²+1(2x+3)²');

    await box.fill('(x+1)');
    await page.keyboard.press('End');
    await page.getByRole('button', { name: 'Écrire ²' }).click();
    assert.equal(await box.inputValue(), '(x+1)²');
    assert.equal(await Focused(page), 'Ligne 1, facteur commun');
    // From the keyboard too: Tab to the button, Entrée, and the box has it.
    await page.getByRole('textbox', { name: 'Ligne 1, second terme entre crochets' }).focus();
    await page.keyboard.type('(x+1)');
    await page.getByRole('button', { name: 'Écrire ²' }).focus();
    await page.keyboard.press('Enter');
    assert.equal(await page.getByRole('textbox', { name: 'Ligne 1, second terme entre crochets' }).inputValue(),
                 '(x+1)²');
    assert.equal(await Focused(page), 'Ligne 1, second terme entre crochets');
    await ClosePage(page);
  });
});

describe('help when stuck', () => {
  // The desktop suites' worked examples (tests/support/examples.h), replayed
  // by their draws: the level, the draws, and the row the program shows for
  // each row, written out.
  const WorkedExamples = {
    '6x+15': { level: 1, draws: [3, 2, 5, 1, 1],
               shown: [['3', '2x', '+', '3', '5'], ['3(2x+5)']] },
    '4x-12': { level: 1, draws: [4, 1, 3, 0, 1] },
    '(2x+3)(x-4)+(5+x)(2x+3)': {
      level: 2, draws: [0, 2, 1, 4, 0, 1, 2, 5, 1, 1, 0, 2, 2, 3, 1, 1, 1, 0],
      shown: [['(2x+3)', '(x-4)', '+', '(5+x)'], ['(2x+3)', 'x-4+5+x'], ['(2x+3)(2x+1)']] },
    '7x(x+5)-(x+5)(3-2x)': { level: 3, draws: [17, 7, 2, 3, 2, 0, 0, 2, 1, 5, 1, 1, 0, 1] },
    '(3x+1)²+(3x+1)(2-x)': { level: 4, draws: [2, 3, 1, 1, 1, 2, 2, 1, 0, 0, 1] },
    '(3x+2)(5x+1)+6x+4': {
      level: 7, draws: [2, 3, 2, 1, 1, 1, 2, 2, 5, 1, 1, 1, 1],
      shown: [['+', '2', '(3x+2)'], ['(3x+2)', '(5x+1)', '+', '2'], ['(3x+2)', '5x+1+2'],
              ['(3x+2)(5x+3)']] },
    '25-(3x+2)²': {
      level: 9, draws: [1, 5, 2, 3, 2, 1, 1],
      shown: [['5', '+', '(3x+2)', '5', '-', '(3x+2)'], ['5+3x+2', '5-3x-2'], ['(3x+7)(3-3x)']] },
  };
  const SeeTheRow = 'Voir la ligne';
  const Filled = 'rempli par le programme';
  const SolvedWithHelp = "Exercice terminé avec de l'aide. Essayez le suivant sans aide !";

  // The example's draws for the next exercise, then the page's seed again.
  async function ScriptExample(page, statement, draw) {
    await page.evaluate((draws) => globalThis.zorbelin.scriptDraws(draws), WorkedExamples[statement].draws);
    await draw();
    await page.evaluate(() => globalThis.zorbelin.seed(1));
    const exercise = await Exercise(page);
    assert.equal(exercise.statement, statement);
    return exercise;
  }

  // "Niveau au choix", the example's level, and "Nouvelle consigne".
  async function OpenExample(page, statement) {
    await LaunchLevel(page, String(WorkedExamples[statement].level));
    assert.equal(await Focused(page), 'Nouvelle consigne');
    return ScriptExample(page, statement, () => page.keyboard.press('Enter'));
  }

  function Boxes(page, row) {
    return page.locator(`section.niveau:not([hidden]) form.ligne:nth-child(${row + 1}) input`);
  }

  // A refused row's message: its lines as shown, and as a screen reader has it.
  async function ExpectRefusal(page, sentence, why, buttons) {
    assert.equal(await MessageShown(page), why ? `${sentence}\n${why}` : sentence);
    assert.deepEqual(await MessageAsRead(page), {
      role: 'alertdialog',
      name: 'ZORBELIN',
      description: why ? `${sentence} ${why}` : sentence,
      buttons,
    });
    assert.equal(await Focused(page), 'OK');
  }

  // From the desktop's window tests: a mistake, the program's sentence as it
  // always was, and the second line that says why ("" when none).
  const mistakes = [
    { statement: '6x+15', row: 0, typed: ['3', '6x', '+', '3', '5'], sentence: 'Facteurs a et b incorrects',
      why: "Dans « 3 × 6x », 6x n'est pas divisé par 3 : 3 × 6x ne fait pas 6x." },
    { statement: '4x-12', row: 1, typed: ['2(2x-6)'], sentence: 'Résultat final à revoir',
      why: '2 est bien un facteur commun, mais pas le plus grand : cherchez-en un plus grand.' },
    { statement: '6x+15', row: 1, typed: ['3(2x+6)'], sentence: 'Résultat final à revoir', why: '' },
    { statement: '(3x+1)²+(3x+1)(2-x)', row: 0, typed: ['(3x+1)', '(3x+1)²', '+', '(2-x)'],
      sentence: "L'intérieur des crochets n'est pas correct",
      why: '(3x+1)² = (3x+1)(3x+1) : une fois le facteur commun (3x+1) sorti, il reste (3x+1).' },
    { statement: '7x(x+5)-(x+5)(3-2x)', row: 1, typed: ['(x+5)', '7x-3-2x'],
      sentence: "Le second facteur n'est pas correct",
      why: 'Un « - » devant une parenthèse change le signe de chacun de ses termes : '
           + '-(3-2x) = -3+2x, et non -3-2x.' },
    { statement: '(3x+2)(5x+1)+6x+4', row: 3, typed: ['(3x+2)(5x+4)'],
      sentence: "L'étape finale n'est pas correcte.",
      why: 'Réduction à revoir dans (5x+1+2) : les nombres, 1+2, donnent 3.' },
    { statement: '25-(3x+2)²', row: 0, typed: ['25', '+', '(3x+2)', '25', '-', '(3x+2)'],
      sentence: 'Les cases ne sont pas bien remplies',
      why: '25 est le carré de 5 : dans les crochets, écrivez 5, ce qui est élevé au carré.' },
    { statement: '25-(3x+2)²', row: 2, typed: ['(3x+7) (3-3x)'], sentence: "L'etape finale n'est pas correcte",
      why: "Votre ligne est juste, mais elle n'est pas encore sous la forme demandée : sans espace dans les cases." },
  ];
  for (const { statement, row, typed, sentence, why } of mistakes) {
    it(`${statement}, row ${row + 1}, ${typed.join(' ')}: « ${sentence} »${why ? ', then why' : ' alone'}`,
       async () => {
      const page = await OpenPage(browser, Seeded());
      const exercise = await OpenExample(page, statement);
      for (let r = 0; r < row; ++r) {
        await TypeRow(page, exercise.rows[r], exercise.rows[r].accepted[0], r + 1);
      }
      await TypeRow(page, exercise.rows[row], typed, row + 1);
      await ExpectRefusal(page, sentence, why, ['OK']);
      await CloseMessage(page);
      // Nothing else changes: the row open with what was typed.
      assert.equal((await Exercise(page)).openRow, row);
      assert.equal((await RowsShown(page)).length, row + 1);
      assert.deepEqual(await Boxes(page, row).evaluateAll((boxes) => boxes.map((box) => box.value)), typed);
      await ClosePage(page);
    });
  }

  // In "Niveaux croissants", every row of the example refused twice then
  // shown, from the keyboard alone, as each window of the desktop is tested.
  for (const statement of ['6x+15', '(2x+3)(x-4)+(5+x)(2x+3)', '(3x+2)(5x+1)+6x+4', '25-(3x+2)²']) {
    const { level, shown } = WorkedExamples[statement];
    it(`${statement}: « ${SeeTheRow} » from the second refusal of a row, by Tab and Espace or Entrée; `
       + 'the helped exercise is not counted', async () => {
      const page = await OpenPage(browser, Seeded());
      await page.getByRole('radio', { name: 'Niveaux croissants' }).check();
      const levelBox = page.getByRole('combobox', { name: 'Niveau de départ' });
      await levelBox.fill(String(level));
      const exercise = await ScriptExample(page, statement, () => levelBox.press('Enter'));
      const before = await State(page);
      assert.deepEqual(before, { Level: level, SuccessCount: 0, RandomMode: false, IncreasingMode: true });

      for (let r = 0; r < exercise.rows.length; ++r) {
        const { boxes } = exercise.rows[r];
        const wrong = boxes.map(() => '?');
        await TypeRow(page, exercise.rows[r], wrong, r + 1);
        const said = await MessageShown(page);
        assert.ok(exercise.rows[r].messages.includes(said), said);
        // The first refusal of each row: OK alone.
        await ExpectRefusal(page, said, '', ['OK']);
        await CloseMessage(page);
        // The second: "Voir la ligne" beside OK, which keeps the focus.
        await page.keyboard.press('Enter');
        await ExpectRefusal(page, said, '', ['OK', SeeTheRow]);
        await page.keyboard.press('Tab');
        assert.equal(await Focused(page), SeeTheRow);
        await PressInMessage(page, r % 2 === 0 ? 'Space' : 'Enter');
        if (r + 1 === exercise.rows.length) {
          break;
        }
        // Filled as the program shows it, which the row accepts, and marked.
        assert.deepEqual(await Boxes(page, r).evaluateAll((inputs) => inputs.map((box) => box.value)), shown[r]);
        assert.ok(exercise.rows[r].accepted.some((form) => form.join('\u0001') === shown[r].join('\u0001')));
        const read = (await BoxesAsRead(page)).filter(({ name }) => name.startsWith(`Ligne ${r + 1},`));
        assert.deepEqual(read, boxes.map(({ place, hint }) => ({
          name: `Ligne ${r + 1}, ${place}, ${Filled}`, description: `${hint} (${Filled})` })));
        assert.equal(await Boxes(page, r).evaluateAll((inputs) => inputs.filter((box) => box.matches('.rempli')).length),
                     boxes.length);
        // The next row open, the focus in its first box.
        assert.equal((await Exercise(page)).openRow, r + 1);
        const next = exercise.rows[r + 1];
        assert.equal(await Focused(page), `Ligne ${r + 2}, ${next.boxes[ReadingOrder(next)[0]].place}`);
      }
      await ExpectMessage(page, SolvedWithHelp);
      // Not counted: another exercise at the same level, with no mark.
      assert.deepEqual(await State(page), before);
      const again = await Exercise(page);
      assert.equal(again.level, level);
      assert.equal(again.openRow, 0);
      assert.notEqual(again.statement, statement);
      assert.equal(await page.locator('section.niveau:not([hidden]) .rempli').count(), 0);
      assert.ok((await BoxesAsRead(page)).every(({ name, description }) =>
        !name.includes(Filled) && !description.includes(Filled)));
      // Solved alone, it counts.
      await Solve(page);
      assert.equal((await State(page)).SuccessCount, 1);
      await ClosePage(page);
    });
  }

  it('a new exercise starts the counts and the marks again; a helped exercise ends so in « Niveau au choix »',
     async () => {
    const page = await OpenPage(browser, Seeded());
    await OpenExample(page, '6x+15');
    const newExercise = page.getByRole('button', { name: 'Nouvelle consigne' });
    await page.keyboard.press('Enter');
    await ExpectRefusal(page, 'Facteur commun incorrect', '', ['OK']);
    await CloseMessage(page);

    // One refusal in the exercise before counts for nothing.
    await newExercise.click();
    await page.keyboard.press('Enter');
    const said = await MessageShown(page);
    await ExpectRefusal(page, said, '', ['OK']);
    await CloseMessage(page);
    await page.keyboard.press('Enter');
    await ExpectRefusal(page, said, '', ['OK', SeeTheRow]);
    await page.keyboard.press('Tab');
    await PressInMessage(page, 'Enter');
    assert.equal(await page.locator('section.niveau:not([hidden]) input.rempli').count(), 5);

    // Nor do the marks stay.
    await newExercise.click();
    assert.equal(await page.locator('section.niveau:not([hidden]) .rempli').count(), 0);
    assert.ok((await BoxesAsRead(page)).every(({ name, description }) =>
      !name.includes(Filled) && !description.includes(Filled)));
    await page.keyboard.press('Enter');
    await ExpectRefusal(page, await MessageShown(page), '', ['OK']);
    await CloseMessage(page);

    // The first row written, the second shown: the end says the help, and
    // the filled row has its own colours, apart from the pupil's.
    const exercise = await Exercise(page);
    await TypeRow(page, exercise.rows[0], exercise.rows[0].accepted[0], 1);
    await page.keyboard.press('Enter');
    await CloseMessage(page);
    // Échap is OK: the row stays as typed, and the next refusal offers again.
    await page.keyboard.press('Enter');
    await ExpectRefusal(page, await MessageShown(page), '', ['OK', SeeTheRow]);
    await PressInMessage(page, 'Escape');
    assert.equal((await Exercise(page)).openRow, 1);
    assert.equal(await page.locator('section.niveau:not([hidden]) .rempli').count(), 0);
    await page.keyboard.press('Enter');
    await ExpectRefusal(page, await MessageShown(page), '', ['OK', SeeTheRow]);
    await page.keyboard.press('Tab');
    await PressInMessage(page, 'Space');
    await ExpectMessage(page, SolvedWithHelp);
    assert.equal(await Focused(page), 'Nouvelle consigne');
    assert.deepEqual(await State(page), { Level: 1, SuccessCount: 0, RandomMode: false, IncreasingMode: false });
    const [written, filled] = await page.evaluate(() =>
      ['form.ligne:nth-child(1) input', 'form.ligne:nth-child(2) input'].map((selector) => {
        const style = getComputedStyle(document.querySelector(`section.niveau:not([hidden]) ${selector}`));
        return [style.backgroundColor, style.color, style.borderTopStyle];
      }));
    assert.notDeepEqual(written, filled);
    assert.equal(filled[2], 'dashed');
    // Under the row, for the eyes, the note a screen reader has from each box.
    assert.equal(await page.locator('section.niveau:not([hidden]) form.ligne:nth-child(2) .indication').textContent(),
                 Filled);
    await ClosePage(page);
  });
});

// A level of each window, chosen, drawn, solved, and left for the home page.
async function SolveOneLevelPerWindow(page) {
  for (const level of [1, 4, 7, 9]) {
    await LaunchLevel(page, String(level));
    await page.keyboard.press('Enter');
    assert.equal((await Solve(page)).level, level);
    await page.getByRole('button', { name: "Retour à l'accueil" }).click();
  }
}

describe('offline, from disk', () => {
  it('index.html opened from file:// runs a level of each window', async () => {
    const page = await OpenPage(browser, `${pathToFileURL(path.join(site, 'index.html')).href}?graine=5`);
    await SolveOneLevelPerWindow(page);
    await ClosePage(page);
  });
});

describe('on a school\'s site', () => {
  it('runs a level of each window under a Content Security Policy that allows no eval and nothing from elsewhere',
     async () => {
       // The one script the page holds is allowed by its hash; the WebAssembly
       // is compiled ('wasm-unsafe-eval'), but no text is run as code.
       const html = await readFile(path.join(site, 'index.html'), 'utf8');
       const script = html.match(/<script type="module">([^]*?)<\/script>/)[1];
       const hash = createHash('sha256').update(script).digest('base64');
       const policy = `default-src 'none'; script-src 'sha256-${hash}' 'wasm-unsafe-eval'; ` +
                      "style-src 'unsafe-inline'; img-src data:";
       const page = await OpenPage(browser, Seeded(7), Desktop, { headers: { 'content-security-policy': policy } });
       await SolveOneLevelPerWindow(page);
       // Refused code would have been told on the console, which ClosePage reads.
       await ClosePage(page);
     });
});

describe('accessibility', () => {
  for (const [name, viewport] of [['desktop', Desktop], ['phone', Phone]]) {
    it(`axe-core finds no violation on any screen (${name})`, async () => {
      const page = await OpenPage(browser, Seeded(), viewport);
      await Audit(page, 'home');
      await page.getByRole('radio', { name: 'Niveaux croissants' }).check();
      await Audit(page, 'home, increasing');
      for (const level of ['1', '7', '9']) {
        await LaunchLevel(page, level);
        await page.keyboard.press('Enter');
        const exercise = await Exercise(page);
        await TypeRow(page, exercise.rows[0], exercise.rows[0].accepted[0], 1);
        await Audit(page, `level ${level}, second row open`);
        await page.keyboard.press('Enter');
        await MessageShown(page);
        await Audit(page, `level ${level}, message`);
        await CloseMessage(page);
        // Refused again: the message with "Voir la ligne", then the row shown.
        await page.keyboard.press('Enter');
        await MessageShown(page);
        await Audit(page, `level ${level}, message with « Voir la ligne »`);
        await page.keyboard.press('Tab');
        await PressInMessage(page, 'Space');
        await Audit(page, `level ${level}, a row filled by the program`);
        if (level === '1') {
          await CloseMessage(page);
        }
        await page.getByRole('button', { name: "Retour à l'accueil" }).click();
      }
      await LaunchLevel(page, 'x');
      await MessageShown(page);
      await Audit(page, 'error');
      await CloseMessage(page);
      await ClosePage(page);
    });
  }

  it('on a phone, every row of every level fits the width of the screen', async () => {
    const page = await OpenPage(browser, Seeded(), Phone);
    for (let level = 1; level <= 9; ++level) {
      await LaunchLevel(page, String(level));
      await page.keyboard.press('Enter');
      const exercise = await Exercise(page);
      for (let r = 0; r + 1 < exercise.rows.length; ++r) {
        await TypeRow(page, exercise.rows[r], exercise.rows[r].accepted[0], r + 1);
      }
      const { scrollWidth, innerWidth } = await page.evaluate(() => ({
        scrollWidth: document.documentElement.scrollWidth, innerWidth: window.innerWidth }));
      assert.ok(scrollWidth <= innerWidth, `level ${level}: ${scrollWidth} px wide on ${innerWidth}`);
      await page.getByRole('button', { name: "Retour à l'accueil" }).click();
    }
    await ClosePage(page);
  });
});
