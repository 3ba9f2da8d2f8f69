// The pictures of the browser edition in the README: the page on a phone and
// on a computer's screen, each played to an exercise in progress from a known
// seed; the teachers' page with an assignment made; and a pupil's summary at
// the end of that assignment, played in an LMS. In headless Chromium; running
// it again gives the same pictures.
//   node web/captures.mjs FOLDER      (tools/web-captures.sh builds the page first)
import path from 'node:path';
import { Serve } from './serve.mjs';
import {
  CloseMessage, Exercise, LaunchChromium, LaunchLevel, MessageShown, OpenPage, PressInMessage, Solve, TypeRow, site,
} from './tests/support/browser.mjs';

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node web/captures.mjs FOLDER');
  process.exit(2);
}

// Each picture: the screen, the level, the rows accepted before the picture
// and what the open row then holds.
const pictures = [
  { name: 'web-ordinateur', viewport: { width: 1024, height: 640 }, level: 5, accepted: 2, typedRows: 1 },
  // A phone held upright: every row but the last accepted, the last typed.
  ...[[1, 2], [6, 3], [7, 4], [9, 3]].map(([level, rows]) => (
    { name: `web-telephone-niveau-${level}`, viewport: { width: 390, height: 844 }, level,
      accepted: rows - 1, typedRows: 1 })),
];

const browser = await LaunchChromium();
// The port ./run web takes, so that the link the teachers' page shows is the
// same from one run to the next.
const server = await Serve(site, 8080);
for (const { name, viewport, level, accepted, typedRows } of pictures) {
  const page = await OpenPage(browser, `${server.url}?graine=2026`, viewport);
  await LaunchLevel(page, String(level));
  await page.keyboard.press('Enter');
  const exercise = await Exercise(page);
  for (let r = 0; r < accepted; ++r) {
    await TypeRow(page, exercise.rows[r], exercise.rows[r].accepted[0], r + 1);
  }
  // The open row filled, not yet validated.
  for (let r = accepted; r < accepted + typedRows; ++r) {
    for (const [b, box] of exercise.rows[r].boxes.entries()) {
      await page.getByRole('textbox', { name: `Ligne ${r + 1}, ${box.place}`, exact: true })
        .fill(exercise.rows[r].accepted[0][b]);
    }
  }
  const file = path.join(folder, `${name}.png`);
  await page.screenshot({ path: file, fullPage: true, caret: 'hide' });
  console.log(file);
  await page.context().close();
}

// The assignment of both pictures, as a teacher makes it.
const assignment = { niveaux: '1,4,9', nombre: '3', titre: 'Factorisation, 3e B', graine: '2026', seuil: '60' };

{
  const page = await OpenPage(browser, `${server.url}enseignant.html`, { width: 1024, height: 640 });
  for (const [field, value] of Object.entries(assignment)) {
    await page.fill(`#${field}`, value);
  }
  await page.getByRole('button', { name: 'Créer le devoir' }).click();
  const file = path.join(folder, 'devoir-enseignant.png');
  await page.screenshot({ path: file, fullPage: true, caret: 'hide' });
  console.log(file);
  await page.context().close();
}

// An LMS's API as simple as can be, in the page itself, where the page looks
// first: it takes every value and knows the pupil's name.
function PlayedInAnLms() {
  const values = new Map([['cmi.core.student_name', 'Dupont, Léa'], ['cmi.core.entry', 'ab-initio']]);
  window.API = {
    LMSInitialize: () => 'true',
    LMSGetValue: (element) => values.get(element) ?? '',
    LMSSetValue: (element, value) => (values.set(element, value), 'true'),
    LMSCommit: () => 'true',
    LMSFinish: () => 'true',
    LMSGetLastError: () => '0',
  };
}

{
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, locale: 'fr-FR' });
  await context.addInitScript(PlayedInAnLms);
  const page = await context.newPage();
  await page.goto(`${server.url}index.html?devoir&${new URLSearchParams(assignment)}`);
  await page.waitForSelector('html[data-ready="true"]');
  // The first exercise solved; the second's first row refused twice, then
  // shown ("Voir la ligne"), and the rest typed; the third solved.
  await Solve(page);
  const second = await Exercise(page);
  const boxes = page.locator('section.niveau:not([hidden]) form.ligne:not([hidden]) input');
  for (let refusal = 0; refusal < 2; ++refusal) {
    for (let b = 0; b < second.rows[0].boxes.length; ++b) {
      await boxes.nth(b).fill('1');
    }
    await boxes.first().press('Enter');
    await MessageShown(page);
    if (refusal === 0) {
      await CloseMessage(page);
    }
  }
  await page.keyboard.press('Tab');
  await PressInMessage(page, 'Space');
  for (let r = 1; r < second.rows.length; ++r) {
    await TypeRow(page, second.rows[r], second.rows[r].accepted[0], r + 1);
  }
  await CloseMessage(page);
  await Solve(page);
  await page.waitForSelector('.bilan-devoir:not([hidden])');
  const file = path.join(folder, 'devoir-bilan.png');
  await page.screenshot({ path: file, fullPage: true, caret: 'hide' });
  console.log(file);
  await context.close();
}
await server.close();
await browser.close();
