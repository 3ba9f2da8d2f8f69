// The level screens on phones held upright, in Debian's Chromium: for every
// level and many drawn exercises, each form of each row the program accepts,
// typed into its boxes, shows whole; nothing leaves the screen; and a row
// wraps only between its parts, never inside a bracket.
//   node --test web/tests/phone.test.mjs      (after web/build.sh)
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { Serve } from '../serve.mjs';
import { ClosePage, Desktop, LaunchChromium, LaunchLevel, OpenPage, site } from './support/browser.mjs';

const Phones = [
  { width: 360, height: 740 },
  { width: 390, height: 844 },
  { width: 412, height: 915 },
];
// Drawn exercises per screen size, spread over the nine levels.
const exercises = Number(process.env.ZORBELIN_PHONE_EXERCISES ?? 1000);

let browser;
let server;
before(async () => {
  browser = await LaunchChromium();
  server = await Serve(site, 0);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// In the page: count exercises drawn by "Nouvelle consigne", each with every
// row open at once and every accepted form typed in turn (its boxes' input
// events fired, as typing fires them); what went wrong, the first few.
function TryExercises(count) {
  const problems = [];
  const screen = [...document.querySelectorAll('section.niveau')].find((s) => !s.hidden);
  const width = document.documentElement.clientWidth;
  const Center = (element) => {
    const { top, bottom } = element.getBoundingClientRect();
    return (top + bottom) / 2;
  };
  for (let e = 0; e < count && problems.length < 5; ++e) {
    screen.querySelector('[data-name="Button1"]').click();
    const { statement, rows } = globalThis.zorbelin.exercise();
    const forms = [...screen.querySelectorAll('form.ligne')];
    for (const form of forms) {
      form.hidden = false;
    }
    rows.forEach((row, r) => {
      const boxes = [...forms[r].querySelectorAll('input')];
      const byName = new Map(boxes.map((box) => [box.dataset.name, box]));
      for (const accepted of row.accepted) {
        row.boxes.forEach((box, b) => {
          const input = byName.get(box.name);
          input.value = accepted[b];
          input.dispatchEvent(new Event('input', { bubbles: true }));
        });
        const where = `${statement}, row ${r + 1}, ${JSON.stringify(accepted)}`;
        for (const input of boxes) {
          if (input.scrollWidth > input.clientWidth) {
            problems.push(`${where}: « ${input.value} » cut (${input.scrollWidth} > ${input.clientWidth})`);
          }
        }
        for (const element of [screen, ...screen.querySelectorAll('*')]) {
          const { left, right, width: shown } = element.getBoundingClientRect();
          if (shown > 0 && (left < -0.5 || right > width + 0.5)) {
            problems.push(`${where}: ${element.outerHTML.slice(0, 60)} leaves the screen (${left}–${right})`);
            break;
          }
        }
        // A bracket's unit on one line: its parts centred on one height.
        for (const unit of forms[r].querySelectorAll('.unite')) {
          const parts = [...unit.children];
          if (!parts.some((part) => /^[[(]$/.test(part.textContent))) {
            continue;
          }
          const centers = parts.map(Center);
          if (Math.max(...centers) - Math.min(...centers) > 3) {
            problems.push(`${where}: « ${unit.textContent} » broken over two lines`);
          }
        }
      }
    });
  }
  if (document.documentElement.scrollWidth > width) {
    problems.push(`the page is ${document.documentElement.scrollWidth} px wide`);
  }
  return problems;
}

describe('a level screen on a phone', () => {
  for (const phone of Phones) {
    it(`${phone.width}×${phone.height}: every right answer shows whole, within the screen, brackets unbroken`,
       async () => {
      const page = await OpenPage(browser, `${server.url}?graine=${phone.width}`, phone);
      for (let level = 1; level <= 9; ++level) {
        await LaunchLevel(page, String(level));
        const count = Math.ceil(exercises / 9);
        assert.deepEqual(await page.evaluate(TryExercises, count), [], `level ${level}`);
        await page.getByRole('button', { name: "Retour à l'accueil" }).click();
      }
      await ClosePage(page);
    });
  }

  it('the two commands share one line, and the exercise starts in the first half of the screen', async () => {
    const page = await OpenPage(browser, `${server.url}?graine=1`, Phones[0]);
    await LaunchLevel(page, '9');
    await page.keyboard.press('Enter');
    const [newExercise, home] = await Promise.all(
      ['Nouvelle consigne', "Retour à l'accueil"].map((name) => page.getByRole('button', { name }).boundingBox()));
    assert.equal(newExercise.y, home.y);
    const firstRow = await page.locator('section.niveau:not([hidden]) form.ligne').first().boundingBox();
    assert.ok(firstRow.y < Phones[0].height / 3, `the first row starts at ${firstRow.y} px`);
    await ClosePage(page);
  });

  it('the tip for "²" shows only with a statement that has a square; "^2" works everywhere', async () => {
    const page = await OpenPage(browser, `${server.url}?graine=5`, Phones[1]);
    for (let level = 1; level <= 9; ++level) {
      await LaunchLevel(page, String(level));
      await page.keyboard.press('Enter');
      const { statement } = await page.evaluate(() => globalThis.zorbelin.exercise());
      const tip = page.locator('section.niveau:not([hidden]) .astuce');
      assert.equal(await tip.isVisible(), statement.includes('²'), `level ${level}: ${statement}`);
      await page.keyboard.type('(x+1)^2');
      assert.equal(await page.evaluate(() => document.activeElement.value), '(x+1)²');
      await page.getByRole('button', { name: "Retour à l'accueil" }).click();
    }
    await ClosePage(page);
  });
});

describe('on a computer\'s screen', () => {
  it('a row reads on one line, its boxes at their own width until the text needs more', async () => {
    const page = await OpenPage(browser, `${server.url}?graine=2026`, Desktop);
    await LaunchLevel(page, '9');
    await page.keyboard.press('Enter');
    const box = page.getByRole('textbox', { name: 'Ligne 1, premier crochet, première base', exact: true });
    const empty = await box.boundingBox();
    await box.fill('(x-1)');
    assert.equal((await box.boundingBox()).width, empty.width);
    const rows = await page.evaluate(TryExercises, 20);
    assert.deepEqual(rows, []);
    const firstRow = page.locator('section.niveau:not([hidden]) form.ligne [role="group"]').first();
    const height = (await firstRow.boundingBox()).height;
    assert.ok(height < 2 * empty.height, `the first row is ${height} px high`);
    await box.fill('x'.repeat(80));
    assert.ok((await box.boundingBox()).width > empty.width, 'a long text widens its box');
    await ClosePage(page);
  });
});
