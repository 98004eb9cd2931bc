// The game is told where its progress lives and which language the browser speaks (read before
// anything runs), and the saved progress comes back from IndexedDB into /save while the game
// starts: its first frame (the splash) reads none, and it opens its store once this is done.
// For QA, the page's address may choose the language and the advert list:
// korokuji.html?lang=ja&advert-list=http://127.0.0.1:8000/list.txt
(function () {
  var query = new URLSearchParams(location.search);
  var lang = query.get('lang') ||
      (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
  Module.arguments = ['--data-dir', '/save', '--lang', /^ja\b/i.test(lang) ? 'ja' : 'en'];
  var list = query.get('advert-list');
  if (list && /^https?:\/\//i.test(list)) Module.arguments.push('--advert-list', list);
})();
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  Module.korokujiSaveBack = false;
  FS.syncfs(true, function (err) {
    if (err) console.warn('korokuji: saved progress could not be read: ' + err);
    Module.korokujiStep('save');
    Module.korokujiSaveBack = true;
  });
});

// The game calls this after a frame that wrote to /save. One copy runs at a time; writes that
// arrive meanwhile are kept by the next one; Module.korokujiPending() tells whether any wait.
(function () {
  var inFlight = false, again = false;
  Module.korokujiPending = function () { return inFlight || again; };
  Module.korokujiKeep = function () {
    // Before the saved progress is back, /save is still empty: copying it would erase the save.
    if (!Module.korokujiSaveBack) return;
    if (inFlight) { again = true; return; }
    inFlight = true;
    FS.syncfs(false, function (err) {
      inFlight = false;
      if (err) console.warn('korokuji: progress could not be kept: ' + err);
      if (again) { again = false; Module.korokujiKeep(); }
    });
  };
  // Leaving the page: one last copy (the browser may not wait for it, but writes are copied
  // after every frame that made them, so at most the last frame's are at risk).
  window.addEventListener('pagehide', function () { Module.korokujiKeep(); });
})();

// Browsers start sound only from a player's gesture, and a tap on a phone counts as one when it
// ends (touchend, pointerup), not when it starts: SDL resumes its sound on touchstart and
// mousedown alone, once, which leaves a phone silent. Every gesture resumes the game's sound
// (music and effects, at the volumes the game set) until it plays.
(function () {
  function resume() {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resume, true);
  });
})();
