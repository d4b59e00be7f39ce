import { launch, openPage, fileUrl, text } from './harness.mjs';
const browser = await launch();
for (const [w, lang] of [[1280, 'en-US'], [360, 'ru-RU']]) {
  const page = await openPage(browser, `${fileUrl}#double/dec/0.1`, { width: w, height: 900, language: lang });
  await page.waitForFunction(() => !document.body.dataset.pending);
  await page.$eval('#arithmetic', (e) => e.scrollIntoView());
  console.log('errors', page.errors);
  console.log(await text(page, '#arithmetic-error'));
  const el = await page.$('#arithmetic');
  await el.screenshot({ path: `/tmp/w/shots/arith_${w}.png` });
}
await browser.close();
