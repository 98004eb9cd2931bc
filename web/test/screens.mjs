// Every screen shape filled: at the sizes of common phones, a tablet and a laptop, the title,
// the stage select and a 5 × 7 board are shot, and the test fails where a whole row or column
// of the shot is a bar (black, the page's colour or the camera's bare background) or a button
// the player can see lies outside the safe area. One phone has a notch and a home bar.
import fs from 'node:fs';
import zlib from 'node:zlib';
import {GamePage, Report, freshContext, launchBrowser, sleep} from './game_page.mjs';

const shapes = [
  {width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, safe: [47, 0, 34, 0]},
  {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true},
  {width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  {width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false},
];
// Black (nothing drawn), the page behind the canvas, the camera's background with no picture.
const barColours = [[0, 0, 0], [0xbf, 0xe7, 0xff], [217, 237, 255]];

// RGBA pixels of a PNG as Chromium writes screenshots (8-bit RGB or RGBA, not interlaced).
export function decodePng(bytes) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error('unexpected PNG kind');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predictor) & 255;
    }
    for (let x = 0; x < width; x++)
      for (let k = 0; k < 4; k++) out[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    prev = line;
  }
  return {width, height, pixels: out};
}

// The rows and columns of the picture that are one bar colour from edge to edge.
export function bars({width, height, pixels}) {
  const isBar = (i) => barColours.findIndex(([r, g, b]) =>
    Math.abs(pixels[i] - r) <= 3 && Math.abs(pixels[i + 1] - g) <= 3 && Math.abs(pixels[i + 2] - b) <= 3);
  const found = [];
  const line = (count, at, name) => {
    const colour = isBar(at(0));
    if (colour < 0) return;
    for (let k = 1; k < count; k++) if (isBar(at(k)) !== colour) return;
    found.push(name);
  };
  for (let y = 0; y < height; y++) line(width, (x) => (y * width + x) * 4, `row ${y}`);
  for (let x = 0; x < width; x++) line(height, (y) => (y * width + x) * 4, `column ${x}`);
  return found;
}

// The buttons of the screen a player can see and press, with where they show (CSS pixels).
async function visibleButtons(game, shape) {
  const d = await game.dump();
  const out = [];
  for (const o of d.objects) {
    if (!o.active || o.enabled === undefined || o.hidden) continue;
    // A button inside a scroller's content shows only within the scroller's window.
    if (/\/contentView\//.test(o.path)) continue;
    const at = await game.locate(o.path);
    if (!at || at.w <= 0) continue;
    const box = {left: at.x - at.w / 2, right: at.x + at.w / 2, top: at.y - at.h / 2, bottom: at.y + at.h / 2};
    // Whole-screen catchers (a tap anywhere) and what lies wholly off the screen are no controls.
    if (at.w >= shape.width * 0.9 && at.h >= shape.height * 0.9) continue;
    if (box.right <= 0 || box.left >= shape.width || box.bottom <= 0 || box.top >= shape.height) continue;
    out.push({path: o.path, box});
  }
  return out;
}

export async function testScreens(url, shots) {
  const report = new Report('screens test');
  const stage = fs.readFileSync(new URL('../../resources/StageData', import.meta.url), 'utf8')
    .split(/\r?\n/).findIndex((line) => line.startsWith('57') && !line.slice(2).includes('0'));
  const browser = await launchBrowser();
  try {
    for (const shape of shapes) {
      const context = await freshContext(browser);
      const page = await context.newPage();
      await page.setViewport(shape);
      const game = new GamePage(page, report, shots);
      const safe = shape.safe || [0, 0, 0, 0];
      await page.goto(`${url}?lang=en${shape.safe ? '&safe-area=' + safe.join(',') : ''}`);
      await game.started();
      const screens = [
        {name: 'title', commands: ['set-int SHOWOPENING 0', 'scene Title'], wait: 4000},
        {name: 'select', commands: ['set-int GAMEMODE 0', 'scene Select'], wait: 3000},
        {name: 'board', commands: ['set-int GAMEMODE 1', `set-int STAGENO ${stage}`, 'scene Puzzle'], wait: 4000},
      ];
      for (const screen of screens) {
        const where = `${screen.name} at ${shape.width}×${shape.height}`;
        for (const line of screen.commands) await game.command(line);
        await sleep(screen.wait);
        await game.closeAdvert();
        const file = await game.shot(`${screen.name}-${shape.width}x${shape.height}`);
        const found = bars(decodePng(fs.readFileSync(file)));
        if (found.length) report.fail(`${where}: bars at ${found.slice(0, 4).join(', ')}${found.length > 4 ? ` and ${found.length - 4} more` : ''}`);
        const [top, right, bottom, left] = safe;
        for (const {path, box} of await visibleButtons(game, shape))
          if (box.left < left - 0.5 || box.top < top - 0.5 || box.right > shape.width - right + 0.5 ||
              box.bottom > shape.height - bottom + 0.5)
            report.fail(`${where}: the button "${path}" lies outside the safe area (${Object.values(box).map(Math.round).join(', ')})`);
      }
      await context.close();
    }
    if (!report.failed) report.log(`${shapes.length} screen shapes filled, buttons inside the safe area`);
  } catch (e) {
    report.fail(e.message);
  } finally {
    await browser.close();
  }
  return report;
}
