// Headless Chromium driven through puppeteer-core (installed by scripts/web-test-deps outside the
// clone), with WebGL2 on the software renderer, and a page of the game whose console is watched.
import { createRequire } from 'node:module';
import { join } from 'node:path';
import assert from 'node:assert/strict';

const modules = process.env.CT_WEB_TEST_MODULES;
if (!modules) throw new Error('CT_WEB_TEST_MODULES must name the folder that scripts/web-test-deps printed');
const puppeteer = createRequire(join(modules, 'package.json'))('puppeteer-core');

// A phone held upright: the size and touch of a common handset, one device pixel per CSS pixel so
// that the software renderer keeps up.
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

export function launchBrowser() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', `--window-size=${PHONE.width},${PHONE.height}`];
  // Chromium's sandbox cannot start as root; the project's own users are not root and keep it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CT_CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

class GamePage {
  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    this.started = performance.now();
    page.on('console', (message) => {
      const text = message.text();
      if (message.type() === 'error') this.errors.push(text);
      this.lines.push(text);
      for (const waiter of [...this.waiters]) waiter(text);
    });
    page.on('pageerror', (error) => this.errors.push(String(error)));
  }

  sinceStart() { return performance.now() - this.started; }

  // The first console line (seen already or still to come) that matches pattern.
  waitForLine(pattern, timeoutMs) {
    const seen = this.lines.find((line) => pattern.test(line));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        reject(new Error(`no console line matched ${pattern} in ${timeoutMs} ms; the last lines:\n` +
          this.lines.slice(-15).join('\n')));
      }, timeoutMs);
      const waiter = (line) => {
        if (!pattern.test(line)) return;
        clearTimeout(timer);
        this.waiters = this.waiters.filter((w) => w !== waiter);
        resolve(line);
      };
      this.waiters.push(waiter);
    });
  }

  // Waits for count frames of the page (the game draws one per animation frame).
  frames(count) {
    return this.page.evaluate((n) => new Promise((done) => {
      const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), count);
  }

  framesPerSecond(durationMs) {
    return this.page.evaluate((ms) => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const step = (now) => {
        frames++;
        if (now - start >= ms) done((frames * 1000) / (now - start));
        else requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    }), durationMs);
  }

  // A raw touch event of the browser: every finger down after it ({x, y, id}), none for the last lift.
  async touch(type, fingers) {
    this.cdp ??= await this.page.createCDPSession();
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: fingers });
  }

  // The state of the Web Audio context under the game's OpenAL.
  audioState() {
    return this.page.evaluate(() => {
      const contexts = Object.values((window.AL && AL.contexts) || {}).filter(Boolean);
      return contexts.length ? contexts[0].audioCtx.state : 'none';
    });
  }

  // Copies the data folder to the browser's storage now, and waits until that copy is stored.
  persistNow() {
    return this.page.evaluate(() => new Promise((done) => {
      const target = Module.ctPersistStarted + 1;
      Module.ctPersist();
      const check = () => (Module.ctPersistFinished >= target ? done() : setTimeout(check, 20));
      check();
    }));
  }

  // A fresh load of the page in the same browser profile (same stored data).
  async reload(query) {
    const page = await this.context.newPage();
    await page.setViewport(PHONE);
    await this.page.close();
    const next = new GamePage(this.context, page);
    await page.goto(this.base + query);
    next.base = this.base;
    return next;
  }

  assertNoConsoleError() {
    assert.deepEqual(this.errors, [], 'the console showed errors');
  }

  async close() { await this.context.close(); }
}

// The game in a profile of its own: no storage from another test.
export async function openGame(browser, base, query = '') {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const game = new GamePage(context, page);
  game.base = base;
  await page.goto(base + query);
  return game;
}
