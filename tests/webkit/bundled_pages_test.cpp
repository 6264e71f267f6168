// The pages shipped with the game: a view whose page the maker's host cannot give (a port that
// refuses, an error status) shows the bundled copy of the same path, says so on the trace, and
// hands the copy's links on under the maker's host name. Its scheme serves nothing outside the
// bundled folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "desktop_harness.hpp"

namespace lumi::test {
namespace {

const std::string kSite = LUMI_SITE_DIR "/";

// The <title> of a page in the bundled folder.
std::string titleOf(const std::string& path) {
  std::ifstream in(kSite + path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::smatch m;
  return std::regex_search(text, m, std::regex("<title>([^<]*)</title>")) ? std::string(m[1]) : "";
}

// Views of their own with the bundled pages, in the harness's window, and what they trace.
struct BundledViews {
  std::vector<std::string> trace;
  std::unique_ptr<DesktopWebViews> views;

  BundledViews() {
    Desktop& d = Desktop::get();
    std::string why;
    views = DesktopWebViews::open(
        d.window, d.renderer, {"", "", kSite, [this](std::string_view line) { trace.emplace_back(line); }},
        why, LUMI_WEB_VIEWS_MODULE);
    if (views && !views->start(why)) views.reset();
    EXPECT_TRUE(views) << why;
  }
  bool traced(const std::string& line) const {
    return std::find(trace.begin(), trace.end(), line) != trace.end();
  }
};

TEST(BundledPages, EverySlotPageShowsItsBundledCopyWhenTheMakersHostRefuses) {
  Desktop& d = Desktop::get();
  BundledViews b;
  ASSERT_TRUE(b.views);
  // A port nobody listens on, and one WebKit refuses to ask at all (its load fails before any
  // request goes out).
  for (const std::string& host :
       {"https://127.0.0.1:" + std::to_string(freePort()), std::string("https://127.0.0.1:1")})
    for (const char* platform : {"ios", "android"})
      for (const char* page : {"ad.html", "ad2.html", "ad7.html", "ad8.html", "cm1.html"}) {
        const std::string path = std::string("/ad/") + platform + "/lumipo/" + page;
        SCOPED_TRACE(host + path);
        ListenerLog log;
        int id = b.views->create({52, 240, 540, 450}, &log);
        b.views->load(id, host + path + "?1700000000000");
        EXPECT_TRUE(d.pumpUntil([&] { return log.completes + log.errors > 0; }, 20));
        d.pumpFor(0.2);  // room for a second event that must not come
        EXPECT_EQ(log.completes, 1);
        EXPECT_EQ(log.errors, 0) << "the refused load was reported although its copy showed";
        EXPECT_EQ(b.views->pageUrl(id), "lumipo-site://pages" + path);
        EXPECT_NE(titleOf(path.substr(1)), "");
        EXPECT_EQ(b.views->pageTitle(id), titleOf(path.substr(1)));
        const std::string n = std::to_string(id);
        EXPECT_TRUE(b.traced("webview bundled " + n + " lumipo-site://pages" + path + " (unreachable)"));
        EXPECT_TRUE(b.traced("webview shown " + n + " lumipo-site://pages" + path));
        b.views->dispose(id);
      }
}

TEST(BundledPages, AnErrorStatusFallsBackAnAnsweredPageStaysAndAReloadAsksTheHostAgain) {
  Desktop& d = Desktop::get();
  BundledViews b;
  ASSERT_TRUE(b.views);
  // Plain http: these views trust no certificate of the test server's.
  auto served = [&](const std::string& path) { return "http://127.0.0.1:" + std::to_string(d.port) + path; };
  struct Case {
    const char* what;
    std::string url, shows;
    int errors;
  };
  const Case cases[] = {
      {"the maker's host answers", served("/ad/android/lumipo/ad7.html?5"),
       served("/ad/android/lumipo/ad7.html?5"), 0},
      {"an error status for a bundled page (404)", served("/apple/index.html"),
       "lumipo-site://pages/apple/index.html", 0},
      {"an error status for a page not in the bundle", served("/ad/android/lumipo/gone.html"),
       served("/ad/android/lumipo/gone.html"), 0},
      {"no way out of the bundled folder", "lumipo-site://pages/%2e%2e/%2e%2e/CMakeLists.txt", "", 1},
      {"no hidden file", "lumipo-site://pages/.git/config", "", 1},
      {"no other name under the scheme", "lumipo-site://elsewhere/apple/index.html", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListenerLog log;
    int id = b.views->create({0, 0, 320, 200}, &log);
    b.views->load(id, c.url);
    EXPECT_TRUE(d.pumpUntil([&] { return log.completes + log.errors > 0; }, 20));
    d.pumpFor(0.3);
    EXPECT_EQ(log.errors, c.errors);
    EXPECT_EQ(log.completes, 1 - c.errors);
    if (c.errors == 0) {
      EXPECT_EQ(b.views->pageUrl(id), c.shows);
    }
    b.views->dispose(id);
  }

  // A copy shown because the host failed: the banner's next reload knocks at the host again.
  ListenerLog log;
  int id = b.views->create({0, 0, 320, 200}, &log);
  b.views->load(id, served("/apple/index.html?7"));
  ASSERT_TRUE(d.pumpUntil([&] { return log.completes > 0; }, 20));
  int asked = d.requestsFor("/apple/index.html");
  b.views->reload(id);
  EXPECT_TRUE(d.pumpUntil([&] { return log.completes > 1; }, 20));
  EXPECT_EQ(d.requestsFor("/apple/index.html"), asked + 1);
  EXPECT_EQ(b.views->pageUrl(id), "lumipo-site://pages/apple/index.html");
  b.views->dispose(id);
}

TEST(BundledPages, ALinkInTheBundledCopyGoesOutUnderTheMakersHostName) {
  Desktop& d = Desktop::get();
  d.resize(640, 960);  // stage units are window pixels
  BundledViews b;
  ASSERT_TRUE(b.views);
  const std::string host = "https://127.0.0.1:" + std::to_string(freePort());
  ListenerLog log;
  int id = b.views->create({0, 860, 640, 100}, &log);  // the game screen's banner
  b.views->load(id, host + "/ad/android/lumipo/ad.html?1");
  ASSERT_TRUE(d.pumpUntil([&] { return log.completes > 0; }, 20));
  d.pumpFor(0.5);
  d.click(320, 910);  // the strip is one link to the landing page
  ASSERT_TRUE(d.pumpUntil([&] { return !log.changes.empty(); }, 10));
  EXPECT_TRUE(log.changes[0].first.starts_with(host + "/android/index.html")) << log.changes[0].first;
  EXPECT_TRUE(log.changes[0].second) << "a tap is the user's";
  EXPECT_EQ(b.views->pageUrl(id), "lumipo-site://pages/ad/android/lumipo/ad.html");
  b.views->dispose(id);
}

}  // namespace
}  // namespace lumi::test
