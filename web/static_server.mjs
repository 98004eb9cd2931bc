// A static file server for the web build, on 127.0.0.1 (loopback) only.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Serves the files of `dir` (and nothing outside it: no "..", no link out of it).
// Resolves to {port, close()}.
export function serve(dir, port = 0) {
  const root = fs.realpathSync(path.resolve(dir));
  const server = http.createServer((req, res) => {
    let file = '';
    try {
      const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      file = fs.realpathSync(path.join(root, path.normalize(name)));
    } catch {
      file = '';
    }
    if (!file.startsWith(root + path.sep) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () =>
    resolve({port: server.address().port, close: () => server.close()})));
}
