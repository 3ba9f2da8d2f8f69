// The SCORM 1.2 package that "zorbelin devoir" writes, played as a school's
// Moodle plays it: the package unzipped beside a small LMS page that holds a
// real SCORM 1.2 run-time (scorm-again) as window.API, records every call the
// package makes, and opens the package's page in a frame or in a window of
// its own; the pupil types in Debian's Chromium. Then what the run-time holds,
// and every call, held to SCORM 1.2's rules as a Moodle keeps them.
//   node --test web/tests/scorm.test.mjs      (after web/build.sh and the debug build)
//   ZORBELIN_PROGRAM names the desktop program that writes the packages.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { copyFile, mkdir, mkdtemp, readFile, rm, symlink, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { Serve } from '../serve.mjs';
import {
  CloseMessage, Desktop, Exercise, ExpectMessage, LaunchChromium, MessageShown, PressInMessage, ReadingOrder,
  TypeRow, site,
} from './support/browser.mjs';
import { loadLogic, root } from './support/logic.mjs';

const run = promisify(execFile);
const program = process.env.ZORBELIN_PROGRAM ?? path.join(root, 'build/debug/zorbelin');
const runtimeScript = createRequire(import.meta.url).resolve('scorm-again/scorm12/min');

// ---------------------------------------------------------------------------
// SCORM 1.2's data model, as its run-time environment defines it and as a
// Moodle in its strictest setting ("scormstandard") checks what a SCO sends.

const Vocabulary = (...words) => (value) => words.includes(value);
const Matches = (pattern) => (value) => pattern.test(value);
// Lengths are counted in UTF-16 units, as Moodle's checks count them; a text
// cut in the middle of a character is no text a database keeps.
// No lone surrogate (String.prototype.isWellFormed, which Debian 12's node 18 lacks).
const StringOf = (longest) => (value) => value.length <= longest && !/\p{Cs}/u.test(value);

const Types = {
  CMIIdentifier: Matches(/^[\u0021-\u007E]{1,255}$/),
  CMITime: (value) => {
    const match = /^([0-2][0-9]):([0-5][0-9]):([0-5][0-9])(\.[0-9]{1,2})?$/.exec(value);
    return match !== null && Number(match[1]) <= 23;
  },
  CMITimespan: Matches(/^[0-9]{2,4}:[0-9]{2}:[0-9]{2}(\.[0-9]{1,2})?$/),
  CMIString255: StringOf(255),
  CMIFeedback: StringOf(255),
  CMIString4096: StringOf(4096),
  CMIScore: (value) => /^-?[0-9]{0,3}(\.[0-9]*)?$/.test(value) && value !== '' &&
                       Number(value) >= 0 && Number(value) <= 100,
  CMIWeighting: (value) => /^-?[0-9]{0,3}(\.[0-9]*)?$/.test(value) && Math.abs(Number(value)) <= 100,
  CMISInteger: Matches(/^-?[0-9]+$/),
  // "not attempted" is the LMS's alone: a SCO that writes it is refused.
  CMIStatus: Vocabulary('passed', 'completed', 'failed', 'incomplete', 'browsed'),
  CMIObjectiveStatus: Vocabulary('passed', 'completed', 'failed', 'incomplete', 'browsed', 'not attempted'),
  CMIExit: Vocabulary('time-out', 'suspend', 'logout', ''),
  CMIType: Vocabulary('true-false', 'choice', 'fill-in', 'matching', 'performance', 'sequencing', 'likert',
                      'numeric'),
  CMIResult: (value) => ['correct', 'wrong', 'unanticipated', 'neutral'].includes(value) ||
                        /^[0-9]{1,3}(\.[0-9]*)?$/.test(value),
};

// What a SCO may write, with the type of each value.
const Writable = [
  [/^cmi\.core\.lesson_location$/, 'CMIString255'],
  [/^cmi\.core\.lesson_status$/, 'CMIStatus'],
  [/^cmi\.core\.score\.(raw|min|max)$/, 'CMIScore'],
  [/^cmi\.core\.exit$/, 'CMIExit'],
  [/^cmi\.core\.session_time$/, 'CMITimespan'],
  [/^cmi\.suspend_data$/, 'CMIString4096'],
  [/^cmi\.comments$/, 'CMIString4096'],
  [/^cmi\.objectives\.\d+\.id$/, 'CMIIdentifier'],
  [/^cmi\.objectives\.\d+\.score\.(raw|min|max)$/, 'CMIScore'],
  [/^cmi\.objectives\.\d+\.status$/, 'CMIObjectiveStatus'],
  [/^cmi\.student_preference\.(audio|speed|text)$/, 'CMISInteger'],
  [/^cmi\.student_preference\.language$/, 'CMIString255'],
  [/^cmi\.interactions\.\d+\.id$/, 'CMIIdentifier'],
  [/^cmi\.interactions\.\d+\.objectives\.\d+\.id$/, 'CMIIdentifier'],
  [/^cmi\.interactions\.\d+\.time$/, 'CMITime'],
  [/^cmi\.interactions\.\d+\.type$/, 'CMIType'],
  [/^cmi\.interactions\.\d+\.correct_responses\.\d+\.pattern$/, 'CMIFeedback'],
  [/^cmi\.interactions\.\d+\.weighting$/, 'CMIWeighting'],
  [/^cmi\.interactions\.\d+\.student_response$/, 'CMIFeedback'],
  [/^cmi\.interactions\.\d+\.result$/, 'CMIResult'],
  [/^cmi\.interactions\.\d+\.latency$/, 'CMITimespan'],
];

// What a SCO may read.
const Readable = [
  /^cmi\._(version|children)$/,
  /^cmi\.core\._children$/,
  /^cmi\.core\.(student_id|student_name|lesson_location|credit|lesson_status|entry|total_time|lesson_mode)$/,
  /^cmi\.core\.score\.(_children|raw|min|max)$/,
  /^cmi\.(suspend_data|launch_data|comments|comments_from_lms)$/,
  /^cmi\.objectives\.(_children|_count)$/,
  /^cmi\.objectives\.\d+\.(id|status)$/,
  /^cmi\.objectives\.\d+\.score\.(_children|raw|min|max)$/,
  /^cmi\.student_data\.(_children|mastery_score|max_time_allowed|time_limit_action)$/,
  /^cmi\.student_preference\.(_children|audio|language|speed|text)$/,
  /^cmi\.interactions\.(_children|_count)$/,
  /^cmi\.interactions\.\d+\.(objectives|correct_responses)\._count$/,
];

// What it may only write: an LMS answers "" and error 404.
const WriteOnly = [
  /^cmi\.core\.(exit|session_time)$/,
  /^cmi\.interactions\.\d+\.(?!(objectives|correct_responses)\._count$)/,
];

function TypeOf(element) {
  return Writable.find(([pattern]) => pattern.test(element))?.[1];
}

// ---------------------------------------------------------------------------
// The packages, made by the desktop program, and the LMS page beside them.

let browser;
let server;
let folder;
// The program's logic, under node, to know what the page answers a row.
let logic;
const served = () => path.join(folder, 'served');

// Each package by the name of its folder: the options of "zorbelin devoir".
const Packages = {
  devoir: ['--niveaux', '1,4,9', '--nombre', '3', '--graine', '7', '--titre', 'Devoir de Léa', '--seuil', '70'],
  termine: ['--niveaux', '7,9', '--nombre', '2', '--graine', '5', '--titre', 'Sans seuil'],
  reprise: ['--niveaux', '2-6', '--nombre', '6', '--graine', '11', '--titre', 'Reprise', '--seuil', '90'],
  seuil0: ['--niveaux', '1,2,9', '--nombre', '3', '--graine', '21', '--titre', 'Seuil 0', '--seuil', '0'],
  seuil60: ['--niveaux', '1,2,9', '--nombre', '3', '--graine', '22', '--titre', 'Seuil 60', '--seuil', '60'],
  seuil100: ['--niveaux', '1,2,9', '--nombre', '3', '--graine', '23', '--titre', 'Seuil 100', '--seuil', '100'],
  soixante: ['--niveaux', '1', '--nombre', '60', '--graine', '4294967295', '--titre', 'Soixante'],
  court: ['--niveaux', '1', '--nombre', '2', '--graine', '3', '--titre', 'Court'],
};

// An LMS as small as can be: the run-time, its API wrapped so that every
// call is kept, and the package launched as Moodle does it. A fault makes
// the API refuse what it is given (LMSSetValue and LMSCommit answer "false",
// LMSGetLastError "101") or throw on every call; appendComments makes
// cmi.comments take each value after those it holds, as Moodle's does;
// masteryOverride makes LMSFinish turn the status to "passed" or "failed"
// from any score held against the mastery score, as Moodle does by default.
const LmsPage = `<!doctype html>
<html lang="fr">
<head>
<meta charset="utf-8">
<link rel="icon" href="data:,">
<title>Plateforme</title>
<style>body { margin: 0 } iframe { border: 0; width: 100vw; height: 100vh }</style>
<script src="scorm12.min.js"></script>
<script>
  const Names = ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSGetLastError',
                 'LMSGetErrorString', 'LMSGetDiagnostic'];
  const calls = [];
  let runtime = null;
  let fault = 'none';
  let appendComments = false;
  let finished = false;

  function Answer(name, values) {
    if (fault === 'throw') {
      throw new Error('la plateforme ne répond pas');
    }
    if (fault === 'refuse') {
      if (name === 'LMSSetValue' || name === 'LMSCommit') {
        return 'false';
      }
      if (name === 'LMSGetLastError') {
        return '101';
      }
    }
    if (name === 'LMSSetValue' && appendComments && values[0] === 'cmi.comments') {
      return runtime.LMSSetValue('cmi.comments', runtime.cmi.comments + values[1]);
    }
    return runtime[name](...values);
  }

  window.Launch = ({ href, how, preload, faulty = 'none', appending = false, masteryOverride = true }) => {
    runtime = new Scorm12API({ logLevel: 5, autocommit: false, mastery_override: masteryOverride });
    runtime.loadFromJSON(preload);
    fault = faulty;
    appendComments = appending;
    window.API = Object.fromEntries(Names.map((name) => [name, (...values) => {
      const call = { name, values: values.map(String), afterFinish: finished };
      calls.push(call);
      if (name === 'LMSFinish') {
        finished = true;
      }
      try {
        call.answer = String(Answer(name, values));
      } catch (error) {
        call.answer = 'threw';
        throw error;
      }
      return call.answer;
    }]));
    if (how === 'frame') {
      const frame = document.createElement('iframe');
      frame.src = href;
      frame.title = 'Devoir';
      document.body.append(frame);
    } else {
      window.open(href, 'devoir', 'width=1200,height=800');
    }
  };
  window.Fault = (faulty) => { fault = faulty; };
  window.Calls = () => calls;
  window.Held = () => JSON.parse(JSON.stringify(runtime.cmi));
  window.Leave = () => { document.querySelector('iframe').src = 'about:blank'; };
</script>
</head>
<body></body>
</html>
`;

before(async () => {
  folder = await mkdtemp(path.join(os.tmpdir(), 'zorbelin-scorm-'));
  await mkdir(served());
  // The packages carry the page this tree built, not an installed one.
  const env = { ...process.env, ZORBELIN_PAGE: path.join(site, 'index.html') };
  await Promise.all(Object.entries(Packages).map(async ([name, options]) => {
    const zip = path.join(folder, `${name}.zip`);
    await run(program, ['devoir', ...options, '--sortie', zip], { env });
    await run('unzip', ['-q', zip, '-d', path.join(served(), name)]);
  }));
  await writeFile(path.join(served(), 'lms.html'), LmsPage);
  await copyFile(runtimeScript, path.join(served(), 'scorm12.min.js'));
  // The page's own modules, for what the tests compute with its code.
  await symlink(path.join(root, 'web/page'), path.join(served(), 'page'));
  browser = await LaunchChromium();
  server = await Serve(served(), 0);
  logic = await loadLogic();
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (folder) {
    await rm(folder, { recursive: true, force: true });
  }
});

// What the LMS tells the SCO from the package's manifest, as Moodle does:
// the page to launch, and the mastery score.
async function Manifest(name) {
  const xml = await readFile(path.join(served(), name, 'imsmanifest.xml'), 'utf8');
  const href = /<resource\b[^>]*adlcp:scormtype="sco"[^>]*\bhref="([^"]+)"/.exec(xml)[1];
  const mastery = /<adlcp:masteryscore>([^<]*)<\/adlcp:masteryscore>/.exec(xml)?.[1];
  return { href: `${name}/${href}`, mastery };
}

// Every note said to the pupil about where the results go, from the start:
// the page says it in .devoir-note, which a screen reader reads as it
// changes.
function WatchNote() {
  window.noteSaid = [];
  new MutationObserver((records) => {
    for (const record of records) {
      if (record.target instanceof Element && record.target.matches('.devoir-note') &&
          record.addedNodes.length > 0) {
        window.noteSaid.push([...record.addedNodes].map((node) => node.textContent).join(''));
      }
    }
  }).observe(document, { subtree: true, childList: true });
}

// A browser context with the errors of every page and frame kept.
async function Context() {
  const context = await browser.newContext({ viewport: Desktop, locale: 'fr-FR' });
  await context.addInitScript(WatchNote);
  context.errors = [];
  const Watch = (page) => {
    page.on('pageerror', (error) => context.errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') {
        context.errors.push(message.text());
      }
    });
  };
  context.on('page', Watch);
  return context;
}

async function CloseContext(context) {
  assert.deepEqual(context.errors, [], 'no page met an error');
  await context.close();
}

// A frame seen as a page: what support/browser.mjs does with a page, it
// does in the frame, with the keyboard of the page around it.
function InFrame(page, frame) {
  return new Proxy(frame, {
    get: (target, key) => {
      if (key === 'keyboard') {
        return page.keyboard;
      }
      const value = target[key];
      return typeof value === 'function' ? value.bind(target) : value;
    },
  });
}

// Every session played against an LMS, for the rules checked at the end.
const Sessions = [];

class Lms {
  // preload: what the run-time holds before the package starts (scorm-again's
  // JSON of cmi); faulty: 'none', 'refuse' or 'throw'.
  // As Moodle, the LMS adds each cmi.comments written to those it holds;
  // masteryOverride: the mastery score makes the status at each LMSFinish,
  // as in a Moodle set up by default ("Mastery score overrides status").
  static async Open({ preload = {}, faulty = 'none', appending = true, masteryOverride = true, context } = {}) {
    const lms = new Lms();
    lms.ownContext = !context;
    lms.context = context ?? await Context();
    lms.page = await lms.context.newPage();
    await lms.page.goto(`${server.url}lms.html`);
    lms.options = { preload, faulty, appending, masteryOverride };
    lms.heldAtStart = Object.keys(preload.interactions ?? {}).length;
    return lms;
  }

  // The package launched in a frame, as Moodle's player does, or in a
  // window of its own ('window'); the view of it, once its page is ready.
  async Launch(name, how = 'frame') {
    const { href, mastery } = await Manifest(name);
    const preload = structuredClone(this.options.preload);
    // A visit that counts, as Moodle launches an attempt: the mastery score
    // is then in force.
    preload.core = { credit: 'credit', lesson_mode: 'normal', ...preload.core };
    if (mastery !== undefined && preload.student_data?.mastery_score === undefined) {
      preload.student_data = { ...preload.student_data, mastery_score: mastery };
    }
    this.name = name;
    this.how = how;
    const { faulty, appending, masteryOverride } = this.options;
    const config = { href, how, preload, faulty, appending, masteryOverride };
    if (how === 'frame') {
      await this.page.evaluate((launch) => window.Launch(launch), config);
      const frame = await (await this.page.waitForSelector('iframe')).contentFrame();
      this.view = InFrame(this.page, frame);
    } else {
      const [popup] = await Promise.all([this.page.waitForEvent('popup'),
                                         this.page.evaluate((launch) => window.Launch(launch), config)]);
      this.view = popup;
    }
    await this.view.waitForSelector('html[data-ready="true"]');
    return this.view;
  }

  Calls() {
    return this.page.evaluate(() => window.Calls());
  }

  Held() {
    return this.page.evaluate(() => window.Held());
  }

  Fault(faulty) {
    return this.page.evaluate((fault) => window.Fault(fault), faulty);
  }

  // The pupil leaves before the end: the frame's page replaced, or the
  // window closed; then the LMS has what the page sent as it went.
  async Leave() {
    if (this.how === 'frame') {
      await this.page.evaluate(() => window.Leave());
    } else {
      await this.view.close({ runBeforeUnload: true });
    }
    await this.page.waitForFunction(() => window.Calls().some((call) => call.name === 'LMSFinish'));
  }

  // gather: false keeps the session out of the rules checked at the end.
  async Close({ gather = true } = {}) {
    if (gather) {
      Sessions.push({ name: this.name, calls: await this.Calls(), heldAtStart: this.heldAtStart });
    }
    if (this.ownContext) {
      await CloseContext(this.context);
    } else {
      await this.page.close();
    }
  }
}

// ---------------------------------------------------------------------------
// The pupil, and what the page should send for each "Valider".

// The texts of a row as it reads, each box's text in its place.
function RowText(row, texts) {
  return row.reading.map((piece) => (piece.box !== undefined ? texts[piece.box] : piece.text)).join('');
}

// The objective an LMS files a refused row the help does not explain under,
// for each of the program's messages these rows may give, written out.
const Objectives = {
  'Facteur commun incorrect': 'facteur-commun-incorrect',
  'Facteurs a et b incorrects': 'facteurs-a-et-b-incorrects',
  'Erreur de signe': 'erreur-de-signe',
  'Résultat final à revoir': 'resultat-final-a-revoir',
  "Le facteur commun n'est pas correct": 'le-facteur-commun-n-est-pas-correct',
  "L'intérieur des crochets n'est pas correct": 'l-interieur-des-crochets-n-est-pas-correct',
  "Le second facteur n'est pas correct": 'le-second-facteur-n-est-pas-correct',
  "L'étape finale n'est pas correcte.": 'l-etape-finale-n-est-pas-correcte',
  'Les signes sont absents ou incorrects': 'les-signes-sont-absents-ou-incorrects',
  'Les cases ne sont pas bien remplies': 'les-cases-ne-sont-pas-bien-remplies',
  "Le replissage n'est pas correct": 'le-replissage-n-est-pas-correct',
  "L'etape finale n'est pas correcte": 'l-etape-finale-n-est-pas-correcte',
  'Signe absent ou incorrect': 'signe-absent-ou-incorrect',
};
const ShownObjective = 'ligne-montree-par-le-programme';

const Bravo = 'Bravo !';
const SolvedWithHelp = "Exercice terminé avec de l'aide. Essayez le suivant sans aide !";

// A pupil at the package's page, and the journal of what each "Valider" is
// to give the LMS: {id, response, result, objective, accepted (the texts the
// row takes, as it reads)}, and the comments.
class Pupil {
  constructor(view) {
    this.view = view;
    this.sent = [];
    this.comments = [];
    this.attempts = new Map();
  }

  // The exercise on screen; one taken up at a later visit keeps the count
  // of its rows' attempts, which the interactions' numbers go on from.
  async Start() {
    this.exercise = await Exercise(this.view);
    const { index } = await Assignment(this.view);
    if (index !== this.index) {
      this.attempts.clear();
    }
    this.index = index;
    return this.exercise;
  }

  Note(r, response, result, objective) {
    const row = this.exercise.rows[r];
    const attempt = (this.attempts.get(r) ?? 0) + 1;
    this.attempts.set(r, attempt);
    this.sent.push({
      id: `exercice${this.index + 1}_niveau${this.exercise.level}_ligne${r + 1}_essai${attempt}`,
      response, result, objective,
      accepted: row.accepted.map((texts) => RowText(row, texts)),
    });
  }

  // The same pupil at a later visit, in view: a journal of its own, and the
  // count of the attempts of the exercise under way going on.
  Visit(view) {
    const next = new Pupil(view);
    next.index = this.index;
    next.attempts = new Map(this.attempts);
    return next;
  }

  // The row typed as the row first accepts it: box after box from the
  // first, or, in a row refused before, each box emptied and typed again.
  async Right(r) {
    const row = this.exercise.rows[r];
    const texts = row.accepted[0];
    if (this.attempts.has(r)) {
      await this.Retype(r, texts);
    } else {
      await TypeRow(this.view, row, texts, r + 1);
    }
    this.Note(r, RowText(row, texts), 'correct');
  }

  async Retype(r, texts) {
    const row = this.exercise.rows[r];
    for (const box of ReadingOrder(row)) {
      await this.view.getByRole('textbox', { name: `Ligne ${r + 1}, ${row.boxes[box].place}`, exact: true })
        .focus();
      await this.view.keyboard.press('Control+A');
      await this.view.keyboard.press('Delete');
      await this.view.keyboard.type(texts[box]);
    }
    await this.view.keyboard.press('Enter');
  }

  // A wrong row typed and its message read, left open; the message's lines
  // and the texts typed.
  async Wrong(r, texts = this.exercise.rows[r].boxes.map(() => '?')) {
    const row = this.exercise.rows[r];
    if (this.attempts.has(r)) {
      await this.Retype(r, texts);
    } else {
      await TypeRow(this.view, row, texts, r + 1);
    }
    const [sentence, why = ''] = (await MessageShown(this.view)).split('\n');
    assert.ok(row.messages.includes(sentence), sentence);
    const { mistake, mistakeName } = await this.Verdict(r, texts);
    assert.equal(mistake === '', why === '', 'a kind of mistake with every second line');
    assert.ok(mistake !== '' || Objectives[sentence], `the objective of « ${sentence} » is written out above`);
    this.Note(r, RowText(row, texts), 'wrong', mistake || Objectives[sentence]);
    // The message in a sentence of its own, which some end already, then the
    // kind of mistake and the line that says why.
    const stop = sentence.endsWith('.') ? '' : '.';
    this.comments.push(`Exercice ${this.index + 1}, ligne ${r + 1} : ${sentence}${stop}` +
                       `${mistakeName && ` [${mistakeName}]`}${why && ` ${why}`}`);
    return { sentence, why, texts, mistake, mistakeName };
  }

  // What the program answers these texts in this row of the exercise on
  // screen, asked of its logic under node: {accepted, message, why,
  // mistake, mistakeName}.
  async Verdict(r, texts) {
    const { levels, count, seed, title } = await Assignment(this.view);
    logic.openAssignment({ niveaux: [...new Set(levels)].join(','), nombre: String(count), graine: String(seed),
                           titre: title });
    const exercise = logic.Exercise.ofAssignment(this.index);
    try {
      assert.equal(exercise.statement(), this.exercise.statement);
      return exercise.check(r, texts);
    } finally {
      exercise.delete();
    }
  }

  // The same row refused once more, then « Voir la ligne »: the row the
  // program fills.
  async WrongThenShown(r) {
    const row = this.exercise.rows[r];
    const first = await this.Wrong(r);
    await CloseMessage(this.view);
    // Entrée again in the box left as it was: the same row, the same message,
    // and its line again in the comments.
    await this.view.keyboard.press('Enter');
    assert.equal(await MessageShown(this.view), first.why ? `${first.sentence}\n${first.why}` : first.sentence);
    this.Note(r, RowText(row, first.texts), 'wrong', first.mistake || Objectives[first.sentence]);
    this.comments.push(this.comments.at(-1));
    await this.view.keyboard.press('Tab');
    assert.equal(await this.view.evaluate(() => document.activeElement.textContent), 'Voir la ligne');
    await PressInMessage(this.view, 'Space');
    const shown = await this.view.evaluate((line) =>
      [...document.querySelectorAll(`section.niveau:not([hidden]) form.ligne:nth-child(${line}) input`)]
        .map((box) => box.value), r + 1);
    this.Note(r, `ligne montrée : ${RowText(row, shown)}`, 'neutral', ShownObjective);
    this.sent.at(-1).accepted = [RowText(row, shown)];
  }

  // Every row from the open one typed right, to the end of the exercise.
  async Finish(said = Bravo) {
    const { openRow } = await Exercise(this.view);
    for (let r = openRow; r < this.exercise.rows.length; ++r) {
      await this.Right(r);
    }
    await ExpectMessage(this.view, said);
  }
}

function Assignment(view) {
  return view.evaluate(() => globalThis.zorbelin.assignment());
}

function Progress(view) {
  return view.evaluate(() => document.querySelector('.devoir-progression').textContent);
}

function NoteSaid(view) {
  return view.evaluate(() => window.noteSaid);
}

// The summary as the pupil reads it: its heading, lines and list, or null
// while it is hidden.
function Summary(view) {
  return view.evaluate(() => {
    const summary = document.querySelector('.bilan-devoir');
    return summary.hidden ? null : [...summary.querySelectorAll('h1, p, li')].map((line) => line.textContent);
  });
}

function Greeting(view) {
  return view.evaluate(() => {
    const greeting = document.querySelector('.devoir-bonjour');
    return greeting.hidden ? null : greeting.textContent;
  });
}

// A duration in CMITimespan, in hundredths of a second.
function Hundredths(timespan) {
  const [hours, minutes, seconds] = timespan.split(':').map(Number);
  return Math.round(((hours * 60 + minutes) * 60 + seconds) * 100);
}

// The last value the page gave each element, whether the LMS took it or not.
function LastSet(calls) {
  const values = new Map();
  for (const { name, values: [element, value] } of calls) {
    if (name === 'LMSSetValue') {
      values.set(element, value);
    }
  }
  return values;
}

// The value the run-time holds for an element, from its JSON of cmi. It
// keeps the suspend data at the top, whichever name it was given.
function HeldValue(held, element) {
  const names = element === 'cmi.core.suspend_data' ? ['suspend_data'] : element.split('.').slice(1);
  return names.reduce((node, name) => node?.[name], held);
}

// The interactions the run-time holds, in order.
function Interactions(held) {
  return Object.keys(held.interactions).map(Number).sort((a, b) => a - b).map((n) => held.interactions[n]);
}

// Each interaction the run-time holds from `from` on against the pupil's
// journal, one by one.
function ExpectInteractions(held, sent, from = 0) {
  const interactions = Interactions(held).slice(from);
  assert.equal(interactions.length, sent.length, 'one interaction a "Valider" and a row shown');
  interactions.forEach((interaction, n) => {
    const expected = sent[n];
    const where = `interaction ${from + n} (${expected.id})`;
    assert.equal(interaction.id, expected.id, where);
    assert.equal(interaction.type, 'fill-in', where);
    assert.equal(interaction.student_response, expected.response, where);
    assert.equal(interaction.result, expected.result, where);
    assert.ok(expected.accepted.includes(interaction.correct_responses[0].pattern),
              `${where}: « ${interaction.correct_responses[0].pattern} » is a form the row takes`);
    assert.equal(Object.keys(interaction.correct_responses).length, 1, where);
    if (expected.objective) {
      assert.deepEqual(interaction.objectives, { 0: { id: expected.objective } }, where);
    } else {
      assert.deepEqual(interaction.objectives, {}, where);
    }
    assert.ok(Types.CMITime(interaction.time), `${where}: time ${interaction.time}`);
    assert.ok(Types.CMITimespan(interaction.latency), `${where}: latency ${interaction.latency}`);
  });
}

const SentNote = 'Vos résultats sont envoyés à la plateforme.';
const NowhereNote = "Ce devoir n'est relié à aucune plateforme : vos résultats ne sont envoyés nulle part.";
const TroubleNote = 'Vos résultats risquent de ne pas être enregistrés : ';
const NotSavedNote = "Vos résultats n'ont peut-être pas été enregistrés : prévenez votre professeur.";

// ---------------------------------------------------------------------------

describe('a whole assignment, typed as a pupil types it', () => {
  it('in Moodle\'s frame: every row sent as the pupil typed it, then the score, « failed » under the pass mark, '
     + 'and the summary', async () => {
    const lms = await Lms.Open({ preload: { core: { student_name: 'Dupont, Léa' } } });
    const view = await lms.Launch('devoir', 'frame');
    const pupil = new Pupil(view);
    assert.equal(await Greeting(view), 'Bonjour Léa !');
    assert.equal(await view.textContent('.devoir-titre'), 'Devoir de Léa');
    const { levels, statements } = await Assignment(view);
    assert.deepEqual(levels, [1, 4, 9]);

    // A fresh start: not yet done, and against a pass mark no score before
    // the end, which an LMS could make a verdict.
    let held = await lms.Held();
    assert.equal(held.core.lesson_status, 'incomplete');
    assert.deepEqual(held.core.score, { raw: '', min: '0', max: '100' });

    // Exercise 1: the first row refused once, then right.
    assert.equal(await Progress(view), 'Exercice 1 sur 3');
    await pupil.Start();
    await pupil.Wrong(0);
    await CloseMessage(view);
    await pupil.Finish();
    held = await lms.Held();
    assert.equal(held.core.score.raw, '');
    assert.equal(held.core.lesson_status, 'incomplete');

    // Exercise 2: the first row refused twice, then shown: solved with help.
    assert.equal(await Progress(view), 'Exercice 2 sur 3');
    await pupil.Start();
    await pupil.WrongThenShown(0);
    await pupil.Finish(SolvedWithHelp);
    assert.equal((await lms.Held()).core.score.raw, '');

    // Exercise 3: every row right at once.
    assert.equal(await Progress(view), 'Exercice 3 sur 3');
    await pupil.Start();
    await pupil.Finish();

    // Two exercises of three without help: 67, under the pass mark of 70.
    held = await lms.Held();
    assert.equal(held.core.score.raw, '67');
    assert.equal(held.core.score.min, '0');
    assert.equal(held.core.score.max, '100');
    assert.equal(held.core.lesson_status, 'failed');
    assert.equal(held.core.exit, '');
    ExpectInteractions(held, pupil.sent);
    assert.equal(held.comments, pupil.comments.join('\n'));
    const calls = await lms.Calls();
    const sessionTime = LastSet(calls).get('cmi.core.session_time');
    assert.ok(Types.CMITimespan(sessionTime), sessionTime);
    assert.ok(Hundredths(sessionTime) > 0);
    assert.equal(Hundredths(held.core.session_time), Hundredths(sessionTime));
    assert.equal(calls.at(-1).name, 'LMSFinish');
    assert.equal(calls.at(-1).answer, 'true');

    assert.deepEqual(await Summary(view), [
      'Devoir terminé',
      'Score : 67 sur 100.',
      '2 exercices réussis sans aide sur 3.',
      'Seuil de réussite (70) non atteint.',
      `Niveau 1 : ${statements[0]} — réussi sans aide`,
      `Niveau 4 : ${statements[1]} — réussi avec l'aide`,
      `Niveau 9 : ${statements[2]} — réussi sans aide`,
    ]);
    assert.equal(await view.evaluate(() => document.activeElement.textContent), 'Devoir terminé');
    assert.equal(await Progress(view), '');
    assert.deepEqual(await NoteSaid(view), [SentNote]);
    await lms.Close();
  });

  it('in a window of its own: no pass mark, « completed » with every exercise right, no greeting without a name',
     async () => {
    const lms = await Lms.Open();
    const view = await lms.Launch('termine', 'window');
    const pupil = new Pupil(view);
    assert.equal(await Greeting(view), null);
    for (let i = 0; i < 2; ++i) {
      assert.equal(await Progress(view), `Exercice ${i + 1} sur 2`);
      await pupil.Start();
      await pupil.Finish();
    }
    const held = await lms.Held();
    assert.equal(held.core.score.raw, '100');
    assert.equal(held.core.lesson_status, 'completed');
    assert.equal(held.core.exit, '');
    ExpectInteractions(held, pupil.sent);
    assert.equal(held.comments, '');
    const { statements } = await Assignment(view);
    assert.deepEqual(await Summary(view), [
      'Devoir terminé',
      'Score : 100 sur 100.',
      '2 exercices réussis sans aide sur 2.',
      `Niveau 7 : ${statements[0]} — réussi sans aide`,
      `Niveau 9 : ${statements[1]} — réussi sans aide`,
    ]);
    // Closing the window once done sends nothing more.
    const before = (await lms.Calls()).length;
    await view.close({ runBeforeUnload: true });
    assert.equal((await lms.Calls()).length, before);
    await lms.Close();
  });
});

describe('leaving and coming back', () => {
  it('three exercises done and the fourth helped, left; taken up in a new window at « Exercice 4 sur 6 », '
     + 'the interactions numbered on, the score of all six against the LMS\'s mastery score', async () => {
    const name = { student_name: 'Dupont, Léa' };
    // The mastery score the LMS gives goes before the pass mark written in
    // the package (90): 67 passes it.
    const mastery = { mastery_score: '50' };
    const context = await Context();
    const first = await Lms.Open({ context, preload: { core: name, student_data: mastery } });
    let view = await first.Launch('reprise', 'frame');
    const before = new Pupil(view);
    await before.Start();
    await before.Finish();
    await before.Start();
    await before.Right(0);
    await before.WrongThenShown(1);
    await before.Finish(SolvedWithHelp);
    await before.Start();
    await before.Finish();
    assert.equal(await Progress(view), 'Exercice 4 sur 6');
    await before.Start();
    await before.WrongThenShown(0);
    await first.Leave();

    const held = await first.Held();
    const calls = await first.Calls();
    assert.equal(held.core.exit, 'suspend');
    // Left before the end: no score, so Moodle's mastery score has nothing
    // to make "failed" of.
    assert.equal(held.core.lesson_status, 'incomplete');
    assert.equal(held.core.score.raw, '');
    assert.ok(held.suspend_data !== '' && held.suspend_data.length <= 4096, held.suspend_data);
    const sessionTime = LastSet(calls).get('cmi.core.session_time');
    assert.ok(Types.CMITimespan(sessionTime) && Hundredths(sessionTime) > 0, sessionTime);
    assert.equal(Hundredths(held.core.session_time), Hundredths(sessionTime));
    // Committed after the last value, then finished once.
    const lastSet = calls.findLastIndex((call) => call.name === 'LMSSetValue');
    const commit = calls.findIndex((call, i) => i > lastSet && call.name === 'LMSCommit' && call.answer === 'true');
    assert.ok(commit > lastSet, 'a commit after the last value set');
    assert.equal(calls.at(-1).name, 'LMSFinish');
    ExpectInteractions(held, before.sent);
    await first.Close();

    // The LMS gives back what it holds, with entry "resume".
    const second = await Lms.Open({
      context,
      preload: {
        core: { ...name, entry: 'resume', lesson_status: held.core.lesson_status, score: held.core.score },
        suspend_data: held.suspend_data,
        comments: held.comments,
        interactions: held.interactions,
        student_data: mastery,
      },
    });
    view = await second.Launch('reprise', 'window');
    assert.equal(await Progress(view), 'Exercice 4 sur 6');
    assert.equal((await Assignment(view)).outcomes, 'SHS');
    assert.equal(await Greeting(view), 'Bonjour Léa !');
    assert.equal((await second.Held()).core.score.raw, '');
    const after = before.Visit(view);
    await after.Start();
    assert.equal(after.exercise.statement, before.exercise.statement);
    // The row shown before the pupil left still counts: helped.
    await after.Finish(SolvedWithHelp);
    for (let i = 5; i <= 6; ++i) {
      assert.equal(await Progress(view), `Exercice ${i} sur 6`);
      await after.Start();
      await after.Finish();
    }

    const end = await second.Held();
    // Four of six without help.
    assert.equal(end.core.score.raw, '67');
    assert.equal(end.core.lesson_status, 'passed');
    assert.equal(end.core.exit, '');
    const earlier = Object.keys(held.interactions).length;
    assert.equal(earlier, before.sent.length);
    assert.deepEqual(Interactions(end).slice(0, earlier), Interactions(held));
    ExpectInteractions(end, after.sent, earlier);
    assert.match(Interactions(end)[earlier].id, /^exercice4_/);
    assert.equal(end.comments, [...before.comments, ...after.comments].join('\n'));
    assert.ok(end.suspend_data.length <= 4096);
    assert.deepEqual((await Summary(view)).slice(0, 4), [
      'Devoir terminé', 'Score : 67 sur 100.', '4 exercices réussis sans aide sur 6.',
      'Seuil de réussite (50) atteint : bravo !',
    ]);
    await second.Close();
    await CloseContext(context);
  });

  it('a visit that ended without a word (no "resume": the tablet died) leaves the interactions held as they were; '
     + 'the new ones come after them',
     async () => {
    const earlier = {
      0: { id: 'exercice1_niveau1_ligne1_essai1', type: 'fill-in', time: '09:12:03', result: 'correct',
           student_response: '3×4-3×11x', correct_responses: { 0: { pattern: '3×4-3×11x' } } },
      1: { id: 'exercice1_niveau1_ligne2_essai1', type: 'fill-in', time: '09:12:41', result: 'wrong',
           student_response: '3(4-11)', correct_responses: { 0: { pattern: '3(4-11x)' } },
           objectives: { 0: { id: 'resultat-final-a-revoir' } } },
    };
    const lms = await Lms.Open({ preload: { core: { entry: '', lesson_status: 'incomplete' }, interactions: earlier } });
    const view = await lms.Launch('court', 'frame');
    const pupil = new Pupil(view);
    await pupil.Start();
    await pupil.Right(0);
    const held = Interactions(await lms.Held());
    const Brief = ({ id, time, student_response: response, result }) => ({ id, time, response, result });
    assert.deepEqual(held.slice(0, 2).map(Brief), Object.values(earlier).map(Brief));
    assert.equal(held.length, 3);
    assert.equal(held[2].student_response, pupil.sent[0].response);
    await lms.Leave();
    await lms.Close({ gather: false });
  });

  it('the place of the largest assignment, 60 exercises all helped and the last under way with a row shown, '
     + 'fits in SCORM 1.2\'s 4,096 characters', async () => {
    const lms = await Lms.Open();
    // The place the page itself writes after 59 exercises helped, with the
    // largest seed there is.
    const place = await lms.page.evaluate(async () => {
      const { SuspendData } = await import('./page/attempt.js');
      return SuspendData({ seed: 4294967295, count: 60, outcomes: 'H'.repeat(59), helped: false });
    });
    lms.options.preload = { core: { entry: 'resume', lesson_status: 'incomplete' }, suspend_data: place };
    const view = await lms.Launch('soixante', 'frame');
    assert.equal(await Progress(view), 'Exercice 60 sur 60');
    assert.equal((await Assignment(view)).outcomes, 'H'.repeat(59));
    const pupil = new Pupil(view);
    await pupil.Start();
    await pupil.WrongThenShown(0);
    await lms.Leave();
    const held = await lms.Held();
    assert.equal(held.core.exit, 'suspend');
    assert.notEqual(held.suspend_data, place, 'the row shown is kept in the place');
    assert.ok(held.suspend_data.length <= 4096, `${held.suspend_data.length} characters`);
    await lms.Close();
  });
});

// What Moodle hands the package at the next visit of the same attempt: what
// it kept of the last one, and entry "resume" after exit "suspend", ""
// after any other (mod/scorm/datamodels/scorm_12.js.php).
function NextVisit(held, core = {}) {
  const score = Object.fromEntries(Object.entries(held.core.score).filter(([, value]) => value !== ''));
  return {
    core: { ...core, entry: held.core.exit === 'suspend' ? 'resume' : '', lesson_status: held.core.lesson_status,
            score },
    suspend_data: held.suspend_data,
    comments: held.comments,
    interactions: held.interactions,
  };
}

describe('a pass mark in a Moodle set up by default: its mastery score overrides the status at each LMSFinish', () => {
  // Each pass mark's assignment (levels 1, 2 and 9) left four times, each
  // visit in a frame or a window by turns: after the first row; in the
  // middle of an exercise, a row refused; before the last exercise, after
  // two; then finished. helped: the exercises finished with "Voir la ligne".
  for (const { passMark, helped, first, score, status } of [
    { passMark: 0, helped: [1], first: 'frame', score: '67', status: 'passed' },
    { passMark: 60, helped: [0, 1], first: 'window', score: '33', status: 'failed' },
    { passMark: 100, helped: [], first: 'frame', score: '100', status: 'passed' },
  ]) {
    it(`pass mark ${passMark}: left after the first row, in the middle of an exercise and before the last, the `
       + `pupil comes back each time where they left, every row an interaction once, « ${status} » only at the end`,
       async () => {
      const name = `seuil${passMark}`;
      const context = await Context();
      const ways = first === 'frame' ? ['frame', 'window'] : ['window', 'frame'];
      let lms = await Lms.Open({ context, preload: { core: { student_name: 'Dupont, Léa' } } });
      let visit = 0;
      let view = await lms.Launch(name, ways[visit % 2]);
      let pupil = new Pupil(view);
      const journal = [];
      const comments = [];

      // The pupil leaves; the LMS ends the visit as Moodle does. Not over:
      // no score to make a verdict of, and the place kept.
      const LeaveAndComeBack = async (progress) => {
        await lms.Leave();
        const held = await lms.Held();
        assert.equal(held.core.exit, 'suspend');
        assert.equal(held.core.lesson_status, 'incomplete', `visit ${visit + 1}: no verdict before the end`);
        assert.equal(held.core.score.raw, '');
        ExpectInteractions(held, journal.concat(pupil.sent));
        journal.push(...pupil.sent);
        comments.push(...pupil.comments);
        await lms.Close();
        lms = await Lms.Open({ context, preload: NextVisit(held, { student_name: 'Dupont, Léa' }) });
        visit += 1;
        view = await lms.Launch(name, ways[visit % 2]);
        assert.equal(await Progress(view), progress, `visit ${visit + 1} comes back where the pupil left`);
        assert.equal((await Assignment(view)).recording, true);
        assert.deepEqual(await NoteSaid(view), []);
        pupil = pupil.Visit(view);
      };

      // Exercise 1: its first row, then away.
      assert.equal(await Progress(view), 'Exercice 1 sur 3');
      await pupil.Start();
      await pupil.Right(0);
      await LeaveAndComeBack('Exercice 1 sur 3');

      // Exercise 1 from its first row again, the attempts numbered on.
      await pupil.Start();
      if (helped.includes(0)) {
        await pupil.WrongThenShown(0);
        await pupil.Finish(SolvedWithHelp);
      } else {
        await pupil.Finish();
      }
      // Exercise 2: a row right, the next refused, then away.
      await pupil.Start();
      await pupil.Right(0);
      await pupil.Wrong(1);
      await CloseMessage(view);
      await LeaveAndComeBack('Exercice 2 sur 3');

      await pupil.Start();
      if (helped.includes(1)) {
        // From its first row again: the row refused before the pupil left
        // is refused twice more, then shown.
        await pupil.Right(0);
        await pupil.WrongThenShown(1);
        await pupil.Finish(SolvedWithHelp);
      } else {
        await pupil.Finish();
      }
      // Two exercises done, the last one not begun: away.
      assert.equal(await Progress(view), 'Exercice 3 sur 3');
      await LeaveAndComeBack('Exercice 3 sur 3');

      await pupil.Start();
      await pupil.Finish();
      const end = await lms.Held();
      journal.push(...pupil.sent);
      comments.push(...pupil.comments);
      assert.equal(end.core.score.raw, score);
      assert.equal(end.core.lesson_status, status);
      assert.equal(end.core.exit, '');
      ExpectInteractions(end, journal);
      const ids = Interactions(end).map(({ id }) => id);
      assert.equal(new Set(ids).size, ids.length, `each identifier once: ${ids.join(' ')}`);
      assert.equal(end.comments, comments.join('\n'));
      assert.deepEqual((await Summary(view)).slice(0, 2), ['Devoir terminé', `Score : ${score} sur 100.`]);
      await lms.Close();
      await CloseContext(context);
    });
  }

  it('an attempt that an earlier page let Moodle make « failed » half-way is taken up where the pupil left, '
     + 'and is « incomplete » again until its end', async () => {
    const seed = Packages.reprise[Packages.reprise.indexOf('--graine') + 1];
    const lms = await Lms.Open({
      preload: {
        core: { entry: 'resume', lesson_status: 'failed', score: { raw: '33', min: '0', max: '100' } },
        suspend_data: `z1.${seed}.6.SH.0`,
      },
    });
    const view = await lms.Launch('reprise', 'frame');
    assert.equal(await Progress(view), 'Exercice 3 sur 6');
    assert.equal((await Assignment(view)).recording, true);
    assert.deepEqual(await NoteSaid(view), []);
    assert.equal((await lms.Held()).core.lesson_status, 'incomplete');
    const pupil = new Pupil(view);
    await pupil.Start();
    await pupil.Right(0);
    ExpectInteractions(await lms.Held(), pupil.sent);
    await lms.Leave();
    await lms.Close();
  });
});

describe('when something fails', () => {
  // Plays the assignment on screen to its summary; the pupil's journal.
  async function PlayToTheEnd(view) {
    const pupil = new Pupil(view);
    const { count } = await Assignment(view);
    for (let i = 0; i < count; ++i) {
      await pupil.Start();
      await pupil.Finish();
    }
    assert.equal((await Summary(view))[0], 'Devoir terminé');
    return pupil;
  }

  for (const [where, url] of [
    ['from disk (file://)', () => pathToFileURL(path.join(served(), 'court', 'index.html')).href],
    ['from a site', () => `${server.url}court/index.html`],
  ]) {
    it(`no LMS, the package's page opened alone ${where}: played through, the pupil told once that the results `
       + 'go nowhere', async () => {
      const context = await Context();
      const page = await context.newPage();
      await page.goto(url());
      await page.waitForSelector('html[data-ready="true"]');
      assert.equal(await Progress(page), 'Exercice 1 sur 2');
      assert.equal(await Greeting(page), null);
      await PlayToTheEnd(page);
      assert.deepEqual(await NoteSaid(page), [NowhereNote]);
      assert.equal(await page.textContent('.devoir-note'), NowhereNote);
      await CloseContext(context);
    });
  }

  it('an LMS that refuses for a while: the pupil plays on, told once; what it refused reaches it at the next '
     + 'commit once it takes values again', async () => {
    const lms = await Lms.Open();
    const view = await lms.Launch('court', 'frame');
    await lms.Fault('refuse');
    const pupil = new Pupil(view);
    await pupil.Start();
    await pupil.Wrong(0);
    await CloseMessage(view);
    await pupil.Finish();
    const told = await NoteSaid(view);
    assert.equal(told.length, 1);
    assert.ok(told[0].startsWith(TroubleNote), told[0]);
    // Nothing of the first exercise reached the LMS.
    assert.deepEqual((await lms.Held()).interactions, {});

    await lms.Fault('none');
    await pupil.Start();
    await pupil.Finish();
    const held = await lms.Held();
    ExpectInteractions(held, pupil.sent);
    assert.equal(held.comments, pupil.comments.join('\n'));
    assert.equal(held.core.score.raw, '100');
    assert.equal(held.core.lesson_status, 'completed');
    // Every value the page gave, refused or not, is the one the LMS holds.
    const calls = await lms.Calls();
    for (const [element, value] of LastSet(calls)) {
      const kept = HeldValue(held, element);
      if (TypeOf(element) === 'CMITimespan') {
        assert.equal(Hundredths(kept), Hundredths(value), element);
      } else {
        assert.equal(kept, value, element);
      }
    }
    assert.deepEqual(await NoteSaid(view), [told[0], SentNote]);
    await lms.Close();
  });

  // An LMS that never takes a value again once the pupil plays, or one whose
  // every call throws: told once while playing, and once at the end.
  for (const [what, open, fail] of [
    ['refuses to the end', {}, (lms) => lms.Fault('refuse')],
    ['throws at every call', { faulty: 'throw' }, () => {}],
  ]) {
    it(`an LMS that ${what}: played through, told once while playing, and at the end that the results `
       + 'may not be saved', async () => {
      const lms = await Lms.Open(open);
      const view = await lms.Launch('court', 'frame');
      await fail(lms);
      await PlayToTheEnd(view);
      const told = await NoteSaid(view);
      assert.equal(told.length, 2);
      assert.ok(told[0].startsWith(TroubleNote), told[0]);
      assert.equal(told[1], NotSavedNote);
      await lms.Close();
    });
  }
});

describe('what Moodle keeps', () => {
  it('a refused row the help explains is filed under its kind of mistake, the comment giving the kind\'s name '
     + 'and the line; one it does not explain, under the program\'s sentence', async () => {
    const lms = await Lms.Open();
    const view = await lms.Launch('court', 'frame');
    const pupil = new Pupil(view);
    const { rows } = await pupil.Start();
    const right = rows[0].accepted[0];
    // A blank in a right row; the sign between the terms turned; nothing
    // the help knows.
    const blank = await pupil.Wrong(0, [` ${right[0]}`, ...right.slice(1)]);
    await CloseMessage(view);
    const sign = await pupil.Wrong(0, right.map((text, box) => (box === 2 ? (text === '+' ? '-' : '+') : text)));
    await CloseMessage(view);
    const unknown = await pupil.Wrong(0);
    await CloseMessage(view);
    assert.deepEqual([blank.mistake, sign.mistake, unknown.mistake],
                     ['espace-dans-une-case', 'signe-de-l-enonce', '']);
    await lms.Leave();
    const held = await lms.Held();
    ExpectInteractions(held, pupil.sent);
    assert.deepEqual(Interactions(held).map((interaction) => interaction.objectives[0].id),
                     ['espace-dans-une-case', 'signe-de-l-enonce', Objectives[unknown.sentence]]);
    const [first] = held.comments.split('\n');
    assert.ok(first.startsWith('Exercice 1, ligne 1 : ') && first.endsWith(`. [${blank.mistakeName}] ${blank.why}`),
              first);
    assert.equal(held.comments, pupil.comments.join('\n'));
    await lms.Close();
  });

  it('a typed answer of 32,767 characters is sent cut within 255, ending with « … », never inside a character',
     async () => {
    const lms = await Lms.Open();
    const view = await lms.Launch('court', 'frame');
    const pupil = new Pupil(view);
    const { rows } = await pupil.Start();
    // The first box read; an emoji, two UTF-16 units, across the 255th.
    assert.equal(rows[0].reading[0].box, 0);
    const long = `${'x'.repeat(253)}😀${'y'.repeat(32767 - 255)}`;
    await view.keyboard.insertText(long);
    assert.equal(await view.evaluate(() => document.activeElement.value.length), 32767);
    await view.keyboard.press('Enter');
    await MessageShown(view);
    await CloseMessage(view);
    await lms.Leave();
    const held = await lms.Held();
    assert.equal(held.interactions[0].student_response, `${'x'.repeat(253)}…`);
    await lms.Close();
  });

  it('in a Moodle, which adds each cmi.comments written to those it holds, the teacher reads each refused row once',
     async () => {
    const lms = await Lms.Open({ appending: true });
    const view = await lms.Launch('court', 'frame');
    const pupil = new Pupil(view);
    await pupil.Start();
    await pupil.Wrong(0);
    await CloseMessage(view);
    await pupil.Wrong(0, pupil.exercise.rows[0].boxes.map(() => '!'));
    await CloseMessage(view);
    await pupil.Finish();
    await lms.Leave();
    assert.equal((await lms.Held()).comments, pupil.comments.join('\n'));
    await lms.Close();
  });
});

describe('the comments the teacher reads', () => {
  it('a message that ends with a full stop is not given a second one',
     async () => {
    const lms = await Lms.Open();
    const view = await lms.Launch('reprise', 'frame');
    const pupil = new Pupil(view);
    await pupil.Start();
    await pupil.Right(0);
    await pupil.Right(1);
    const { sentence } = await pupil.Wrong(2);
    assert.equal(sentence, "L'étape finale n'est pas correcte.");
    await CloseMessage(view);
    await lms.Leave();
    assert.equal((await lms.Held()).comments, pupil.comments.join('\n'));
    await lms.Close();
  });
});

// Every call of every session above, held to SCORM 1.2's rules.
describe('SCORM 1.2\'s rules, over every call the page made', () => {
  const Connected = () => Sessions.filter(({ calls }) => calls.length > 0);

  it('nothing read that SCORM 1.2 makes write-only, nothing written that it makes read-only', () => {
    assert.ok(Connected().length > 0, 'run with the tests above, which gather the calls');
    const wrong = new Set();
    for (const { name, calls } of Connected()) {
      for (const { name: call, values: [element] } of calls) {
        if (call === 'LMSGetValue' && WriteOnly.some((pattern) => pattern.test(element))) {
          wrong.add(`${name}: LMSGetValue("${element}")`);
        }
        if (call === 'LMSSetValue' && Readable.some((pattern) => pattern.test(element)) &&
            TypeOf(element) === undefined) {
          wrong.add(`${name}: LMSSetValue("${element}")`);
        }
      }
    }
    assert.deepEqual([...wrong], []);
  });

  it('every element read or written is one SCORM 1.2 has',
     () => {
    assert.ok(Connected().length > 0, 'run with the tests above, which gather the calls');
    const unknown = new Set();
    for (const { name, calls } of Connected()) {
      for (const { name: call, values: [element] } of calls) {
        if (['LMSGetValue', 'LMSSetValue'].includes(call) && TypeOf(element) === undefined &&
            !Readable.some((pattern) => pattern.test(element))) {
          unknown.add(`${name}: ${call}("${element}")`);
        }
      }
    }
    assert.deepEqual([...unknown], []);
  });

  it('every value written is of its element\'s type and vocabulary, within its length', () => {
    assert.ok(Connected().length > 0, 'run with the tests above, which gather the calls');
    const wrong = [];
    for (const { name, calls } of Connected()) {
      for (const { name: call, values: [element, value] } of calls) {
        const type = call === 'LMSSetValue' ? TypeOf(element) : undefined;
        if (type !== undefined && !Types[type](value)) {
          wrong.push(`${name}: ${element} = « ${value.slice(0, 80)} » (${value.length}) is no ${type}`);
        }
      }
    }
    assert.deepEqual(wrong, []);
  });

  it('LMSInitialize first; LMSFinish once, and nothing after it; interactions numbered in turn after those held',
     () => {
    assert.ok(Connected().length > 0, 'run with the tests above, which gather the calls');
    for (const { name, calls, heldAtStart } of Connected()) {
      assert.equal(calls[0].name, 'LMSInitialize', name);
      const initialized = calls.findIndex((call) => call.name === 'LMSInitialize' && call.answer === 'true');
      const finishes = calls.filter((call) => call.name === 'LMSFinish');
      // A run-time that never said "true" to LMSInitialize is never finished.
      assert.equal(finishes.length, initialized >= 0 ? 1 : 0, `${name}: LMSFinish once`);
      assert.deepEqual(calls.filter((call) => call.afterFinish), [], `${name}: nothing after LMSFinish`);
      calls.forEach((call, i) => {
        if (['LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish'].includes(call.name)) {
          assert.ok(initialized >= 0 && i > initialized, `${name}: ${call.name} after LMSInitialize`);
        }
        if (['LMSInitialize', 'LMSCommit', 'LMSFinish'].includes(call.name)) {
          assert.deepEqual(call.values, [''], `${name}: ${call.name}("")`);
        }
        if (call.name === 'LMSInitialize' && i > initialized && initialized >= 0) {
          assert.fail(`${name}: LMSInitialize again after it said "true"`);
        }
      });
      // A new interaction, objective or correct response takes the next
      // number: an LMS refuses any other, and one below would write over an
      // earlier session's.
      const next = new Map([['cmi.interactions', heldAtStart]]);
      for (const { name: call, values: [element] } of calls) {
        if (call !== 'LMSSetValue') {
          continue;
        }
        for (const match of element.matchAll(/(?<=^|\.)(\w+)\.(\d+)\./g)) {
          const list = element.slice(0, match.index + match[1].length);
          const n = Number(match[2]);
          const first = next.get(list) ?? 0;
          assert.ok(n <= first, `${name}: ${element} skips a number`);
          assert.ok(list !== 'cmi.interactions' || n >= heldAtStart, `${name}: ${element} writes over one held`);
          if (n === first) {
            next.set(list, first + 1);
          }
        }
      }
    }
  });
});
