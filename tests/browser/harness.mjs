// The names the first page tests use, kept on top of the shared helpers.
import { launchChromium, openInChromium } from './support/browsers.mjs';

export { convertBinary, buildPage, pageBytes, openWithFakeClock } from './support/browsers.mjs';

export const launchBrowser = launchChromium;

export function openPage(browser, htmlPath) {
  return openInChromium(browser, htmlPath);
}
