// Runs in the game's module before the game starts (linked with --pre-js). It puts the saves
// in place, takes the profile's lock, and turns the browser's back gesture into the phone's back
// key. The page (shell.html) starts the game with a tap, which also lets the sound play.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/unread';
  FS.mkdir(dir);
  ENV.UNREAD_DATA_DIR = dir;
  var persistent = typeof indexedDB !== 'undefined';
  if (persistent) FS.mount(IDBFS, {}, dir);

  // The saves are read from IndexedDB before anything reads them.
  if (persistent) {
    addRunDependency('unread-saves');
    FS.syncfs(true, function (error) {
      if (error) console.warn('Unread: the saves could not be read back: ' + error);
      removeRunDependency('unread-saves');
    });
  }

  // One tab plays on the profile at a time: the lock is held as long as the page lives.
  if (typeof navigator !== 'undefined' && navigator.locks) {
    addRunDependency('unread-lock');
    navigator.locks.request('unread-saves', { ifAvailable: true }, function (lock) {
      Module.unreadTabLock = !!lock;
      removeRunDependency('unread-lock');
      if (lock) return new Promise(function () {});
    });
  }

  // Writes back to IndexedDB after every save the game makes; those asked for while one is
  // under way go together once it ends.
  var writing = false, again = false;
  Module.unreadPersist = function () {
    if (!persistent) return;
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.warn('Unread: the saves could not be written: ' + error);
      if (again) { again = false; Module.unreadPersist(); }
      else if (Module.unreadPersisted) Module.unreadPersisted();
    });
  };
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module.unreadPersist();
    });
    window.addEventListener('pagehide', function () { Module.unreadPersist(); });
    // The back gesture: one page of history of our own, given back each time it is used.
    history.pushState({ unread: true }, '');
    window.addEventListener('popstate', function () {
      history.pushState({ unread: true }, '');
      if (Module._unread_browser_back) Module._unread_browser_back();
    });
  }
});
