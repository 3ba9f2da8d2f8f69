// The page's screens against the desktop's rules: the native program says
// what the screens decide (each level screen's caption in every mode, what a
// screen reader says of its boxes, when "Voir la ligne" is offered, "Lancer"
// on odd level texts), and a pupil's tour of the page, in Debian's Chromium,
// finds each of them on screen.
//   ZORBELIN_PARITY_NATIVE=build/debug/web/tests/zorbelin_web_parity \
//   node --test web/tests/screens.test.mjs      (after web/build.sh)
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { after, before, it } from 'node:test';
import { promisify } from 'node:util';
import { Serve } from '../serve.mjs';
import {
  BoxesAsRead, ClosePage, CloseMessage, LaunchChromium, MessageAsRead, MessageShown, OpenPage, State, site,
} from './support/browser.mjs';

const native = process.env.ZORBELIN_PARITY_NATIVE;

let browser;
let server;
let rules;
before(async () => {
  assert.ok(native, 'ZORBELIN_PARITY_NATIVE names the native program');
  const { stdout } = await promisify(execFile)(native, ['screens']);
  rules = JSON.parse(stdout);
  browser = await LaunchChromium();
  server = await Serve(site, 0);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// What the page shows once "Lancer" or a mode's choice has run: the message
// on screen, or the level screen shown and its caption as written, or the
// home page.
async function Outcome(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  if (await page.locator('dialog#message[open]').count() > 0) {
    return { message: await MessageShown(page) };
  }
  return page.evaluate(() => {
    const screen = [...document.querySelectorAll('section.niveau')].find((s) => !s.hidden);
    return screen ? { screen: screen.id, caption: screen.querySelector('h1').textContent } : { home: true };
  });
}

// The page's level screens, each with the caption it has: the first one
// until it shows, then the one the rules give as it shows, or the one it
// kept.
class Captions {
  constructor() {
    this.now = new Map(rules.screens.map((screen) => [screen.name, screen.firstCaption]));
  }

  Expected(name, mode, level) {
    const screen = rules.screens.find((s) => s.name === name);
    const taken = screen.captions[mode][level];
    if (taken !== null) {
      this.now.set(name, taken);
    }
    return this.now.get(name);
  }
}

async function ChooseMode(page, name) {
  await page.getByRole('radio', { name }).check();
}

async function BackHome(page) {
  await page.getByRole('button', { name: "Retour à l'accueil" }).click();
}

// "Lancer" on the text, from the home page in the mode chosen; its outcome
// against the native program's.
async function LaunchAndCompare(page, captions, mode, expected) {
  const levelBox = page.getByRole('combobox', { name: mode === 'choice' ? 'Niveau' : 'Niveau de départ' });
  await levelBox.fill(expected.text);
  await levelBox.press('Enter');
  const outcome = await Outcome(page);
  const what = `${mode}, « ${expected.text} »`;
  switch (expected.then) {
    case 'refuse':
    case 'congratulate':
      assert.deepEqual(outcome, { message: expected.message }, what);
      await CloseMessage(page);
      break;
    case 'show':
      assert.deepEqual(outcome, { screen: expected.screen,
                                  caption: captions.Expected(expected.screen, mode, expected.level) }, what);
      assert.equal((await State(page)).Level, expected.level, what);
      await BackHome(page);
      break;
    default:
      assert.deepEqual(outcome, { home: true }, what);
  }
}

// The boxes of the screen on show, as the page names and describes them,
// row by row, each by its designer name: all rows, open or not yet.
function BoxesDeclared(page, name) {
  return page.evaluate((id) => [...document.querySelectorAll(`section#${id} form.ligne`)].map((row) =>
    [...row.querySelectorAll('input')].map((input) => ({
      box: input.dataset.name,
      name: input.getAttribute('aria-label'),
      description: document.getElementById(input.getAttribute('aria-describedby')).textContent,
    }))), name);
}

const InBoxOrder = (rows, expected) =>
  rows.map((row, r) => expected[r].map(({ box }) => row.find((declared) => declared.box === box)));
const ByName = (boxes) => [...boxes].sort((a, b) => a.name.localeCompare(b.name));
const Spoken = (boxes) => boxes.map(({ name, description }) => ({ name, description }));

// On a screen with its first row open: the names of every box, then the row
// refused, empty, until "Voir la ligne" is offered, as the rules say, and
// the names of the boxes the program filled.
async function CompareBoxesAndOffer(page, name) {
  const screen = rules.screens.find((s) => s.name === name);
  assert.deepEqual(InBoxOrder(await BoxesDeclared(page, name), screen.spoken), screen.spoken, name);
  // What a screen reader finds: the open row's boxes.
  assert.deepEqual(ByName(await BoxesAsRead(page)), ByName(Spoken(screen.spoken[0])), name);

  for (let refusals = 1; ; ++refusals) {
    assert.ok(refusals < rules.offers.length, `${name}: "Voir la ligne" never offered`);
    await page.locator(`section#${name} form.ligne input`).first().focus();
    await page.keyboard.press('Enter');
    const { buttons } = await MessageAsRead(page);
    const offered = buttons.includes('Voir la ligne');
    assert.equal(offered, rules.offers[refusals], `${name}, refusal ${refusals}`);
    if (offered) {
      await page.getByRole('button', { name: 'Voir la ligne' }).click();
      await page.waitForSelector('dialog#message:not([open])', { state: 'attached' });
      break;
    }
    await CloseMessage(page);
  }
  const [filled] = InBoxOrder(await BoxesDeclared(page, name), screen.spokenFilled);
  assert.deepEqual(filled, screen.spokenFilled[0], `${name}, filled by the program`);
}

it('the page\'s screens decide as the desktop\'s: captions, names read, "Voir la ligne", "Lancer"', async () => {
  assert.deepEqual(rules.offers.slice(0, 2), [false, false], 'a first refusal offers nothing');
  const page = await OpenPage(browser, `${server.url}?graine=2026`);
  const captions = new Captions();

  await ChooseMode(page, 'Niveau au choix');
  for (const launch of rules.launches.choice) {
    await LaunchAndCompare(page, captions, 'choice', launch);
  }

  // Random levels until every screen has shown, each one's boxes and offer
  // compared on its first visit.
  const seen = new Set();
  for (let tries = 0; seen.size < rules.screens.length; ++tries) {
    assert.ok(tries < 200, `random levels showed only ${[...seen]}`);
    await ChooseMode(page, 'Niveaux aléatoires');
    const outcome = await Outcome(page);
    const { Level } = await State(page);
    assert.deepEqual(outcome, { screen: outcome.screen, caption: captions.Expected(outcome.screen, 'random', Level) },
                     `random, level ${Level}`);
    if (!seen.has(outcome.screen)) {
      seen.add(outcome.screen);
      await CompareBoxesAndOffer(page, outcome.screen);
    }
    await BackHome(page);
    await ChooseMode(page, 'Niveau au choix');
  }

  // Each launch from the state "Niveaux croissants" sets; level 1's screen,
  // last shown in random mode, keeps that caption.
  for (const launch of rules.launches.increasing) {
    await ChooseMode(page, 'Niveau au choix');
    await ChooseMode(page, 'Niveaux croissants');
    await LaunchAndCompare(page, captions, 'increasing', launch);
  }
  await ClosePage(page);
});
