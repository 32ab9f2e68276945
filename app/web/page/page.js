// The page around the game: the save folder kept in the browser's storage (IndexedDB), the
// script commands of window.riffhouse.run, and the saves written when the page is hidden.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const waiting = new Map();
  let nextId = 1;
  let started;
  const ready = new Promise((resolve) => { started = resolve; });

  // One copy into the browser's storage at a time; saves made meanwhile go with the next.
  let persisting = false;
  let again = false;
  let persisted = [];
  function persist() {
    if (persisting) {
      again = true;
      return;
    }
    persisting = true;
    FS.syncfs(false, (error) => {
      persisting = false;
      if (error) console.error('riffhouse: cannot keep the save in the browser: ' + error);
      if (again) {
        again = false;
        persist();
        return;
      }
      persisted.forEach((resolve) => resolve());
      persisted = [];
    });
  }

  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [() => {
      // The saves of earlier visits are in the folder before the game opens it.
      FS.mkdir('/save');
      FS.mount(IDBFS, {}, '/save');
      addRunDependency('saves');
      FS.syncfs(true, (error) => {
        if (error) console.error('riffhouse: cannot read the save from the browser: ' + error);
        removeRunDependency('saves');
      });
    }],
    riffhousePersist: persist,
    riffhouseStarted: () => {
      status.remove();
      started();
    },
    riffhouseAnswer: (id, answers) => {
      const resolve = waiting.get(id);
      waiting.delete(id);
      if (resolve) resolve(answers);
    },
    onAbort: (what) => {
      status.textContent = 'Riffhouse stopped: ' + what;
    },
  };

  window.riffhouse = {
    ready,
    // Script commands, one a line, as `--script -` takes them; a promise of their answers.
    run: (text) => ready.then(() => new Promise((resolve) => {
      const id = nextId++;
      waiting.set(id, resolve);
      Module.ccall('riffhouse_run', null, ['number', 'string'], [id, String(text)]);
    })),
    // A promise kept once every save made so far is in the browser's storage.
    persisted: () => ready.then(() => new Promise((resolve) => {
      if (persisting) persisted.push(resolve);
      else resolve();
    })),
  };

  // The saves pending are committed, and the whole folder copied: the preferences and the
  // analytics are files beside the save that no commit copies by itself.
  const flush = () => ready.then(() => {
    Module._riffhouse_flush();
    persist();
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
})();
