// The page around the game's canvas: what only the page can do for the game (web page slots as
// iframes, new tabs, the back gesture) and the Module settings emscripten's output reads.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const layer = document.getElementById("views");
  const notice = document.getElementById("notice");
  const params = new URLSearchParams(location.search);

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
      notice.textContent = "ゲームを終了しました。タップするともう一度遊べます。";
      notice.hidden = false;
      notice.addEventListener("click", () => location.reload(), { once: true });
    },
  };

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

  window.Module = {
    canvas,
    arguments: params.has("trace") ? ["--trace"] : [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized() {
      notice.hidden = true;
      canvas.focus();
    },
  };
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
})();
