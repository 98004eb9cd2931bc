// The web build's tests, as `./setup.sh web-test` runs them: headless Chromium at a phone's
// size, touch input only.
//   1. play: taps its way to a puzzle, solves the board by turning tiles, reloads the page and
//      checks that the progress was kept, also after a visit left before its progress was back;
//   2. offline (offline.mjs): the page installs and plays a stage with no network;
//   3. update (update.mjs): a new build takes over at the next start, never mixed with the old;
//   4. screens (screens.mjs): every screen shape is filled, buttons inside the safe area.
// Screenshots of each step go to OUTPUT_DIR/<test>/.
//
//   node web/test/play.mjs BUILD_DIR OUTPUT_DIR [play|offline|update|screens ...]
//                                           (BUILD_DIR holds korokuji.html; served here)
import path from 'node:path';
import {serve} from '../static_server.mjs';
import {GamePage, Report, freshFolder, launchBrowser, leaveBeforeTheSaveIsBack, phone} from './game_page.mjs';
import {testOffline} from './offline.mjs';
import {testScreens} from './screens.mjs';
import {testUpdate} from './update.mjs';

async function testPlay(url, shots) {
  const report = new Report('web test');
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport(phone);
    const game = new GamePage(page, report, shots);
    await page.goto(url);
    report.log(`first frame after ${await game.started()} ms`);
    await game.shot('first-frame');
    await game.goToFirstPuzzle();
    await game.solvePuzzle();
    const kept = await game.backToSelectAndKeep();
    await game.reloadAndCheck(kept);
    // Left, then a visit left before its progress was back, then a new visit: the progress is
    // what the first visit kept (no open page holds a copy that could write it back).
    await page.close();
    await leaveBeforeTheSaveIsBack(browser, url, report);
    const again = new GamePage(await browser.newPage(), report, shots);
    await again.page.setViewport(phone);
    await again.page.goto(url);
    await again.checkKept(kept);
  } catch (e) {
    report.fail(e.message);
  } finally {
    await browser.close();
  }
  return report;
}

const [buildDir, outDir, ...only] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node play.mjs BUILD_DIR OUTPUT_DIR [play|offline|update|screens ...]');
  process.exit(2);
}
const tests = {play: testPlay, offline: testOffline, update: testUpdate, screens: testScreens};
const server = await serve(buildDir);
const url = `http://127.0.0.1:${server.port}/korokuji.html`;
freshFolder(outDir);
const failed = [];
for (const [name, test] of Object.entries(tests)) {
  if (only.length && !only.includes(name)) continue;
  const report = await test(url, freshFolder(path.join(outDir, name)), buildDir);
  if (report.failed) failed.push(name);
}
server.close();
console.log(failed.length ? `web tests FAILED: ${failed.join(', ')}` : 'web tests passed');
process.exit(failed.length ? 1 : 0);
