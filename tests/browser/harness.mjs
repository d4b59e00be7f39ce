// What the page's tests share: Debian's chromium in headless mode, a static server on
// 127.0.0.1 for the built page, the page opened and ready, and axe-core's verdict.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const webDir = process.env.MANTIKA_WEB_DIR;
export const cli = process.env.MANTIKA_CLI;
export const screenshotDir = process.env.MANTIKA_SCREENSHOT_DIR;
if (!webDir) throw new Error('MANTIKA_WEB_DIR names the built page folder');

export const fileUrl = pathToFileURL(path.join(webDir, 'index.html')).href;

// The browser the tests drive: Debian's chromium, or with MANTIKA_BROWSER=firefox Debian's
// firefox-esr (over WebDriver BiDi).
export const browserName = process.env.MANTIKA_BROWSER ?? 'chromium';

export function launch() {
  if (browserName === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
      headless: true,
      extraPrefsFirefox: { 'intl.accept_languages': 'en-US' },
    });
  }
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    // Root has no user namespace sandbox here; the page is our own.
    args: ['--no-sandbox', '--disable-gpu', '--lang=en-US'],
  });
}

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves the page folder; gives the server and its address.
// `delays` holds milliseconds by path ("/mantika_core.js"): a slow network for that file.
export async function serve({ delays = {} } = {}) {
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (delays[name]) await new Promise((resolve) => setTimeout(resolve, delays[name]));
    const file = path.join(webDir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(webDir)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// A new tab with the page at `url`, once it has drawn its first value. Every request it makes
// is recorded, and every error it throws.
export async function openPage(browser, url, { width = 1280, height = 900, scheme = 'light', language, ready = true } = {}) {
  const page = await browser.newPage();
  page.requests = [];
  page.errors = [];
  page.on('request', (r) => page.requests.push(r.url()));
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport({ width, height });
  // Firefox over BiDi cannot emulate media features: it shows its own light scheme.
  if (browserName === 'firefox') {
    if (scheme !== 'light') throw new Error('firefox-esr is driven in the light scheme only');
  } else {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
  }
  // Whatever the page's own policy refuses, for the tests to see.
  await page.evaluateOnNewDocument(() => {
    window.policyViolations = [];
    document.addEventListener('securitypolicyviolation', (e) => window.policyViolations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  if (language) {
    await page.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, 'languages', { get: () => [l] });
      Object.defineProperty(navigator, 'language', { get: () => l });
    }, language);
  }
  // Not waiting for the page to be ready, not waiting for its scripts to load either.
  await page.goto(url, ready ? {} : { waitUntil: 'domcontentloaded' });
  if (ready) await page.waitForSelector('body[data-ready]', { timeout: 20000 });
  return page;
}

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// axe-core's violations on the page as it is now, as short texts.
export async function accessibilityViolations(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) {
    // Evaluated by the driver: the page's own policy allows no inline script.
    await page.evaluate(axeSource);
  }
  const result = await page.evaluate(() => window.axe.run(document));
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// The sections below the first screen are drawn in the task after an update: read once
// they are.
export const settled = (page) => page.waitForFunction(() => !document.body.dataset.pending);
export const text = async (page, selector) => {
  await settled(page);
  return page.$eval(selector, (e) => e.textContent);
};
export const value = (page, selector) => page.$eval(selector, (e) => e.value);

// Replaces a box's text by typing, as a person does, and presses Enter.
export async function typeInto(page, selector, typed) {
  await page.focus(selector);
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(typed);
  await page.keyboard.press('Enter');
}
