// ZORBELIN in the browser: the desktop program's logic, compiled to
// WebAssembly, behind a page with the home window's three modes and one
// screen for each of the four level windows.

import ZorbelinLogic from 'zorbelin-logic';
import wasmBinary from 'zorbelin-logic.wasm';
import { AssignmentOfPage, PlayAssignment } from './assignment.js';
import { Home } from './home.js';
import { LevelScreen } from './level_screen.js';
import { FindApi } from './lms.js';
import { LoadLogic } from './logic.js';
import { ShowError, ShowMessage } from './messages.js';
import { Training } from './training.js';

// "?graine=N" replays the exercises of seed N, as a worksheet's seed does;
// otherwise each visit draws other exercises.
function SeedOfPage() {
  const text = new URLSearchParams(location.search).get('graine');
  if (text !== null && /^\d{1,10}$/.test(text) && Number(text) < 2 ** 32) {
    return Number(text);
  }
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

async function Start() {
  const logic = await LoadLogic(ZorbelinLogic, wasmBinary);
  logic.seed(SeedOfPage());
  const training = new Training(logic);
  const main = document.querySelector('main');

  const screens = new Map();
  let home = null;

  function ShowHome() {
    for (const screen of screens.values()) {
      screen.Close();
    }
    home.Show();
  }

  function ShowScreen(screen) {
    home.Hide();
    for (const other of screens.values()) {
      if (other !== screen) {
        other.Close();
      }
    }
    screen.Show();
  }

  // "Lancer", from the home page or when a level screen hands back.
  async function Launch() {
    const { then, message, screen } = training.Launch(home.LevelText());
    switch (then) {
      case 'refuse':
        await ShowError(message);
        return;
      case 'congratulate':
        ShowHome();
        await ShowMessage(message);
        home.Focus();
        return;
      case 'show':
        ShowScreen(screens.get(screen));
        return;
      default:
        if (!home.visible) {
          ShowHome();
          home.Focus();
        }
    }
  }

  home = new Home({ training, launch: Launch });
  for (const window of logic.catalogue().windows) {
    const screen = new LevelScreen(window, {
      logic,
      training,
      handOff: {
        launch: Launch,
        goHome: () => {
          ShowHome();
          home.Focus();
        },
      },
    });
    screens.set(window.name, screen);
    main.append(screen.element);
  }

  // A teacher's assignment, from the link or written into the page, is
  // played in place of the home page; a wrong one leaves the home page.
  const assignmentTexts = AssignmentOfPage();
  const assignment =
    assignmentTexts && PlayAssignment({ texts: assignmentTexts, logic, screens, api: FindApi() });
  if (assignment) {
    home.Hide();
  } else {
    home.Enable();
  }

  // For the tests and the curious: the training state, the exercise on
  // screen and the assignment played, as the logic describes them; and for
  // the tests, the next draws scripted (a worked example), then a seed again.
  globalThis.zorbelin = Object.freeze({
    state: () => ({ ...training.state }),
    exercise: () => [...screens.values()].find((screen) => screen.visible)?.Describe() ?? null,
    assignment: () => (assignment ? assignment.Describe() : null),
    scriptDraws: (draws) => logic.scriptDraws(draws),
    seed: (seed) => logic.seed(seed),
  });

  document.documentElement.dataset.ready = 'true';
  performance.mark('zorbelin:ready');
  document.dispatchEvent(new Event('zorbelin:ready'));
  // The icon, once the page can be used (web/build-page.mjs).
  setTimeout(() => {
    const icon = document.querySelector('link[rel="icon"][data-icon]');
    if (icon) {
      icon.href = icon.dataset.icon;
    }
  }, 500);
}

Start().catch((error) => {
  document.getElementById('etat').textContent =
    `ZORBELIN n'a pas pu démarrer dans ce navigateur (${error}).`;
  throw error;
});
