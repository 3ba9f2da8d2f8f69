// A small static server for the built page, on this machine only: what
// ./run web starts, and what the browser tests and the load benchmark open.
// It compresses as a web server would (brotli, else gzip, when the browser
// takes them), so the sizes the browser reports are those a school's server
// would send.
//   node web/serve.mjs FOLDER [PORT]      PORT 8080 when not given, the next free one if taken
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
};

// Compressed once per content, as a server that keeps its compressed files does.
const compressed = new Map();

function Kept(body, encoding) {
  const key = `${encoding}:${createHash('sha256').update(body).digest('hex')}`;
  if (!compressed.has(key)) {
    compressed.set(key, encoding === 'br'
      ? brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } })
      : gzipSync(body, { level: 9 }));
  }
  return compressed.get(key);
}

function Compressed(body, acceptEncoding, type, encodings) {
  if (!/^text\/|svg|wasm/.test(type)) {
    return { body };
  }
  if (encodings.includes('br') && /\bbr\b/.test(acceptEncoding)) {
    return { body: Kept(body, 'br'), encoding: 'br' };
  }
  if (encodings.includes('gzip') && /\bgzip\b/.test(acceptEncoding)) {
    return { body: Kept(body, 'gzip'), encoding: 'gzip' };
  }
  return { body };
}

async function Answer(folder, encodings, request, response) {
  const url = new URL(request.url, 'http://localhost');
  let file = path.join(folder, decodeURIComponent(url.pathname));
  if (file !== folder && !file.startsWith(folder + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  try {
    if ((await stat(file)).isDirectory()) {
      file = path.join(file, 'index.html');
    }
    const type = types[path.extname(file)] ?? 'application/octet-stream';
    const { body, encoding } = Compressed(await readFile(file), request.headers['accept-encoding'] ?? '',
                                          type, encodings);
    response.writeHead(200, {
      'Content-Type': type,
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
      ...(encoding ? { 'Content-Encoding': encoding, Vary: 'Accept-Encoding' } : {}),
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Introuvable');
  }
}

// Serves the folder on 127.0.0.1 at the port, or the next free one; port 0
// takes any free port. encodings: those the server may use, best first.
// Resolves to {url, close}.
export async function Serve(folder, port = 0, encodings = ['br', 'gzip']) {
  const root = path.resolve(folder);
  const server = createServer((request, response) => {
    Answer(root, encodings, request, response).catch(() => response.destroy());
  });
  for (let tried = port; ; ++tried) {
    try {
      await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(tried, '127.0.0.1', () => {
          server.off('error', reject);
          resolve();
        });
      });
      break;
    } catch (error) {
      if (error.code !== 'EADDRINUSE' || port === 0 || tried > port + 50) {
        throw error;
      }
    }
  }
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await Serve(folder, port === undefined ? 8080 : Number(port));
  console.log(`ZORBELIN dans le navigateur : ${url}  (Ctrl+C pour arrêter)`);
}
