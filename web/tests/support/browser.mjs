// Debian's Chromium, headless, driven by playwright-core, and what the tests
// do on the page as a pupil does it: choose, type, press Entrée, read the
// message.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { root } from './logic.mjs';

export const site = process.env.ZORBELIN_WEB_SITE ?? path.join(root, 'build/web/site');
export const chromiumPath = process.env.ZORBELIN_CHROMIUM ?? '/usr/bin/chromium';

// Without the flags that stop Chromium's own connections, a closed network
// refuses them and slows every start; the profile is a new empty one
// (Playwright makes it).
export function LaunchChromium() {
  return chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      // A container's /dev/shm may be tiny or missing.
      '--disable-dev-shm-usage',
    ],
  });
}

export const Phone = { width: 360, height: 740 };
export const Desktop = { width: 1280, height: 800 };

// A new page at the address, once the logic is loaded; the errors its
// scripts meet are kept in page.errors. Headers, when given, are added to
// every response, as a site's server would add them.
export async function OpenPage(browser, url, viewport = Desktop, { headers } = {}) {
  const context = await browser.newContext({ viewport, locale: 'fr-FR' });
  if (headers) {
    await context.route('**/*', async (route) => {
      const response = await route.fetch();
      await route.fulfill({ response, headers: { ...response.headers(), ...headers } });
    });
  }
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      page.errors.push(message.text());
    }
  });
  await page.goto(url);
  try {
    await page.waitForSelector('html[data-ready="true"]');
  } catch (error) {
    throw new Error(`the page did not start: ${page.errors.join(' / ') || error.message}`);
  }
  return page;
}

export async function ClosePage(page) {
  assert.deepEqual(page.errors, [], 'the page met no error');
  await page.context().close();
}

// What has the focus, as a screen reader names it.
export function Focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) {
      return '';
    }
    return (
      element.getAttribute('aria-label') ??
      (element.labels?.[0]?.textContent ?? element.textContent).trim()
    );
  });
}

// The message on screen, once its dialog is open: its lines, one a line.
export async function MessageShown(page) {
  await page.waitForSelector('dialog#message[open]');
  return page.evaluate(() =>
    [...document.querySelectorAll('#message-texte p')].map((line) => line.textContent).join('\n'));
}

// A key pressed where the focus is, in the message on screen; then the
// message closed and what follows it done: another message, or none.
export async function PressInMessage(page, key) {
  const shown = await page.evaluate(() => document.documentElement.dataset.message);
  await page.keyboard.press(key);
  await page.waitForFunction((closing) => {
    const message = document.documentElement.dataset.message;
    return message !== closing && message !== `${closing} closing`;
  }, shown);
}

// OK, with Entrée: the dialog opens with the focus on OK.
export async function CloseMessage(page) {
  assert.equal(await Focused(page), 'OK');
  await PressInMessage(page, 'Enter');
}

// The page as Chromium's accessibility tree gives it to a screen reader:
// the nodes it exposes, each {role, name, description, children}.
async function AccessibilityTree(page) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const Exposed = (node) => {
      const children = (node.childIds ?? []).filter((id) => byId.has(id))
        .flatMap((id) => Exposed(byId.get(id)));
      if (node.ignored) {
        return children;
      }
      return [{ role: node.role?.value, name: node.name?.value ?? '',
                description: node.description?.value ?? '', children }];
    };
    return nodes.filter((node) => !node.parentId).flatMap(Exposed);
  } finally {
    await cdp.detach();
  }
}

function Descendants(nodes, role) {
  return nodes.flatMap((node) => [...(node.role === role ? [node] : []),
                                  ...Descendants(node.children, role)]);
}

// The message on screen as a screen reader has it: the dialog's role, name
// and description, and its buttons.
export async function MessageAsRead(page) {
  await page.waitForSelector('dialog#message[open]');
  const dialogs = Descendants(await AccessibilityTree(page), 'alertdialog');
  assert.equal(dialogs.length, 1, 'one alert dialog in the accessibility tree');
  const [{ role, name, description, children }] = dialogs;
  return { role, name, description, buttons: Descendants(children, 'button').map((b) => b.name) };
}

// The answer boxes on screen as a screen reader has them: {name, description}.
export async function BoxesAsRead(page) {
  return Descendants(await AccessibilityTree(page), 'textbox')
    .filter((box) => box.name.startsWith('Ligne '))
    .map(({ name, description }) => ({ name, description }));
}

export async function ExpectMessage(page, text) {
  assert.equal(await MessageShown(page), text);
  await CloseMessage(page);
}

// The exercise on screen, as the logic describes it.
export function Exercise(page) {
  return page.evaluate(() => globalThis.zorbelin.exercise());
}

export function State(page) {
  return page.evaluate(() => globalThis.zorbelin.state());
}

// The boxes of a row in the order they read, which is the order of Tab.
export function ReadingOrder(row) {
  return row.reading.filter((piece) => piece.box !== undefined).map((piece) => piece.box);
}

// Types the texts into the open row box after box, from its first box,
// which has the focus, moving on with Tab; then Entrée.
export async function TypeRow(page, row, texts, rowNumber) {
  const order = ReadingOrder(row);
  for (const [i, box] of order.entries()) {
    assert.equal(await Focused(page), `Ligne ${rowNumber}, ${row.boxes[box].place}`);
    await page.keyboard.type(texts[box]);
    if (i + 1 < order.length) {
      await page.keyboard.press('Tab');
    }
  }
  await page.keyboard.press('Enter');
}

// Solves the exercise on screen from its open row, each row typed as the
// logic accepts it first, to "Bravo !".
export async function Solve(page) {
  const exercise = await Exercise(page);
  assert.ok(exercise, 'an exercise is on screen');
  for (let r = exercise.openRow; r < exercise.rows.length; ++r) {
    await TypeRow(page, exercise.rows[r], exercise.rows[r].accepted[0], r + 1);
  }
  await ExpectMessage(page, 'Bravo !');
  return exercise;
}

// "Niveau au choix", the level typed, then Entrée in the level box.
export async function LaunchLevel(page, levelText) {
  await page.getByRole('radio', { name: 'Niveau au choix' }).check();
  const levelBox = page.getByRole('combobox', { name: 'Niveau' });
  await levelBox.fill(levelText);
  await levelBox.press('Enter');
}

// The statement and every row shown, as the page reads them: the brackets
// of one piece of the logic's reading ("][") read together again.
export function RowsShown(page) {
  return page.evaluate(() => {
    const screen = [...document.querySelectorAll('section.niveau')].find((s) => !s.hidden);
    return [...screen.querySelectorAll('form.ligne')]
      .filter((row) => !row.hidden)
      .map((row) => {
        const read = [];
        let piece = null;
        for (const child of row.querySelector('[role="group"]').querySelectorAll('.egal, .texte, input')) {
          if (child.matches('.texte') && child.dataset.piece === piece) {
            read[read.length - 1] += child.textContent;
            continue;
          }
          piece = child.matches('.texte') ? child.dataset.piece : null;
          read.push(child.matches('input') ? '□' : child.textContent);
        }
        return read.join(' ');
      });
  });
}

export function Caption(page) {
  return page.evaluate(() => document.title);
}

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// axe-core's audit of the page as it is: no violation, each one named with
// where it was met.
export async function Audit(page, where) {
  await page.addScriptTag({ content: axeSource });
  const { violations } = await page.evaluate(() =>
    globalThis.axe.run(document, { resultTypes: ['violations'] }));
  assert.deepEqual(
    violations.map(({ id, nodes }) => `${where}: ${id} at ${nodes.map((n) => n.target).join(', ')}`), []);
}
