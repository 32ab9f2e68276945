// serve.js FOLDER [PORT]: serves the built page on 127.0.0.1 (PORT 0 or none, or a PORT in use:
// a free one) and prints its address. Files go out gzipped when the browser takes that.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const root = path.resolve(process.argv[2]);
const port = Number(process.argv[3] || 0);
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};
const zipped = new Map(); // path -> {bytes, gzipped}, made again when the file changes

const server = http.createServer((request, response) => {
  const url = new URL(request.url, 'http://127.0.0.1');
  let file = path.join(root, decodeURIComponent(url.pathname));
  // Nothing outside the folder is served.
  if (file !== root && !file.startsWith(root + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  if (file === root || file.endsWith(path.sep)) file = path.join(file, 'index.html');
  fs.readFile(file, (error, bytes) => {
    if (error) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      const known = zipped.get(file);
      if (!known || !known.bytes.equals(bytes))
        zipped.set(file, { bytes, gzipped: zlib.gzipSync(bytes, { level: 9 }) });
      bytes = zipped.get(file).gzipped;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = bytes.length;
    response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : bytes);
  });
});
server.on('listening', () => {
  console.log(`Riffhouse is at http://127.0.0.1:${server.address().port}/`);
});
server.on('error', (error) => {
  // The port asked for is taken: any free one does.
  if (error.code === 'EADDRINUSE' && port !== 0) {
    console.error(`serve: port ${port} is in use; taking a free one`);
    server.listen(0, '127.0.0.1');
  } else {
    console.error('serve: ' + error.message);
    process.exit(1);
  }
});
server.listen(port, '127.0.0.1');
