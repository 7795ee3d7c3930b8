// Plays the web build in Debian's Chromium as a finger would: waits for the main menu, swipes
// across the first level's rope with touch events, waits for the level-complete screen, reloads
// and checks that the progress survived. Writes a screenshot of each step into OUT_DIR.
// Usage: node browser-test.mjs BUILD_DIR OUT_DIR
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import CDP from 'chrome-remote-interface';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node browser-test.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const WIDTH = 540;
const HEIGHT = 1080;
const children = [];
const profile = mkdtempSync(path.join(tmpdir(), 'snip-chromium-'));

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

function start(command, args) {
  // Its own process group, so that Chromium's helper processes end with it.
  const child = spawn(command, args, { stdio: ['ignore', 'ignore', 'ignore'], detached: true });
  children.push(child);
  return child;
}

async function cleanUp() {
  await Promise.all(children.map((child) => new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.once('exit', resolve);
    process.kill(-child.pid, 'SIGKILL');
  })));
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  } catch (error) {
    console.log(`browser-test: could not remove ${profile}: ${error.message}`);
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(what, timeoutMs, test) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    // A page that is still navigating answers with an error: not there yet.
    const value = await test().catch(() => null);
    if (value) return value;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}`);
}

async function connect(port) {
  return until('Chromium to listen', 20000, async () => {
    try {
      const targets = await CDP.List({ port });
      const page = targets.find((t) => t.type === 'page');
      return page ? await CDP({ port, target: page }) : null;
    } catch {
      return null;
    }
  });
}

async function main() {
  const httpPort = await freePort();
  const devtoolsPort = await freePort();
  start('python3', ['-m', 'http.server', String(httpPort), '--bind', '127.0.0.1',
    '--directory', buildDir]);
  start(process.env.CHROMIUM || '/usr/bin/chromium', [
    '--headless=new', '--no-sandbox', '--no-first-run', '--mute-audio',
    '--enable-unsafe-swiftshader',
    `--user-data-dir=${profile}`, `--remote-debugging-port=${devtoolsPort}`,
    `--window-size=${WIDTH},${HEIGHT}`, 'about:blank',
  ]);
  const client = await connect(devtoolsPort);
  const { Page, Runtime, Input, Emulation } = client;
  const log = [];
  Runtime.consoleAPICalled(({ args }) => {
    const line = args.map((a) => a.value ?? a.description ?? '').join(' ');
    log.push(line);
  });
  Runtime.exceptionThrown(({ exceptionDetails }) => {
    log.push(`exception: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
  });
  await Promise.all([Page.enable(), Runtime.enable()]);
  await Emulation.setDeviceMetricsOverride({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1,
    mobile: true });
  await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 1 });

  const evaluate = async (expression) =>
    (await Runtime.evaluate({ expression, returnByValue: true })).result.value;
  const screenshot = async (name) => {
    const { data } = await Page.captureScreenshot({ format: 'png' });
    writeFileSync(path.join(outDir, name), Buffer.from(data, 'base64'));
    console.log(`browser-test: screenshot ${path.join(outDir, name)}`);
  };
  const logged = (text) => log.some((line) => line.includes(text));
  const gameState = () => evaluate('window.snipGame ? JSON.stringify(window.snipGame) : ""')
    .then((text) => (text ? JSON.parse(text) : {}));

  const url = `http://127.0.0.1:${httpPort}/index.html`;
  await Page.navigate({ url });
  await until('the main menu', 60000, async () => (await gameState()).screen === 'MainMenu');
  await sleep(1500);
  await screenshot('1-menu.png');
  // Frame times are measured from here, past the page's loading, to the level-complete screen.
  await evaluate('window.snipFrameTimes && window.snipFrameTimes(true)');

  // Level 1's rope crosses this height (a fraction of the canvas), published by the page.
  const { ropeY } = await gameState();
  const y = Math.round((ropeY ?? 0.35) * HEIGHT);
  const points = [];
  for (let i = 0; i <= 12; ++i) points.push({ x: Math.round(WIDTH * (0.15 + 0.7 * i / 12)), y });
  const audioState = () => evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
  const audioBefore = await audioState();
  await Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: [points[0]] });
  for (const point of points.slice(1)) {
    await Input.dispatchTouchEvent({ type: 'touchMove', touchPoints: [point] });
    await sleep(16);
  }
  await screenshot('2-swipe.png');
  await Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
  await sleep(300);
  await screenshot('3-cut.png');

  // Browsers start a page's audio suspended; the first touch must have resumed it.
  const audioAfter = await until('the audio to start', 5000, async () => {
    const state = await audioState();
    return state === 'running' ? state : null;
  }).catch(() => audioState());
  console.log(`browser-test: audio ${audioBefore} before the first touch, ${audioAfter} after it`);
  if (audioAfter !== 'running') throw new Error(`audio did not start on the first touch (${audioAfter})`);

  await until('the level-complete screen', 30000, async () => (await gameState()).screen === 'GameWin');
  await sleep(1500);
  await screenshot('4-level-complete.png');

  const frames = await evaluate('window.snipFrameTimes ? window.snipFrameTimes() : null');
  if (frames) {
    console.log(`browser-test: ${frames.count} frames, mean ${frames.mean.toFixed(2)} ms, ` +
      `95th percentile ${frames.p95.toFixed(2)} ms, ${(1000 / frames.mean).toFixed(1)} frames a second`);
  }

  const before = await gameState();
  await Page.reload({ ignoreCache: false });
  await until('the main menu after reload', 60000, async () => (await gameState()).screen === 'MainMenu');
  await sleep(1000);
  await screenshot('5-after-reload.png');
  const after = await gameState();
  if (!(after.levelIndex >= 1) || after.levelIndex !== before.levelIndex) {
    throw new Error(`progress lost over a reload: level index ${before.levelIndex} became ${after.levelIndex}`);
  }
  console.log(`browser-test: level index ${after.levelIndex} survived the reload`);
  if (logged('exception:')) throw new Error('the page threw: ' + log.filter((l) => l.startsWith('exception:')).join('; '));
  await client.close();
}

main().then(async () => {
  await cleanUp();
  console.log('browser-test: passed');
}).catch(async (error) => {
  await cleanUp();
  console.error(`browser-test: ${error.message}`);
  console.log('browser-test: FAILED');
  process.exit(1);
});
