// The browser edition's WebAssembly module, loaded under Node as the page
// loads it: the module, handed its WebAssembly, behind the page's own calls.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { LoadLogic } from '../../page/logic.js';

export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../..');

export const modulePath =
  process.env.ZORBELIN_WEB_MODULE ?? path.join(root, 'build/web/module/zorbelin_logic.mjs');

export async function loadLogic() {
  const { default: ZorbelinLogic } = await import(pathToFileURL(modulePath).href);
  return LoadLogic(ZorbelinLogic, await readFile(modulePath.replace(/\.mjs$/, '.wasm')));
}
