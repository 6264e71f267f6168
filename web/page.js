// The page around the game's canvas: what only the page can do for the game (web page slots as
// iframes, new tabs, the back gesture, the sound's start, the canvas's size), the download with
// its progress bar, the offline copy, and the Module settings emscripten's output reads.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const stage = document.getElementById("stage");
  const layer = document.getElementById("views");
  const notice = document.getElementById("notice");
  const noticeText = document.getElementById("notice-text");
  const bar = document.getElementById("progress");
  const params = new URLSearchParams(location.search);
  const tracing = params.has("trace");
  // Written into the page by the build: its content hash and the byte size of each download.
  const build = window.lumiBuild || { id: "", sizes: {} };

  // Ad pages run scripts and forms and may open popups, which leave the sandbox so that a
  // link opened from a slot is an ordinary tab. No same-origin access (the page cannot reach
  // the game's storage) and no top navigation (it cannot take the game's tab away).
  const SANDBOX = "allow-scripts allow-forms allow-popups allow-popups-to-escape-sandbox";
  const views = new Map();  // id -> {frame, rect: [x, y, w, h] in CSS pixels}

  function call(name, ...args) {
    const fn = window.Module && Module["_" + name];
    if (fn) fn(...args);
  }

  function placeFrame(v) {
    const [x, y, w, h] = v.rect;
    const s = v.frame.style;
    s.left = x + "px";
    s.top = y + "px";
    s.width = w + "px";
    s.height = h + "px";
  }

  window.lumiPage = {
    viewCreate(id) {
      const frame = document.createElement("iframe");
      frame.setAttribute("sandbox", SANDBOX);
      frame.setAttribute("title", "お知らせ");
      frame.dataset.view = String(id);
      views.set(id, { frame, rect: [0, 0, 0, 0], attached: false });
      // Each load event is a document the frame finished, whoever sent it there.
      frame.addEventListener("load", () => {
        if (views.get(id)?.frame === frame) call("lumi_view_loaded", id);
      });
    },
    viewLoad(id, url) {
      const v = views.get(id);
      if (!v) return;
      v.frame.src = url;
      // Attached only once it has an address, so that its first load event is the page's and
      // not that of an empty frame.
      if (!v.attached) {
        placeFrame(v);
        layer.appendChild(v.frame);
        v.attached = true;
      }
    },
    viewDispose(id) {
      const v = views.get(id);
      if (!v) return;
      views.delete(id);
      v.frame.remove();
    },
    viewPlace(id, x, y, w, h) {
      const v = views.get(id);
      if (!v) return;
      v.rect = [x, y, w, h];
      placeFrame(v);
    },
    openUrl(url) {
      window.open(url, "_blank", "noopener");
    },
    ended() {
      for (const v of views.values()) v.frame.remove();
      views.clear();
      showNotice("ゲームを終了しました。タップするともう一度遊べます。");
      notice.addEventListener("click", () => location.reload(), { once: true });
    },
  };

  function showNotice(text) {
    noticeText.textContent = text;
    bar.hidden = true;
    notice.hidden = false;
  }

  // The browser's back gesture as the game's Back key. Browsers skip history entries pushed
  // without the user's activation (the back swipe then leaves the page), so the guard entry is
  // pushed on the first touch or key after each use. A touch activates the page only as it ends
  // (WebKit, Chromium): an entry its press pushed without one is pushed again on the release.
  let guarded = false;  // a guard entry is on top of the history
  let activated = false;  // and it was pushed with the user's activation
  function guard(e) {
    const active = navigator.userActivation
      ? navigator.userActivation.isActive
      : e.type !== "pointerdown";  // without the API: only a press may come before the activation
    if (guarded && (activated || !active)) return;
    history.pushState({ lumiGuard: true }, "");
    guarded = true;
    activated = active;
  }
  for (const type of ["pointerdown", "pointerup", "touchend", "keydown"]) addEventListener(type, guard, true);
  addEventListener("popstate", () => {
    if (!guarded) return;
    guarded = false;
    call("lumi_page_back");
  });

  // The sound. A browser keeps the page's audio context suspended until a user activation:
  // a release of a finger or button, a click or a key (a touch's start is none). Every one of
  // them tries again until it runs, since a phone may take the sound away at any time (a
  // call, the page in the background); coming back to the page tries at once. touchend is
  // needed where SDL's touch handling keeps the browser from sending the mouse events after a
  // touch.
  let audioState = "";
  function audioContext() {
    return window.Module && Module.SDL2 && Module.SDL2.audioContext;
  }
  function traceAudio(ctx) {
    if (!tracing || ctx.state === audioState) return;
    audioState = ctx.state;
    console.log("audio " + ctx.state);  // the tests read the state from here, not by asking
  }
  function watchAudio() {
    const ctx = audioContext();
    if (ctx && !ctx.lumiWatched) {
      ctx.lumiWatched = true;
      ctx.addEventListener("statechange", () => traceAudio(ctx));
      traceAudio(ctx);
    }
    return ctx;
  }
  function resumeAudio() {
    const ctx = watchAudio();
    if (ctx && ctx.state !== "running" && ctx.state !== "closed") ctx.resume().catch(() => {});
  }
  for (const type of ["pointerup", "touchend", "mouseup", "click", "keydown"])
    addEventListener(type, resumeAudio, true);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") resumeAudio();
  });
  addEventListener("pageshow", resumeAudio);

  // The canvas's size, in whole device pixels, as large as the safe area allows (no notch or
  // rounded corner over the game) at the game's portrait shape or narrower. Followed on every
  // change of the window, the orientation and the visual viewport (a phone's address bar, its
  // keyboard), as the desktop window is on a resize. 100dvh alone comes out fractional.
  const safe = document.getElementById("safe");
  // At its widest the column holds the 640 x 960 stage and most of the banner strip below it,
  // so that the banner never lies over the lower edge of a dialog (the exit dialog reaches 900).
  const STAGE_SHAPE = 640 / 1060;
  let pixelBox = null;  // the canvas's size in device pixels where the browser reports it
  function fit() {
    const r = safe.getBoundingClientRect();
    const vv = window.visualViewport;
    const ratio = window.devicePixelRatio || 1;
    const whole = (css) => Math.floor(css * ratio + 1e-6) / ratio;
    const availH = vv ? Math.min(r.height, vv.height - r.top) : r.height;
    const h = whole(Math.max(availH, 1));
    const w = whole(Math.min(r.width, h * STAGE_SHAPE));
    const left = Math.round((r.left + (r.width - w) / 2) * ratio) / ratio;
    const top = Math.round((r.top + (availH - h) / 2) * ratio) / ratio;
    const s = stage.style;
    const size = [left + "px", top + "px", w + "px", h + "px"];
    if (s.left === size[0] && s.top === size[1] && s.width === size[2] && s.height === size[3]) return;
    [s.left, s.top, s.width, s.height] = size;
  }
  // The drawing buffer at the device's real resolution: SDL sizes it from devicePixelRatio,
  // which page zoom leaves behind in some browsers, and rounds it down.
  function sizeBuffer() {
    const r = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    let [w, h] = [Math.round(r.width * ratio), Math.round(r.height * ratio)];
    // The browser's own count of the box's device pixels settles which way a half pixel goes;
    // under an emulated screen it counts another screen's pixels, and is not taken.
    if (pixelBox && Math.abs(pixelBox[0] - w) <= 1 && Math.abs(pixelBox[1] - h) <= 1) [w, h] = pixelBox;
    if (w > 0 && h > 0 && (canvas.width !== w || canvas.height !== h)) {
      canvas.width = w;
      canvas.height = h;
    }
  }
  // Every change of the window's size is handled here first: the page's layout, then SDL's own
  // handler (which reads the canvas's laid-out size), then the buffer's exact size.
  let relaying = false;
  function follow(e) {
    if (relaying) return;
    if (e && e.type === "resize" && e.target === window) e.stopImmediatePropagation();
    fit();
    relaying = true;
    dispatchEvent(new Event("resize"));
    relaying = false;
    sizeBuffer();
  }
  addEventListener("resize", follow, true);
  addEventListener("orientationchange", () => follow());
  if (window.visualViewport) visualViewport.addEventListener("resize", () => follow());
  if (window.ResizeObserver) {
    const observer = new ResizeObserver((entries) => {
      const e = entries[entries.length - 1];
      const box = e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0];
      pixelBox = box ? [box.inlineSize, box.blockSize] : null;
      sizeBuffer();
    });
    try {
      observer.observe(canvas, { box: "device-pixel-content-box" });
    } catch {
      observer.observe(canvas);
    }
  }
  fit();

  // Outside links from the tap that asked for them. A browser opens a new window only inside the
  // handler of the user's own press or release (WebKit, so every iPhone browser, allows no more),
  // but the game would hear SDL's copy of the input only in its next frame callback. So each
  // press and release has the game take its input at once, in the handler, after SDL's own
  // listeners (on the canvas and the document; this one is on the window) have queued it: a link
  // the game asks for then opens with this event's permission.
  for (const type of ["mousedown", "mouseup", "touchstart", "touchend", "touchcancel"])
    addEventListener(type, () => call("lumi_page_input"));

  // Phones take the WebGL context away under memory pressure and in the background. It comes
  // back only if its loss is prevented; the game then builds its renderer and art again.
  canvas.addEventListener("webglcontextlost", (e) => {
    e.preventDefault();
    call("lumi_page_gl_context", 0);
  });
  canvas.addEventListener("webglcontextrestored", () => call("lumi_page_gl_context", 1));

  // What tests and curious players may ask the running game (see BrowserGame::query).
  window.lumiQuery = function (what) {
    if (!window.Module || !Module.calledRun) return null;
    return JSON.parse(Module.ccall("lumi_query", "string", ["string"], [what]));
  };

  // The download: the wasm compiled while it streams in, the data in one buffer, both counted
  // into the bar. The sizes are the build's, so the percentage is true whatever the encoding.
  const loaded = {};
  function progress() {
    let done = 0, total = 0;
    for (const [name, size] of Object.entries(build.sizes)) {
      total += size;
      done += Math.min(loaded[name] || 0, size);
    }
    const percent = total > 0 ? Math.floor((100 * done) / total) : 0;
    bar.value = percent;
    noticeText.textContent = `読み込み中… ${percent}%`;
  }
  function counted(name, response) {
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const reader = response.body.getReader();
    loaded[name] = 0;
    return new ReadableStream({
      async pull(out) {
        const { done, value } = await reader.read();
        if (done) {
          out.close();
          return;
        }
        loaded[name] += value.byteLength;
        progress();
        out.enqueue(value);
      },
    });
  }
  function failed(e) {
    console.error(e);
    showNotice("読み込めませんでした。通信を確かめて、もう一度開いてください。");
  }
  const wasm = fetch("luminapo.wasm").then((r) =>
    WebAssembly.compileStreaming(new Response(counted("luminapo.wasm", r), { headers: { "Content-Type": "application/wasm" } })),
  );
  const data = fetch("luminapo.data").then((r) => new Response(counted("luminapo.data", r)).arrayBuffer());
  wasm.catch(failed);
  progress();

  // The sounds and the music, after the first frame's files: into the game's file system, then
  // the game is told (its music starts then, where it would have been).
  function fetchSounds() {
    const files = build.late || [];
    Promise.all(
      files.map((name) =>
        fetch(name)
          .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(`${name}: ${r.status}`))))
          .then((bytes) => {
            const dir = "/" + name.slice(0, name.lastIndexOf("/"));
            Module.FS_createPath("/", dir.slice(1), true, true);
            Module.FS_createDataFile(dir, name.slice(name.lastIndexOf("/") + 1), new Uint8Array(bytes), true, false, false);
          }),
      ),
    ).then(
      () => {
        call("lumi_sounds_arrived");
        watchAudio();  // the sound's state is traced from its opening on
      },
      (e) => console.warn("no sound: " + e.message),
    );
  }

  let dataBuffer = null;
  window.Module = {
    canvas,
    arguments: tracing ? ["--trace"] : [],
    print(text) {
      if (text === "presented") performance.mark("lumi-first-frame");
      console.log(text);
    },
    printErr: (text) => console.warn(text),
    getPreloadedPackage: () => dataBuffer,
    instantiateWasm(imports, ready) {
      wasm
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => ready(instance, module)))
        .catch(failed);
      return {};
    },
    onRuntimeInitialized() {
      performance.mark("lumi-runtime");
      notice.hidden = true;
      canvas.focus();
    },
    // SDL has made its window from the laid-out size; the sounds come once the first frame shows.
    postRun: [sizeBuffer, () => requestAnimationFrame(() => requestAnimationFrame(fetchSounds))],
  };
  data.then((buffer) => {
    dataBuffer = buffer;
    const script = document.createElement("script");
    script.src = "luminapo.js";
    script.onerror = () => failed(new Error("luminapo.js"));
    document.body.appendChild(script);
  }, failed);
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // Offline and kept: the service worker holds this build whole; persistent storage asks the
  // browser not to evict the record when the device runs short of space.
  if ("serviceWorker" in navigator && build.id && location.protocol !== "file:") offline(navigator.serviceWorker);
  function offline(workers) {
    // A page served by an older build's worker reloads when the newer one takes over, so that
    // no page runs on two builds' files.
    const served = !!workers.controller;
    workers.addEventListener("controllerchange", () => served && location.reload());
    addEventListener("load", async () => {
      try {
        const reg = await workers.getRegistration();
        if (reg && reg.waiting && served) {
          reg.waiting.postMessage("take-over");
          return;
        }
        // The build the server holds now: this one, or a newer one, installed for the next start.
        const latest = await (await fetch("build.json", { cache: "no-store" })).json();
        await workers.register("sw.js?build=" + latest.id);
      } catch (e) {
        if (tracing) console.log("offline copy: " + e.message);  // offline: the copy in hand serves
      }
    });
  }
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then((already) => (already ? true : navigator.storage.persist())).then(
      (kept) => tracing && console.log("storage " + (kept ? "persistent" : "best-effort")),
      () => {},
    );
  }
})();
