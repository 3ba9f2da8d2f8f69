// Makes each page one file: index.html, the pupils' page, with its style, its
// icon and its script inside, the script being the page's modules and the
// logic's module and WebAssembly bundled by esbuild; then enseignant.html,
// the teachers' page, likewise with its own module, and the pupils' page
// inside, to put into the packages it makes. One file opens from a web
// server, a USB key or a disk (file://, where a browser loads no module
// script and fetches nothing beside the page).
//   node web/build-page.mjs MODULE OUTPUT_FOLDER
// MODULE is the pupils' module; the teachers' is beside it.
import { build } from 'esbuild';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
const [moduleFile, output] = process.argv.slice(2);
if (!moduleFile || !output) {
  console.error('usage: node web/build-page.mjs MODULE OUTPUT_FOLDER');
  process.exit(2);
}

// Browsers of the last few years, on phones and tablets too.
const target = ['chrome100', 'edge100', 'firefox100', 'safari15.4'];

async function Bundle(entry, options = {}) {
  const result = await build({
    entryPoints: [path.join(here, 'page', entry)],
    bundle: true,
    minify: true,
    write: false,
    legalComments: 'none',
    target,
    logLevel: 'warning',
    ...options,
  });
  return result.outputFiles[0].text.trim();
}

const icon = await readFile(path.join(here, '..', 'packaging', 'zorbelin.svg'), 'utf8');
const iconUrl = `data:image/svg+xml,${encodeURIComponent(icon.replace(/\s+/g, ' ').trim())}`;

function Replace(text, from, to, name) {
  if (!text.includes(from)) {
    throw new Error(`${name} has no ${from}`);
  }
  return text.replace(from, () => to);
}

// The page of that name with its style and script inside; the module of that
// name and its WebAssembly (as bytes: esbuild's binary loader; the page hands
// them to the module, which then fetches nothing) bundled into the script.
async function Page(name, { script, style, module, iconLater = false, loader = {}, alias = {} }) {
  const modulePath = path.join(path.dirname(path.resolve(moduleFile)), `${module}.mjs`);
  const code = await Bundle(script, {
    format: 'esm',
    alias: {
      [`${module.replaceAll('_', '-')}`]: modulePath,
      [`${module.replaceAll('_', '-')}.wasm`]: modulePath.replace(/\.mjs$/, '.wasm'),
      ...alias,
    },
    loader: { '.wasm': 'binary', ...loader },
  });
  const css = await Bundle(style);
  // Each part must stay inside its element.
  for (const [part, closing] of [[code, '</script'], [css, '</style']]) {
    if (part.toLowerCase().includes(closing)) {
      throw new Error(`the bundle holds "${closing}" and would end its element early`);
    }
  }
  let page = await readFile(path.join(here, 'page', name), 'utf8');
  page = Replace(page, `<link rel="stylesheet" href="${style}">`, `<style>${css}</style>`, name);
  page = Replace(page, `<script type="module" src="${script}"></script>`,
                 `<script type="module">${code}</script>`, name);
  // A pupil's page shows its icon once the first exercise is drawn (main.js):
  // a browser parses an SVG icon on the page's own thread as it loads. Until
  // then an empty icon keeps it from asking a server for /favicon.ico.
  page = Replace(page, 'href="zorbelin.svg"',
                 iconLater ? `href="data:," data-icon="${iconUrl}"` : `href="${iconUrl}"`, name);
  // One character beyond Latin-1 anywhere (a "…" in a regular expression,
  // which esbuild leaves as it is) has Chromium decode the whole page to
  // UTF-16, off its fast path: some 8 ms more of the page's thread before
  // the first exercise (web/bench/main-thread.mjs).
  const wide = [...page].find((character) => character.codePointAt(0) > 0xff);
  if (wide) {
    throw new Error(`${name} holds U+${wide.codePointAt(0).toString(16).toUpperCase()}: write it \\u-escaped`);
  }
  const file = path.join(output, name);
  await writeFile(file, page);
  console.log(`${file}: ${Buffer.byteLength(page)} bytes`);
  return file;
}

await mkdir(output, { recursive: true });
const pupils = await Page('index.html', {
  script: 'main.js', style: 'style.css', module: 'zorbelin_logic', iconLater: true,
});
await Page('enseignant.html', {
  script: 'teacher.js', style: 'teacher.css', module: 'zorbelin_teacher',
  alias: { 'zorbelin-page': path.resolve(pupils) }, loader: { '.html': 'text' },
});
