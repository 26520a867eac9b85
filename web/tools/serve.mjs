// Serves the browser build on this machine only (127.0.0.1), compressed as a web server would send
// it. `node web/tools/serve.mjs DIR [PORT]` prints the address; the browser tests start it in-process.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// The compressed bytes of each file, made once per change of the file.
const gzipped = new Map();
async function gzipOf(path, bytes, mtimeMs) {
  const cached = gzipped.get(path);
  if (cached && cached.mtimeMs === mtimeMs) return cached.bytes;
  const packed = gzipSync(bytes, { level: 9 });
  gzipped.set(path, { mtimeMs, bytes: packed });
  return packed;
}

// The file a request names, or null for anything outside root (.., encoded slashes, odd paths).
export function fileFor(root, url) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (pathname.includes('\0') || pathname.includes('\\')) return null;
  if (pathname.endsWith('/')) pathname += 'index.html';
  const base = resolve(root);
  const file = resolve(base, '.' + normalize('/' + pathname));
  return file.startsWith(base + sep) ? file : null;
}

export function startServer(root, port = 0) {
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = fileFor(root, request.url);
    const info = file && (await stat(file).catch(() => null));
    if (!info || !info.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    let body = await readFile(file);
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = await gzipOf(file, body, info.mtimeMs);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolveStart, rejectStart) => {
    server.once('error', rejectStart);
    server.listen(port, '127.0.0.1', () => resolveStart(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const root = process.argv[2] || 'build/web';
  const port = Number(process.argv[3] || 8080);
  const server = await startServer(root, port);
  const address = `http://127.0.0.1:${server.address().port}/`;
  console.log(`Counterthrow is served at ${address} (Ctrl+C stops it)`);
  console.log(`  the bot plays: ${address}?autoplay&seed=7    a stage and section: ${address}?stage=1&section=2`);
}
