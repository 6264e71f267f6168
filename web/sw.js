// The offline copy: one build of the site, whole, in a cache named by the build's content hash
// (the page registers sw.js?build=HASH). Installing fetches the build's file list and every
// file on it, each checked against its hash: a server that changed builds meanwhile fails the
// install instead of leaving a mix. While this worker is active, the site's files come from
// its cache only; a newer build installs beside it and takes over at the next start.
"use strict";

const BUILD = new URL(self.location.href).searchParams.get("build") || "";
const CACHE = "luminapo-" + BUILD;

async function hex(buffer) {
  const digest = await crypto.subtle.digest("SHA-256", buffer);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
}

async function install() {
  const list = await (await fetch("build.json", { cache: "no-store" })).json();
  if (list.id !== BUILD) throw new Error(`the server holds build ${list.id}, not ${BUILD}`);
  const cache = await caches.open(CACHE);
  const names = Object.keys(list.files);
  const responses = await Promise.all(
    names.map(async (name) => {
      const response = await fetch(name, { cache: "no-cache" });  // revalidated: a 304 reuses the bytes the page just loaded
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      const body = await response.clone().arrayBuffer();
      if ((await hex(body)) !== list.files[name].sha256) throw new Error(`${name} is not of build ${BUILD}`);
      return response;
    }),
  );
  // Only once every file is in hand: a cache under this name is always the whole build.
  await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
  await cache.put("./", await cache.match("index.html").then((r) => r.clone()));
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    install().catch(async (e) => {
      await caches.delete(CACHE);
      throw e;
    }),
  );
});

self.addEventListener("activate", (event) => {
  // No page of an older build is open any more (or this worker would still be waiting).
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("luminapo-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

// A page that finds a newer build installed asks it to take over before its game starts.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === "build.json") return;  // the page's look for a newer build goes to the server
  if (name === "") name = "index.html";  // the game's own address, with or without a query
  event.respondWith(
    caches.open(CACHE).then(async (cache) => (await cache.match(name)) || fetch(request)),
  );
});
