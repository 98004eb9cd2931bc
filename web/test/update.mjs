// A new build of the installed page: while a page of the old build is open, the new service
// worker fetches the new files but the page (and a reload of it) keeps to the old build's
// files; the next start (no page of the old build left open) runs the new build, and only its
// cache is left.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {serve} from '../static_server.mjs';
import {GamePage, Report, launchBrowser, phone, sleep} from './game_page.mjs';

// A copy of the build whose page and worker say which build they are.
function copyBuild(appDir, into) {
  fs.rmSync(into, {recursive: true, force: true});
  fs.mkdirSync(into, {recursive: true});
  for (const f of fs.readdirSync(appDir))
    if (/\.(html|js|wasm|data|webmanifest)$/.test(f)) fs.copyFileSync(path.join(appDir, f), path.join(into, f));
  for (const folder of ['icons', 'splash']) {
    fs.mkdirSync(path.join(into, folder));
    for (const f of fs.readdirSync(path.join(appDir, folder)))
      fs.copyFileSync(path.join(appDir, folder, f), path.join(into, folder, f));
  }
}
function markBuild(dir, build) {
  const page = path.join(dir, 'korokuji.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace(/<html([^>]*)>( <!-- build \w+ -->)?/, `<html$1> <!-- build ${build} -->`));
  const worker = path.join(dir, 'service_worker.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/korokuji-[\w-]+'/, `korokuji-test-${build}'`));
}

export async function testUpdate(url, shots, appDir) {
  const report = new Report('update test');
  const dir = path.join(os.tmpdir(), `korokuji-update-${process.pid}`);
  copyBuild(appDir, dir);
  markBuild(dir, 'one');
  const server = await serve(dir);
  const at = `http://127.0.0.1:${server.port}/korokuji.html`;
  const browser = await launchBrowser();
  // The build of the page as the page gets it (from its worker's cache).
  const pageBuild = (page) => page.evaluate(async () =>
    (await (await fetch('korokuji.html')).text()).match(/<!-- build (\w+) -->/)[1]);
  try {
    const page = await browser.newPage();
    await page.setViewport(phone);
    const game = new GamePage(page, report, shots);
    await page.goto(at);
    await game.started();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, {timeout: 20000});

    markBuild(dir, 'two');  // a new build lands on the server
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!r.waiting;
    }, {timeout: 30000, polling: 200});
    await page.reload();
    await game.started();
    if ((await pageBuild(page)) !== 'one') report.fail('a reload while the old build plays mixed in the new build\'s files');
    const cachesWhilePlaying = await page.evaluate(() => caches.keys());
    if (!cachesWhilePlaying.includes('korokuji-test-one')) report.fail('the old build\'s cache went while it played');

    // The next start: every page of the old build closed, then the game opened again.
    await page.close();
    await sleep(500);
    const next = await browser.newPage();
    await next.setViewport(phone);
    const nextGame = new GamePage(next, report, shots);
    await next.goto(at);
    await nextGame.started();
    await next.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r.active && r.active.scriptURL && !r.waiting && (await caches.keys()).length === 1;
    }, {timeout: 30000, polling: 200}).catch(() => {});
    const built = await pageBuild(next);
    const left = await next.evaluate(() => caches.keys());
    if (built !== 'two') report.fail(`the next start ran build "${built}", not the new one`);
    if (left.length !== 1 || left[0] !== 'korokuji-test-two') report.fail(`caches after the update: ${left.join(', ')}`);
    if (!report.failed) report.log('a new build takes over at the next start, never mixed with the old one');
  } catch (e) {
    report.fail(e.message);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
  return report;
}
