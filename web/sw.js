// The page's service worker: keeps the page, the game and its content so a second visit plays with
// no network. The fonts of fonts/ (CJK, Thai) are kept once the game has fetched them: a player who
// never chose those languages never downloads them. Each build names its own cache; the caches of
// older builds are deleted when it starts.
const CACHE = "@CACHE_NAME@";
const FILES = ["./", @FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("munchlane-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The page's own files come from the cache (the query string is the page's options, not another
// page); anything else, such as a script named in the query, goes to the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: url.pathname.endsWith("/") || url.pathname.endsWith("/index.html") })
        .then((hit) => hit || fetch(event.request).then((response) => {
          if (response.ok && url.pathname.includes("/fonts/")) cache.put(event.request, response.clone());
          return response;
        }))));
});
