// The page's side of the game, placed ahead of the game's own script: where
// its output goes, what it is started with, the storage that keeps progress,
// and how it tells that it has ended. Worker threads load this script too;
// there none of it applies.
if (typeof document !== 'undefined') {
  const params = new URLSearchParams(location.search);
  // Every line the game writes is kept for whoever drives the page; the
  // console stays quiet.
  window.gameLog = [];
  Module.print = line => window.gameLog.push(line);
  Module.printErr = line => window.gameLog.push(line);
  Module.canvas = document.getElementById('canvas');

  // ?args=... is the command line, split at blanks; ?play=PATH fetches that
  // play script from this site and runs it headless.
  const args = (params.get('args') || '').split(/\s+/).filter(a => a.length > 0);
  Module.arguments = args;
  const playPath = params.get('play');

  let ended = false;
  const end = status => {
    if (ended) return;
    ended = true;
    saveNow(() => { document.title = 'exit ' + status; });
  };
  Module.gameEnded = end;
  Module.onExit = end;
  Module.onAbort = what => {
    window.gameLog.push('aborted: ' + what);
    end(134);
  };
  window.addEventListener('error', e => {
    window.gameLog.push('error: ' + e.message);
    end(134);
  });

  // Pushed behind what emscripten queued there (the content's loading).
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    if (!playPath) return;
    // A plain name on this origin: no scheme, host or climbing out of the site.
    if (!/^[A-Za-z0-9_][A-Za-z0-9_./-]*\.play$/.test(playPath) || playPath.includes('..')) {
      window.gameLog.push('play: not a play script on this site: ' + playPath);
      addRunDependency('play-script');  // never removed: the game does not start
      end(2);
      return;
    }
    addRunDependency('play-script');
    fetch(playPath).then(response => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.text();
    }).then(text => {
      const file = '/play/' + playPath.split('/').pop();
      FS.mkdirTree('/play');
      FS.writeFile(file, text);
      args.unshift('--headless', '--script', file);
      removeRunDependency('play-script');
    }).catch(error => {
      window.gameLog.push('play: cannot fetch ' + playPath + ': ' + error.message);
      end(2);
    });
  });

  // Folders kept in the browser's storage (IndexedDB): read back when the game
  // asks, written after each commit, when the page is hidden and at the end.
  // Whole files are written at each save.
  const kept = [];
  let saving = false, again = false, afterSave = [];
  Module.keepFolder = folder => new Promise(resolve => {
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      resolve(String(e));
      return;
    }
    FS.syncfs(true, error => {
      if (error) {
        resolve(String(error));
        return;
      }
      kept.push(folder);
      resolve('');
    });
  });
  const saveNow = done => {
    if (done) afterSave.push(done);
    if (kept.length === 0) {
      afterSave.splice(0).forEach(f => f());
      return;
    }
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, error => {
      if (error) window.gameLog.push('settings: the browser did not store them (' + error + ')');
      saving = false;
      if (again) {
        again = false;
        saveNow();
        return;
      }
      afterSave.splice(0).forEach(f => f());
    });
  };
  Module.saveKeptFolders = () => saveNow();
  window.addEventListener('pagehide', () => saveNow());
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') saveNow();
  });
}

// The page on a phone or a tablet: the loading picture until the game's first
// picture, the turn-the-phone picture while it is held upright, the game
// waiting while the page is hidden or upright, the whole screen and landscape
// from the first tap, and the site kept for playing offline.
if (typeof document !== 'undefined') {
  const root = document.documentElement;
  let started = false;  // the game runs: it can be asked to wait
  let asked = false;    // what it was last asked
  Module.pictureShown = () => root.classList.add('playing');

  // A touch screen (a phone or a tablet, or one emulated) held taller than wide.
  const touchScreen = () => navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
  const upright = () => touchScreen() && innerHeight > innerWidth;
  const follow = () => {
    root.classList.toggle('upright', upright());
    const wait = document.visibilityState === 'hidden' || upright();
    if (!started || wait === asked) return;
    asked = wait;
    _pageAsksToWait(wait ? 1 : 0);
  };
  Module.gameRuns = () => {
    started = true;
    follow();
  };
  for (const event of ['resize', 'orientationchange', 'pageshow', 'pagehide'])
    window.addEventListener(event, follow);
  document.addEventListener('visibilitychange', follow);
  follow();

  // For drivers and developers: what the game shows now, where each of its
  // controls answers a touch and where an object is (CSS pixels of the page).
  const withStackString = (text, call) => {
    const saved = stackSave();
    try {
      return call(allocateUTF8OnStack(text));
    } finally {
      stackRestore(saved);
    }
  };
  const ask = call => (started ? JSON.parse(UTF8ToString(call())) : null);
  window.gameState = () => ask(_pageGameState);
  window.gameControls = () => ask(_pageControls);
  window.sceneObject = name => ask(() => withStackString(name, _pageObject));

  // The first tap on a touch screen asks for the whole screen, then for
  // landscape; browsers that refuse either leave the page as it is.
  let tapped = false;
  const wholeScreen = () => {
    if (tapped || !touchScreen()) return;
    tapped = true;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null))
      .catch(() => {});
  };
  window.addEventListener('touchend', wholeScreen, { capture: true });
  // Two fingers and long presses reach the game only: no zoom, no menu.
  document.addEventListener('gesturestart', e => e.preventDefault());
  window.addEventListener('contextmenu', e => e.preventDefault(), { capture: true });
  window.addEventListener('dblclick', e => e.preventDefault(), { capture: true });

  // The site is kept by a service worker, so the game plays offline after
  // the first visit. A page that was kept and sees a newer site take over
  // before it shows anything loads again, so it runs one version whole.
  if ('serviceWorker' in navigator && !new URLSearchParams(location.search).has('play')) {
    const keptBefore = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (keptBefore && !root.classList.contains('playing')) location.reload();
    });
    navigator.serviceWorker.register('service-worker.js').catch(error => {
      window.gameLog.push('offline: the site is not kept (' + error.message + ')');
    });
  }
}
