// The page's script keeps the save folder in IndexedDB; while the saved progress is still coming
// back (the game starts meanwhile) the folder is empty, and copying it then would erase the save.
// Runs web/pre.js against a stand-in file system: a copy asked for before the progress is back
// (the page left early) is not made; one asked for after it is.
//   node web/test/save_guard.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';

const script = fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), '../pre.js'), 'utf8');
const calls = [];
let bringBack = null;
const listeners = {};
const context = {
  Module: {korokujiStep() {}},
  FS: {
    mkdir() {},
    mount() {},
    syncfs(populate, done) {
      calls.push(populate ? 'read' : 'copy');
      if (populate) bringBack = done;
      else done(null);
    },
  },
  IDBFS: {},
  URLSearchParams,
  location: {search: ''},
  navigator: {languages: ['en']},
  console,
  window: {addEventListener: (type, fn) => { listeners[type] = fn; }},
  document: {addEventListener() {}},
};
vm.runInNewContext(script, context);
for (const run of context.Module.preRun) run();
assert.deepEqual(calls, ['read'], 'the saved progress is asked back at the start');

listeners.pagehide();  // the player leaves before it is back
assert.deepEqual(calls, ['read'], 'a copy of the still empty folder was made');
assert.equal(context.Module.korokujiPending(), false);

bringBack(null);
assert.equal(context.Module.korokujiSaveBack, true);
listeners.pagehide();
assert.deepEqual(calls, ['read', 'copy'], 'once the progress is back, leaving keeps it');
console.log('save guard test: passed');
