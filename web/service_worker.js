// The game's service worker: keeps every file of one build in a cache of its own, so that the
// installed game starts and plays with no network. web/page_files.mjs stamps the version and the
// file list in.
//
// A new build is a new worker: it fetches all of its files into a new cache while the old build
// goes on playing from the old one, and takes over only when no page of the old build is left
// open (the next start). Each worker answers from its own cache only, so a start never mixes
// files of two builds; the old cache goes when the new worker takes over.
const CACHE = 'korokuji-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, {cache: 'reload'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('korokuji-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (whatever the query: the page takes its language and QA
// settings from it); anything else, such as the icon adverts, from the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, {ignoreSearch: true}))
    .then((hit) => hit || fetch(request)));
});
