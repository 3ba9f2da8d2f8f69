// How long the page's own thread works before the first exercise is painted,
// from a Chromium trace of each load: the processor time of its tasks from
// the start of navigation to the painted frame (the trace's thread time,
// which does not count the time the thread waited for a processor), and the
// events that took the most of it (their own time, less what they called
// that was traced). Where a machine is shared, its load stretches wall times
// (web/bench/load.mjs) far more than this; to compare two builds of the
// page, give both folders and they load in turn.
//   node web/bench/main-thread.mjs [rounds] [SITE_FOLDER…]     (build/web/site when none given)
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { loadavg, tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { LaunchChromium, site } from '../tests/support/browser.mjs';
import { Median, OpenToFirstExercise } from './first-exercise.mjs';

const rounds = Number(process.argv[2] ?? 10);
const sites = process.argv.length > 3 ? process.argv.slice(3).map((folder) => path.resolve(folder)) : [site];
const shown = 12;

// The renderer's main thread in a trace: its complete events up to the
// painted mark, each with its own time.
function MainThread(traceEvents) {
  const thread = traceEvents.find((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain');
  const painted = traceEvents.find((e) => e.name === 'bench:painted');
  const start = traceEvents.find((e) => e.name === 'navigationStart' && e.pid === thread.pid);
  const events = traceEvents
    .filter((e) => e.pid === thread.pid && e.tid === thread.tid && e.ph === 'X' && e.dur > 0 &&
                   e.ts >= start.ts && e.ts < painted.ts)
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const open = [];
  let busy = 0;
  let busyUntil = 0;
  for (const event of events) {
    event.cpu = event.tdur ?? event.dur;
    event.own = event.cpu;
    while (open.length > 0 && open.at(-1).ts + open.at(-1).dur <= event.ts) {
      open.pop();
    }
    if (open.length > 0) {
      open.at(-1).own -= event.cpu;
    }
    open.push(event);
    if (event.ts >= busyUntil) {
      busy += event.cpu;
      busyUntil = event.ts + event.dur;
    }
  }
  return { busy: busy / 1000, events };
}

const folder = await mkdtemp(path.join(tmpdir(), 'zorbelin-trace-'));
const traceFile = path.join(folder, 'trace.json');
const browser = await LaunchChromium();
const results = new Map(sites.map((s) => [s, { busy: [], own: new Map() }]));
for (let round = 0; round <= rounds; ++round) {
  for (const s of sites) {
    const page = await OpenToFirstExercise(browser, pathToFileURL(path.join(s, 'index.html')).href,
      async (tracedPage, load) => {
        await browser.startTracing(tracedPage, {
          path: traceFile,
          categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing',
                       'blink', 'toplevel', 'v8', 'v8.wasm', 'loading', 'fonts'],
        });
        await load();
        await browser.stopTracing();
      });
    await page.context().close();
    if (round === 0) {
      continue;  // the first start of anything is colder than a pupil's
    }
    const { busy, events } = MainThread(JSON.parse(await readFile(traceFile, 'utf8')).traceEvents);
    const result = results.get(s);
    result.busy.push(busy);
    for (const event of events) {
      result.own.set(event.name, (result.own.get(event.name) ?? 0) + event.own / 1000 / rounds);
    }
  }
}
await browser.close();
await rm(folder, { recursive: true });

console.log(`node web/bench/main-thread.mjs ${process.argv.slice(2).join(' ')}: ${rounds} loads of each page ` +
            `from file://, after one dropped, load average ${loadavg().map((l) => l.toFixed(2)).join(' ')}\n`);
for (const [s, { busy, own }] of results) {
  console.log(`${path.relative(process.cwd(), s) || s}: the page's thread worked ${Median(busy).toFixed(1)} ms of processor time ` +
              `(median; ${Math.min(...busy).toFixed(1)} – ${Math.max(...busy).toFixed(1)}) before the first exercise was painted`);
  for (const [name, ms] of [...own].sort((a, b) => b[1] - a[1]).slice(0, shown)) {
    console.log(`  ${ms.toFixed(1).padStart(6)} ms  ${name}`);
  }
  console.log();
}
