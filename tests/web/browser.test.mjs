// The browser build played in headless Chromium, as a phone's browser would run it: the page boots
// to the home screen, the bot wins stage 1 section 1, a save survives a reload, and the console
// shows no error on the way. Screenshots and the measured figures land in CT_WEB_ARTEFACTS.
//   CT_WEB_TEST_MODULES=$(scripts/web-test-deps) CT_WEB_BUILD=build/web CT_WEB_ARTEFACTS=build/web-test \
//     node --test tests/web/
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchBrowser, openGame, PHONE } from './support/browser.mjs';
import { startServer } from '../../web/tools/serve.mjs';

const BUILD = resolve(process.env.CT_WEB_BUILD || 'build/web');
const ARTEFACTS = resolve(process.env.CT_WEB_ARTEFACTS || 'build/web-test');
// Software rendering on a busy machine: generous, but a hung page still fails well inside CI's time.
const BOOT_TIMEOUT_MS = 60_000;
const SECTION_TIMEOUT_MS = 120_000;

let server, browser, base;
const figures = {};

before(async () => {
  mkdirSync(ARTEFACTS, { recursive: true });
  server = await startServer(BUILD, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
  // What a visit downloads, raw and as the server sends it (gzip).
  figures.downloadBytes = {};
  for (const file of ['counterthrow.wasm', 'counterthrow.data', 'counterthrow.js', 'counterthrow-page.js', 'index.html']) {
    const bytes = readFileSync(resolve(BUILD, file));
    figures.downloadBytes[file] = { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  }
  writeFileSync(resolve(ARTEFACTS, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
});

test('boots to the home screen at a phone size, with no console error', async () => {
  const game = await openGame(browser, base);
  try {
    await game.waitForLine(/In-game state Home/, BOOT_TIMEOUT_MS);
    figures.loadToHomeMs = Math.round(game.sinceStart());
    // The home screen's own pictures need a frame or two after the state change.
    await game.frames(10);
    await game.page.screenshot({ path: resolve(ARTEFACTS, 'home.png') });
    const canvas = await game.page.$eval('#canvas', (c) => [c.width, c.height, c.clientWidth, c.clientHeight]);
    // The canvas is the whole portrait screen, at the screen's pixels.
    assert.deepEqual(canvas, [PHONE.width, PHONE.height, PHONE.width, PHONE.height]);
    // Browsers allow sound only after a touch: the first one starts it.
    assert.equal(await game.audioState(), 'suspended');
    // Two fingers, and the first one counts: it holds the settings button while a second finger
    // comes down on the screen's middle (which alone would start the fight); both lift, and the
    // settings open over the home screen with no fight started.
    const gear = { x: 32, y: 37, id: 1 }, middle = { x: PHONE.width / 2, y: PHONE.height * 0.6, id: 2 };
    await game.touch('touchStart', [gear]);
    await game.frames(5);
    await game.touch('touchStart', [gear, middle]);
    await game.frames(5);
    await game.touch('touchEnd', []);
    await game.frames(30);
    await game.page.screenshot({ path: resolve(ARTEFACTS, 'two-fingers-settings.png') });
    assert.equal(await game.audioState(), 'running');
    assert.ok(!game.lines.some((line) => /In-game state Playing/.test(line)), 'the second finger started the fight');
    // Closed, and one finger on the middle starts the fight.
    await game.page.touchscreen.tap(335, 320);
    await game.frames(20);
    await game.page.touchscreen.tap(middle.x, middle.y);
    await game.waitForLine(/In-game state Playing/, BOOT_TIMEOUT_MS);
    game.assertNoConsoleError();
  } finally {
    await game.close();
  }
});

test("the address's flags are checked as on the command line, and a refusal is on the page", async () => {
  // The skill is a real number: the browser's C++ library reads those through our own stand-in.
  const cases = [
    ['?seed=abc', /could not start: --seed needs a whole number/],
    ['?autoplay&bot-skill=%2B0.5', /could not start: --bot-skill needs good, clumsy or a number/],
    ['?autoplay&bot-skill=1.5', /could not start: --bot-skill needs/],
    ['?autoplay&bot-skill=5e-1&seed=3', null],
  ];
  for (const [query, refusal] of cases) {
    const game = await openGame(browser, base, query);
    try {
      if (refusal) {
        await game.waitForLine(/^counterthrow: /, BOOT_TIMEOUT_MS);
        await game.page.waitForFunction(() => document.getElementById('status').style.display !== 'none');
        assert.match(await game.page.$eval('#status', (s) => s.textContent), refusal, query);
      } else {
        await game.waitForLine(/In-game state Home/, BOOT_TIMEOUT_MS);
        game.assertNoConsoleError();
      }
    } finally {
      await game.close();
    }
  }
});

test('the bot wins stage 1 section 1, and the won section survives a reload', async () => {
  const game = await openGame(browser, base, '?autoplay&seed=7&stage=1&section=1');
  try {
    await game.waitForLine(/In-game state Playing/, BOOT_TIMEOUT_MS);
    // Into the fight: the weapons are in the air by now.
    await new Promise((done) => setTimeout(done, 2500));
    await game.page.screenshot({ path: resolve(ARTEFACTS, 'battle.png') });
    figures.battleFps = Math.round(await game.framesPerSecond(3000));
    figures.battleFrameMs = await game.page.evaluate(() => Module.ctFrameMs);
    const line = await game.waitForLine(/^stage 1 section 1: /, SECTION_TIMEOUT_MS);
    assert.match(line, /^stage 1 section 1: won,/);
    await game.waitForLine(/In-game state SectionResult/, SECTION_TIMEOUT_MS);
    await game.frames(40);
    await game.page.screenshot({ path: resolve(ARTEFACTS, 'result.png') });
    await game.waitForLine(/In-game state StagePresentResult/, SECTION_TIMEOUT_MS);
    await game.frames(40);
    await game.page.screenshot({ path: resolve(ARTEFACTS, 'present.png') });
    game.assertNoConsoleError();

    // The game saves the won section as the next one begins. A new visit, in the same browser, plays
    // on from section 2: the game read its save back from the browser's storage.
    await game.waitForLine(/In-game state StageInterstitial/, SECTION_TIMEOUT_MS);
    await game.persistNow();
    const next = await game.reload('?autoplay&seed=7');
    await next.waitForLine(/In-game state Home/, BOOT_TIMEOUT_MS);
    assert.match(await next.waitForLine(/^stage \d+ section \d+: /, SECTION_TIMEOUT_MS), /^stage 1 section 2: /);
    next.assertNoConsoleError();
    game.page = next.page;
  } finally {
    await game.close();
  }
});
