// A phone's browser for the tests: one WebKit view in a 390 x 844 window at the screen's corner,
// dressed as Safari on an iPhone. It lets a page open a window only from a user's gesture (and
// opens none: each request is reported and refused), keeps sound silent until a gesture, and
// sends no request off this machine (everything but 127.0.0.1 goes to a proxy that is not
// there). Driven line by line on standard input; reports on standard output, each line
// starting with "@" (WebKit's own warnings may come between them):
//
//   load URL           -> "@loaded URL" once the page has loaded
//   eval SCRIPT        -> "@= JSON" (the script's value) or "@! MESSAGE"
//   down X Y, up X Y   a finger touching and leaving the screen at CSS pixels of the view
//   back               the browser's back, as the edge swipe does
//   quit
//
// and by itself: "@ready", "@create URL GESTURE" for every new window a page asks for (GESTURE
// 1 when WebKit counts it a user's), "@console TEXT" for each line the page logs, "@terminated
// REASON" when the web process dies. The mouse is the X server's (xdotool).
//
//   phone_browser [--data-dir DIR]     (DIR keeps the pages' storage across runs)
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kWidth = 390, kHeight = 844;
constexpr const char* kUserAgent =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/17.5 Mobile/15E148 Safari/604.1";

WebKitWebView* view = nullptr;
int touchSequence = 0;  // one a finger's touch

void report(const std::string& line) {
  std::printf("@%s\n", line.c_str());
  std::fflush(stdout);
}

std::string oneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer) {
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  report(std::string("create ") + (uri && *uri ? uri : "-") + " " +
         (webkit_navigation_action_is_user_gesture(action) ? "1" : "0"));
  return nullptr;  // counted, never opened: the test has no other window to look at
}

void onLoadChanged(WebKitWebView* v, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  const char* uri = webkit_web_view_get_uri(v);
  report(std::string("loaded ") + (uri ? uri : ""));
}

void onTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer) {
  report(reason == WEBKIT_WEB_PROCESS_CRASHED ? "terminated crashed" : "terminated other");
}

// The page's console.log, one report a line: the game's trace comes this way.
constexpr const char* kConsoleTap = R"((function () {
  const log = console.log;
  console.log = function (...args) {
    try { window.webkit.messageHandlers.console.postMessage(args.join(" ")); } catch (e) {}
    return log.apply(this, args);
  };
})();)";

void onConsole(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer) {
  JSCValue* value = webkit_javascript_result_get_js_value(message);
  char* text = jsc_value_to_string(value);
  report(std::string("console ") + oneLine(text ? text : ""));
  g_free(text);
}

void onEvaluated(GObject* source, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (!value) {
    report(std::string("! ") + oneLine(error ? error->message : "no value"));
    if (error) g_error_free(error);
    return;
  }
  std::string json = "null";
  if (!jsc_value_is_undefined(value)) {
    if (char* text = jsc_value_to_json(value, 0)) {
      json = text;
      g_free(text);
    }
  }
  g_object_unref(value);
  report("= " + oneLine(json));
}

// A finger on the touch screen, as GTK hands its events to the view (one finger at a time).
void sendTouch(GdkEventType type, double x, double y) {
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(view));
  GdkEvent* e = gdk_event_new(type);
  e->touch.window = GDK_WINDOW(g_object_ref(window));
  e->touch.send_event = TRUE;
  e->touch.time = guint32(g_get_monotonic_time() / 1000);
  e->touch.x = x;
  e->touch.y = y;
  int ox = 0, oy = 0;
  gdk_window_get_origin(window, &ox, &oy);
  e->touch.x_root = x + ox;
  e->touch.y_root = y + oy;
  e->touch.sequence = reinterpret_cast<GdkEventSequence*>(GSIZE_TO_POINTER(touchSequence));
  // Not a pointer's stand-in: a page that takes the touch sees no mouse events after it, as on
  // a phone.
  e->touch.emulating_pointer = FALSE;
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
  gdk_event_set_device(e, gdk_seat_get_pointer(seat));
  gtk_widget_event(GTK_WIDGET(view), e);
  gdk_event_free(e);
}

void command(const std::string& line) {
  auto space = line.find(' ');
  std::string verb = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
  if (verb == "load") {
    webkit_web_view_load_uri(view, rest.c_str());
  } else if (verb == "eval") {
    webkit_web_view_evaluate_javascript(view, rest.c_str(), -1, nullptr, nullptr, nullptr, onEvaluated,
                                        nullptr);
  } else if (verb == "down" || verb == "up") {
    double x = 0, y = 0;
    if (std::sscanf(rest.c_str(), "%lf %lf", &x, &y) != 2) {
      report("! " + verb + " needs X Y");
    } else {
      if (verb == "down") ++touchSequence;
      sendTouch(verb == "down" ? GDK_TOUCH_BEGIN : GDK_TOUCH_END, x, y);
    }
  } else if (verb == "back") {
    webkit_web_view_go_back(view);
  } else if (verb == "quit") {
    gtk_main_quit();
  } else if (!verb.empty()) {
    report("! unknown command " + oneLine(verb));
  }
}

gboolean onInput(GIOChannel* channel, GIOCondition condition, gpointer) {
  if (condition & G_IO_IN) {
    gchar* text = nullptr;
    gsize length = 0;
    GIOStatus status = g_io_channel_read_line(channel, &text, &length, nullptr, nullptr);
    if (status == G_IO_STATUS_NORMAL && text) {
      std::string line(text, length);
      g_free(text);
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      command(line);
      return G_SOURCE_CONTINUE;
    }
    g_free(text);
    if (status == G_IO_STATUS_AGAIN) return G_SOURCE_CONTINUE;
  }
  gtk_main_quit();  // the driver is gone
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) dataDir = argv[++i];
  gtk_init(&argc, &argv);

  WebKitWebsiteDataManager* data =
      dataDir.empty()
          ? webkit_website_data_manager_new_ephemeral()
          : webkit_website_data_manager_new("base-data-directory", dataDir.c_str(), "base-cache-directory",
                                            (dataDir + "/cache").c_str(), nullptr);
  const char* local[] = {"127.0.0.1", nullptr};
  WebKitNetworkProxySettings* proxy = webkit_network_proxy_settings_new("http://127.0.0.1:9", local);
  webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy);
  webkit_network_proxy_settings_free(proxy);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_user_agent(settings, kUserAgent);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_media_playback_requires_user_gesture(settings, TRUE);
  webkit_settings_set_enable_webgl(settings, TRUE);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  g_signal_connect(content, "script-message-received::console", G_CALLBACK(onConsole), nullptr);
  webkit_user_content_manager_register_script_message_handler(content, "console");
  WebKitUserScript* tap =
      webkit_user_script_new(kConsoleTap, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, tap);
  webkit_user_script_unref(tap);

  view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings,
                                      "user-content-manager", content, nullptr));
  g_signal_connect(view, "create", G_CALLBACK(onCreate), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), nullptr);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onTerminated), nullptr);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_set_default_size(GTK_WINDOW(window), kWidth, kHeight);
  gtk_window_move(GTK_WINDOW(window), 0, 0);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);

  GIOChannel* input = g_io_channel_unix_new(0);
  g_io_add_watch(input, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), onInput, nullptr);
  report("ready");
  gtk_main();

  g_io_channel_unref(input);
  g_object_unref(settings);
  g_object_unref(content);
  g_object_unref(context);
  g_object_unref(data);
  return 0;
}
