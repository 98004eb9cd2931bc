// Sound on the web page as a phone's browser allows it: a browser holds a page's sound until the
// player's gesture, and a tap (touch input only) must start the game's sound, music included,
// whenever the browser holds it. Headless Chromium does not hold sound by itself, so the test
// holds it as a phone would (suspends the page's audio) before each tap; the second tap finds
// SDL's own one-time resume already spent. Then it listens to the mix the page plays.
//
//   node web/test/sound.mjs BUILD_DIR     (BUILD_DIR holds korokuji.html; served here)
import puppeteer from 'puppeteer-core';
import {serve} from '../static_server.mjs';

const [buildDir] = process.argv.slice(2);
if (!buildDir) {
  console.error('usage: node sound.mjs BUILD_DIR');
  process.exit(2);
}
const server = await serve(buildDir);
const url = `http://127.0.0.1:${server.port}/korokuji.html`;
const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: [
    ...(asRoot ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
    '--enable-unsafe-swiftshader',
  ],
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failed = false;
const fail = (why) => {
  console.error('web sound test: FAILED: ' + why);
  failed = true;
};

try {
  const page = await browser.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  page.on('pageerror', (e) => fail('page error: ' + e.message));
  await page.goto(url, {waitUntil: 'load'});
  const state = () => page.evaluate(() => {
    const sdl = Module['SDL2'];
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  });
  const music = () => page.evaluate(() => JSON.parse(Module.ccall('korokuji_dump', 'string', [], [])).music);
  // The splash and the first frames: the game has opened its sound and asked for its music.
  let now = 'none';
  for (let i = 0; i < 100 && now === 'none'; i++) {
    await sleep(100);
    now = await state();
  }
  if (now === 'none') fail('the page opened no sound');
  await sleep(2500);
  if (!(await music())) fail('the game asked for no music');
  for (const tap of ['first', 'second']) {
    await page.evaluate(() => Module['SDL2'].audioContext.suspend());
    await page.touchscreen.tap(195, 600);
    now = 'suspended';
    for (let i = 0; i < 30 && now !== 'running'; i++) {
      await sleep(100);
      now = await state();
    }
    if (now !== 'running') fail(`after the ${tap} tap the sound is "${now}", not playing`);
    await sleep(1200);
  }
  // What the page's mixer hands the browser: the music decoded and mixed, not silence.
  const peak = await page.evaluate(async () => {
    const node = Module['SDL2'].audio.scriptProcessorNode;
    const mix = node.onaudioprocess;
    let loudest = 0;
    node.onaudioprocess = (e) => {
      mix(e);
      for (let c = 0; c < e.outputBuffer.numberOfChannels; c++)
        for (const v of e.outputBuffer.getChannelData(c)) loudest = Math.max(loudest, Math.abs(v));
    };
    await new Promise((r) => setTimeout(r, 1500));
    node.onaudioprocess = mix;
    return loudest;
  });
  if (!(peak > 0.01)) fail(`the page's mix is silent (peak ${peak})`);
  if (!failed)
    console.log(`web sound test: every tap started the held sound; music ${await music()}, ` +
                `peak ${peak.toFixed(3)}`);
} catch (e) {
  fail(e.stack || String(e));
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
