// test.js URL: the page in Debian's headless Chromium with a new profile. The first screen
// draws; a touch and a click on the canvas where a control is press it; a purchase made
// through window.riffhouse.run is still there after a reload, with its price paid, and so is
// a switch set just before the page was hidden; the texts are in the browser's language and
// the Language switch shows them in each catalogue's; the first load is at most 5 MB gzipped;
// nothing is logged as an error. Prints what the load cost and how soon the page was ready.
// Exit status 1 on a failed check.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const base = process.argv[2];
const kMostFirstLoad = 5 * 1000 * 1000;
const kCanvas = { width: 540, height: 960 };
const failures = [];
const check = (ok, what) => {
  if (!ok) failures.push(what);
};

// Commands that must all be answered `ok`; the last JSON line (`dump`, `show`) if any.
async function run(page, text) {
  const answers = await page.evaluate((t) => window.riffhouse.run(t), text);
  const lines = answers.trim().split('\n');
  if (lines[lines.length - 1] !== 'ok' || lines.some((l) => l.startsWith('error'))) {
    throw new Error(`"${text}" answered ${answers.trim()}`);
  }
  const json = lines.filter((l) => l.startsWith('{'));
  return json.length ? JSON.parse(json[json.length - 1]) : null;
}

// Distinct colours of a screenshot, counted by the page's own 2D canvas.
async function colours(page) {
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7)
      seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, shot);
}

// The page point over a canvas point: the canvas is letterboxed into the viewport.
function pagePoint(viewport, centre) {
  const scale = Math.min(viewport.width / kCanvas.width, viewport.height / kCanvas.height);
  return {
    x: (viewport.width - kCanvas.width * scale) / 2 + centre[0] * scale,
    y: (viewport.height - kCanvas.height * scale) / 2 + centre[1] * scale,
  };
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'riffhouse-chromium-'));
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args,
  });
  try {
    const page = await browser.newPage();
    const viewport = { width: 405, height: 780, hasTouch: true, isMobile: true };
    await page.setViewport(viewport);
    page.on('pageerror', (e) => failures.push('page error: ' + e.message));
    page.on('console', (m) => {
      if (m.type() === 'error') failures.push('console error: ' + m.text());
    });
    let loaded = 0;
    page.on('response', (r) => {
      if (r.url().startsWith('http')) loaded += Number(r.headers()['content-length'] || 0);
    });

    const started = Date.now();
    await page.goto(base + '?skip-tutorial&seed=3');
    await page.evaluate(() => window.riffhouse.ready);
    const readyAfter = Date.now() - started;
    const firstLoad = loaded;
    check(firstLoad > 0 && firstLoad <= kMostFirstLoad,
          `the first load is ${firstLoad} bytes gzipped, more than ${kMostFirstLoad}`);

    // The start-up fade takes presses until it has gone.
    await run(page, 'frames 2\nwait 0.6');
    check(await colours(page) > 50, 'the first screen is not drawn');

    // A touch, and then a click, where the decorations' shop button is drawn opens the shop.
    const ways = [['touch', (x, y) => page.touchscreen.tap(x, y)],
                  ['mouse', (x, y) => page.mouse.click(x, y)]];
    for (const [way, press] of ways) {
      const button = await run(page, 'show ShopDecorButton');
      const at = pagePoint(viewport, button.centre);
      await press(at.x, at.y);
      await run(page, 'frames 10');
      const shop = await page.evaluate(
        () => window.riffhouse.run('expect @ShopWindow.active == true'));
      check(shop.trim() === 'ok', `a ${way} on ShopDecorButton did not open the shop: ` +
                                  shop.trim());
      if (way === 'touch') {
        await run(page, 'press ShopLocationClose\nframes 30\nexpect @ShopWindow.active == false');
      }
    }

    // A purchase, kept in the browser's storage, is there after a reload with its price paid.
    await run(page, 'set cash 3000\nframes 1\npress DecorUpgrade0\nframes 2');
    const bought = await run(page, 'dump');
    check(bought.locationItemsLevels[0] === 1, 'the decoration was not bought');
    check(bought.cash < 3000, 'the decoration cost nothing');
    await page.evaluate(() => window.riffhouse.persisted());
    await page.reload();
    await page.evaluate(() => window.riffhouse.ready);
    const reloaded = await run(page, 'frames 2\ndump');
    check(reloaded.locationItemsLevels[0] === 1, 'the decoration was lost in the reload');
    check(reloaded.cash === bought.cash,
          `the cash was ${bought.cash} before the reload and ${reloaded.cash} after it`);

    // Hiding the page keeps what no commit copies: the sound switch lives in the preferences
    // file beside the save.
    const preferences = () => page.evaluate(() => {
      const file = '/save/preferences.json';
      return FS.analyzePath(file).exists ? FS.readFile(file, { encoding: 'utf8' }) : null;
    });
    // The headless browser's language is American English; the Language switch goes on to
    // German and Spanish, every text following at once.
    await run(page, 'frames 2\nwait 0.6\npress AdsSettingsOpen\n' +
                    'expect @LanguageSwitch.text == "🌐 Language: English"\npress LanguageSwitch\n' +
                    'expect @SoundSwitch.text == "🔊 Ton: An"\npress SoundSwitch\n' +
                    'expect @SoundSwitch.text == "🔇 Ton: Aus"\npress LanguageSwitch\n' +
                    'expect @LanguageSwitch.text == "🌐 Idioma: Español"\n' +
                    'expect @SoundSwitch.text == "🔇 Sonido: No"');
    const switched = await preferences();
    check(switched !== null, 'the sound switch wrote no preferences');
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.evaluate(() => window.riffhouse.persisted());
    await page.reload();
    await page.evaluate(() => window.riffhouse.ready);
    check(await preferences() === switched,
          'the sound switch was lost in the reload after the page was hidden');

    console.log(`web: first load ${(firstLoad / 1e6).toFixed(2)} MB gzipped, ready after ` +
                `${readyAfter} ms`);
  } catch (e) {
    failures.push(e.stack || String(e));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const f of failures) console.error('web test: ' + f);
  process.exit(failures.length ? 1 : 0);
})();
