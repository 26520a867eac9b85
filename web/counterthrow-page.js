// The page around the game's WebAssembly: the game's flags from the page's address, the data folder
// kept in the browser's storage (IndexedDB) across reloads, and the console as the game's log.
'use strict';
(function () {
  const DATA_DIR = '/data';
  const PERIODIC_PERSIST_MS = 5000;
  const status = document.getElementById('status');

  // Only the flags that mean something in a page come from its address; the game checks the values
  // as it does on the command line. ?seed=7&autoplay&stage=1&section=1&bot-skill=good&verbose
  function argumentsFromAddress(search) {
    const params = new URLSearchParams(search);
    const args = ['--data-dir', DATA_DIR];
    for (const name of ['seed', 'stage', 'section', 'bot-skill']) {
      if (params.has(name)) args.push('--' + name, params.get(name));
    }
    for (const name of ['autoplay', 'verbose']) {
      if (params.has(name) && params.get(name) !== '0' && params.get(name) !== 'false') args.push('--' + name);
    }
    const width = Math.round(window.innerWidth), height = Math.round(window.innerHeight);
    if (width >= 64 && height >= 64) args.push('--window', width + 'x' + height);
    return args;
  }

  // One copy to IndexedDB at a time; a change during a copy earns one more copy after it.
  // The counts tell a test when a copy that began after a save has finished.
  let persisting = false, persistAgain = false;
  function persist() {
    if (!Module.ctStorageReady) return;
    if (persisting) { persistAgain = true; return; }
    persisting = true;
    Module.ctPersistStarted++;
    FS.syncfs(false, function (error) {
      persisting = false;
      if (error) console.warn('[warning] The data folder could not be copied to the browser storage: ' + error);
      Module.ctPersistFinished++;
      if (persistAgain) { persistAgain = false; persist(); }
    });
  }

  // The game's log: spdlog's "[level] text" lines on the error stream, its reports on the other.
  // The command line's own complaints ("counterthrow: ...", a flag of the address it refused) keep
  // the game from starting: the page says so rather than stay black.
  let stopped = false;  // a reason to stop stays on the page
  function logLine(text) {
    if (text.startsWith('[error]') || text.startsWith('[critical]')) console.error(text);
    else if (text.startsWith('[warning]')) console.warn(text);
    else if (text.startsWith('counterthrow: ')) {
      console.error(text);
      Module.setStatus('The game could not start: ' + text.slice('counterthrow: '.length));
      stopped = true;
    } else console.log(text);
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: argumentsFromAddress(window.location.search),
    print: function (text) { console.log(text); },
    printErr: logLine,
    ctPersist: persist,
    ctPersistStarted: 0,
    ctPersistFinished: 0,
    setStatus: function (text) {
      if (stopped) return;
      status.textContent = text;
      status.style.display = text ? 'block' : 'none';
    },
    preRun: [function () {
      FS.mkdir(DATA_DIR);
      FS.mount(FS.filesystems.IDBFS, {}, DATA_DIR);
      Module.addRunDependency('ct-storage');
      // What the earlier visits stored comes back before the game starts.
      FS.syncfs(true, function (error) {
        if (error) console.warn('[warning] The browser storage could not be read; this visit starts fresh: ' + error);
        // The folder is the player's alone, as the game wants its data folder to be.
        FS.chmod(DATA_DIR, 0o700);
        Module.ctStorageReady = true;
        Module.removeRunDependency('ct-storage');
      });
    }],
    onRuntimeInitialized: function () {
      Module.setStatus('');
      Module.ctStartTime = performance.now();
    },
    ctGameEnded: function () { persist(); },
    onAbort: function (what) {
      Module.setStatus('The game stopped: ' + what);
      stopped = true;
    },
  };
  window.addEventListener('error', function (event) {
    Module.setStatus('The game stopped: ' + event.message);
  });
  // The service logs append as the game plays: copy them now and then, and when the page goes away.
  setInterval(persist, PERIODIC_PERSIST_MS);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') persist();
  });
  window.addEventListener('pagehide', persist);
})();
