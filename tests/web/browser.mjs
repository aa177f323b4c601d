// Drives headless Chromium over the DevTools protocol: starts a static server
// on 127.0.0.1 for a folder, opens a page, presses real keys, takes
// screenshots and decodes them. Needs node's --experimental-websocket.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { inflateSync } from "node:zlib";

// Counts the game's frames: each flip clears the canvas once (WebGL) or puts
// the whole picture once (2D canvas), whichever renderer SDL picked.
export const flipCounter = `
  window.yulehopFlips = 0;
  for (const proto of [window.WebGLRenderingContext && WebGLRenderingContext.prototype,
                       window.WebGL2RenderingContext && WebGL2RenderingContext.prototype]) {
    if (!proto) continue;
    const clear = proto.clear;
    proto.clear = function (...a) { window.yulehopFlips++; return clear.apply(this, a); };
  }
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...a) {
    window.yulehopFlips++; return put.apply(this, a);
  };`;

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// python3 -m http.server on a port the system picks.
export async function serve(folder) {
  const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "-d", folder],
                       { stdio: ["ignore", "pipe", "pipe"] });
  const port = await new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => reject(new Error("http.server did not start: " + seen)), 15000);
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const match = /port (\d+)/.exec(seen);
      if (match) { clearTimeout(timer); resolve(Number(match[1])); }
    });
    server.stderr.on("data", () => {});  // request log
    server.on("exit", (code) => reject(new Error("http.server exited with " + code)));
  });
  return { port, close: () => server.kill() };
}

// extraArgs: more of Chromium's switches, e.g. --disable-frame-rate-limit.
export async function launchChromium(width, height, extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), "yulehop-chromium-"));
  const args = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--autoplay-policy=user-gesture-required",
                `--user-data-dir=${profile}`, "--remote-debugging-port=0",
                `--window-size=${width},${height}`, ...extraArgs, "about:blank"];
  const browser = spawn("/usr/bin/chromium", args, { stdio: ["ignore", "ignore", "pipe"] });
  browser.stderr.on("data", () => {});
  const portFile = join(profile, "DevToolsActivePort");
  for (let i = 0; i < 300 && !existsSync(portFile); ++i) await sleep(100);
  if (!existsSync(portFile)) throw new Error("Chromium did not open its DevTools port");
  let port = 0;
  for (let i = 0; i < 50 && !port; ++i) {
    port = Number(readFileSync(portFile, "utf8").split("\n")[0]);
    if (!port) await sleep(100);
  }
  let pages = [];
  for (let i = 0; i < 50; ++i) {
    pages = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    if (pages.some((p) => p.type === "page")) break;
    await sleep(100);
  }
  const target = pages.find((p) => p.type === "page");
  const page = await connect(target.webSocketDebuggerUrl);
  return {
    page,
    pid: browser.pid,
    close: async () => {
      page.close();
      browser.kill();
      await new Promise((resolve) => { browser.on("exit", resolve); setTimeout(resolve, 3000); });
      try {
        rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
      } catch (error) {
        console.log(`note: could not remove ${profile}: ${error.code}`);
      }
    },
  };
}

async function connect(url) {
  const socket = new WebSocket(url);
  await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });
  let nextId = 1;
  const waiting = new Map();
  const console = [];
  socket.onmessage = (event) => {
    const message = JSON.parse(event.data);
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.error) reject(new Error(message.error.message));
      else resolve(message.result);
    } else if (message.method === "Runtime.consoleAPICalled") {
      console.push(message.params.args.map((a) => a.value).join(" "));
    } else if (message.method === "Runtime.exceptionThrown") {
      console.push("exception: " + message.params.exceptionDetails.text + " " +
                   (message.params.exceptionDetails.exception?.description ?? ""));
    }
  };
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, { resolve, reject });
    socket.send(JSON.stringify({ id, method, params }));
  });
  await send("Page.enable");
  await send("Runtime.enable");
  return {
    send,
    console,
    close: () => socket.close(),
    async evaluate(expression) {
      const result = await send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
      if (result.exceptionDetails) throw new Error(result.exceptionDetails.text);
      return result.result.value;
    },
    async waitFor(expression, timeoutMs, what) {
      const end = Date.now() + timeoutMs;
      for (;;) {
        // A page that is still navigating answers with an error: ask again.
        if (await this.evaluate(expression).catch(() => false)) return;
        if (Date.now() > end) throw new Error("timed out waiting for " + what);
        await sleep(100);
      }
    },
    async screenshot() {
      const { data } = await send("Page.captureScreenshot", { format: "png" });
      return Buffer.from(data, "base64");
    },
  };
}

// Key presses as a person's keyboard sends them.
const keys = {
  Enter: { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" },
  Escape: { key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 },
  ArrowRight: { key: "ArrowRight", code: "ArrowRight", windowsVirtualKeyCode: 39 },
  ArrowLeft: { key: "ArrowLeft", code: "ArrowLeft", windowsVirtualKeyCode: 37 },
  Space: { key: " ", code: "Space", windowsVirtualKeyCode: 32, text: " " },
  ArrowDown: { key: "ArrowDown", code: "ArrowDown", windowsVirtualKeyCode: 40 },
  KeyO: { key: "o", code: "KeyO", windowsVirtualKeyCode: 79, text: "o" },
  KeyX: { key: "x", code: "KeyX", windowsVirtualKeyCode: 88, text: "x" },
};

export async function keyDown(page, name) {
  const k = keys[name];
  await page.send("Input.dispatchKeyEvent", { type: k.text ? "keyDown" : "rawKeyDown", ...k,
                                              nativeVirtualKeyCode: k.windowsVirtualKeyCode });
}

export async function keyUp(page, name) {
  const k = keys[name];
  await page.send("Input.dispatchKeyEvent", { type: "keyUp", key: k.key, code: k.code,
                                              windowsVirtualKeyCode: k.windowsVirtualKeyCode,
                                              nativeVirtualKeyCode: k.windowsVirtualKeyCode });
}

// Holds the key long enough for the game's 60 Hz keyboard poll to see it.
export async function press(page, name, holdMs = 150) {
  await keyDown(page, name);
  await sleep(holdMs);
  await keyUp(page, name);
}

// A PNG as { width, height, pixel(x, y) -> [r, g, b] } (8-bit RGB or RGBA, no interlace).
export function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const chunks = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString("ascii", offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error("unsupported PNG");
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error("unsupported PNG colour type " + body[9]);
    } else if (type === "IDAT") {
      chunks.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + i] = (line[i] + predicted) & 0xff;
    }
  }
  return {
    width, height,
    pixel(x, y) {
      const at = y * stride + x * channels;
      return [pixels[at], pixels[at + 1], pixels[at + 2]];
    },
  };
}
