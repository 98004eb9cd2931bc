// What the web tests share: the system's headless Chromium, and a page of the game driven the
// way a player drives it (touch), read through the game's automation dump (korokuji_dump) and
// where objects show (korokuji_locate).
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Headless Chromium that reaches nothing but this machine.
export function launchBrowser(extraArgs = []) {
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      ...(asRoot ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
      '--enable-unsafe-swiftshader', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
      ...extraArgs,
    ],
  });
}

// A fresh profile of its own (a first visit); a browser still settling under load may refuse
// the first ask, so it is asked again.
export async function freshContext(browser) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await browser.createBrowserContext();
    } catch (e) {
      if (attempt >= 5) throw e;
      await sleep(500 * attempt);
    }
  }
}

export const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// Failures are collected, not thrown, so that one run reports every fault it saw.
export class Report {
  constructor(name) {
    this.name = name;
    this.failures = [];
  }
  fail(why) {
    console.error(`${this.name}: FAILED: ${why}`);
    this.failures.push(why);
  }
  log(what) {
    console.log(`${this.name}: ${what}`);
  }
  get failed() {
    return this.failures.length > 0;
  }
}

// A page of the game. `shots` is the folder for screenshots (numbered in order).
export class GamePage {
  constructor(page, report, shots) {
    this.page = page;
    this.report = report;
    this.shots = shots;
    this.step = 0;
    page.on('pageerror', (e) => report.fail('page error: ' + e.message));
    page.on('console', (m) => {
      // The icon advert list of the build is not reachable from the test machine: expected.
      if (m.type() === 'error' && !/favicon|ERR_NAME_NOT_RESOLVED|ERR_INTERNET_DISCONNECTED/.test(m.text()))
        report.log('page console: ' + m.text());
      if (/no \w+ font found/.test(m.text())) report.fail('the page has no font: ' + m.text());
    });
  }

  async shot(name) {
    this.step += 1;
    const file = path.join(this.shots, `${String(this.step).padStart(2, '0')}-${name}.png`);
    await this.page.screenshot({path: file});
    return file;
  }
  async dump() {
    return JSON.parse(await this.page.evaluate(() => Module.ccall('korokuji_dump', 'string', [], [])));
  }
  // Where an active object shows, in CSS pixels: its centre, and for an interface object the
  // size of its rectangle; null when there is no such active object.
  async locate(p) {
    const at = await this.page.evaluate((q) => Module.ccall('korokuji_locate', 'string', ['string'], [q]), p);
    if (!at) return null;
    const [x, y, w, h] = at.split(' ').map(Number);
    return {x, y, w, h};
  }
  async command(line) {
    const error = await this.page.evaluate((l) => Module.ccall('korokuji_command', 'string', ['string'], [l]), line);
    if (error) throw new Error(`"${line}": ${error}`);
  }
  async tapAt(p) {
    await this.page.touchscreen.tap(p.x, p.y);
  }
  async tapObject(p) {
    const at = await this.locate(p);
    if (!at) throw new Error(`nothing to tap at "${p}"`);
    await this.tapAt(at);
  }
  async waitFor(what, test, ms = 20000) {
    const until = Date.now() + ms;
    for (;;) {
      const d = await this.dump().catch(() => null);
      if (d && test(d)) return d;
      if (Date.now() > until) throw new Error('timed out waiting for ' + what);
      await sleep(100);
    }
  }
  // Waits for the game's first frame after a navigation; returns how long it took.
  async started() {
    const t0 = Date.now();
    await this.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, {timeout: 60000});
    await this.waitFor('the first frame', (d) => d.time > 0);
    return Date.now() - t0;
  }
  // A full-screen advert (the simulated network's) is closed the way a player closes it.
  async closeAdvert() {
    const close = await this.locate('AdCanvas/AdFullScreen/AdCloseButton');
    if (!close) return false;
    await this.tapAt(close);
    await sleep(600);
    return true;
  }

  // From the first screen to a puzzle, screen by screen, as a new player goes (turning mode,
  // the first stage); a screenshot of each screen on the way.
  async goToFirstPuzzle() {
    const handlers = {
      Title: () => this.tapObject('Canvas/playButton1'),
      Opening: () => this.tapObject('TapButton'),
      HowTo: () => this.tapObject('OKButton'),
      Select: () => this.tapObject('Stage0'),
    };
    const shotOf = new Set();
    let d = await this.dump();
    for (let guard = 0; d.scene !== 'Puzzle' && guard < 60; guard++) {
      if (!(await this.closeAdvert())) {
        const h = handlers[d.scene];
        if (!h) throw new Error(`no way on from the scene "${d.scene}"`);
        if (!shotOf.has(d.scene)) {
          shotOf.add(d.scene);
          await this.shot(d.scene.toLowerCase());
        }
        await h().catch(() => {});  // a screen still fading in has nothing to press yet
      }
      await sleep(1200);
      d = await this.dump();
    }
    if (d.scene !== 'Puzzle') throw new Error('never reached a puzzle');
  }

  // Solves the board on screen by tapping tiles (turning mode) and waits for the win panel.
  async solvePuzzle() {
    await this.waitFor('tiles that take input', (x) => x.scene === 'Puzzle' && x.objects.some((o) => o.tag === 'tile'));
    await sleep(3000);  // the board fades in before the clock runs and the tiles take taps
    const board = readBoard(await this.dump());
    const turns = solveTurns(board);
    if (!turns) throw new Error('the board as dealt has no solution by turning');
    await this.shot('puzzle');
    let taps = 0;
    for (let t = 0; t < board.length; t++)
      for (let k = 0; k < turns[t]; k++) {
        await this.tapObject(board[t].path);
        taps += 1;
        await sleep(350);  // a turn takes 0.2 s
      }
    this.report.log(`${board.length} tiles, solved with ${taps} taps`);
    await this.waitFor('the win panel', (x) => x.objects.some((o) => o.name === 'WinUI' && o.active), 15000);
    await sleep(2000);
    await this.closeAdvert();
    await this.shot('win');
  }

  // Back from the win panel to the stage select, where the clear is replayed and saved; returns
  // the lasting progress as the dump shows it, once the page has kept it in IndexedDB.
  async backToSelectAndKeep() {
    await this.waitFor('the way back', (x) => x.objects.some((o) => o.name === 'StageSelectButton' && o.active));
    for (let guard = 0; (await this.dump()).scene === 'Puzzle' && guard < 20; guard++) {
      if (!(await this.closeAdvert())) await this.tapObject('StageSelectButton').catch(() => {});
      await sleep(1500);
    }
    let after = await this.dump();
    if (after.scene !== 'Select') throw new Error(`the way back led to "${after.scene}", not the stage select`);
    await sleep(6000);  // the melt, the crystals and their landing
    await this.closeAdvert();
    const lasting = /^(ISCLEAR|LASTCLEAR|NUMOFCRYSTAL|NUMOFHAVEDIAMOND|UNLOCKEDPAGE|LASTPAGE|lastLevel|GAMEMODE|SHOWOPENING)/;
    const lastingOf = (d) => Object.fromEntries(Object.entries(d.settings).filter(([k]) => lasting.test(k)));
    // On a slow machine the crystals may still be landing: wait until the progress holds still
    // for two seconds, so the values compared after the reload are the final ones.
    after = await this.dump();
    for (let still = 0, guard = 0; still < 4 && guard < 60; guard++) {
      await sleep(500);
      const next = await this.dump();
      still = JSON.stringify(lastingOf(next)) === JSON.stringify(lastingOf(after)) ? still + 1 : 0;
      after = next;
    }
    await this.shot('select-after-clear');
    if (!('ISCLEAR1' in after.settings)) this.report.fail('the stage select did not store the clear');
    const kept = lastingOf(after);
    if (!Object.keys(kept).some((k) => /^(ISCLEAR|LASTCLEAR|lastLevel)/.test(k))) this.report.fail('the win stored no progress');
    await this.page.waitForFunction(() => !Module.korokujiPending(), {timeout: 10000});
    return kept;
  }

  // Reloads the page and checks that `kept` came back.
  async reloadAndCheck(kept) {
    await this.page.reload();
    await this.checkKept(kept);
  }
  async checkKept(kept) {
    await this.started();
    await this.shot('after-reload');
    const reloaded = await this.dump();
    let same = true;
    for (const [k, v] of Object.entries(kept))
      if (reloaded.settings[k] !== v) {
        same = false;
        this.report.fail(`"${k}" was ${JSON.stringify(v)} before the reload and ${JSON.stringify(reloaded.settings[k])} after`);
      }
    if (same) this.report.log('progress kept over a reload: ' + JSON.stringify(kept));
  }
}

// A visit whose saved progress comes back late from IndexedDB (held back here for a second and a
// half), left soon after: the game shows its splash meanwhile but must not open its store on the
// still empty save folder, nor the page copy that folder over the progress.
export async function leaveBeforeTheSaveIsBack(browser, url, report) {
  const page = await browser.newPage();
  try {
    await page.setViewport(phone);
    await page.evaluateOnNewDocument(() => {
      const open = indexedDB.open.bind(indexedDB);
      indexedDB.open = (...args) => {
        const request = open(...args);
        const onsuccess = Object.getOwnPropertyDescriptor(IDBRequest.prototype, 'onsuccess');
        Object.defineProperty(request, 'onsuccess', {
          set(fn) { onsuccess.set.call(this, (e) => setTimeout(() => fn.call(this, e), 1500)); },
          get() { return onsuccess.get.call(this); },
        });
        return request;
      };
    });
    await page.goto(url);
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.korokujiFirstFrame !== undefined, {timeout: 60000});
    if (await page.evaluate(() => Module.korokujiSaveBack)) report.fail('the saved progress was back before the first frame: nothing tested');
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await page.waitForFunction(() => Module.korokujiSaveBack && !Module.korokujiPending(), {timeout: 20000});
    await sleep(500);
  } finally {
    await page.close();
  }
}

export function freshFolder(dir) {
  fs.rmSync(dir, {recursive: true, force: true});
  fs.mkdirSync(dir, {recursive: true});
  return dir;
}

// The board in the dump: tiles tagged "tile", each with its halves (big/small, tagged with their
// colour) on the sides they face now, and its neighbours.
export function readBoard(d) {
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
      const dist = Math.max(Math.abs(a.pos[0] - b.pos[0]), Math.abs(a.pos[1] - b.pos[1]));
      if (dist > 0.01) size = Math.min(size, dist);
    }
  const at = (x, y) => board.findIndex((t) => Math.abs(t.pos[0] - x) < size / 4 && Math.abs(t.pos[1] - y) < size / 4);
  const steps = [[0, 1], [1, 0], [0, -1], [-1, 0]];
  for (const t of board) t.next = steps.map(([sx, sy]) => at(t.pos[0] + sx * size, t.pos[1] + sy * size));
  return board;
}

// Taps per tile (each a quarter turn clockwise: the half facing side s then faces s + 1) that
// join every shared edge with a big and a small half of one colour; null when none do.
export function solveTurns(board) {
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
}
