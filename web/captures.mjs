// The pictures of the browser edition in the README: the page on a phone and
// on a computer's screen, each played to an exercise in progress from a known
// seed, in headless Chromium. Running it again gives the same pictures.
//   node web/captures.mjs FOLDER      (tools/web-captures.sh builds the page first)
import path from 'node:path';
import { Serve } from './serve.mjs';
import { Exercise, LaunchChromium, LaunchLevel, OpenPage, TypeRow, site } from './tests/support/browser.mjs';

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node web/captures.mjs FOLDER');
  process.exit(2);
}

// Each picture: the screen, the level, the rows accepted before the picture
// and what the open row then holds.
const pictures = [
  { name: 'web-ordinateur', viewport: { width: 1024, height: 640 }, level: 5, accepted: 2, typedRows: 1 },
  { name: 'web-telephone', viewport: { width: 390, height: 844 }, level: 9, accepted: 1, typedRows: 1 },
];

const browser = await LaunchChromium();
const server = await Serve(site, 0);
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
await server.close();
await browser.close();
