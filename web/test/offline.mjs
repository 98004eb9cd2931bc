// The page as an installed app: after one load it is installable (the browser lists no reason
// against it) and its service worker is active; with the network cut, a reload still starts the
// game, a stage is played to its win, and the progress is kept over another reload.
import {GamePage, Report, launchBrowser, phone, sleep} from './game_page.mjs';

export async function testOffline(url, shots) {
  const report = new Report('offline test');
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport(phone);
    const game = new GamePage(page, report, shots);
    const failedRequests = [];
    page.on('requestfailed', (r) => {
      if (new URL(r.url()).hostname === '127.0.0.1') failedRequests.push(r.url());
    });
    await page.goto(url);
    await game.started();
    const worker = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      // The worker claims the page while it activates: wait for both, not just the first.
      const settled = () => navigator.serviceWorker.controller &&
        registration.active && registration.active.state === 'activated';
      for (let i = 0; i < 100 && !settled(); i++) await new Promise((r) => setTimeout(r, 100));
      return {state: registration.active && registration.active.state,
        controlled: !!navigator.serviceWorker.controller};
    });
    if (worker.state !== 'activated' || !worker.controlled)
      report.fail(`the service worker is not active after the first load: ${JSON.stringify(worker)}`);
    await page.waitForFunction(() => Module.korokujiLaterLoaded !== undefined, {timeout: 30000});
    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length)
      report.fail('not installable: ' + installabilityErrors.map((e) => e.errorId).join(', '));
    else report.log('installable; service worker active');

    await page.setOfflineMode(true);
    await page.reload();
    report.log(`offline: first frame after ${await game.started()} ms`);
    await page.waitForFunction(() => Module.korokujiLaterLoaded !== undefined, {timeout: 30000});
    await game.shot('offline-start');
    await game.goToFirstPuzzle();
    await game.solvePuzzle();
    const kept = await game.backToSelectAndKeep();
    await sleep(500);
    await game.reloadAndCheck(kept);
    if (failedRequests.length) report.fail('files the page could not fetch: ' + [...new Set(failedRequests)].join(' '));
  } catch (e) {
    report.fail(e.message);
  } finally {
    await browser.close();
  }
  return report;
}
