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
