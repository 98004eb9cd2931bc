// The page compiles the game's code as it comes, which only works when the server says the file
// is code (application/wasm). From a server that does not, the page fetches the code again and
// compiles it whole: the game still starts, and can be played.
import {serve} from '../static_server.mjs';
import {GamePage, Report, launchBrowser, phone} from './game_page.mjs';

export async function testCodeFallback(url, shots, buildDir) {
  const report = new Report('code test');
  const server = await serve(buildDir, 0, {'.wasm': 'application/octet-stream'});
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport(phone);
    const game = new GamePage(page, report, shots);
    const said = [];
    page.on('console', (m) => said.push(m.text()));
    await page.goto(`http://127.0.0.1:${server.port}/korokuji.html`);
    report.log(`code served as plain bytes: first frame after ${await game.started()} ms`);
    await game.shot('first-frame');
    if (!said.some((t) => /the code is fetched again/.test(t)))
      report.fail('the page did not say it fetched the code again (was it served as code after all?)');
    await game.goToFirstPuzzle();
  } catch (e) {
    report.fail(e.message);
  } finally {
    await browser.close();
    server.close();
  }
  return report;
}
