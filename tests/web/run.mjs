// make test-web: the page of build/web in Debian's headless chromium (WebGL 2 on SwiftShader),
// driven through puppeteer-core. Each check prints "PASS name" or "FAIL name: why"; the exit code is
// the number of failures. Figures (download size, time to the first frame) are printed as "figure:".
import puppeteer from "puppeteer-core";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
const folders = {
  "/golden/": path.join(repo, "tests/golden"),
  "/screenshots/": path.join(repo, "tests/screenshots"),
  "/fixtures/": path.join(here, "fixtures"),
  "/": process.env.MUNCHLANE_WEB_DIR || path.join(repo, "build/web"),
};
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
const only = process.argv.slice(2);

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".json": "application/json",
  ".png": "image/png", ".webmanifest": "application/manifest+json",
};

// The page and the test files on 127.0.0.1, on a port of the system's choosing. Each path asked for
// is added to `requests` when one is given.
function serve(requests) {
  const server = http.createServer((req, res) => {
    let p = decodeURIComponent(new URL(req.url, "http://x").pathname);
    if (requests) requests.push(p);
    if (p.endsWith("/")) p += "index.html";
    const prefix = Object.keys(folders).find((k) => p.startsWith(k));
    const file = path.join(folders[prefix], p.slice(prefix.length));
    if (!file.startsWith(folders[prefix])) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function launch(profile, extra = []) {
  const args = ["--headless=new", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
                `--user-data-dir=${profile}`, ...extra];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // chromium will not start as root without it
  return puppeteer.launch({ executablePath: chromium, args, headless: true, defaultViewport: null, protocolTimeout: 120000 });
}

// A page at the given size whose console is kept: every line, the errors apart. `before` is a
// function run in the page before any of its scripts (evaluateOnNewDocument), with `arg`.
async function open(browser, url, width = 450, height = 800, before = null, arg = null) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1 });
  if (before) await page.evaluateOnNewDocument(before, arg);
  const log = { lines: [], errors: [] };
  page.on("console", (m) => {
    log.lines.push(m.text());
    // WebGL reports a refused draw as a warning; it counts as an error here.
    if (m.type() === "error" || /GL_INVALID|WebGL: /.test(m.text())) log.errors.push(m.text());
  });
  page.on("pageerror", (e) => log.errors.push("page error: " + e.message));
  await page.goto(url);
  return { page, log };
}

async function waitFor(page, expression, seconds) {
  await page.waitForFunction(expression, { timeout: seconds * 1000, polling: 100 });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The share of pixels that differ by more than 48 in a channel between a PNG screenshot and a
// reference picture, measured in the page itself.
async function pictureDifference(page, shot, reference) {
  return page.evaluate(async (shotData, refUrl) => {
    const load = (src) => new Promise((ok, fail) => { const i = new Image(); i.onload = () => ok(i); i.onerror = fail; i.src = src; });
    const [a, b] = await Promise.all([load("data:image/png;base64," + shotData), load(refUrl)]);
    if (a.width !== b.width || a.height !== b.height) return { sizes: `${a.width}x${a.height} against ${b.width}x${b.height}` };
    const pixels = (img) => {
      const c = document.createElement("canvas");
      c.width = img.width; c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const pa = pixels(a), pb = pixels(b);
    let off = 0, distinct = new Set();
    for (let i = 0; i < pa.length; i += 4) {
      if (Math.abs(pa[i] - pb[i]) > 48 || Math.abs(pa[i + 1] - pb[i + 1]) > 48 || Math.abs(pa[i + 2] - pb[i + 2]) > 48) off++;
      if (i % 64 === 0) distinct.add((pa[i] << 16) | (pa[i + 1] << 8) | pa[i + 2]);
    }
    return { share: off / (pa.length / 4), colours: distinct.size };
  }, shot, reference);
}

// The page's pictures against the desktop's references (tests/screenshots, rendered offscreen with
// llvmpipe; the page renders with SwiftShader, so edges and blending differ a little and the layout
// must not). Each picture's tolerance is the share of its pixels that may differ by more than 48 in
// a channel.
const pictures = [
  { name: "home", tolerance: 0.03 },
  { name: "home_wide", tolerance: 0.03 },
  { name: "level1_start", tolerance: 0.03 },
  { name: "mid_level", tolerance: 0.03 },
  { name: "mid_level_wide", tolerance: 0.03 },
  { name: "park", tolerance: 0.03 },
  { name: "park_wide", tolerance: 0.03 },
  // Without the CJK and Thai fonts these two are 3.7 % and 3.4 % off; with them 1.8 % and 0.5 %.
  { name: "settings_japanese", tolerance: 0.025 },
  { name: "settings_thai", tolerance: 0.015 },
];

// A line of tests/screenshots/shots.txt as the page's query string and its window size.
function shotQuery(name) {
  const text = fs.readFileSync(path.join(folders["/screenshots/"], "shots.txt"), "utf8");
  const line = text.split("\n").find((l) => l.split("\t")[0] === name);
  if (!line) throw new Error(`${name} is not in shots.txt`);
  const args = line.split("\t")[1].trim().split(/\s+/);
  const q = [];
  let width = 450, height = 800;
  for (let i = 0; i < args.length; ++i) {
    const option = args[i].replace(/^--/, "");
    if (["fresh", "skip-guides"].includes(option)) q.push(option);
    else if (option === "script") q.push(`script=/screenshots/${args[++i]}`);
    else if (["layouts", "ads-script"].includes(option)) q.push(`${option}=/screenshots/${args[++i]}`);
    else {
      const value = args[++i];
      if (option === "window") [width, height] = value.split("x").map(Number);
      q.push(`${option}=${encodeURIComponent(value)}`);
    }
  }
  return { query: q.join("&"), width, height };
}

// A golden script's arguments ("# args:" line) as the page's query string.
function goldenQuery(script) {
  const text = fs.readFileSync(path.join(folders["/golden/"], script), "utf8");
  const line = text.split("\n").find((l) => l.startsWith("# args:"));
  const args = line ? line.slice(7).trim().split(/\s+/) : [];
  const q = [];
  for (let i = 0; i < args.length; ++i) {
    const name = args[i].replace(/^--/, "");
    if (["fresh", "skip-guides"].includes(name)) q.push(name);
    else if (["layouts", "ads-script"].includes(name)) q.push(`${name}=/golden/${args[++i]}`);
    else q.push(`${name}=${encodeURIComponent(args[++i])}`);
  }
  q.push(`script=/golden/${script}`);
  return { query: q.join("&"), fields: text.includes("# fields:") };
}

const checks = [];
const check = (name, fn) => checks.push({ name, fn });
let base = "";
let figures = [];

check("boot-home", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  const browser = await launch(profile);
  try {
    const t0 = Date.now();
    const { page, log } = await open(browser, `${base}/?fresh&level=4&frames=30`);
    await waitFor(page, "window.munchlaneFirstFrameMs !== undefined", 60);
    const first = await page.evaluate(() => window.munchlaneFirstFrameMs);
    figures.push(`time from navigation to the first drawn frame: ${Math.round(first)} ms (${Date.now() - t0} ms seen by the driver)`);
    await waitFor(page, "window.munchlaneDump !== undefined", 60);
    const shot = await page.screenshot({ encoding: "base64" });
    fs.writeFileSync(path.join(os.tmpdir(), "munchlane-web-home.png"), Buffer.from(shot, "base64"));
    if (log.errors.length) throw new Error("console errors: " + log.errors.join(" | "));
    const diff = await pictureDifference(page, shot, `${base}/screenshots/home.png`);
    if (diff.sizes) throw new Error("picture size " + diff.sizes);
    figures.push(`home at 450x800 against tests/screenshots/home.png: ${(100 * diff.share).toFixed(2)} % of pixels differ`);
    // The page renders with SwiftShader, the reference with llvmpipe: edges and blending differ a
    // little, the layout must not. At most 3 % of the pixels may differ by more than 48 in a channel.
    if (diff.colours < 20) throw new Error(`the picture is nearly blank (${diff.colours} colours)`);
    if (diff.share > 0.03) throw new Error(`${(100 * diff.share).toFixed(2)} % of the pixels differ from home.png (at most 3 %)`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// Every golden script played in the page, 20 logic steps to a drawn frame (each step still reads the
// input sent before it), ends in the state the headless runner recorded.
check("pictures", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  const browser = await launch(profile);
  const over = [];
  try {
    for (const { name, tolerance } of pictures) {
      const { query, width, height } = shotQuery(name);
      const { page, log } = await open(browser, `${base}/?${query}&no-worker`, width, height);
      await waitFor(page, "window.munchlaneDump !== undefined", 120);
      const shot = await page.screenshot({ encoding: "base64" });
      fs.writeFileSync(path.join(os.tmpdir(), `munchlane-web-${name}.png`), Buffer.from(shot, "base64"));
      if (log.errors.length) throw new Error(`${name}: console errors: ` + log.errors.join(" | "));
      const diff = await pictureDifference(page, shot, `${base}/screenshots/${name}.png`);
      if (diff.sizes) throw new Error(`${name}: picture size ${diff.sizes}`);
      figures.push(`${name} (${width}x${height}): ${(100 * diff.share).toFixed(2)} % of pixels differ (at most ${100 * tolerance} %)`);
      if (diff.share > tolerance) over.push(`${name} ${(100 * diff.share).toFixed(2)} %`);
      await page.close();
    }
    if (over.length) throw new Error("pictures differ from their references: " + over.join(", "));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

check("golden-replay", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  const browser = await launch(profile);
  const scripts = fs.readdirSync(folders["/golden/"]).filter((f) => f.endsWith(".script")).sort();
  const differ = [];
  try {
    for (const script of scripts) {
      const { query } = goldenQuery(script);
      const { page, log } = await open(browser, `${base}/?${query}&steps-per-frame=20&no-worker`);
      await waitFor(page, "window.munchlaneDump !== undefined", 90);
      const got = await page.evaluate(() => JSON.stringify(window.munchlaneDump, null, 1));
      const want = JSON.stringify(JSON.parse(fs.readFileSync(path.join(folders["/golden/"], script.replace(".script", ".json")), "utf8")), null, 1);
      if (got !== want) {
        fs.writeFileSync(path.join(os.tmpdir(), "munchlane-web-" + script + ".json"), got);
        differ.push(script);
      }
      if (log.errors.length) throw new Error(`${script}: console errors: ` + log.errors.join(" | "));
      await page.close();
    }
    if (differ.length)
      throw new Error(`the page's state differs from the headless one in ${differ.join(", ")} (written to ${os.tmpdir()}/munchlane-web-NAME.json)`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// Level 1 from a new save at 450x800, by mouse clicks at pixel positions: the tap guide's button,
// the animals where the board stands once the guide has gone (the front row, then the back), and
// "Collect" on the success window.
async function winLevel1ByMouse(page) {
  await waitFor(page, "window.munchlaneFirstFrameMs !== undefined", 60);
  await sleep(2500);
  const click = async (x, y) => { await page.mouse.click(x, y); await sleep(400); };
  await click(345, 235);
  await sleep(2500);
  for (const [x, y] of [[162, 296], [222, 296], [282, 296]]) await click(x, y);
  await sleep(4000);
  for (const [x, y] of [[162, 232], [222, 232], [282, 232]]) await click(x, y);
  await sleep(10000);
  await page.screenshot({ path: path.join(os.tmpdir(), "munchlane-web-level1.png") });
  await click(318, 520);
  await sleep(3000);
}

// The level of the save the page starts from, read through a script that only waits.
async function savedLevel(browser) {
  const { page } = await open(browser, `${base}/?script=/fixtures/state.script&no-worker`);
  await waitFor(page, "window.munchlaneDump !== undefined", 60);
  return page.evaluate(() => window.munchlaneDump.level);
}

check("mouse-level1-and-reload", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  const browser = await launch(profile);
  try {
    const { page, log } = await open(browser, `${base}/?seed=7&no-worker`);
    await winLevel1ByMouse(page);
    await sleep(1500);  // the save reaches the browser's storage within a second
    if (log.errors.length) throw new Error("console errors: " + log.errors.join(" | "));
    await page.close();
    const level = await savedLevel(browser);
    if (level !== 2) throw new Error(`after winning level 1 and a reload the saved level is ${level}, not 2`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// The browser killed (SIGKILL) 1.5 s after the win was committed: a new browser on the same profile
// finds it.
check("kill-keeps-committed", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  try {
    const first = await launch(profile);
    const { page } = await open(first, `${base}/?seed=7&no-worker`);
    await winLevel1ByMouse(page);
    await sleep(1500);
    first.process().kill("SIGKILL");
    await new Promise((r) => first.process().once("exit", r));
    const again = await launch(profile);
    try {
      const level = await savedLevel(again);
      if (level !== 2) throw new Error(`after a kill the saved level is ${level}, not 2`);
    } finally {
      await again.close();
    }
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// Two fingers spread apart in the park zoom its camera in: its view is smaller than that of the same
// run without them. The fingers go in as the browser's own touch events.
check("park-pinch", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  const browser = await launch(profile);
  const run = async (pinch) => {
    const { page } = await open(browser, `${base}/?fresh&skip-guides&level=4&script=/fixtures/park_pinch.script&no-worker`);
    await waitFor(page, "window.munchlaneFirstFrameMs !== undefined", 60);
    if (pinch) {
      await sleep(3000);
      const cdp = await page.createCDPSession();
      const touch = (type, spread) => cdp.send("Input.dispatchTouchEvent", {
        type,
        touchPoints: type === "touchEnd" ? [] : [{ x: 225 - spread, y: 400, id: 0 }, { x: 225 + spread, y: 400, id: 1 }],
      });
      await touch("touchStart", 40);
      for (let spread = 40; spread <= 160; spread += 10) {
        await touch("touchMove", spread);
        await sleep(40);
      }
      await touch("touchEnd", 160);
    }
    await waitFor(page, "window.munchlaneDump !== undefined", 60);
    const state = await page.evaluate(() => window.munchlaneDump);
    await page.close();
    if (!state.park.inPark) throw new Error("the script did not reach the park");
    return state.park.camera.size;
  };
  try {
    const still = await run(false);
    const pinched = await run(true);
    figures.push(`park camera size ${still} without fingers, ${pinched} after the pinch`);
    if (!(pinched < still - 0.5)) throw new Error(`the pinch left the park's camera at ${pinched} (without it ${still})`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// A phone's screen of 3 device pixels to the CSS pixel gets a canvas of 2 to the CSS pixel, and the
// game draws at that size.
check("pixel-ratio-cap", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 3 });
    await page.goto(`${base}/?fresh&level=4&frames=10&no-worker`);
    await waitFor(page, "window.munchlaneDump !== undefined", 60);
    const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    if (size[0] !== 720 || size[1] !== 1280) throw new Error(`the canvas is ${size[0]}x${size[1]}, not 720x1280`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// The tab's memory with level 30 in play: the game's WebAssembly memory and the page's JavaScript heap
// (a figure; the check holds only that the level plays).
check("level30-memory", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  const browser = await launch(profile);
  try {
    const { page, log } = await open(browser, `${base}/?fresh&skip-guides&level=30&script=/fixtures/level30.script&no-worker`);
    await waitFor(page, "window.munchlaneDump !== undefined", 120);
    const state = await page.evaluate(() => window.munchlaneDump);
    const wasm = await page.evaluate(() => Module.HEAPU8 ? Module.HEAPU8.length : -1);
    const metrics = await page.metrics();
    if (log.errors.length) throw new Error("console errors: " + log.errors.join(" | "));
    if (state.level !== 30 || state.sceneType !== "Level" || state.result !== "playing")
      throw new Error(`the page is at level ${state.level} (${state.sceneType}, ${state.result}), not playing level 30`);
    figures.push(`memory at level 30: WebAssembly ${(wasm / 1048576).toFixed(0)} MB, JavaScript heap ${(metrics.JSHeapUsedSize / 1048576).toFixed(1)} MB`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// One visit with the network, then the server gone: the service worker's copy plays.
check("offline-second-visit", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  const own = await serve();
  const url = `http://127.0.0.1:${own.address().port}`;
  const browser = await launch(profile);
  try {
    const { page } = await open(browser, `${url}/?fresh&level=4&frames=30`);
    await waitFor(page, "window.munchlaneDump !== undefined", 60);
    await page.evaluate(async () => { await navigator.serviceWorker.ready; });
    await waitFor(page, "navigator.serviceWorker.controller !== null", 30);
    own.close();
    own.closeAllConnections();
    await page.reload();
    await waitFor(page, "window.munchlaneDump !== undefined", 60);
    const state = await page.evaluate(() => window.munchlaneDump);
    if (state.level !== 4) throw new Error(`offline, the page played level ${state.level}, not 4`);
  } finally {
    await browser.close();
    own.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// The CJK and Thai fonts come only when a text first needs them: a first visit in English, its
// service worker installed, asks for neither; the settings switched to Japanese fetch the CJK font
// alone, which the service worker keeps from then on, and read as on the desktop.
check("fonts-when-needed", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  const requests = [];
  const own = await serve(requests);
  const url = `http://127.0.0.1:${own.address().port}`;
  const browser = await launch(profile);
  try {
    const { page } = await open(browser, `${url}/?fresh&level=4&frames=120`);
    await waitFor(page, "window.munchlaneDump !== undefined", 60);
    await page.evaluate(async () => { await navigator.serviceWorker.ready; });
    await waitFor(page, "navigator.serviceWorker.controller !== null", 30);
    await sleep(1000);
    if (!requests.includes("/munchlane.data")) throw new Error("the server saw no request for munchlane.data");
    const early = requests.filter((p) => p.startsWith("/fonts/"));
    if (early.length) throw new Error(`a first visit in English asked for ${early.join(", ")}`);
    await page.close();

    const { query, width, height } = shotQuery("settings_japanese");
    const { page: japanese, log } = await open(browser, `${url}/?${query}`, width, height);
    await waitFor(japanese, "window.munchlaneDump !== undefined", 120);
    const shot = await japanese.screenshot({ encoding: "base64" });
    fs.writeFileSync(path.join(os.tmpdir(), "munchlane-web-fonts-japanese.png"), Buffer.from(shot, "base64"));
    if (log.errors.length) throw new Error("console errors: " + log.errors.join(" | "));
    const fetched = requests.filter((p) => p.startsWith("/fonts/"));
    if (fetched.join(" ") !== "/fonts/NotoSansCJK-Bold.ttc")
      throw new Error(`switching to Japanese asked for ${fetched.join(", ") || "no font"}, not fonts/NotoSansCJK-Bold.ttc alone`);
    const timing = await japanese.evaluate(() => {
      const e = performance.getEntriesByType("resource").find((r) => r.name.endsWith("/fonts/NotoSansCJK-Bold.ttc"));
      return e ? { asked: e.startTime, took: e.responseEnd - e.startTime, dump: performance.now() } : null;
    });
    if (timing)
      figures.push(`the CJK font, asked for ${Math.round(timing.asked)} ms after navigation, came in ${Math.round(timing.took)} ms`);
    const diff = await pictureDifference(japanese, shot, `${url}/screenshots/settings_japanese.png`);
    if (diff.sizes) throw new Error("picture size " + diff.sizes);
    figures.push(`settings_japanese with the font fetched: ${(100 * diff.share).toFixed(2)} % of pixels differ (at most 2.5 %)`);
    if (diff.share > 0.025) throw new Error(`${(100 * diff.share).toFixed(2)} % of the pixels differ from settings_japanese.png (at most 2.5 %)`);
    const kept = await japanese.evaluate(async () => {
      for (let tries = 0; tries < 20; ++tries) {
        for (const name of await caches.keys())
          if (await (await caches.open(name)).match("fonts/NotoSansCJK-Bold.ttc")) return true;
        await new Promise((r) => setTimeout(r, 100));
      }
      return false;
    });
    if (!kept) throw new Error("the service worker did not keep the fetched CJK font");
  } finally {
    await browser.close();
    own.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// A browser that refuses storage (IndexedDB failing, as in a private window or past the quota): the
// game plays on and says once, on screen, that progress is not being saved; with storage it does not.
check("storage-refused-notice", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  const browser = await launch(profile);
  const refuse = () => {
    const failing = {
      open() {
        const request = { error: null };
        setTimeout(() => {
          request.error = new DOMException("The user denied permission to access the database.", "UnknownError");
          if (request.onerror) request.onerror.call(request, { target: request, preventDefault() {} });
        }, 0);
        return request;
      },
    };
    Object.defineProperty(window, "indexedDB", { value: failing, configurable: true });
  };
  const run = async (before, name) => {
    const { page, log } = await open(browser, `${base}/?level=4&script=/fixtures/wait_home.script&no-worker`, 450, 800, before);
    await waitFor(page, "window.munchlaneDump !== undefined", 60);
    const state = await page.evaluate(() => window.munchlaneDump);
    await page.screenshot({ path: path.join(os.tmpdir(), `munchlane-web-${name}.png`) });
    await page.close();
    if (log.errors.length) throw new Error(`${name}: console errors: ` + log.errors.join(" | "));
    const told = log.lines.filter((l) => l.includes("Launch: progress is not being saved (the browser refuses the page's storage)")).length;
    return { tip: state.openWindows.includes("QuibMsgTipWindow"), told, result: state.result };
  };
  try {
    const refused = await run(refuse, "storage-refused");
    if (refused.told !== 1 || !refused.tip)
      throw new Error(`with storage refused the game told the player ${refused.told} times (tip shown: ${refused.tip}), not once`);
    const kept = await run(null, "storage-kept");
    if (kept.told !== 0 || kept.tip) throw new Error("with storage the game still said that progress is not being saved");
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// Hearts and the calendar across a closed tab: a heart spent and day 1 claimed, the tab closed; back
// the same day the heart is still to come, back with the browser's clock a day on it has come and
// day 2 can be claimed. The clock is moved as the page reads it (Date.now and new Date()).
check("hearts-and-calendar-next-day", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  const browser = await launch(profile);
  const shiftClock = (ms) => {
    const RealDate = Date;
    const now = () => RealDate.now() + ms;
    class ShiftedDate extends RealDate {
      constructor(...args) { super(...(args.length ? args : [now()])); }
      static now() { return now(); }
    }
    window.Date = ShiftedDate;
  };
  const visit = async (query, shift) => {
    const { page, log } = await open(browser, `${base}/?${query}&no-worker`, 450, 800, shiftClock, shift);
    await waitFor(page, "window.munchlaneDump !== undefined", 90);
    const state = await page.evaluate(() => window.munchlaneDump);
    await sleep(1500);  // the save reaches the browser's storage
    await page.close();
    const failed = log.lines.filter((l) => l.startsWith("munchlane: ") && !l.startsWith("munchlane: the browser"));
    if (failed.length) throw new Error(`${query}: ${failed.join(" | ")}`);
    return state;
  };
  try {
    const first = await visit("level=4&script=/fixtures/first_day.script", 0);
    const same = await visit("script=/fixtures/same_day.script", 0);
    const next = await visit("script=/fixtures/next_day.script", 26 * 3600 * 1000);
    figures.push(`hearts: ${first.hearts} after a level started, ${same.hearts} back the same day, ${next.hearts} back a day later`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// Sound after the first tap, under desktop Chromium's own rule for audio (a page plays only once the
// user has pressed in it): the game's
// audio context (SDL's, Module.SDL2.audioContext) waits suspended until the first pointer press and
// runs after it. What SDL's mixer writes to the browser is measured: the music is heard; with the
// music off, the clicks of the settings' buttons are heard; with the effects off too, nothing is.
check("sound-after-first-tap", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  const browser = await launch(profile);
  // Each buffer SDL fills, as its loudest sample and the time it was filled.
  const listen = () => {
    window.munchlaneAudio = [];
    const create = AudioContext.prototype.createScriptProcessor;
    const handler = Object.getOwnPropertyDescriptor(AudioNode.prototype, "onaudioprocess") ||
                    Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, "onaudioprocess");
    AudioContext.prototype.createScriptProcessor = function (...args) {
      const node = create.apply(this, args);
      Object.defineProperty(node, "onaudioprocess", {
        get() { return handler.get.call(node); },
        set(fill) {
          handler.set.call(node, fill && function (e) {
            fill.call(this, e);
            let peak = 0;
            for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c)
              for (const v of e.outputBuffer.getChannelData(c)) peak = Math.max(peak, Math.abs(v));
            window.munchlaneAudio.push({ t: performance.now(), peak });
          });
        },
      });
      return node;
    };
  };
  const run = async (script, tapAt) => {
    const { page, log } = await open(browser, `${base}/?fresh&level=4&script=/fixtures/${script}&no-worker`, 450, 800, listen);
    // Until the tap the page is read without a gesture (puppeteer's evaluate counts as one).
    const cdp = await page.createCDPSession();
    const read = async (expression) =>
      (await cdp.send("Runtime.evaluate", { expression, returnByValue: true, userGesture: false })).result.value;
    for (let waited = 0; !(await read("!!(window.Module && Module.SDL2 && Module.SDL2.audioContext)")); waited += 100) {
      if (waited > 60000) throw new Error(`${script}: the page made no audio context`);
      await sleep(100);
    }
    await sleep(2500);
    const before = await read("Module.SDL2.audioContext.state");
    const heardBefore = await read("window.munchlaneAudio.length");
    const tapped = await read("performance.now()");
    await page.mouse.click(tapAt[0], tapAt[1]);
    await sleep(500);
    const after = await page.evaluate(() => Module.SDL2.audioContext.state);
    await waitFor(page, "window.munchlaneDump !== undefined", 60);
    const peak = await page.evaluate((t) => Math.max(0, ...window.munchlaneAudio.filter((b) => b.t > t).map((b) => b.peak)), tapped);
    await page.close();
    if (log.errors.length) throw new Error(`${script}: console errors: ` + log.errors.join(" | "));
    if (before !== "suspended" || heardBefore !== 0)
      throw new Error(`${script}: before the first tap the audio was ${before} (${heardBefore} buffers played), not suspended`);
    if (after !== "running") throw new Error(`${script}: after the first tap the audio is ${after}, not running`);
    return peak;
  };
  try {
    const music = await run("sound_music.script", [225, 85]);
    const clicks = await run("sound_effects_on.script", [225, 160]);
    const none = await run("sound_effects_off.script", [225, 160]);
    figures.push(`loudest sample after the first tap: ${music.toFixed(3)} with the music, ${clicks.toFixed(3)} with the clicks alone, ${none.toFixed(3)} with music and effects off`);
    if (!(music > 0.01)) throw new Error(`the music is not heard after the first tap (loudest sample ${music})`);
    if (!(clicks > 0.01)) throw new Error(`the settings' clicks are not heard with the effects on (loudest sample ${clicks})`);
    if (none !== 0) throw new Error(`with the music and the effects off the page still sounds (loudest sample ${none})`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// The frame of a full board (level 30 in mid-play, as the window's --bench-frames draws it): the
// page's median beside the native window's, offscreen on llvmpipe, run one after the other here (a
// figure; the check holds only that both measured).
check("frame-time", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "munchlane-web-"));
  const browser = await launch(profile);
  const frames = 120;
  const native = path.join(repo, "build/default/app/munchlane");
  try {
    for (const [width, height] of [[450, 800], [1920, 1080]]) {
      const { page, log } = await open(browser, `${base}/?bench-frames=${frames}&window=${width}x${height}&no-worker`, width, height);
      for (let waited = 0; !log.lines.some((l) => l.startsWith("ratio: ")); waited += 200) {
        if (waited > 120000) throw new Error(`the page printed no frame times at ${width}x${height}`);
        await sleep(200);
      }
      await page.close();
      const pick = (lines, start) => (lines.find((l) => l.startsWith(start)) || "").slice(start.length).trim();
      const web = pick(log.lines, "full board:");
      const webEmpty = pick(log.lines, "clear and swap:");
      let desktop = "not built (make build)", desktopEmpty = "";
      if (fs.existsSync(native)) {
        const out = execFileSync(native, ["--bench-frames", String(frames), "--window", `${width}x${height}`], {
          env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" }, encoding: "utf8", timeout: 120000,
          stdio: ["ignore", "pipe", "ignore"],
        });
        desktop = pick(out.split("\n"), "full board:");
        desktopEmpty = pick(out.split("\n"), "clear and swap:");
      }
      figures.push(`full-board frame at ${width}x${height}: page ${web} (clear only ${webEmpty}); native window ${desktop} (clear only ${desktopEmpty}); load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
      if (!web) throw new Error(`the page printed no full-board frame time at ${width}x${height}`);
    }
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// What a first visit downloads, each file compressed as a static server would send it (gzip -9),
// and what each font of fonts/ adds for the languages that need it.
function downloadSize() {
  const dir = folders["/"];
  let raw = 0, packed = 0;
  const parts = [];
  for (const f of fs.readdirSync(dir).sort()) {
    if (!fs.statSync(path.join(dir, f)).isFile()) continue;
    const data = fs.readFileSync(path.join(dir, f));
    const z = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    packed += z;
    parts.push(`${f} ${(z / 1e6).toFixed(2)}`);
  }
  const lines = [`download of a first visit in English: ${(packed / 1e6).toFixed(2)} MB compressed (${(raw / 1e6).toFixed(2)} MB raw): ${parts.join(", ")}`];
  const fonts = path.join(dir, "fonts");
  for (const f of fs.existsSync(fonts) ? fs.readdirSync(fonts).sort() : []) {
    const data = fs.readFileSync(path.join(fonts, f));
    const languages = f.startsWith("NotoSansCJK") ? "Chinese, Japanese, Korean" : f.startsWith("Loma") ? "Thai" : "?";
    lines.push(`fetched when first needed (${languages}): fonts/${f} ${(zlib.gzipSync(data, { level: 9 }).length / 1e6).toFixed(2)} MB compressed (${(data.length / 1e6).toFixed(2)} MB raw)`);
  }
  return lines;
}

const server = await serve();
base = `http://127.0.0.1:${server.address().port}`;
let failures = 0;
for (const { name, fn } of checks) {
  if (only.length && !only.includes(name)) continue;
  const t0 = Date.now();
  try {
    await fn();
    console.log(`PASS ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failures;
    console.log(`FAIL ${name}: ${e.message}`);
  }
}
figures.push(...downloadSize());
for (const f of figures) console.log("figure: " + f);
server.close();
process.exit(failures);
