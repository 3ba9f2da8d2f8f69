// A teacher's assignment, the same everywhere: the worksheet's statements
// (zorbelin fiche, read back from its PDF), the link's (the pupils' page),
// the SCORM package's (zorbelin devoir, and the teachers' page), in the same
// order; and the teachers' page, checked as the worksheet is.
//   ZORBELIN_PROGRAM=build/debug/zorbelin node --test web/tests/assignment.test.mjs   (after web/build.sh)
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';
import { Serve } from '../serve.mjs';
import {
  Audit, ClosePage, Desktop, LaunchChromium, MessageShown, OpenPage, Phone, Solve, site,
} from './support/browser.mjs';
import { root } from './support/logic.mjs';

const program = process.env.ZORBELIN_PROGRAM ?? path.join(root, 'build/debug/zorbelin');

let browser;
let server;
let folder;

before(async () => {
  browser = await LaunchChromium();
  server = await Serve(site, 0);
  folder = await mkdtemp(path.join(tmpdir(), 'zorbelin-devoir-'));
});
after(async () => {
  await browser?.close();
  await server?.close();
  await rm(folder, { recursive: true, force: true });
});

// The desktop program's command, run as a teacher runs it, with no display.
function Zorbelin(args) {
  const { DISPLAY, WAYLAND_DISPLAY, ...environment } = process.env;
  return spawnSync(program, args, { cwd: folder, encoding: 'utf8',
                                    env: { ...environment, QT_QPA_PLATFORM: 'offscreen' } });
}

function Options({ niveaux, nombre, graine, titre, seuil }) {
  return ['--niveaux', niveaux, '--nombre', nombre, '--graine', graine, '--titre', titre,
          ...(seuil === undefined ? [] : ['--seuil', seuil])];
}

// The statements of a worksheet, in order, as its PDF reads.
function WorksheetStatements(assignment, name) {
  const pdf = path.join(folder, `${name}.pdf`);
  // A worksheet has no pass mark.
  const run = Zorbelin(['fiche', ...Options({ ...assignment, seuil: undefined }), '--sortie', pdf]);
  assert.equal(run.status, 0, run.stderr);
  const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
  // The statements end where the correction begins.
  const statements = text.slice(0, text.indexOf('Corrigé')).split('\n')
    .map((line) => /^\s*(\d+)\.\s+(\S+)\s+niveau \d\s*$/.exec(line)).filter(Boolean);
  statements.forEach((match, i) => assert.equal(Number(match[1]), i + 1));
  return statements.map((match) => match[2]);
}

// The package zorbelin devoir writes, unpacked: its bytes and its page.
function CommandPackage(assignment, name) {
  const zip = path.join(folder, `${name}.zip`);
  const run = Zorbelin(['devoir', ...Options(assignment), '--sortie', zip]);
  assert.equal(run.status, 0, run.stderr);
  const unpacked = path.join(folder, name);
  execFileSync('unzip', ['-q', '-o', zip, '-d', unpacked]);
  return { zip, page: path.join(unpacked, 'index.html'), printed: run.stdout };
}

async function StatementsOfPage(url) {
  const page = await OpenPage(browser, url, Phone);
  const played = await page.evaluate(() => globalThis.zorbelin.assignment());
  const onScreen = await page.evaluate(() => globalThis.zorbelin.exercise().statement);
  const progress = await page.textContent('.devoir-progression');
  await ClosePage(page);
  assert.equal(onScreen, played.statements[0], 'the first exercise on screen is the first of the list');
  assert.equal(progress, `Exercice 1 sur ${played.count}`);
  return played.statements;
}

// The teachers' page, its fields filled as a teacher types them; then the
// assignment made.
async function MakeInTeachersPage(url, fields) {
  const page = await OpenPage(browser, url);
  for (const [name, value] of Object.entries(fields)) {
    await page.fill(`#${name}`, value);
  }
  await page.getByRole('button', { name: 'Créer le devoir' }).click();
  return page;
}

const Assignments = [
  { niveaux: '1-9', nombre: '60', graine: '0', titre: 'Factorisation, 3e B' },
  { niveaux: '9,1,5', nombre: '7', graine: '4294967295', titre: 'Devoir « maison » & co', seuil: '70' },
  { niveaux: '2-4,7', nombre: '12', graine: '2026', titre: 'Φ 因数分解 <b>', seuil: '100' },
  { niveaux: '6', nombre: '1', graine: '1', titre: '' },
];

describe('the same exercises everywhere', () => {
  Assignments.forEach((assignment, i) => {
    it(`levels ${assignment.niveaux}, ${assignment.nombre} exercises, seed ${assignment.graine}: ` +
       'the worksheet, the link, the package and the teachers\' page agree', async () => {
      const sheet = WorksheetStatements(assignment, `fiche-${i}`);
      assert.equal(sheet.length, Number(assignment.nombre));

      const { zip, page: packagePage, printed } = CommandPackage(assignment, `paquet-${i}`);
      const query = /^Lien pour le navigateur : index\.html\?(.*)$/m.exec(printed)[1];
      assert.deepEqual(await StatementsOfPage(`${server.url}index.html?${query}`), sheet, 'the link');
      assert.deepEqual(await StatementsOfPage(pathToFileURL(packagePage).href), sheet, 'the package');

      // The teachers' page makes the same link and the very same package.
      const teacher = await MakeInTeachersPage(`${server.url}enseignant.html`, assignment);
      assert.deepEqual(await teacher.locator('#enonces li').allTextContents(), sheet);
      assert.equal(await teacher.inputValue('#lien'), `${server.url}index.html?${query}`);
      const [download] = await Promise.all([teacher.waitForEvent('download'), teacher.click('#paquet')]);
      assert.deepEqual(await readFile(await download.path()), await readFile(zip),
                       'the page\'s package is byte for byte the command\'s');
      assert.equal(await teacher.textContent('#fiche'),
                   `zorbelin fiche --niveaux ${new URLSearchParams(query).get('niveaux')} ` +
                   `--nombre ${assignment.nombre} --graine ${assignment.graine} --titre ` +
                   `${/^[\w,.-]+$/.test(assignment.titre) ? assignment.titre : `'${assignment.titre}'`} ` +
                   '--sortie fiche.pdf');
      await ClosePage(teacher);
    });
  });
});

describe('the teachers\' page', () => {
  // Each wrong field, and the command that says the same of it.
  const Wrong = [
    { field: 'niveaux', value: '10', option: '--niveaux' },
    { field: 'niveaux', value: '6-2', option: '--niveaux' },
    { field: 'nombre', value: '61', option: '--nombre' },
    { field: 'nombre', value: 'douze', option: '--nombre' },
    { field: 'graine', value: '4294967296', option: '--graine' },
    { field: 'titre', value: 'x'.repeat(81), option: '--titre' },
    { field: 'seuil', value: '101', option: '--seuil' },
    { field: 'seuil', value: '-5', option: '--seuil' },
  ];
  for (const { field, value, option } of Wrong) {
    it(`${field} "${value.slice(0, 12)}": the command's message, the box marked and focused, nothing made`,
       async () => {
      const run = Zorbelin(['devoir', `${option}=${value}`, '--sortie', 'jamais.zip']);
      assert.equal(run.status, 2);
      const message = /^zorbelin devoir : (.*)$/m.exec(run.stderr)[1];

      const page = await MakeInTeachersPage(`${server.url}enseignant.html`, { [field]: value });
      assert.equal(await page.textContent('#probleme'), message);
      assert.equal(await page.evaluate(() => document.activeElement.id), field);
      assert.equal(await page.getAttribute(`#${field}`, 'aria-invalid'), 'true');
      assert.equal(await page.isVisible('#resultat'), false);
      // Mended, the assignment is made and the mark goes.
      await page.fill(`#${field}`, { niveaux: '2-6', nombre: '12', graine: '7', titre: 'Essai', seuil: '' }[field]);
      await page.getByRole('button', { name: 'Créer le devoir' }).click();
      assert.equal(await page.isVisible('#resultat'), true);
      assert.equal(await page.textContent('#probleme'), '');
      assert.equal(await page.getAttribute(`#${field}`, 'aria-invalid'), null);
      await ClosePage(page);
    });
  }

  it('an empty seed draws one, written back so that the same fields make the same assignment', async () => {
    const page = await MakeInTeachersPage(`${server.url}enseignant.html`, { graine: '' });
    const seed = await page.inputValue('#graine');
    assert.match(seed, /^\d+$/);
    const link = await page.inputValue('#lien');
    await page.getByRole('button', { name: 'Créer le devoir' }).click();
    assert.equal(await page.inputValue('#lien'), link);
    assert.equal(new URL(link).searchParams.get('graine'), seed);
    await ClosePage(page);
  });

  it('opened from disk, it still makes the package, and says the link is this computer\'s', async () => {
    const page = await MakeInTeachersPage(pathToFileURL(path.join(site, 'enseignant.html')).href,
                                          { niveaux: '1,9', nombre: '2', graine: '5', titre: 'Disque' });
    assert.equal(await page.isVisible('#lien-note'), true);
    assert.match(await page.inputValue('#lien'), /^file:\/\/.*\/index\.html\?devoir&niveaux=1,9&/);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#paquet')]);
    assert.equal(download.suggestedFilename(), 'devoir-disque.zip');
    const { zip } = CommandPackage({ niveaux: '1,9', nombre: '2', graine: '5', titre: 'Disque' }, 'disque');
    assert.deepEqual(await readFile(await download.path()), await readFile(zip));
    await ClosePage(page);
  });
});

describe('a pupil\'s page', () => {
  it('carries nothing of the teachers\' page but a link to it', async () => {
    const pupils = await readFile(path.join(site, 'index.html'), 'utf8');
    for (const teachersOnly of ['imsmanifest', 'zorbelin_teacher', 'adlcp', 'Télécharger le paquet']) {
      assert.equal(pupils.includes(teachersOnly), false, teachersOnly);
    }
    const page = await OpenPage(browser, server.url);
    await page.getByRole('link', { name: "Pour l'enseignant : créer un devoir" }).click();
    await page.waitForSelector('html[data-ready="true"]');
    assert.equal(await page.title(), "ZORBELIN Pour l'enseignant");
    await ClosePage(page);
  });

  it('a link whose assignment is wrong says why and leaves the home page', async () => {
    const page = await OpenPage(browser, `${server.url}index.html?devoir&niveaux=12&nombre=3&graine=1`);
    assert.equal(await MessageShown(page),
                 "Ce devoir ne peut pas s'ouvrir. Niveaux incorrects : écrivez un niveau de 1 à 9 (5), " +
                 'une liste (1,4,9) ou une suite (2-6).');
    await page.keyboard.press('Enter');
    assert.equal(await page.isVisible('#accueil'), true);
    assert.equal(await page.evaluate(() => globalThis.zorbelin.assignment()), null);
    await ClosePage(page);
  });
});

describe('an attempt already over', () => {
  // An LMS's API in the page itself, where the page looks first, that notes
  // every call; lesson_status and lesson_mode as the LMS says them.
  function FinishedAttempt([status, mode]) {
    const values = new Map([['cmi.core.lesson_status', status], ['cmi.core.lesson_mode', mode],
                            ['cmi.core.entry', ''], ['cmi.core.score.raw', '80']]);
    const calls = [];
    globalThis.lmsCalls = calls;
    window.API = Object.fromEntries(
      ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish', 'LMSGetLastError'].map((name) => [
        name, (...args) => {
          calls.push([name, ...args]);
          return name === 'LMSGetValue' ? values.get(args[0]) ?? '' : name === 'LMSGetLastError' ? '0' : 'true';
        }]));
  }

  for (const [status, mode] of [['completed', 'normal'], ['passed', 'normal'], ['failed', 'normal'],
                                ['incomplete', 'review'], ['not attempted', 'browse']]) {
    it(`${status}, ${mode}: played again, nothing of it set, and the pupil told so`, async () => {
      const context = await browser.newContext({ viewport: Phone, locale: 'fr-FR' });
      await context.addInitScript(FinishedAttempt, [status, mode]);
      const page = await context.newPage();
      await page.goto(`${server.url}index.html?devoir&niveaux=1&nombre=1&graine=3&titre=Revu`);
      await page.waitForSelector('html[data-ready="true"]');
      assert.equal(await page.textContent('.devoir-note'),
                   'Ce devoir est déjà terminé : ce que vous faites maintenant ne change pas vos résultats.');
      await Solve(page);
      await page.waitForSelector('.bilan-devoir:not([hidden])');
      const calls = await page.evaluate(() => globalThis.lmsCalls.map(([name]) => name));
      assert.equal(calls.includes('LMSSetValue'), false);
      assert.equal(calls.filter((name) => name === 'LMSFinish').length, 1);
      await context.close();
    });
  }
});

describe('accessibility', () => {
  // Nothing a screen reader would miss, and nothing wider than the screen.
  async function Checked(page, where) {
    await Audit(page, where);
    const { scrollWidth, innerWidth } = await page.evaluate(() => ({
      scrollWidth: document.documentElement.scrollWidth, innerWidth: window.innerWidth }));
    assert.ok(scrollWidth <= innerWidth, `${where}: ${scrollWidth} px wide on ${innerWidth}`);
  }

  for (const [name, viewport] of [['desktop', Desktop], ['phone', Phone]]) {
    it(`axe-core finds no violation, and nothing is wider than the screen (${name})`, async () => {
      const teacher = await OpenPage(browser, `${server.url}enseignant.html`, viewport);
      await Checked(teacher, 'teachers\' page');
      await teacher.fill('#nombre', '0');
      await teacher.getByRole('button', { name: 'Créer le devoir' }).click();
      await Checked(teacher, 'teachers\' page, a wrong field');
      await teacher.fill('#nombre', '2');
      await teacher.fill('#niveaux', '7,9');
      await teacher.fill('#titre', 'Un titre assez long pour aller à la ligne sur un téléphone, 3e B');
      await teacher.getByRole('button', { name: 'Créer le devoir' }).click();
      await Checked(teacher, 'teachers\' page, an assignment made');
      const link = await teacher.inputValue('#lien');
      await ClosePage(teacher);

      const page = await OpenPage(browser, link, viewport);
      // The first row's first box has the focus, as in training.
      assert.match(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), /^Ligne 1, /);
      await Checked(page, 'an assignment\'s first exercise');
      await Solve(page);
      await Checked(page, 'an assignment\'s second exercise');
      await Solve(page);
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Devoir terminé');
      await Checked(page, 'an assignment\'s summary');
      await ClosePage(page);
    });
  }
});
