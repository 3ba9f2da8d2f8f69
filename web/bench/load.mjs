// How much the page downloads and how soon a pupil has an exercise, as
// headless Chromium itself measures them (Navigation and Resource Timing,
// performance marks), over fresh profiles with nothing cached:
//   - bytes: every response the page takes, as sent compressed by a server
//     that uses brotli, then by one that has gzip only;
//   - time: from the start of navigation to the logic being ready
//     ("zorbelin:ready"), to the first exercise drawn ("zorbelin:first-exercise")
//     and to the frame that shows it painted ("bench:painted": a task queued
//     from the next animation frame runs once that frame is drawn),
//     "Niveaux aléatoires" being chosen the moment the page is ready (by a
//     script in the page, with no round trip to the benchmark), from the
//     server and from file://.
// Beside it, in the same run, the floor: a page of the same style with the
// home page's text and a statement, and a module script that does nothing
// but say it is ready; what any page that shows such text pays. On a machine
// shared with other work, compare ratios from one run, not times from
// different runs.
// Other builds of the page (an earlier commit's build/web/site, say) may be
// given too: they load in the same run, beside this one and the floor.
//   node web/bench/load.mjs [rounds] [SITE_FOLDER…]    (web/bench/load.sh builds the page first)
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { cpus, loadavg, tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { Serve } from '../serve.mjs';
import { LaunchChromium, site } from '../tests/support/browser.mjs';
import { Median, OpenToFirstExercise } from './first-exercise.mjs';

const rounds = Number(process.argv[2] ?? 20);
const others = process.argv.slice(3).map((folder) => path.resolve(folder));
const Budget = { bytes: 150 * 1000, firstExercise: 300 };

async function Load(browser, url) {
  const page = await OpenToFirstExercise(browser, url);
  const measured = await page.evaluate(() => {
    const shown = document.querySelector('section.niveau:not([hidden]) [data-name="consigne"]') ??
                  document.querySelector('.consigne');
    const [navigation] = performance.getEntriesByType('navigation');
    const resources = performance.getEntriesByType('resource');
    const mark = (name) => performance.getEntriesByName(name)[0].startTime;
    const entries = [navigation, ...resources];
    return {
      ready: mark('zorbelin:ready'),
      firstExercise: mark('zorbelin:first-exercise'),
      painted: mark('bench:painted'),
      responses: entries.length,
      transferred: entries.reduce((sum, entry) => sum + entry.encodedBodySize, 0),
      decoded: entries.reduce((sum, entry) => sum + entry.decodedBodySize, 0),
      statement: shown.textContent,
    };
  });
  await page.context().close();
  if (!measured.statement) {
    throw new Error(`${url}: no statement on screen`);
  }
  return measured;
}

function Summary(values, unit) {
  const f = (v) => `${v.toFixed(1)} ${unit}`;
  return `${f(Median(values))} [${f(Math.min(...values))} – ${f(Math.max(...values))}]`;
}

// Every page loaded once and dropped (the first start of anything is colder
// than a pupil's), then each in turn, round after round: a machine whose load
// drifts over the run weighs on every page alike.
async function Measure(browser, pages) {
  for (const { url } of pages) {
    await Load(browser, url);
  }
  for (const page of pages) {
    page.loads = [];
  }
  for (let i = 0; i < rounds; ++i) {
    for (const page of pages) {
      page.loads.push(await Load(browser, page.url));
    }
  }
  return pages;
}

// The floor: the built page's own style, its home text and a statement, and
// a module script that marks the page ready and its exercise shown.
async function MakeFloor() {
  const folder = await mkdtemp(path.join(tmpdir(), 'zorbelin-floor-'));
  const page = await readFile(path.join(site, 'index.html'), 'utf8');
  const style = page.match(/<style>[^]*?<\/style>/)[0];
  await writeFile(path.join(folder, 'index.html'), `<!doctype html><html lang="fr"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Floor</title>${style}</head>
<body><main><h1>ZORBELIN</h1><p>Vous allez devoir factoriser des expressions littérales. Choisissez votre mode
d'entraînement :</p><p class="consigne">(2x+3)(x-4)+(5+x)(2x+3)</p></main>
<script type="module">performance.mark('zorbelin:ready');performance.mark('zorbelin:first-exercise');
document.dispatchEvent(new Event('zorbelin:ready'));</script>
</body></html>`);
  return folder;
}

const floor = await MakeFloor();
const browser = await LaunchChromium();
const servers = [];
async function Served(folder, encodings) {
  const server = await Serve(folder, 0, encodings);
  servers.push(server);
  return server.url;
}
const FromDisk = (folder) => pathToFileURL(path.join(folder, 'index.html')).href;
const pages = [
  { name: 'http://, brotli', url: await Served(site, ['br', 'gzip']) },
  { name: 'http://, gzip', url: await Served(site, ['gzip']) },
  { name: 'file://', url: FromDisk(site) },
];
for (const other of others) {
  pages.push({ name: `${other}, http://, brotli`, beside: true, url: await Served(other) },
             { name: `${other}, file://`, beside: true, url: FromDisk(other) });
}
pages.push({ name: 'floor, http://, brotli', floor: true, url: await Served(floor) },
           { name: 'floor, file://', floor: true, url: FromDisk(floor) });
const results = await Measure(browser, pages);
await Promise.all(servers.map((server) => server.close()));
await rm(floor, { recursive: true });
const version = browser.version();
await browser.close();

const chromiumVersion = (() => {
  try {
    return execFileSync('/usr/bin/chromium', ['--version'], { stdio: ['ignore', 'pipe', 'ignore'] })
      .toString().trim();
  } catch {
    return `Chromium ${version}`;
  }
})();
console.log(`${new Date().toISOString().slice(0, 10)}, ${cpus().length} cores (${cpus()[0].model.trim()}), ` +
            `load average ${loadavg().map((l) => l.toFixed(2)).join(' ')}, ${chromiumVersion}`);
console.log(`node web/bench/load.mjs ${[rounds, ...others].join(' ')}: ${rounds} loads each, after one dropped, ` +
            'in turn, a new profile each\n');
console.log('| page | downloaded (responses, bytes as sent) | unpacked | logic ready | first exercise drawn | first exercise painted |');
console.log('|---|---|---|---|---|---|');
let withinBudget = true;
for (const { name, loads, floor, beside } of results) {
  const transferred = Math.max(...loads.map((l) => l.transferred));
  const fromDisk = name.includes('file://');
  const bytes = fromDisk ? '(read from disk)' : `${loads[0].responses}, ${transferred} B`;
  const unpacked = fromDisk ? '' : `${loads[0].decoded} B`;
  console.log(`| ${name} | ${bytes} | ${unpacked} | ${Summary(loads.map((l) => l.ready), 'ms')} | ` +
              `${Summary(loads.map((l) => l.firstExercise), 'ms')} | ${Summary(loads.map((l) => l.painted), 'ms')} |`);
  if (!floor && !beside) {
    withinBudget &&= fromDisk || transferred <= Budget.bytes;
    withinBudget &&= Median(loads.map((l) => l.painted)) <= Budget.firstExercise;
  }
}
const FirstExercise = (name) => Median(results.find((r) => r.name === name).loads.map((l) => l.painted));
console.log(`\nFirst statement painted, against the floor: ` +
            `${(FirstExercise('http://, brotli') / FirstExercise('floor, http://, brotli')).toFixed(2)} from the server, ` +
            `${(FirstExercise('file://') / FirstExercise('floor, file://')).toFixed(2)} from disk.`);
for (const other of others) {
  console.log(`${other} against this build: ` +
              `${(FirstExercise(`${other}, http://, brotli`) / FirstExercise('http://, brotli')).toFixed(2)} from the server, ` +
              `${(FirstExercise(`${other}, file://`) / FirstExercise('file://')).toFixed(2)} from disk.`);
}
console.log(`\nBudget: at most ${Budget.bytes} bytes downloaded, the first exercise painted within ` +
            `${Budget.firstExercise} ms (median): ${withinBudget ? 'kept' : 'NOT KEPT'}.`);
process.exitCode = withinBudget ? 0 : 1;
