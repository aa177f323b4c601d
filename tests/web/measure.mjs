// Figures of the browser build in headless Chromium: the CPU time of all of
// Chromium's processes and the game's frames, second by second, over a
// stretch of the title and of level 1 (Santa standing, the snow falling).
//
//   node --experimental-websocket tests/web/measure.mjs BUILD_WEB_DIR [--seconds 30] [--chromium-flag F]...
//
// Three rates: the page's animation frames (the display's rate), the flips
// that reached the canvas (an unchanged picture is not presented: on the
// title the figures step every third frame) and the game's own frames where
// the build counts them (Module.yulehopGameFrames).
import { readFileSync, readdirSync } from "node:fs";
import { execSync } from "node:child_process";
import { serve, launchChromium, press, sleep, flipCounter } from "./browser.mjs";

const args = process.argv.slice(2);
const folder = args[0];
const seconds = args.includes("--seconds") ? Number(args[args.indexOf("--seconds") + 1]) : 30;
if (!folder) {
  console.error("usage: measure.mjs BUILD_WEB_DIR [--seconds N]");
  process.exit(2);
}
const chromiumFlags = args.flatMap((arg, i) => (args[i - 1] === "--chromium-flag" ? [arg] : []));
const ticksPerSecond = Number(execSync("getconf CLK_TCK").toString());

// The game's flips, as play_test.mjs counts them, and the page's animation frames.
const frameCounter = flipCounter + `
  window.yulehopAnimationFrames = 0;
  const countFrame = () => { window.yulehopAnimationFrames++; requestAnimationFrame(countFrame); };
  requestAnimationFrame(countFrame);`;

// User and system CPU seconds of a process and all its descendants.
function treeCpuSeconds(root) {
  const parent = new Map(), ticks = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try { stat = readFileSync(`/proc/${name}/stat`, "utf8"); } catch { continue; }
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    parent.set(Number(name), Number(fields[1]));
    ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
  }
  let total = 0;
  for (const [pid, used] of ticks) {
    for (let at = pid; at > 1; at = parent.get(at) ?? 0)
      if (at === root) { total += used; break; }
  }
  return total / ticksPerSecond;
}

const counters = `[window.yulehopFlips, window.yulehopAnimationFrames,
                   (window.yulehopGame && window.yulehopGame.yulehopGameFrames) ?? -1]`;

async function measure(chromium, page, scene) {
  const perSecond = [];
  const cpuBefore = treeCpuSeconds(chromium.pid);
  const start = Date.now();
  const first = await page.evaluate(counters);
  let flips = first[0];
  for (let second = 1; second <= seconds; ++second) {
    await sleep(start + second * 1000 - Date.now());
    const now = await page.evaluate("window.yulehopFlips");
    perSecond.push(now - flips);
    flips = now;
  }
  const last = await page.evaluate(counters);
  const elapsed = (Date.now() - start) / 1000;
  const cpu = treeCpuSeconds(chromium.pid) - cpuBefore;
  const rate = (i) => ((last[i] - first[i]) / elapsed).toFixed(2);
  console.log(`${scene}: game frames ${first[2] < 0 ? "(not counted)" : rate(2)} a second, ` +
              `flips shown ${rate(0)} (each second ${Math.min(...perSecond)}..${Math.max(...perSecond)}), ` +
              `animation frames ${rate(1)}, CPU ${(100 * cpu / elapsed).toFixed(1)}% of one core ` +
              `(${cpu.toFixed(2)} s in ${elapsed.toFixed(1)} s)`);
}

const server = await serve(folder);
const chromium = await launchChromium(800, 600, chromiumFlags);
const page = chromium.page;
try {
  await page.send("Emulation.setDeviceMetricsOverride", { width: 800, height: 600, deviceScaleFactor: 1, mobile: false });
  await page.send("Page.addScriptToEvaluateOnNewDocument", { source: frameCounter });
  await page.send("Page.navigate", { url: `http://127.0.0.1:${server.port}/yulehop.html` });
  await page.waitFor(`document.getElementById("start-hint")?.classList.contains("ready")`, 60000, "the page to load");
  await press(page, "Space");
  await page.waitFor("window.yulehopFlips > 60", 30000, "the game's first frames");
  await sleep(2000);
  await measure(chromium, page, "title");
  await press(page, "Enter");  // the pack choice
  await sleep(800);
  await press(page, "Enter");  // level 1 and its panel
  await sleep(1500);
  await press(page, "Enter");  // the panel closes
  await sleep(2000);
  await measure(chromium, page, "level 1");
} finally {
  await chromium.close();
  server.close();
}
