// Drives headless Chromium over the DevTools protocol on a pipe (no network port, no extra
// packages): opens one page, prints every line the page writes to its console as
// "console: TEXT", and once a line matches DONE takes a screenshot of the page (when asked) and
// closes the browser. Exit status: 0 when DONE was seen, 1 on a timeout, a page error or a
// browser that ends first, 3 when Chromium cannot start at all.
//
//   node browser.mjs URL DONE-REGEX TIMEOUT-SECONDS PROFILE-DIR [SHOT-AT-REGEX SHOT.png]
// The page is 1024 x 768 CSS pixels at PAGE_SCALE device pixels each (default 2). With
// TOUCH_AT=REGEX, a line matching it starts two fingers on the touch screen, as a player's: one
// drags 200 points right across the look region while the other taps the fire button. With
// TAP_AT=REGEX and TAP_POINT=X,Y, a line matching it taps the page at that point (CSS pixels),
// a real touch as the browser counts them for opening a tab. With BACK_AT=REGEX, a line
// matching it presses the browser's back button. A page the game opens (a new tab) is printed
// as "tab: URL". The page's navigator.vibrate is replaced, before the page starts, by one that
// prints "vibrate: PATTERN" for each call (headless Chromium has nothing to buzz).
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';

const [url, doneText, timeoutText, profile, shotAtText, shotFile] = process.argv.slice(2);
if (!url || !doneText || !timeoutText || !profile) {
  console.error('usage: node browser.mjs URL DONE-REGEX TIMEOUT-SECONDS PROFILE-DIR [SHOT-AT-REGEX SHOT.png]');
  process.exit(2);
}
const done = new RegExp(doneText);
const touchAt = process.env.TOUCH_AT ? new RegExp(process.env.TOUCH_AT) : null;
const tapAt = process.env.TAP_AT ? new RegExp(process.env.TAP_AT) : null;
const [tapX, tapY] = (process.env.TAP_POINT || '0,0').split(',').map(Number);
const backAt = process.env.BACK_AT ? new RegExp(process.env.BACK_AT) : null;
const shotAt = shotAtText ? new RegExp(shotAtText) : null;
const browser = process.env.CHROMIUM || 'chromium';
const args = ['--headless=new', '--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--remote-debugging-pipe', '--window-size=1024,768',
  '--no-first-run', '--no-default-browser-check', '--autoplay-policy=no-user-gesture-required',
  `--user-data-dir=${profile}`, 'about:blank'];
const child = spawn(browser, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let started = false;
child.on('error', (e) => { console.error(`chromium cannot start: ${e.message}`); process.exit(3); });
child.on('exit', (code) => {
  if (!started) { console.error(`chromium cannot start (exit ${code})`); process.exit(3); }
  if (!finished) { console.error(`chromium ended before the page was done (exit ${code})`); process.exit(1); }
});
let stderr = '';
child.stderr.on('data', (d) => { stderr += d; if (stderr.length > 20000) stderr = stderr.slice(-20000); });

// Messages are JSON, each ended by a NUL byte, written to fd 3 and read from fd 4.
const toBrowser = child.stdio[3], fromBrowser = child.stdio[4];
let nextId = 1, pending = new Map(), buffer = Buffer.alloc(0), finished = false;
function send(method, params = {}, sessionId) {
  const id = nextId++;
  const message = { id, method, params };
  if (sessionId) message.sessionId = sessionId;
  toBrowser.write(JSON.stringify(message) + '\0');
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject, method }));
}
let onEvent = () => {};
fromBrowser.on('data', (chunk) => {
  buffer = Buffer.concat([buffer, chunk]);
  let end;
  while ((end = buffer.indexOf(0)) >= 0) {
    const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
    buffer = buffer.subarray(end + 1);
    if (message.id && pending.has(message.id)) {
      const p = pending.get(message.id);
      pending.delete(message.id);
      if (message.error) p.reject(new Error(`${p.method}: ${message.error.message}`));
      else p.resolve(message.result);
    } else if (message.method) onEvent(message);
  }
});

function finish(status, why) {
  if (finished) return;
  finished = true;
  if (why) console.error(why);
  send('Browser.close').catch(() => {});
  setTimeout(() => { child.kill('SIGKILL'); process.exit(status); }, 500);
}
setTimeout(() => finish(1, `timeout: the page did not print a line matching /${doneText}/ within ${timeoutText} s`),
  Number(timeoutText) * 1000);

try {
  const { targetInfos } = await send('Target.getTargets');
  started = true;
  const page = targetInfos.find((t) => t.type === 'page');
  const { sessionId } = await send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
  let shooting = false, touched = false, tapped = false, backed = false;
  const tabsSeen = new Set();
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  const touch = (type, touchPoints) => send('Input.dispatchTouchEvent', { type, touchPoints }, sessionId);
  async function lookAndFire() {
    const look = (x) => ({ x, y: 400, id: 1 }), fire = { x: 942, y: 666, id: 2 };
    // Each event lists the fingers on the screen: the fire finger lands by being listed and
    // lifts by being left out, so the browser keeps the dragging finger down all along. The
    // dragging finger rests a while where it lands and where it stops, so that the game sees the
    // whole drag however slowly the browser makes its frames: a finger's first frame only sets
    // where the drag starts, and the view eases to a stop behind a finger that rests.
    await touch('touchStart', [look(200)]);
    await pause(400);
    for (let step = 1; step <= 10; ++step) {
      await pause(40);
      const points = [look(200 + 20 * step)];
      if (step >= 4 && step <= 6) points.push(fire);  // the second finger down and up mid-drag
      await touch('touchMove', points);
    }
    await pause(1000);
    await touch('touchEnd', []);
    console.log('touch: dragged and fired');
  }
  onEvent = async (m) => {
    if (m.method === 'Runtime.consoleAPICalled') {
      const text = m.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      for (const line of text.split('\n')) {
        console.log(`console: ${line}`);
        if (shotAt && shotFile && !shooting && shotAt.test(line)) {
          shooting = true;
          const { data } = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
          writeFileSync(shotFile, Buffer.from(data, 'base64'));
          console.log(`screenshot: ${shotFile}`);
        }
        if (touchAt && !touched && touchAt.test(line)) {
          touched = true;
          lookAndFire().catch((e) => finish(1, `touch: ${e.message}`));
        }
        if (tapAt && !tapped && tapAt.test(line)) {
          tapped = true;
          touch('touchStart', [{ x: tapX, y: tapY, id: 3 }])
            .then(() => pause(60)).then(() => touch('touchEnd', []))
            .then(() => console.log(`touch: tapped ${tapX},${tapY}`))
            .catch((e) => finish(1, `tap: ${e.message}`));
        }
        if (backAt && !backed && backAt.test(line)) {
          backed = true;
          send('Page.getNavigationHistory', {}, sessionId)
            .then(({ currentIndex, entries }) => currentIndex > 0
              ? send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id }, sessionId) : null)
            .then(() => console.log('touch: the browser\'s back'))
            .catch((e) => finish(1, `back: ${e.message}`));
        }
        if (done.test(line)) finish(0);
      }
    } else if ((m.method === 'Target.targetCreated' || m.method === 'Target.targetInfoChanged') &&
               m.params.targetInfo.type === 'page' && m.params.targetInfo.targetId !== page.targetId) {
      // A tab the game opened: told once it has its address, then closed, so that the game's
      // page comes to the front again (a page behind another gets no frames).
      const { targetId, url: opened } = m.params.targetInfo;
      if (opened && opened !== 'about:blank' && !tabsSeen.has(targetId)) {
        tabsSeen.add(targetId);
        console.log(`tab: ${opened}`);
        await send('Target.closeTarget', { targetId }).catch(() => {});
        await send('Target.activateTarget', { targetId: page.targetId }).catch(() => {});
      }
    } else if (m.method === 'Runtime.exceptionThrown') {
      const d = m.params.exceptionDetails;
      console.log(`page error: ${d.exception ? d.exception.description : d.text}`);
      finish(1, 'the page threw an error');
    }
  };
  await send('Target.setDiscoverTargets', { discover: true });
  await send('Runtime.enable', {}, sessionId);
  await send('Page.enable', {}, sessionId);
  // A phone's vibration, counted: the game calls navigator.vibrate when a round leaves the rifle.
  await send('Page.addScriptToEvaluateOnNewDocument', { source:
    "Object.defineProperty(navigator, 'vibrate', { configurable: true, value: function (pattern) {" +
    " console.log('vibrate: ' + pattern); return true; } });" }, sessionId);
  // A phone held in landscape, as the game is played: 1024 x 768 at twice the pixels, with touch.
  await send('Emulation.setDeviceMetricsOverride',
    { width: 1024, height: 768, deviceScaleFactor: Number(process.env.PAGE_SCALE || 2), mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 } }, sessionId);
  await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 }, sessionId);
  await send('Page.navigate', { url }, sessionId);
} catch (e) {
  if (!started) { console.error(`chromium cannot start: ${e.message}`); process.exit(3); }
  finish(1, `devtools: ${e.message}\n${stderr.slice(-2000)}`);
}
