// Writes the files that make the web build an installable app that plays offline, into the
// folder of the built page: the icons (PNG, from raw RGBA pixels that web/icons/raster.c drew),
// one web app manifest per language, and the service worker, stamped with a version made from
// every file it caches.
//   node web/page_files.mjs APP_DIR        (APP_DIR holds korokuji.html and icons/*.rgba)
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [appDir] = process.argv.slice(2);
if (!appDir) {
  console.error('usage: node page_files.mjs APP_DIR');
  process.exit(2);
}
const here = path.dirname(new URL(import.meta.url).pathname);

// --- PNG ---------------------------------------------------------------------------------
const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, data) => {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
};
export function png(rgba, size) {
  if (rgba.length !== size * size * 4) throw new Error(`expected ${size}×${size} RGBA pixels`);
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits, RGBA, deflate, no filter, no interlace
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows, {level: 9})), chunk('IEND', Buffer.alloc(0))]);
}

// --- icons and manifests -------------------------------------------------------------------
const icons = [
  {file: 'icons/icon-192.png', size: 192, purpose: 'any'},
  {file: 'icons/icon-512.png', size: 512, purpose: 'any'},
  {file: 'icons/icon-maskable-512.png', size: 512, purpose: 'maskable'},
];
for (const icon of icons) {
  const raw = path.join(appDir, icon.file.replace(/\.png$/, '.rgba'));
  fs.writeFileSync(path.join(appDir, icon.file), png(fs.readFileSync(raw), icon.size));
  fs.rmSync(raw);
}

// The colours come from the art: the sky of the page and the sea of the icon.
const look = {background_color: '#bfe7ff', theme_color: '#5bb2de'};
const names = {
  en: {name: 'Korokoro Kujira Puzzle', short_name: 'Kujira Puzzle',
    description: 'Turn and swap tiles until every edge shows a whole whale.'},
  ja: {name: 'ころころくじらパズル', short_name: 'くじらパズル',
    description: 'タイルをまわして、いれかえて、くじらをそろえよう。'},
};
for (const [lang, words] of Object.entries(names)) {
  const manifest = {
    ...words, lang, id: './korokuji.html', start_url: './korokuji.html', scope: './',
    display: 'standalone', orientation: 'portrait', ...look,
    icons: icons.map(({file, size, purpose}) => ({src: file, sizes: `${size}x${size}`, type: 'image/png', purpose})),
  };
  fs.writeFileSync(path.join(appDir, `manifest-${lang}.webmanifest`), JSON.stringify(manifest, null, 2) + '\n');
}

// --- the service worker --------------------------------------------------------------------
// Everything the game needs, the page first. The version is a digest of all their bytes, so any
// change to any file makes a new cache.
const files = ['korokuji.html', 'korokuji.js', 'korokuji.wasm', 'korokuji.data', 'later.js',
  'later.data', 'manifest-en.webmanifest', 'manifest-ja.webmanifest', ...icons.map((i) => i.file),
  'splash/logoMark.svg', 'splash/logoEN.svg', 'splash/logoJP.svg'];
const digest = crypto.createHash('sha256');
for (const f of files) digest.update(f).update(fs.readFileSync(path.join(appDir, f)));
const version = digest.digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(here, 'service_worker.js'), 'utf8')
  .replace('@VERSION@', version).replace('@FILES@', JSON.stringify(files));
fs.writeFileSync(path.join(appDir, 'service_worker.js'), worker);
console.log(`page files: ${files.length} files cached as version ${version}`);
