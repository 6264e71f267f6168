#include "platform/sdl/sdl_webkit.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "stage/viewport.hpp"

#if LUMI_HAS_WEBKIT
#include <SDL_syswm.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: X11's macros (None, Bool, Status ...) must not meet the game's names.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#endif

namespace lumi {

#if LUMI_HAS_WEBKIT

namespace {

// Enough GTK work for a frame; a page flooding the loop must not stall the game.
constexpr int kMaxIterationsPerPump = 200;

// WebKit starts its web processes inside bubblewrap and aborts the whole game when that fails,
// so the same namespaces are tried first with a throwaway bubblewrap.
bool sandboxCanStart(std::string& why) {
  if (const char* off = std::getenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS");
      off && *off && std::strcmp(off, "0"))
    return true;  // the user's own choice, made outside the game
  const char* bwrap = access("/usr/bin/bwrap", X_OK) == 0 ? "/usr/bin/bwrap" : "bwrap";
  const char* args[] = {"bwrap",
                        "--unshare-user-try",
                        "--unshare-pid",
                        "--unshare-ipc",
                        "--unshare-uts",
                        "--die-with-parent",
                        "--ro-bind",
                        "/",
                        "/",
                        "--proc",
                        "/proc",
                        "--dev",
                        "/dev",
                        "true",
                        nullptr};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, bwrap, &files, nullptr, const_cast<char* const*>(args), environ);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    why = "the web page sandbox (bubblewrap) is not installed";
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = "the web page sandbox cannot start here (no user namespaces for bubblewrap)";
    return false;
  }
  return true;
}

// The bundled pages' own scheme: "lumipo-site://pages/ad/android/lumipo/ad7.html" is the file
// ad/android/lumipo/ad7.html of the bundled folder.
constexpr const char* kBundledScheme = "lumipo-site";
constexpr std::string_view kBundledRoot = "lumipo-site://pages";

// Where a path of the maker's host lives in the bundled folder: a plain file, no dot segment,
// hidden name or link out of it. False for anything else.
bool bundledFile(const std::string& folder, const std::string& path, std::string& file) {
  if (folder.empty() || path.size() < 2 || path[0] != '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos)
    return false;
  for (std::size_t at = 1; at <= path.size();) {
    std::size_t end = std::min(path.find('/', at), path.size());
    if (end == at || path[at] == '.') return false;  // empty, ".", ".." or hidden
    at = end + 1;
  }
  char* real = realpath((folder + path.substr(1)).c_str(), nullptr);
  char* base = realpath(folder.c_str(), nullptr);
  bool inside = real && base && std::string_view(real).starts_with(std::string(base) + "/");
  struct stat st {};
  inside = inside && stat(real, &st) == 0 && S_ISREG(st.st_mode);
  if (inside) file = real;
  std::free(real);
  std::free(base);
  return inside;
}

const char* mimeType(std::string_view file) {
  auto dot = file.rfind('.');
  std::string_view ext = dot == std::string_view::npos ? "" : file.substr(dot);
  if (ext == ".html") return "text/html";
  if (ext == ".svg") return "image/svg+xml";
  if (ext == ".jpg") return "image/jpeg";
  if (ext == ".png") return "image/png";
  if (ext == ".css") return "text/css";
  if (ext == ".json") return "application/json";
  return "application/octet-stream";
}

// "https://host:port" of an http(s) address, and its path without the query ("" if it has none).
std::string originOf(const std::string& url) {
  auto scheme = url.find("://");
  if (scheme == std::string::npos) return "";
  return url.substr(0, url.find('/', scheme + 3));
}
std::string pathOf(const std::string& url) {
  std::string origin = originOf(url);
  if (origin.empty() || !(url.starts_with("http://") || url.starts_with("https://"))) return "";
  return url.substr(origin.size(), url.find_first_of("?#", origin.size()) - origin.size());
}

bool isCancellation(const GError* e) {
  return (e->domain == WEBKIT_NETWORK_ERROR && e->code == WEBKIT_NETWORK_ERROR_CANCELLED) ||
         (e->domain == WEBKIT_POLICY_ERROR &&
          e->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
}

// An ad page needs some 25 MB in its web process and 20 MB in the network process. Past a
// third of this bound each sheds its caches, past half all it can; nothing is ever killed for
// it (a blank ad slot is worse than a large one). Looked at every 10 s: a page that keeps
// rotating its ads must not creep for WebKit's default 30 s between looks.
constexpr guint kPageProcessMemoryMB = 96;
constexpr double kMemoryLookSeconds = 10;

// The pages' context: ephemeral, with the memory bound above for its web processes and for
// the network process (which takes it as it starts, so before the first page asks).
WebKitWebContext* newPageContext() {
  WebKitMemoryPressureSettings* bound = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(bound, kPageProcessMemoryMB);
  webkit_memory_pressure_settings_set_poll_interval(bound, kMemoryLookSeconds);
  webkit_memory_pressure_settings_set_kill_threshold(bound, 0);  // never
  webkit_website_data_manager_set_memory_pressure_settings(bound);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new_ephemeral();
  auto* context = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data,
                                                  "memory-pressure-settings", bound, nullptr));
  g_object_unref(data);
  webkit_memory_pressure_settings_free(bound);
  return context;
}

}  // namespace

struct WebKitViews::Impl {
  struct View {
    Impl* views = nullptr;
    int* busy = nullptr;  // the owner's count of signal handlers running
    int id = 0;
    Rect rect;
    WebViewListener* listener = nullptr;  // null once disposed: nothing is raised any more
    GtkWidget* host = nullptr;            // the popup window that carries the view into the SDL window
    WebKitWebView* web = nullptr;
    SDL_Rect placed{0, 0, 0, 0};
    std::string url;                    // what the game last loaded
    bool appLoad = false;               // a load the game started, its page not answered yet
    bool failed = false;                // the current load failed: its end is no completion
    bool gestureUnspent = false;        // a press or key came that no address was handed for yet
    std::vector<std::string> followed;  // places the listener let the page go to
    bool bundled = false;               // showing (or loading) the bundled copy of url
    std::string fallback;               // the bundled copy to load once the failed load ends
  };

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Display* xdisplay = nullptr;
  ::Window parent = 0;
  WebKitWebContext* context = nullptr;
  WebKitSettings* settings = nullptr;
  std::map<int, std::unique_ptr<View>> views;
  std::vector<std::unique_ptr<View>> retired;  // disposed inside GTK's own callbacks
  int nextId = 1;
  int busy = 0;  // inside GTK's loop or a view's signal: a view disposed now is destroyed later
  int outW = 0, outH = 0, winW = 0, winH = 0;
  std::string bundledPages;
  std::function<void(std::string_view)> trace;

  ~Impl() {
    for (auto& [id, v] : views) destroy(*v);
    for (auto& v : retired) destroy(*v);
    views.clear();
    retired.clear();
    if (settings) g_object_unref(settings);
    if (context) g_object_unref(context);
    if (xdisplay) gdk_display_flush(gdk_display_get_default());
  }

  View* find(int id) {
    auto it = views.find(id);
    return it == views.end() ? nullptr : it->second.get();
  }

  void destroy(View& v) {
    v.listener = nullptr;
    if (!v.host) return;
    g_signal_handlers_disconnect_by_data(v.web, &v);
    gtk_widget_destroy(v.host);
    v.host = nullptr;
    v.web = nullptr;
  }

  // Stage units to the window's X pixels, through the renderer's viewport.
  SDL_Rect toWindow(const Rect& r) const {
    Viewport vp = Viewport::fit(outW, outH);
    Rect px = vp.toWindow(r);
    double k = outW > 0 ? double(winW) / outW : 1;  // output pixels per window point differ on dense screens
    int x0 = int(std::lround(px.x * k)), y0 = int(std::lround(px.y * k));
    int x1 = int(std::lround((px.x + px.w) * k)), y1 = int(std::lround((px.y + px.h) * k));
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  }

  void place(View& v) {
    v.placed = toWindow(v.rect);
    int scale = std::max(1, gtk_widget_get_scale_factor(v.host));
    int w = std::max(1, v.placed.w / scale), h = std::max(1, v.placed.h / scale);
    gtk_widget_set_size_request(GTK_WIDGET(v.web), w, h);
    gtk_window_resize(GTK_WINDOW(v.host), w, h);
    gtk_window_move(GTK_WINDOW(v.host), v.placed.x / scale, v.placed.y / scale);
  }

  bool measure() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0) return false;
    SDL_GetWindowSize(window, &ww, &wh);
    if (ow == outW && oh == outH && ww == winW && wh == winH) return false;
    outW = ow, outH = oh, winW = ww, winH = wh;
    return true;
  }

  // Every view onto its rectangle again when the window's size changed since the last look.
  void followWindow() {
    if (measure())
      for (auto& [id, v] : views) place(*v);
  }

  // Held by every signal handler: the listener it calls may dispose the view it runs for.
  struct Busy {
    explicit Busy(View& v) : count(*v.busy) { ++count; }
    ~Busy() { --count; }
    int& count;
  };

  // Asks the listener; true cancels. The listener may dispose the view meanwhile: then the
  // navigation is cancelled with it.
  static bool raise(View& v, const std::string& url, bool userInitiated) {
    if (!v.listener) return true;
    // The bundled copy's links name the maker's host, as the page itself would.
    std::string named = url;
    if (url.starts_with(kBundledRoot) && url.size() > kBundledRoot.size() && url[kBundledRoot.size()] == '/')
      named = originOf(v.url) + url.substr(kBundledRoot.size());
    bool cancel = v.listener->onLocationChange(named, userInitiated);
    return cancel || !v.listener;
  }

  // A new window the page asks for: the listener decides, and what it lets through opens in
  // the view itself (an ad slot has no second window).
  static void openInPlace(View& v, const std::string& url, bool userInitiated) {
    if (url.empty() || url == "about:blank" || raise(v, url, userInitiated)) return;
    v.followed.push_back(url);
    webkit_web_view_load_uri(v.web, url.c_str());
  }

  static std::string requestUrl(WebKitURIRequest* r) {
    const char* u = r ? webkit_uri_request_get_uri(r) : nullptr;
    return u ? u : "";
  }

  // What the user started, as the browser build counts it: one address per press or key. A tap
  // whose script opens five windows hands out the first; the rest count as the page's own.
  static bool byUser(View& v, WebKitNavigationAction* a) {
    bool user =
        webkit_navigation_action_is_user_gesture(a) || webkit_navigation_action_get_mouse_button(a) != 0;
    if (!user || !v.gestureUnspent) return false;
    v.gestureUnspent = false;
    return true;
  }

  static gboolean onGesture(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<View*>(data)->gestureUnspent = true;
    return FALSE;  // the page has it as well
  }

  // A page gets no file onto the player's disk, clicked or not.
  static void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
    webkit_download_cancel(download);
  }

  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* d, WebKitPolicyDecisionType type,
                                 gpointer data) {
    View& v = *static_cast<View*>(data);
    Busy busy(v);
    switch (type) {
      case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
        WebKitNavigationAction* a =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(d));
        // Which frame a navigation is for shows only in its response; what the user started is
        // asked about now, before anything is fetched, whatever frame it is in.
        if (!byUser(v, a)) return FALSE;
        std::string url = requestUrl(webkit_navigation_action_get_request(a));
        if (raise(v, url, true)) {
          webkit_policy_decision_ignore(d);
          return TRUE;
        }
        v.followed.push_back(url);
        return FALSE;
      }
      case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
        WebKitNavigationAction* a =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(d));
        webkit_policy_decision_ignore(d);
        openInPlace(v, requestUrl(webkit_navigation_action_get_request(a)), byUser(v, a));
        return TRUE;
      }
      case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
        auto* rd = WEBKIT_RESPONSE_POLICY_DECISION(d);
        if (!webkit_response_policy_decision_is_mime_type_supported(rd)) {
          webkit_policy_decision_ignore(d);  // no downloads out of an ad slot
          return TRUE;
        }
        if (!webkit_response_policy_decision_is_main_frame_main_resource(rd))
          return FALSE;  // sub-frames rotate freely
        if (v.appLoad) {
          v.appLoad = false;  // the game's own load, after any server redirects
          if (!v.bundled &&
              webkit_uri_response_get_status_code(webkit_response_policy_decision_get_response(rd)) >= 400 &&
              v.views->fallBack(v, "an error status")) {
            webkit_policy_decision_ignore(d);
            return TRUE;
          }
          return FALSE;
        }
        std::string url = requestUrl(webkit_response_policy_decision_get_request(rd));
        for (auto it = v.followed.begin(); it != v.followed.end(); ++it)
          if (*it == url) {
            v.followed.erase(it);
            return FALSE;  // already asked about when it started
          }
        if (raise(v, url, false)) {
          webkit_policy_decision_ignore(d);
          return TRUE;
        }
        return FALSE;
      }
      default:
        return FALSE;
    }
  }

  static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction* a, gpointer data) {
    // window.open: never a second window.
    View& v = *static_cast<View*>(data);
    Busy busy(v);
    openInPlace(v, requestUrl(webkit_navigation_action_get_request(a)), byUser(v, a));
    return nullptr;
  }

  // A phone's ad view has no menu; GTK's would also open beside it, as GTK does not know where
  // the view was put.
  static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                                gpointer) {
    return TRUE;
  }

  static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    View& v = *static_cast<View*>(data);
    Busy busy(v);
    if (event == WEBKIT_LOAD_STARTED) {
      v.failed = false;
    } else if (event == WEBKIT_LOAD_COMMITTED) {
      v.followed.clear();
      // A port WebKit will not ask (1, 25, ...) fails with no error at all: the game's load
      // commits an empty page without any response. That is a host out of reach as well.
      if (v.appLoad && !v.bundled && pageOf(v) == "about:blank") {
        v.failed = true;
        v.appLoad = false;
        if (!v.views->fallBack(v, "unreachable") && v.listener) v.listener->onLoadError();
      }
    } else if (event == WEBKIT_LOAD_FINISHED) {
      v.appLoad = false;
      if (!v.fallback.empty()) {
        // The failed load is over: its bundled copy now, as a load of the game's own.
        v.appLoad = true;
        webkit_web_view_load_uri(v.web, std::exchange(v.fallback, "").c_str());
        return;
      }
      if (!v.failed && v.views->trace)
        v.views->trace("webview shown " + std::to_string(v.id) + " " + pageOf(v));
      if (!v.failed && v.listener) v.listener->onLoadComplete();
    }
  }

  static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data) {
    View& v = *static_cast<View*>(data);
    Busy busy(v);
    v.failed = true;
    bool ours = std::exchange(v.appLoad, false);
    // A load that gave way to another, or a navigation refused above, is no error of the page.
    if (isCancellation(error) || !v.listener) return TRUE;
    if (!(ours && !v.bundled && v.views->fallBack(v, "unreachable"))) v.listener->onLoadError();
    return TRUE;  // no error page of WebKit's in an ad slot
  }

  static std::string pageOf(View& v) {
    const char* u = webkit_web_view_get_uri(v.web);
    return u ? u : "";
  }

  // The game's page did not come from the maker's host: its bundled copy, when there is one,
  // loads as soon as the failed load has ended.
  bool fallBack(View& v, const char* why) {
    std::string path = pathOf(v.url), file;
    if (!bundledFile(bundledPages, path, file)) return false;
    v.bundled = true;
    v.fallback = std::string(kBundledRoot) + path;
    if (trace) trace("webview bundled " + std::to_string(v.id) + " " + v.fallback + " (" + why + ")");
    return true;
  }

  // Serves the bundled folder, read-only; nothing outside it.
  static void onBundledRequest(WebKitURISchemeRequest* request, gpointer data) {
    const Impl& m = *static_cast<Impl*>(data);
    const char* path = webkit_uri_scheme_request_get_path(request);
    std::string file;
    gchar* bytes = nullptr;
    gsize size = 0;
    if (std::string_view(webkit_uri_scheme_request_get_uri(request))
            .starts_with(std::string(kBundledRoot) + "/") &&
        bundledFile(m.bundledPages, path ? path : "", file) &&
        g_file_get_contents(file.c_str(), &bytes, &size, nullptr)) {
      GInputStream* stream = g_memory_input_stream_new_from_data(bytes, gssize(size), g_free);
      webkit_uri_scheme_request_finish(request, stream, gint64(size), mimeType(file));
      g_object_unref(stream);
      return;
    }
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not among the bundled pages");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
  }
};

WebKitViews::WebKitViews(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WebKitViews::~WebKitViews() = default;

std::unique_ptr<WebKitViews> WebKitViews::open(SDL_Window* window, SDL_Renderer* renderer,
                                               const WebKitSetup& setup, std::string& why) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !renderer || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    why = "web views need an X11 window (an X session or XWayland)";
    return nullptr;
  }
  if (!sandboxCanStart(why)) return nullptr;
  // The DMA-BUF renderer costs about 40 MB more per view, and an ad strip gains nothing by it.
  setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
  // Nor does a static page need GL. No render device to look for: else the game's process asks
  // EGL for one as the first page loads, which loads Mesa's software GL into it (its LLVM alone
  // is some 50 MB); the game draws with SDL's software renderer and has no use for it either.
  setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null", 0);
  setenv("GDK_GL", "disable", 0);
  // An ad page runs a few lines of script: JavaScriptCore's interpreter serves them, without a
  // JIT's code pages and compiler threads in the web process.
  setenv("JSC_useJIT", "false", 0);
  // GTK must not switch the game's number formatting to the user's locale.
  gtk_disable_setlocale();
  gdk_set_allowed_backends("x11");
  // Core X input, whose key selection a view can give up (see create).
  gdk_disable_multidevice();
  // The pages' windows must not pass for the game's when a tool looks for the class "luminapo".
  if (!g_get_prgname()) g_set_prgname("lumipo-page");
  if (!gtk_init_check(nullptr, nullptr)) {
    why = "GTK cannot open the X display";
    return nullptr;
  }

  auto impl = std::make_unique<Impl>();
  impl->window = window;
  impl->renderer = renderer;
  impl->xdisplay = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  impl->parent = info.info.x11.window;
  // Nothing of the ad pages is kept on disk; the web processes always run sandboxed.
  impl->context = newPageContext();
  webkit_web_context_set_sandbox_enabled(impl->context, TRUE);
  webkit_web_context_set_cache_model(impl->context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  g_signal_connect(impl->context, "download-started", G_CALLBACK(Impl::onDownloadStarted), nullptr);
  if (!setup.certFile.empty()) {
    GError* error = nullptr;
    GTlsCertificate* cert = g_tls_certificate_new_from_file(setup.certFile.c_str(), &error);
    if (!cert) {
      why = "--web-cert " + setup.certFile + ": " + (error ? error->message : "not a certificate");
      if (error) g_error_free(error);
      return nullptr;
    }
    webkit_web_context_allow_tls_certificate_for_host(impl->context, cert, setup.certHost.c_str());
    g_object_unref(cert);
  }
  if (!setup.bundledPages.empty()) {
    impl->bundledPages = setup.bundledPages;
    webkit_web_context_register_uri_scheme(impl->context, kBundledScheme, Impl::onBundledRequest, impl.get(),
                                           nullptr);
    // Local: no page from a host can load or link it; secure: its pages count as https.
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(impl->context);
    webkit_security_manager_register_uri_scheme_as_local(security, kBundledScheme);
    webkit_security_manager_register_uri_scheme_as_secure(security, kBundledScheme);
  }
  impl->trace = setup.trace;
  impl->settings = webkit_settings_new();
  webkit_settings_set_javascript_can_open_windows_automatically(impl->settings, FALSE);
  webkit_settings_set_enable_developer_extras(impl->settings, FALSE);
  webkit_settings_set_hardware_acceleration_policy(impl->settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  // An ad strip is a picture, a line of text and a link: none of the engine's video, GL, sound,
  // calls or databases, and no page kept alive behind the one it shows.
  webkit_settings_set_enable_webgl(impl->settings, FALSE);
  webkit_settings_set_enable_webaudio(impl->settings, FALSE);
  webkit_settings_set_enable_media(impl->settings, FALSE);
  webkit_settings_set_enable_media_stream(impl->settings, FALSE);
  webkit_settings_set_enable_mediasource(impl->settings, FALSE);
  webkit_settings_set_enable_encrypted_media(impl->settings, FALSE);
  webkit_settings_set_enable_webrtc(impl->settings, FALSE);
  webkit_settings_set_enable_html5_database(impl->settings, FALSE);
  webkit_settings_set_enable_page_cache(impl->settings, FALSE);
  impl->measure();
  return std::unique_ptr<WebKitViews>(new WebKitViews(std::move(impl)));
}

int WebKitViews::create(Rect rect, WebViewListener* listener) {
  Impl& m = *impl_;
  auto owned = std::make_unique<Impl::View>();
  Impl::View& v = *owned;
  v.views = &m;
  v.busy = &m.busy;
  v.id = m.nextId++;
  v.rect = rect;
  v.listener = listener;
  v.host = gtk_window_new(GTK_WINDOW_POPUP);
  // All views share one web process (another costs some 40 MB): each new one is related to a
  // view already showing a page. (Related to one whose first page is still loading, a view
  // never loads its own.)
  WebKitWebView* related = nullptr;
  for (auto& [otherId, other] : m.views) {
    WebKitWebView* w = other->web;
    if (w && other->listener && webkit_web_view_get_uri(w) && !webkit_web_view_is_loading(w)) related = w;
  }
  v.web = related ? WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(related))
                  : WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", m.context, "settings",
                                                 m.settings, nullptr));
  gtk_container_add(GTK_CONTAINER(v.host), GTK_WIDGET(v.web));
  g_signal_connect(v.web, "decide-policy", G_CALLBACK(Impl::onDecidePolicy), &v);
  g_signal_connect(v.web, "create", G_CALLBACK(Impl::onCreate), &v);
  g_signal_connect(v.web, "context-menu", G_CALLBACK(Impl::onContextMenu), &v);
  g_signal_connect(v.web, "button-press-event", G_CALLBACK(Impl::onGesture), &v);
  g_signal_connect(v.web, "key-press-event", G_CALLBACK(Impl::onGesture), &v);
  g_signal_connect(v.web, "load-changed", G_CALLBACK(Impl::onLoadChanged), &v);
  g_signal_connect(v.web, "load-failed", G_CALLBACK(Impl::onLoadFailed), &v);
  gtk_widget_realize(v.host);
  GdkDisplay* gd = gdk_display_get_default();
  gdk_x11_display_error_trap_push(gd);
  XReparentWindow(m.xdisplay, gdk_x11_window_get_xid(gtk_widget_get_window(v.host)), m.parent, 0, 0);
  gdk_x11_display_error_trap_pop_ignored(gd);
  m.measure();
  m.place(v);
  gtk_widget_show_all(v.host);
  // Keys pressed with the pointer over a page belong to the game (Escape, Back): unselected
  // here, X hands them on to the SDL window.
  ::Window xid = gdk_x11_window_get_xid(gtk_widget_get_window(v.host));
  XWindowAttributes attrs;
  if (XGetWindowAttributes(m.xdisplay, xid, &attrs))
    XSelectInput(m.xdisplay, xid, attrs.your_event_mask & ~(KeyPressMask | KeyReleaseMask));
  gdk_display_flush(gd);
  m.views.emplace(v.id, std::move(owned));
  return v.id;
}

void WebKitViews::load(int id, const std::string& url) {
  Impl::View* v = impl_->find(id);
  if (!v || !v->web) return;
  v->url = url;
  v->appLoad = true;
  v->bundled = false;
  v->fallback.clear();
  webkit_web_view_load_uri(v->web, url.c_str());
}

void WebKitViews::reload(int id) {
  Impl::View* v = impl_->find(id);
  if (!v || !v->web) return;
  v->appLoad = true;
  // A page that never came (refused, unreachable) leaves nothing for WebKit to reload; one
  // shown from the bundle asks the maker's host again.
  const char* shown = webkit_web_view_get_uri(v->web);
  if (std::exchange(v->bundled, false)) {
    v->fallback.clear();
    webkit_web_view_load_uri(v->web, v->url.c_str());
  } else if (shown && *shown)
    webkit_web_view_reload(v->web);
  else if (!v->url.empty())
    webkit_web_view_load_uri(v->web, v->url.c_str());
}

void WebKitViews::dispose(int id) {
  Impl& m = *impl_;
  auto it = m.views.find(id);
  if (it == m.views.end()) return;
  std::unique_ptr<Impl::View> v = std::move(it->second);
  m.views.erase(it);
  if (m.busy > 0) {
    // Perhaps inside this view's own signal: gone from the screen now, destroyed after it.
    v->listener = nullptr;
    gtk_widget_hide(v->host);
    m.retired.push_back(std::move(v));
  } else {
    m.destroy(*v);
  }
  gdk_display_flush(gdk_display_get_default());
}

void WebKitViews::move(int id, Rect rect) {
  Impl::View* v = impl_->find(id);
  if (!v || !v->host) return;
  v->rect = rect;
  impl_->followWindow();
  impl_->place(*v);
  gdk_display_flush(gdk_display_get_default());
}

void WebKitViews::pump(const std::function<void(const std::function<void()>&)>& dispatch) {
  Impl& m = *impl_;
  m.followWindow();
  ++m.busy;
  dispatch([] {
    for (int i = 0; i < kMaxIterationsPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
  });
  --m.busy;
  for (auto& v : m.retired) m.destroy(*v);
  m.retired.clear();
}

bool WebKitViews::hasViews() const { return !impl_->views.empty(); }

bool WebKitViews::sandboxStarts(std::string& why) { return sandboxCanStart(why); }

void WebKitViews::correctButton(SDL_Event& e) const {
  if ((e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) || e.button.which == SDL_TOUCH_MOUSEID)
    return;
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(impl_->window, &wx, &wy);
  e.button.x = gx - wx;
  e.button.y = gy - wy;
}

std::string WebKitViews::pageUrl(int id) const {
  Impl::View* v = impl_->find(id);
  const char* u = v && v->web ? webkit_web_view_get_uri(v->web) : nullptr;
  return u ? u : "";
}

std::string WebKitViews::pageTitle(int id) const {
  Impl::View* v = impl_->find(id);
  const char* t = v && v->web ? webkit_web_view_get_title(v->web) : nullptr;
  return t ? t : "";
}

#endif

}  // namespace lumi
