// The web build's figures, side by side with a bare SDL2 + SDL_ttf page built the same way:
// the download (compressed; what comes before the first frame, what after it), the time to the
// first frame in headless Chromium (loads of the two pages interleaved, fresh profile each, at
// a phone's size), and the cost of a frame with a 5 x 7 board at each screen size.
//
//   node web/test/figures.mjs BUILD_DIR [RUNS]      (BUILD_DIR as web/build.sh made it)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {serve} from '../static_server.mjs';
import {freshContext, launchBrowser, phone, sleep} from './game_page.mjs';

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
const sizeOf = (dir, files) => {
  let raw = 0, packed = 0;
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(dir, f));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, {level: 9}).length;
  }
  return {raw, packed};
};

console.log('| figure | game | bare SDL page | ratio |');
console.log('|---|---|---|---|');
const start = ['.html', '.js', '.wasm', '.data'];
const first = sizeOf(pages.game.dir, [...start.map((e) => 'korokuji' + e), 'splash/logoMark.svg', 'splash/logoEN.svg']);
const bare = sizeOf(pages.bare.dir, start.map((e) => 'bare' + e));
const laterFiles = ['later.js', 'later.data', 'service_worker.js', 'splash/logoJP.svg', 'manifest-en.webmanifest',
  'manifest-ja.webmanifest', ...fs.readdirSync(path.join(pages.game.dir, 'icons')).map((f) => 'icons/' + f)];
const after = sizeOf(pages.game.dir, laterFiles);
console.log(`| download before the first frame, gzip | ${mib(first.packed)} | ${mib(bare.packed)} | ${(first.packed / bare.packed).toFixed(2)}× |`);
console.log(`| download after the first frame, gzip | ${mib(after.packed)} | — | — |`);
console.log(`| whole game, gzip (raw) | ${mib(first.packed + after.packed)} (${mib(first.raw + after.raw)}) | ${mib(bare.packed)} (${mib(bare.raw)}) | — |`);

const browser = await launchBrowser();
const open = async (which, viewport = phone) => {
  const context = await freshContext(browser);
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.goto(`http://127.0.0.1:${servers[which].port}/${pages[which].name}.html`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.korokujiFirstFrame !== undefined, {timeout: 60000});
  // The steps of the start: when each file had come, and the steps the page and the game note.
  const steps = await page.evaluate(() => {
    const at = {'page fetched': performance.getEntriesByType('navigation')[0].responseEnd};
    const names = {js: 'script fetched', wasm: 'code fetched', data: 'files fetched'};
    for (const e of performance.getEntriesByType('resource')) {
      const own = /\/(korokuji|bare)\.(js|wasm|data)$/.exec(e.name);
      if (own) at[names[own[2]]] = e.responseEnd;
    }
    return {...at, ...Module.korokujiStartSteps, 'first frame': Module.korokujiFirstFrame};
  });
  return {context, page, first: steps['first frame'], steps};
};
const firsts = {game: [], bare: []}, laters = [], stepsOf = {game: {}, bare: {}};
let splashByBrowser = 0;  // loads whose splash pictures the browser drew (decoded in time)
for (let i = 0; i < runs; i++)
  for (const which of ['bare', 'game']) {
    const {context, page, first: ms, steps} = await open(which);
    firsts[which].push(ms);
    for (const [step, at] of Object.entries(steps)) (stepsOf[which][step] ||= []).push(at);
    if (which === 'game') {
      await page.waitForFunction(() => Module.korokujiLaterLoaded !== undefined, {timeout: 60000});
      laters.push(await page.evaluate(() => Module.korokujiLaterLoaded));
      if (await page.evaluate(() => Module.korokujiPagePicturesDrawn >= 2)) splashByBrowser++;
    }
    await context.close();
  }
console.log(`| first frame, ms after navigation, 390 × 844 at scale 3 (median, min–max of ${runs}) | ${range(firsts.game)} | ${range(firsts.bare)} | ${(median(firsts.game) / median(firsts.bare)).toFixed(2)}× |`);
console.log(`| files after the first frame in place, ms after navigation | ${range(laters)} | — | — |`);
console.log(`| loads whose splash the browser drew (its pictures decoded in time) | ${splashByBrowser} of ${runs} | — | — |`);

// Where the time to the first frame goes: each step's end, in order, for both pages (the page's
// script and files come at once; "save" the saved progress read back from IndexedDB, "runtime"
// the moment before main, then the game's steps).
console.log('\n| start step ended, ms after navigation (median of the same loads) | game | bare SDL page |');
console.log('|---|---|---|');
const order = (s) => median(stepsOf.game[s] || stepsOf.bare[s]);
for (const step of [...new Set([...Object.keys(stepsOf.game), ...Object.keys(stepsOf.bare)])].sort((a, b) => order(a) - order(b))) {
  const cell = (which) => (stepsOf[which][step] ? median(stepsOf[which][step]).toFixed(1) : '—');
  console.log(`| ${step} | ${cell('game')} | ${cell('bare')} |`);
}
console.log('');

// A frame with the largest board on screen and the clock running (exchange mode, a 5 x 7 stage),
// at each screen size.
const stage = fs.readFileSync(new URL('../../resources/StageData', import.meta.url), 'utf8')
  .split(/\r?\n/).findIndex((line) => line.startsWith('57') && !line.slice(2).includes('0'));
const shapes = [
  {width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  phone,
  {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true},
  {width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  {width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false},
];
for (const shape of shapes) {
  const {context, page} = await open('game', shape);
  // The game takes commands once its saved progress is back (its dump answers then).
  await page.waitForFunction(() => Module.ccall('korokuji_dump', 'string', [], []) !== '', {polling: 50, timeout: 60000});
  for (const line of ['set-int GAMEMODE 1', `set-int STAGENO ${stage}`, 'scene Puzzle']) {
    const error = await page.evaluate((l) => Module.ccall('korokuji_command', 'string', ['string'], [l]), line);
    if (error) throw new Error(`"${line}": ${error}`);
  }
  await sleep(4000);
  await page.evaluate(() => { Module.korokujiFrameMs = []; });
  await sleep(3000);
  const costs = await page.evaluate(() => Module.korokujiFrameMs);
  const backing = await page.evaluate(() => `${Module.canvas.width} × ${Module.canvas.height}`);
  console.log(`| frame cost, 5 × 7 board, clock running, ${shape.width} × ${shape.height} at scale ${shape.deviceScaleFactor} (canvas ${backing} px), ms (median, min–max of ${costs.length} frames) | ${range(costs)} | — | — |`);
  await context.close();
}
await browser.close();
servers.game.close();
servers.bare.close();
