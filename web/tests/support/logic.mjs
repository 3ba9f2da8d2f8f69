// The browser edition's WebAssembly module, loaded under Node as the page
// loads it: the module, handed its WebAssembly.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../..');

export const modulePath =
  process.env.ZORBELIN_WEB_MODULE ?? path.join(root, 'build/web/module/zorbelin_logic.mjs');

export async function loadLogic() {
  const { default: ZorbelinLogic } = await import(pathToFileURL(modulePath).href);
  return ZorbelinLogic({ wasmBinary: await readFile(modulePath.replace(/\.mjs$/, '.wasm')) });
}
