// Plays the web build like a player on a phone: headless Chromium at a phone's size, touch
// input only. It taps its way to a puzzle, solves the board by turning tiles, reloads the page
// and checks that the progress was kept. Screenshots of each step go to the output folder.
//
//   node web/test/play.mjs BUILD_DIR OUTPUT_DIR     (BUILD_DIR holds korokuji.html; served here)
//
// The page exposes the game's automation dump (korokuji_dump) and where objects show
// (korokuji_locate); the test reads the board from the dump and presses where a player would.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {serve} from '../static_server.mjs';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node play.mjs BUILD_DIR OUTPUT_DIR');
  process.exit(2);
}
const server = await serve(buildDir);
const url = `http://127.0.0.1:${server.port}/korokuji.html`;
fs.rmSync(outDir, {recursive: true, force: true});
fs.mkdirSync(outDir, {recursive: true});
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: [
    ...(asRoot ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
    '--enable-unsafe-swiftshader',
  ],
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let step = 0;
let failed = false;
const fail = (why) => {
  console.error('web test: FAILED: ' + why);
  failed = true;
};

try {
  const page = await browser.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  page.on('pageerror', (e) => fail('page error: ' + e.message));
  page.on('console', (m) => {
    // The icon advert list of the build is not reachable from the test machine: expected.
    if (m.type() === 'error' && !/favicon|ERR_NAME_NOT_RESOLVED/.test(m.text())) console.log('page console: ' + m.text());
    if (/no \w+ font found/.test(m.text())) fail('the page has no font: ' + m.text());
  });

  const shot = async (name) => {
    step += 1;
    await page.screenshot({path: path.join(outDir, `${String(step).padStart(2, '0')}-${name}.png`)});
  };
  const dump = async () => JSON.parse(await page.evaluate(() => Module.ccall('korokuji_dump', 'string', [], [])));
  const locate = async (p) => {
    const at = await page.evaluate((q) => Module.ccall('korokuji_locate', 'string', ['string'], [q]), p);
    if (!at) return null;
    const [x, y] = at.split(' ').map(Number);
    return {x, y};
  };
  const tapAt = async (p) => {
    await page.touchscreen.tap(p.x, p.y);
  };
  const tapObject = async (p) => {
    const at = await locate(p);
    if (!at) throw new Error(`nothing to tap at "${p}"`);
    await tapAt(at);
  };
  const waitFor = async (what, test, ms = 20000) => {
    const until = Date.now() + ms;
    for (;;) {
      const d = await dump().catch(() => null);
      if (d && test(d)) return d;
      if (Date.now() > until) throw new Error('timed out waiting for ' + what);
      await sleep(100);
    }
  };
  const start = async () => {
    const t0 = Date.now();
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, {timeout: 60000});
    await waitFor('the first frame', (d) => d.time > 0);
    return Date.now() - t0;
  };

  await page.goto(url);
  const firstFrameMs = await start();
  console.log(`web test: first frame after ${firstFrameMs} ms`);
  await shot('first-frame');

  // Finds the board in the dump: tiles tagged "tile", each with its halves (big/small, tagged
  // with their colour) on the sides they face now.
  const readBoard = (d) => {
    const objects = d.objects;
    const tiles = objects.filter((o) => o.tag === 'tile' && o.active);
    const side = (tile, half) => {
      const dx = half.pos[0] - tile.pos[0], dy = half.pos[1] - tile.pos[1];
      if (Math.abs(dx) > Math.abs(dy)) return dx > 0 ? 1 : 3;
      return dy > 0 ? 0 : 2;
    };
    const board = tiles.map((t) => {
      const halves = [null, null, null, null];
      for (const o of objects) {
        if (!o.path.startsWith(t.path + '/slot') || (o.name !== 'big' && o.name !== 'small')) continue;
        halves[side(t, o)] = {big: o.name === 'big', colour: o.tag};
      }
      return {path: t.path, pos: t.pos, halves};
    });
    let size = Infinity;
    for (const a of board)
      for (const b of board) {
        const d = Math.max(Math.abs(a.pos[0] - b.pos[0]), Math.abs(a.pos[1] - b.pos[1]));
        if (d > 0.01) size = Math.min(size, d);
      }
    const at = (x, y) => board.findIndex((t) => Math.abs(t.pos[0] - x) < size / 4 && Math.abs(t.pos[1] - y) < size / 4);
    const steps = [[0, 1], [1, 0], [0, -1], [-1, 0]];
    for (const t of board) t.next = steps.map(([sx, sy]) => at(t.pos[0] + sx * size, t.pos[1] + sy * size));
    return board;
  };
  // Taps per tile (each a quarter turn clockwise: the half facing side s then faces s + 1) that
  // join every shared edge with a big and a small half of one colour.
  const solveTurns = (board) => {
    const turns = new Array(board.length).fill(-1);
    const facing = (t, k, s) => board[t].halves[(s - k + 4) % 4];
    const fits = (t, k) => {
      for (let s = 0; s < 4; s++) {
        const n = board[t].next[s];
        if (n < 0 || turns[n] < 0) continue;
        const a = facing(t, k, s), b = facing(n, turns[n], (s + 2) % 4);
        if (!a || !b || a.colour !== b.colour || a.big === b.big) return false;
      }
      return true;
    };
    const place = (t) => {
      if (t === board.length) return true;
      for (let k = 0; k < 4; k++) {
        if (!fits(t, k)) continue;
        turns[t] = k;
        if (place(t + 1)) return true;
      }
      turns[t] = -1;
      return false;
    };
    return place(0) ? turns : null;
  };

  const playPuzzle = async () => {
    await waitFor('tiles that take input', (x) => x.scene === 'Puzzle' && x.objects.some((o) => o.tag === 'tile'));
    await sleep(3000);  // the board fades in before the clock runs and the tiles take taps
    const board = readBoard(await dump());
    const turns = solveTurns(board);
    if (!turns) throw new Error('the board as dealt has no solution by turning');
    await shot('puzzle');
    let taps = 0;
    for (let t = 0; t < board.length; t++)
      for (let k = 0; k < turns[t]; k++) {
        await tapObject(board[t].path);
        taps += 1;
        await sleep(350);  // a turn takes 0.2 s
      }
    console.log(`web test: ${board.length} tiles, solved with ${taps} taps`);
  };

  // A full-screen advert (the simulated network's) is closed the way a player closes it.
  const closeAdvert = async () => {
    const close = await locate('AdCanvas/AdFullScreen/AdCloseButton');
    if (!close) return false;
    await tapAt(close);
    await sleep(600);
    return true;
  };
  // The way from the first screen to a puzzle, screen by screen, as a new player goes.
  const handlers = {
    Title: () => tapObject('Canvas/playButton1'),  // the turning mode
    Opening: () => tapObject('TapButton'),
    HowTo: () => tapObject('OKButton'),
    Select: () => tapObject('Stage0'),
  };
  const shotOf = new Set();
  let d = await dump();
  for (let guard = 0; d.scene !== 'Puzzle' && guard < 60; guard++) {
    if (!(await closeAdvert())) {
      const h = handlers[d.scene];
      if (!h) throw new Error(`no way on from the scene "${d.scene}"`);
      if (!shotOf.has(d.scene)) {
        shotOf.add(d.scene);
        await shot(d.scene.toLowerCase());
      }
      await h().catch(() => {});  // a screen still fading in has nothing to press yet
    }
    await sleep(1200);
    d = await dump();
  }
  if (d.scene !== 'Puzzle') throw new Error('never reached a puzzle');
  await playPuzzle();
  await waitFor('the win panel', (x) => x.objects.some((o) => o.name === 'WinUI' && o.active), 15000);
  await sleep(2000);
  await closeAdvert();
  await shot('win');
  // Back to the stage select, where the clear is replayed and saved.
  await waitFor('the way back', (x) => x.objects.some((o) => o.name === 'StageSelectButton' && o.active));
  for (let guard = 0; (await dump()).scene === 'Puzzle' && guard < 20; guard++) {
    if (!(await closeAdvert())) await tapObject('StageSelectButton').catch(() => {});
    await sleep(1500);
  }
  let after = await dump();
  if (after.scene !== 'Select') throw new Error(`the way back led to "${after.scene}", not the stage select`);
  await sleep(6000);  // the melt, the crystals and their landing
  await closeAdvert();
  after = await dump();
  await shot('select-after-clear');
  if (!('ISCLEAR1' in after.settings)) fail('the stage select did not store the clear');
  const lasting = /^(ISCLEAR|LASTCLEAR|NUMOFCRYSTAL|NUMOFHAVEDIAMOND|UNLOCKEDPAGE|LASTPAGE|lastLevel|GAMEMODE|SHOWOPENING)/;
  const kept = Object.fromEntries(Object.entries(after.settings).filter(([k]) => lasting.test(k)));
  if (!Object.keys(kept).some((k) => /^(ISCLEAR|LASTCLEAR|lastLevel)/.test(k))) fail('the win stored no progress');
  await page.waitForFunction(() => !Module.korokujiPending(), {timeout: 10000});

  await page.reload();
  await start();
  await shot('after-reload');
  const reloaded = await dump();
  for (const [k, v] of Object.entries(kept))
    if (reloaded.settings[k] !== v) fail(`"${k}" was ${JSON.stringify(v)} before the reload and ${JSON.stringify(reloaded.settings[k])} after`);
  if (!failed) console.log('web test: progress kept over a reload: ' + JSON.stringify(kept));
} catch (e) {
  fail(e.message);
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
