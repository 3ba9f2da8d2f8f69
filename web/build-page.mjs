// Makes the page one file: index.html with its style, its icon and its
// script inside, the script being the page's modules and the logic's module
// and WebAssembly bundled by esbuild. One file opens from a web server, a USB key or
// a disk (file://, where a browser loads no module script and fetches
// nothing beside the page).
//   node web/build-page.mjs MODULE OUTPUT_FOLDER
import { build } from 'esbuild';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
const [modulePath, output] = process.argv.slice(2);
if (!modulePath || !output) {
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

// The WebAssembly comes in as bytes (esbuild's binary loader): the page
// hands them to the module, which then fetches nothing.
const script = await Bundle('main.js', {
  format: 'esm',
  alias: {
    'zorbelin-logic': path.resolve(modulePath),
    'zorbelin-logic.wasm': path.resolve(modulePath.replace(/\.mjs$/, '.wasm')),
  },
  loader: { '.wasm': 'binary' },
});
const style = await Bundle('style.css');
const icon = await readFile(path.join(here, '..', 'packaging', 'zorbelin.svg'), 'utf8');

// Each part must stay inside its element.
for (const [part, closing] of [[script, '</script'], [style, '</style']]) {
  if (part.toLowerCase().includes(closing)) {
    throw new Error(`the bundle holds "${closing}" and would end its element early`);
  }
}

function Replace(text, from, to) {
  if (!text.includes(from)) {
    throw new Error(`index.html has no ${from}`);
  }
  return text.replace(from, () => to);
}

let page = await readFile(path.join(here, 'page', 'index.html'), 'utf8');
page = Replace(page, '<link rel="stylesheet" href="style.css">', `<style>${style}</style>`);
page = Replace(page, '<script type="module" src="main.js"></script>',
               `<script type="module">${script}</script>`);
// The icon waits until the first exercise is drawn (main.js): a browser
// parses an SVG icon on the page's own thread as it loads. Until then an empty
// icon keeps it from asking a server for /favicon.ico.
page = Replace(page, 'href="zorbelin.svg"',
               `href="data:," data-icon="data:image/svg+xml,${encodeURIComponent(icon.replace(/\s+/g, ' ').trim())}"`);

await mkdir(output, { recursive: true });
await writeFile(path.join(output, 'index.html'), page);
console.log(`${path.join(output, 'index.html')}: ${Buffer.byteLength(page)} bytes`);
