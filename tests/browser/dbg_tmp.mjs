import puppeteer from 'puppeteer-core';
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
const page = await browser.newPage();
page.on('pageerror', (e) => console.log('pageerror:', e.message));
await page.goto('file:///work/main/build/release/web/index.html');
await new Promise((r) => setTimeout(r, 1500));
console.log(await page.evaluate(() => [ask('window-to-hex', 'single', '', '2.0'), ask('inspect', '', '', '0.1'), ask('analyse','single','','40000000')].join('\n')));
await browser.close();
