// The page around the game: loads the wasm and data files, waits for a click
// or key (browsers keep sound off until then), runs the game on the canvas,
// scales the canvas to the window, and shows the end screen when the game ends.
"use strict";

(function () {
  // --- The page's language ------------------------------------------------------
  // The page speaks as the game does: the first of the browser's languages
  // that the game has, else English. The German is the page's own text.
  const pageTexts = {
    en: {
      lead: "Santa is looking for his stolen presents: ten levels before Christmas Eve.",
      loading: "Loading …",
      key: "Key", onTitle: "On the title menu", inGame: "In the game",
      upDown: "Up / Down", upDownTitle: "choose Start Game or Exit Game", upDownGame: "Up jumps too",
      enter: "Enter", enterTitle: "take the chosen item", enterGame: "close the story panel",
      leftRight: "Left / Right", leftRightGame: "run",
      space: "Space", spaceGame: "jump (once more in mid-air after walking off an edge)",
      pages: "Page Up / Page Down", pagesGame: "switch between the levels reached",
      escTitle: "leave the game", escGame: "back to the title menu",
      f11: "full screen on or off",
      notes: "Fonts: Liberation Sans and Liberation Mono, SIL Open Font License 1.1 " +
        "(<a href=\"LICENSE-fonts.txt\" target=\"_blank\">licence text</a>). " +
        "Pictures, sounds and music belong to the game.",
      thanks: "Thanks for playing!", again: "Play again",
      fullScreen: "Full screen", fullScreenTitle: "Full screen (F11)",
      ready: "Click or press a key to start",
      notLoaded: "The game could not be loaded: ",
      ended: "The game ended unexpectedly: ",
    },
    fr: {
      lead: "Le Père Noël cherche ses cadeaux volés : dix niveaux avant le soir de Noël.",
      loading: "Chargement …",
      key: "Touche", onTitle: "Au menu du titre", inGame: "En jeu",
      upDown: "Haut / Bas", upDownTitle: "choisir Start Game ou Exit Game", upDownGame: "Haut fait aussi sauter",
      enter: "Entrée", enterTitle: "prendre le choix", enterGame: "fermer le panneau de l'histoire",
      leftRight: "Gauche / Droite", leftRightGame: "courir",
      space: "Espace", spaceGame: "sauter (encore une fois en l'air après avoir quitté un bord)",
      pages: "Page préc. / Page suiv.", pagesGame: "passer d'un niveau atteint à l'autre",
      escTitle: "quitter le jeu", escGame: "retour au menu du titre",
      f11: "plein écran ou non",
      notes: "Polices : Liberation Sans et Liberation Mono, SIL Open Font License 1.1 " +
        "(<a href=\"LICENSE-fonts.txt\" target=\"_blank\">texte de la licence</a>). " +
        "Les images, les sons et la musique font partie du jeu.",
      thanks: "Merci d'avoir joué !", again: "Rejouer",
      fullScreen: "Plein écran", fullScreenTitle: "Plein écran (F11)",
      ready: "Clique ou appuie sur une touche pour commencer",
      notLoaded: "Le jeu n'a pas pu être chargé : ",
      ended: "Le jeu s'est arrêté de façon inattendue : ",
    },
    de: {
      ready: "Klicken oder eine Taste drücken zum Starten",
      notLoaded: "Das Spiel konnte nicht geladen werden: ",
      ended: "Das Spiel wurde unerwartet beendet: ",
    },
  };
  function pageLanguage() {
    const preferred = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    for (const name of preferred) {
      const code = String(name || "").slice(0, 2).toLowerCase();
      if (pageTexts[code]) return code;
    }
    return "en";
  }
  const language = pageLanguage();
  const said = pageTexts[language];
  document.documentElement.lang = language;
  if (language !== "de") {
    for (const element of document.querySelectorAll("[data-text]")) element.textContent = said[element.dataset.text];
    for (const element of document.querySelectorAll("[data-html]")) element.innerHTML = said[element.dataset.html];
    for (const element of document.querySelectorAll("[data-title]")) element.title = said[element.dataset.title];
  }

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
    hint.textContent = said.ready;
    hint.classList.add("ready");
    waitingForGesture = true;
  }).catch((error) => {
    hint.textContent = said.notLoaded + error.message;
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
    showMessageBox("Yulehop", said.ended + what);
  }

  document.getElementById("again").addEventListener("click", () => begin());

  // For the browser test: the state of the game's sound output.
  window.yulehopAudioState = () => {
    const sdl = window.yulehopGame && window.yulehopGame.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : "none";
  };

  fitCanvas();
})();
