// The web build's figures, side by side with a bare SDL2 + SDL_ttf page built the same way:
// the download (compressed), the time to the first frame in headless Chromium (loads of the
// two pages interleaved, fresh profile each), and the cost of a frame with a 5 x 7 board.
//
//   node web/test/figures.mjs BUILD_DIR [RUNS]      (BUILD_DIR as web/build.sh made it)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';
import {serve} from '../static_server.mjs';

const [buildDir, runsArg] = process.argv.slice(2);
if (!buildDir) {
  console.error('usage: node figures.mjs BUILD_DIR [RUNS]');
  process.exit(2);
}
const runs = Number(runsArg || 5);
const pages = {
  game: {dir: path.join(buildDir, 'game/app'), name: 'korokuji'},
  bare: {dir: path.join(buildDir, 'bare'), name: 'bare'},
};

const servers = {game: await serve(pages.game.dir), bare: await serve(pages.bare.dir)};

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const range = (xs) => `${median(xs).toFixed(1)} (${Math.min(...xs).toFixed(1)}–${Math.max(...xs).toFixed(1)})`;
const mib = (n) => (n / 1048576).toFixed(2) + ' MiB';

console.log('| figure | game | bare SDL page | ratio |');
console.log('|---|---|---|---|');
const size = {};
for (const [which, p] of Object.entries(pages)) {
  let raw = 0, packed = 0;
  for (const ext of ['.html', '.js', '.wasm', '.data']) {
    const bytes = fs.readFileSync(path.join(p.dir, p.name + ext));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, {level: 9}).length;
  }
  size[which] = {raw, packed};
}
console.log(`| download, gzip | ${mib(size.game.packed)} | ${mib(size.bare.packed)} | ${(size.game.packed / size.bare.packed).toFixed(2)}× |`);
console.log(`| download, raw | ${mib(size.game.raw)} | ${mib(size.bare.raw)} | ${(size.game.raw / size.bare.raw).toFixed(2)}× |`);

const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: [...(asRoot ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--enable-unsafe-swiftshader'],
});
const open = async (which) => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await page.goto(`http://127.0.0.1:${servers[which].port}/${pages[which].name}.html`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.korokujiFirstFrame !== undefined, {timeout: 60000});
  return {context, page, first: await page.evaluate(() => Module.korokujiFirstFrame)};
};
const first = {game: [], bare: []};
for (let i = 0; i < runs; i++)
  for (const which of ['bare', 'game']) {
    const {context, first: ms} = await open(which);
    first[which].push(ms);
    await context.close();
  }
console.log(`| first frame, ms after navigation (median, min–max of ${runs}) | ${range(first.game)} | ${range(first.bare)} | ${(median(first.game) / median(first.bare)).toFixed(2)}× |`);

// A frame with the largest board on screen and the clock running (exchange mode, a 5 x 7 stage).
const {context, page} = await open('game');
const stage = fs.readFileSync(new URL('../../resources/StageData', import.meta.url), 'utf8')
  .split(/\r?\n/).findIndex((line) => line.startsWith('57') && !line.slice(2).includes('0'));
for (const line of ['set-int GAMEMODE 1', `set-int STAGENO ${stage}`, 'scene Puzzle']) {
  const error = await page.evaluate((l) => Module.ccall('korokuji_command', 'string', ['string'], [l]), line);
  if (error) throw new Error(`"${line}": ${error}`);
}
await new Promise((r) => setTimeout(r, 4000));
await page.evaluate(() => { Module.korokujiFrameMs = []; });
await new Promise((r) => setTimeout(r, 3000));
const costs = await page.evaluate(() => Module.korokujiFrameMs);
console.log(`| frame cost, 5 × 7 exchange board, clock running, ms (median, min–max of ${costs.length} frames) | ${range(costs)} | — | — |`);
await context.close();
await browser.close();
servers.game.close();
servers.bare.close();
