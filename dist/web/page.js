// The page around the game: loads the wasm and data files, waits for a click
// or key (browsers keep sound off until then), runs the game on the canvas,
// scales the canvas to the window, and shows the end screen when the game ends.
"use strict";

(function () {
  const stage = document.getElementById("stage");
  const start = document.getElementById("start");
  const hint = document.getElementById("start-hint");
  const thanks = document.getElementById("thanks");
  const message = document.getElementById("message");
  let canvas = document.getElementById("canvas");

  // The browser's own use of these keys (scrolling, full screen) is kept off the game.
  const gameKeys = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", " ", "Spacebar",
                            "PageUp", "PageDown", "Enter", "Escape", "F11"]);

  let files = null;     // {wasm, data} once downloaded
  let game = null;      // the running module, while the game runs
  let waitingForGesture = false;
  let messageOpen = false;

  // --- Canvas size ---------------------------------------------------------
  function fitCanvas() {
    // The largest 4:3 box that fits; the CSS keeps the scaled pixels sharp.
    const scale = Math.min(stage.clientWidth / 800, stage.clientHeight / 600);
    canvas.style.width = Math.floor(800 * scale) + "px";
    canvas.style.height = Math.floor(600 * scale) + "px";
  }
  window.addEventListener("resize", fitCanvas);
  document.addEventListener("fullscreenchange", fitCanvas);

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => {});
  }
  document.getElementById("fullscreen").addEventListener("click", (event) => {
    toggleFullScreen();
    event.currentTarget.blur();
  });

  window.addEventListener("keydown", (event) => {
    if (event.key === "F11") {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    if (waitingForGesture) {
      event.preventDefault();
      begin();
      return;
    }
    if (game && gameKeys.has(event.key)) event.preventDefault();
  }, true);
  window.addEventListener("keyup", (event) => {
    if (game && gameKeys.has(event.key)) event.preventDefault();
  }, true);
  start.addEventListener("click", () => { if (waitingForGesture) begin(); });

  // --- Message boxes the game shows (for example a level file that cannot be read)
  document.getElementById("message-ok").addEventListener("click", () => {
    message.classList.add("hidden");
    messageOpen = false;
    canvas.focus();
  });
  function showMessageBox(caption, text) {
    document.getElementById("message-caption").textContent = caption;
    document.getElementById("message-text").textContent = text;
    message.classList.remove("hidden");
    messageOpen = true;
    document.getElementById("message-ok").focus();
  }

  // --- Loading ---------------------------------------------------------------
  async function download(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ": " + response.status + " " + response.statusText);
    return response.arrayBuffer();
  }

  Promise.all([download("yulehop.wasm"), download("yulehop.data")]).then(([wasm, data]) => {
    files = { wasm, data };
    hint.textContent = "Klicken oder eine Taste drücken zum Starten";
    hint.classList.add("ready");
    waitingForGesture = true;
  }).catch((error) => {
    hint.textContent = "Das Spiel konnte nicht geladen werden: " + error.message;
  });

  // --- Running ---------------------------------------------------------------
  function freshCanvas() {
    // A new canvas for each run, so nothing of the last run's drawing context stays.
    const next = canvas.cloneNode(false);
    canvas.replaceWith(next);
    canvas = next;
    fitCanvas();
  }

  function begin() {
    waitingForGesture = false;
    start.classList.add("hidden");
    thanks.classList.add("hidden");
    freshCanvas();
    canvas.focus();
    const module = {
      canvas,
      wasmBinary: files.wasm,
      getPreloadedPackage: () => files.data.slice(0),
      showMessageBox,
      messageBoxOpen: () => messageOpen,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onExit: () => finished(),
      onAbort: (what) => failed(what),
    };
    window.yulehopGame = module;
    createYulehop(module).then((instance) => { game = instance; window.yulehopGame = instance; });
    game = module;
  }

  function finished() {
    game = null;
    thanks.classList.remove("hidden");
    document.getElementById("again").focus();
  }

  function failed(what) {
    game = null;
    showMessageBox("Yulehop", "Das Spiel wurde unerwartet beendet: " + what);
  }

  document.getElementById("again").addEventListener("click", () => begin());

  // For the browser test: the state of the game's sound output.
  window.yulehopAudioState = () => {
    const sdl = window.yulehopGame && window.yulehopGame.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : "none";
  };

  fitCanvas();
})();
