// The browser's kept folder (kept_folder.cpp): the settings folder lives in
// the page's IndexedDB. The storage answers only asynchronously and the game
// reads its settings first thing, so it is read in before main runs: the
// run waits for it as for its data file. The folder is where the game looks
// for its settings, $HOME/.config/yulehop, the page's home being Emscripten's.
Module["preRun"] = [].concat(Module["preRun"] || [], function keepSettingsFolder() {
  var folder = "/home/web_user/.config/yulehop";
  try {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    console.warn("yulehop: the settings will not be kept: " + e);
    return;
  }
  addRunDependency("yulehop-kept-folder");
  FS.syncfs(true, function (error) {
    if (error) console.warn("yulehop: the kept settings cannot be read: " + error);
    Module.yulehopKeptFolder = folder;
    removeRunDependency("yulehop-kept-folder");
  });
});
