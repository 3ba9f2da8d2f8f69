// The browser edition in a real browser, Debian's Chromium headless: what a
// pupil meets, typed and read as a pupil does.
//   node --test web/tests/browser.test.mjs      (after web/build.sh)
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';
import { Serve } from '../serve.mjs';
import {
  Caption, ClosePage, CloseMessage, Desktop, Exercise, ExpectMessage, Focused, LaunchChromium,
  LaunchLevel, MessageShown, OpenPage, Phone, ReadingOrder, RowsShown, Solve, State, TypeRow, site,
} from './support/browser.mjs';

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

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
  // One box of the right row changed; the message as the program words it.
  const cases = [
    { level: 1, row: 0, box: 0, typed: '1', message: 'Facteur commun incorrect' },
    { level: 1, row: 0, box: 2, typed: '*', message: 'Erreur de signe' },
    { level: 1, row: 1, box: 0, typed: '3(2x+5)', message: 'Résultat final à revoir' },
    { level: 2, row: 0, box: 0, typed: '', message: "Le facteur commun n'est pas correct" },
    { level: 3, row: 1, box: 1, typed: '2x', message: "Le second facteur n'est pas correct" },
    { level: 5, row: 2, box: 0, typed: '(x+1)(x-1)', message: "L'étape finale n'est pas correcte." },
    { level: 7, row: 0, box: 0, typed: '×', message: 'Signe absent ou incorrect' },
    { level: 8, row: 0, box: 1, typed: '0', message: "Le facteur dans l'avant dernière case n'est pas correct" },
    { level: 9, row: 0, box: 1, typed: '', message: 'Les signes sont absents ou incorrects' },
    { level: 9, row: 1, box: 0, typed: '25', message: "Le replissage n'est pas correct" },
    { level: 9, row: 2, box: 0, typed: 'x²', message: "L'etape finale n'est pas correcte" },
  ];
  for (const { level, row, box, typed, message } of cases) {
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
      assert.equal(await MessageShown(page), message);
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

describe('offline, from disk', () => {
  it('index.html opened from file:// runs every level', async () => {
    const page = await OpenPage(browser, `${pathToFileURL(path.join(site, 'index.html')).href}?graine=5`);
    for (const level of [1, 4, 7, 9]) {
      await LaunchLevel(page, String(level));
      await page.keyboard.press('Enter');
      assert.equal((await Solve(page)).level, level);
      await page.getByRole('button', { name: "Retour à l'accueil" }).click();
    }
    await ClosePage(page);
  });
});

describe('accessibility', () => {
  async function Audit(page, where) {
    await page.addScriptTag({ content: axeSource });
    const { violations } = await page.evaluate(() =>
      globalThis.axe.run(document, { resultTypes: ['violations'] }));
    assert.deepEqual(
      violations.map(({ id, nodes }) => `${where}: ${id} at ${nodes.map((n) => n.target).join(', ')}`), []);
  }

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
