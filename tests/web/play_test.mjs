// The browser build, played in headless Chromium with real key presses:
// the title appears, Return lists the packs and then starts level 1 with its panel, Return closes the
// panel, holding Right moves Santa, Escape goes back to the title, and the
// sound is running after the first key. The options menu turns the music
// down and binds jump to X; both are found again after a reload. The page
// and the game speak the browser's language: German for a German browser,
// English for an English one.
//
//   node --experimental-websocket tests/web/play_test.mjs BUILD_WEB_DIR [--shots DIR] [--fps SECONDS]
//        [--panel-reference PNG] [--panel-reference-en PNG]
//
// --shots saves the screenshots it checks; --fps also counts the game's
// frames over that many seconds on the title and in play.
import { writeFileSync, mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { serve, launchChromium, press, keyDown, keyUp, sleep, decodePng, flipCounter } from "./browser.mjs";

const args = process.argv.slice(2);
const folder = args[0];
const shotsDir = args.includes("--shots") ? args[args.indexOf("--shots") + 1] : null;
const fpsSeconds = args.includes("--fps") ? Number(args[args.indexOf("--fps") + 1]) : 0;
// The desktop build's picture of level 1's story panel (yulehop-replay --shot):
// the browser's text must come out the same, line for line.
const panelReference = args.includes("--panel-reference") ? args[args.indexOf("--panel-reference") + 1] : null;
// The same in English (yulehop-replay --language=en).
const panelReferenceEnglish =
  args.includes("--panel-reference-en") ? args[args.indexOf("--panel-reference-en") + 1] : null;
if (!folder) {
  console.error("usage: play_test.mjs BUILD_WEB_DIR [--shots DIR] [--fps SECONDS]");
  process.exit(2);
}

const results = [];
function check(name, ok, detail = "") {
  results.push({ name, ok });
  console.log(`${ok ? "PASS" : "FAIL"}: ${name}${detail ? " (" + detail + ")" : ""}`);
}

// Mean colour and the count of distinct colours in a rectangle of a screenshot.
function regionStats(image, x0, y0, w, h) {
  let r = 0, g = 0, b = 0;
  const colours = new Set();
  for (let y = y0; y < y0 + h; ++y)
    for (let x = x0; x < x0 + w; ++x) {
      const p = image.pixel(x, y);
      r += p[0]; g += p[1]; b += p[2];
      colours.add((p[0] << 16) | (p[1] << 8) | p[2]);
    }
  const n = w * h;
  return { r: r / n, g: g / n, b: b / n, colours: colours.size };
}

// The share of pixels in a rectangle that differ between two screenshots.
function changedShare(a, b, x0, y0, w, h) {
  let changed = 0;
  for (let y = y0; y < y0 + h; ++y)
    for (let x = x0; x < x0 + w; ++x) {
      const p = a.pixel(x, y), q = b.pixel(x, y);
      if (Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]) > 48) ++changed;
    }
  return changed / (w * h);
}

// Where the picture changed while a key was held, below the clouds' band:
// 8 x 8 cells of which at least half the pixels differ between two shots.
// Falling snow changes single cells; a walk changes a block as wide as where
// the walker was and is. Returns the groups of four or more touching cells.
function movedBlock(still, b) {
  const differs = (p, q) => Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]) > 48;
  const columns = 100, top = 160, rows = (600 - top) / 8;
  const dense = new Uint8Array(columns * rows);
  for (let row = 0; row < rows; ++row)
    for (let column = 0; column < columns; ++column) {
      let changed = 0;
      for (let y = top + row * 8; y < top + row * 8 + 8; ++y)
        for (let x = column * 8; x < column * 8 + 8; ++x)
          if (differs(still.pixel(x, y), b.pixel(x, y))) ++changed;
      dense[row * columns + column] = changed >= 32 ? 1 : 0;
    }
  const groups = [];
  const seen = new Uint8Array(dense.length);
  for (let start = 0; start < dense.length; ++start) {
    if (!dense[start] || seen[start]) continue;
    const group = { cells: 0, minX: 1e9, maxX: -1, minY: 1e9, maxY: -1 };
    const stack = [start];
    seen[start] = 1;
    while (stack.length) {
      const at = stack.pop(), column = at % columns, row = (at - column) / columns;
      ++group.cells;
      group.minX = Math.min(group.minX, column * 8);
      group.maxX = Math.max(group.maxX, column * 8 + 8);
      group.minY = Math.min(group.minY, top + row * 8);
      group.maxY = Math.max(group.maxY, top + row * 8 + 8);
      for (let dy = -1; dy <= 1; ++dy)
        for (let dx = -1; dx <= 1; ++dx) {
          const c = column + dx, r = row + dy, next = r * columns + c;
          if (c >= 0 && c < columns && r >= 0 && r < rows && dense[next] && !seen[next]) {
            seen[next] = 1;
            stack.push(next);
          }
        }
    }
    if (group.cells >= 4) groups.push(group);
  }
  return groups.sort((g, h) => g.minX - h.minX);
}

// Santa's red coat in a rectangle of a screenshot.
function redPixels(image, g) {
  let count = 0;
  for (let y = g.minY; y < g.maxY; ++y)
    for (let x = g.minX; x < g.maxX; ++x) {
      const [r, gr, b] = image.pixel(x, y);
      if (r > 170 && gr < 70 && b < 70) ++count;
    }
  return count;
}

const server = await serve(folder);
const chromium = await launchChromium(800, 600);
const page = chromium.page;
let failedEarly = null;
try {
  await page.send("Emulation.setDeviceMetricsOverride", { width: 800, height: 600, deviceScaleFactor: 1, mobile: false });
  // The browser's languages, as a German or an English browser has them.
  const { userAgent } = await page.send("Browser.getVersion");
  const speak = (languages) => page.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: languages });
  await speak("de-DE,de");
  await page.send("Page.addScriptToEvaluateOnNewDocument", { source: flipCounter });
  await page.send("Page.navigate", { url: `http://127.0.0.1:${server.port}/yulehop.html` });
  await page.waitFor(`document.getElementById("start-hint")?.classList.contains("ready")`, 60000, "the page to load");

  const shoot = async (name) => {
    const png = await page.screenshot();
    if (shotsDir) { mkdirSync(shotsDir, { recursive: true }); writeFileSync(join(shotsDir, name + ".png"), png); }
    return decodePng(png);
  };
  const framesOver = async (seconds) => {
    const before = await page.evaluate("window.yulehopFlips");
    await sleep(seconds * 1000);
    return ((await page.evaluate("window.yulehopFlips")) - before) / seconds;
  };

  await shoot("start");
  // The first key starts the game and unlocks the sound.
  check("audio is not running before a key", (await page.evaluate("yulehopAudioState()")) !== "running");
  await press(page, "Space");
  await page.waitFor("window.yulehopFlips > 60", 30000, "the game's first frames");
  await sleep(500);
  const title = await shoot("title");
  const titleStats = regionStats(title, 0, 0, 800, 600);
  check("the title appears", await page.evaluate(`document.getElementById("start").classList.contains("hidden")`) &&
        titleStats.colours > 2000, `${titleStats.colours} colours`);
  await page.waitFor(`yulehopAudioState() === "running"`, 5000, "the audio context").catch(() => {});
  const audio = await page.evaluate("yulehopAudioState()");
  check("the audio context runs after the first key", audio === "running", audio);
  if (fpsSeconds) console.log(`title: ${(await framesOver(fpsSeconds)).toFixed(1)} frames a second over ${fpsSeconds} s`);

  // Return on the start item lists the packs, the ten levels first and
  // chosen; Return again: level 1 and its story panel.
  await press(page, "Enter");
  await sleep(800);
  const packs = await shoot("packs");
  check("Start Game lists the packs the page carries", changedShare(title, packs, 100, 50, 600, 400) > 0.3,
        `${(changedShare(title, packs, 100, 50, 600, 400) * 100).toFixed(0)}% of the panel's place differs from the title`);
  await press(page, "Enter");
  await sleep(1500);
  const panel = await shoot("panel");
  const panelMiddle = regionStats(panel, 250, 220, 300, 120);
  const titleMiddle = regionStats(title, 250, 220, 300, 120);
  const parchment = panelMiddle.r > 120 && panelMiddle.r > panelMiddle.b + 40 && panelMiddle.g > panelMiddle.b;
  check("Return starts level 1 and shows the panel", parchment && changedShare(title, panel, 0, 0, 800, 600) > 0.3,
        `middle ${panelMiddle.r.toFixed(0)},${panelMiddle.g.toFixed(0)},${panelMiddle.b.toFixed(0)}` +
        ` (title ${titleMiddle.r.toFixed(0)},${titleMiddle.g.toFixed(0)},${titleMiddle.b.toFixed(0)})`);

  if (panelReference) {
    // The story's lines, where only falling snow may differ between the two runs.
    const reference = decodePng(readFileSync(panelReference));
    const share = changedShare(reference, panel, 105, 95, 580, 230);
    check("the story panel's text is the desktop's, pixel for pixel but for the snow", share < 0.04,
          `${(share * 100).toFixed(1)}% of the text block differs from the desktop's picture`);
  }

  // Return closes the panel.
  await press(page, "Enter");
  await sleep(800);
  const play = await shoot("play");
  const playMiddle = regionStats(play, 250, 220, 300, 120);
  check("Return closes the panel", changedShare(panel, play, 250, 220, 300, 120) > 0.5,
        `middle ${playMiddle.r.toFixed(0)},${playMiddle.g.toFixed(0)},${playMiddle.b.toFixed(0)}`);

  // Holding Right walks Santa away from where he stood: the changed block
  // spans where he was and where he is, wider than he is (30 pixels).
  await sleep(300);
  const still = await shoot("still");
  await keyDown(page, "ArrowRight");
  await sleep(1000);
  await keyUp(page, "ArrowRight");
  await sleep(300);
  const walked = await shoot("walked");
  // Two blocks: where he stood (his coat gone from it) and, to the right, where he is now.
  const blocks = movedBlock(still, walked);
  const was = blocks[0], is = blocks[blocks.length - 1];
  check("holding Right moves Santa",
        blocks.length >= 2 && is.minX > was.minX + 16 && redPixels(still, was) > redPixels(walked, was) + 10 &&
        redPixels(walked, is) > redPixels(still, is) + 10,
        blocks.map((g) => `x ${g.minX}-${g.maxX} y ${g.minY}-${g.maxY}`).join(", "));
  if (fpsSeconds) {
    await keyDown(page, "ArrowLeft");
    console.log(`play: ${(await framesOver(fpsSeconds)).toFixed(1)} frames a second over ${fpsSeconds} s`);
    await keyUp(page, "ArrowLeft");
  }

  // Escape: back to the title.
  await press(page, "Escape");
  await sleep(1500);
  const back = await shoot("back-to-title");
  check("Escape returns to the title", changedShare(title, back, 0, 0, 800, 600) < 0.2 &&
        !(await page.evaluate(`!document.getElementById("thanks").classList.contains("hidden")`)),
        `${(changedShare(title, back, 0, 0, 800, 600) * 100).toFixed(0)}% differs from the first title`);

  // The page's callback runs whole game frames: each ends with the one step
  // that drew and the one flip of it; the only steps that draw nothing are
  // level entries and screens left (a handful in this run).
  const loop = await page.evaluate("[window.yulehopGame.yulehopGameFrames, window.yulehopGame.yulehopFlips, " +
                                   "window.yulehopGame.yulehopSteps]");
  check("one flip a game frame, one step a game frame but where a screen changes",
        loop[0] > 100 && loop[1] === loop[0] && loop[2] >= loop[0] && loop[2] - loop[0] <= 10,
        `${loop[0]} game frames, ${loop[1]} flips, ${loop[2]} steps`);

  // The options menu: music down two steps, X added to jump; kept in the page's
  // IndexedDB and read again after a reload.
  const storesBefore = (await page.evaluate("window.yulehopGame.yulehopKeptFolderStores || 0"));
  for (const key of ["KeyO", "ArrowDown", "ArrowLeft", "ArrowLeft", "ArrowDown", "ArrowDown", "ArrowDown", "Enter",
                     "ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "Enter", "KeyX"]) {
    await press(page, key);
    await sleep(150);
  }
  await sleep(300);
  await shoot("options-keys");
  await press(page, "Escape");
  await sleep(150);
  await press(page, "Escape");
  await page.waitFor(`(window.yulehopGame.yulehopKeptFolderStores || 0) >= ${storesBefore + 3}`, 10000,
                     "the settings to reach the page's storage").catch(() => {});
  const keptSettings = `new Promise((resolve) => {
      const open = indexedDB.open("/home/web_user/.config/yulehop");
      open.onerror = () => resolve("");
      open.onsuccess = () => {
        const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA")
                        .get("/home/web_user/.config/yulehop/settings.ini");
        get.onerror = () => resolve("");
        get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : "");
      };
    })`;
  const stored = await page.evaluate(keptSettings);
  check("the options menu keeps the music and a key in the page's storage",
        /music = 80/.test(stored) && /jump = Space, X/.test(stored), JSON.stringify(stored));
  await page.evaluate("window.yulehopOldPage = true");
  await page.send("Page.reload", { ignoreCache: true });
  await page.waitFor(`!window.yulehopOldPage && document.getElementById("start-hint")?.classList.contains("ready")`,
                     60000, "the page to reload");
  await press(page, "Space");
  await page.waitFor("window.yulehopFlips > 30", 30000, "the title after the reload");
  await sleep(300);
  await press(page, "KeyO");
  await sleep(500);
  const reopened = await shoot("options-after-reload");
  // The music's bar runs from x 401 to 579 at y 152..162: filled to 80 of 100.
  const filled = regionStats(reopened, 440, 155, 20, 4), empty = regionStats(reopened, 560, 155, 15, 4);
  const storedAgain = await page.evaluate(keptSettings);
  check("after a reload the game reads the music and the key again",
        filled.r > 200 && filled.g > 150 && empty.r < 120 && /jump = Space, X/.test(storedAgain),
        `bar ${filled.r.toFixed(0)},${filled.g.toFixed(0)} / ${empty.r.toFixed(0)},${empty.g.toFixed(0)}`);
  await press(page, "Escape");
  await sleep(300);

  // An English browser: the page's texts and the story panel in English, the
  // desktop's English panel line for line.
  await speak("en-US,en");
  await page.evaluate("window.yulehopOldPage = true");
  await page.send("Page.reload", { ignoreCache: true });
  await page.waitFor(`!window.yulehopOldPage && document.getElementById("start-hint")?.classList.contains("ready")`,
                     60000, "the page to reload in English");
  const englishHint = await page.evaluate(`document.getElementById("start-hint").textContent`);
  check("an English browser's page speaks English",
        englishHint === "Click or press a key to start" &&
        (await page.evaluate("document.documentElement.lang")) === "en", englishHint);
  await press(page, "Space");
  await page.waitFor("window.yulehopFlips > 30", 30000, "the English title");
  await sleep(300);
  await press(page, "Enter");  // the list of packs
  await sleep(800);
  await press(page, "Enter");  // the ten levels
  await sleep(1500);
  const englishPanel = await shoot("panel-en");
  if (panelReferenceEnglish) {
    const reference = decodePng(readFileSync(panelReferenceEnglish));
    const share = changedShare(reference, englishPanel, 105, 95, 580, 230);
    const german = changedShare(panel, englishPanel, 105, 95, 580, 230);
    check("an English browser's story panel is the desktop's English one", share < 0.04 && german > 0.04,
          `${(share * 100).toFixed(1)}% of the text block differs from the desktop's English picture, ` +
          `${(german * 100).toFixed(1)}% from the German one`);
  }
  await press(page, "Escape");
  await sleep(500);
  await speak("de-DE,de");

  // A missing level file: the game's level error on its panel in the canvas
  // (its text also goes to the console), Return back to the title; Escape
  // there ends the game and the page thanks the player.
  await page.send("Page.addScriptToEvaluateOnNewDocument", { source: `
    window.addEventListener("DOMContentLoaded", () => {
      const create = window.createYulehop;
      window.createYulehop = (module) => {
        module.onRuntimeInitialized = () => module.FS_unlink("/dat/Santa.map0");
        return create(module);
      };
    });` });
  await page.evaluate("window.yulehopOldPage = true");
  await page.send("Page.reload", { ignoreCache: true });
  await page.waitFor(`!window.yulehopOldPage && document.getElementById("start-hint")?.classList.contains("ready")`,
                     60000, "the page to reload");
  await press(page, "Space");
  await page.waitFor("window.yulehopFlips > 30", 30000, "the title after the reload");
  await sleep(300);
  await press(page, "Enter");  // the list of packs
  await sleep(800);
  await press(page, "Enter");  // the ten levels
  const told = async () => page.console.some((l) => l.includes("Level 1 kann nicht gespielt werden.")) &&
                           page.console.some((l) => l.includes("Santa.map0"));
  for (let waited = 0; waited < 5000 && !(await told()); waited += 100) await sleep(100);
  await sleep(300);
  const errorPanel = await shoot("level-error");
  check("a missing level file shows the level error in the page",
        (await told()) && changedShare(title, errorPanel, 100, 50, 600, 400) > 0.5 &&
        (await page.evaluate(`document.getElementById("message").classList.contains("hidden")`)),
        `${(changedShare(title, errorPanel, 100, 50, 600, 400) * 100).toFixed(0)}% of the panel's place differs from the title`);
  await press(page, "Enter");
  await sleep(800);
  await press(page, "Escape");
  await page.waitFor(`!document.getElementById("thanks").classList.contains("hidden")`, 5000, "the end screen")
    .catch(() => {});
  await shoot("thanks");
  check("Escape on the title ends the game with the thanks screen",
        await page.evaluate(`!document.getElementById("thanks").classList.contains("hidden") &&
                             document.querySelector("#thanks h1").textContent === "Danke fürs Spielen!"`));
  const flipsAtEnd = await page.evaluate("window.yulehopFlips");
  await page.evaluate(`document.getElementById("again").click()`);
  await page.waitFor(`window.yulehopFlips > ${flipsAtEnd + 60}`, 30000, "a new game after play again").catch(() => {});
  check("the play-again button starts the game anew",
        (await page.evaluate("window.yulehopFlips")) > flipsAtEnd + 60 &&
        await page.evaluate(`document.getElementById("thanks").classList.contains("hidden")`));
} catch (error) {
  failedEarly = error;
  console.log("FAIL: " + error.message);
} finally {
  for (const line of page.console.filter((l) => failedEarly || /exception|abort|error/i.test(l)).slice(0, 30)) console.log("page: " + line);
  await chromium.close();
  server.close();
}
const failed = results.filter((r) => !r.ok).length + (failedEarly ? 1 : 0);
console.log(`${results.length - results.filter((r) => !r.ok).length} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
