// The desktop's web views for real: WebKitGTK pages from the local fixture server inside an SDL
// window on Xvfb, driven by the game's own web slots and by real clicks.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "app/screen_metrics.hpp"
#include "desktop_harness.hpp"
#include "web/web_slot.hpp"

namespace lumi::test {
namespace {

// The fixture's colours (fixture_server.py).
const Rgb kAd7Fill = rgb(0x1ea03c), kAd7Edge = rgb(0xffff00);
const Rgb kAdFill = rgb(0x1e50c8), kAdEdge = rgb(0xff00ff);
const Rgb kLinkCell = rgb(0xa03030), kInnerCell = rgb(0x30a0a0);
const Rgb kRedirecting = rgb(0x604020);
const Rgb kWindowBackground = rgb(0xc8c8c8);  // what the harness draws in the SDL window

// Where a stage rectangle belongs in a window of w x h pixels: the 640 x 960 stage scaled to
// fit and centred, as the game draws it.
struct Edges {
  double x0, y0, x1, y1;
};
Edges onWindow(Rect r, int w, int h) {
  // The smaller ratio wins, so the whole stage fits and the rest becomes bands. At 760 x 900, s =
  // min(1.1875, 0.9375) = 0.9375, the stage is 600 wide and ox = 80, so a rectangle at x = 52
  // starts at 128.75. At 540 x 960, s = 0.84375 and the bands of 75 are above and below. Edges can
  // therefore fall between pixels.
  double s = std::min(w / 640.0, h / 960.0);
  double ox = (w - 640 * s) / 2, oy = (h - 960 * s) / 2;
  return {r.x * s + ox, r.y * s + oy, (r.x + r.w) * s + ox, (r.y + r.h) * s + oy};
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The length is compared first because the subtraction would wrap round for a string shorter
  // than the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(WebKitSlots, APageCoversItsStageRectangleToThePixelAndGoesWhereTheWindowGoes) {
  Desktop& d = Desktop::get();
  Clip* owner = d.root->add<Clip>("dialog");
  WebSlot slot;
  const Rect rect{52, 240, 540, 450};  // the exit dialog's window
  slot.openWindow(*owner, "ad7.html", rect, true);

  struct Place {
    int x, y, w, h;
  };
  // Tall, exactly 2:3, and wide: the stage fits by height, by both, by height with side bands.
  for (Place p : {Place{30, 20, 540, 960}, Place{200, 60, 640, 960}, Place{10, 100, 760, 900}}) {
    SCOPED_TRACE(std::to_string(p.w) + "x" + std::to_string(p.h));
    SDL_SetWindowPosition(d.window, p.x, p.y);
    d.resize(p.w, p.h);
    Edges e = onWindow(rect, p.w, p.h);
    SDL_Rect got{};
    // Keeps the last measured box in got, which the failure message and the pixel checks below
    // use. A tolerance of 0.51 accepts an edge rounded to either neighbouring pixel, such as 277.5
    // drawn at 277 or 278, but not a shift of a whole pixel.
    auto inPlace = [&] {
      got = d.shot().boundsOf({kAd7Fill, kAd7Edge});
      return std::abs(got.x - e.x0) <= 0.51 && std::abs(got.y - e.y0) <= 0.51 &&
             std::abs(got.x + got.w - e.x1) <= 0.51 && std::abs(got.y + got.h - e.y1) <= 0.51;
    };
    EXPECT_TRUE(d.pumpUntil(inPlace, 20))
        << "page at " << got.x << "," << got.y << " " << got.w << "x" << got.h << ", wanted " << e.x0 << ","
        << e.y0 << " to " << e.x1 << "," << e.y1;
    // The page's outermost pixel ring shows on every side: nothing of it is cut or shifted.
    Shot s = d.shot();
    int midX = got.x + got.w / 2, midY = got.y + got.h / 2;
    // The box's right and bottom ends are exclusive: got.x + got.w - 1 is the last column of the
    // page, and got.y + got.h is the first row below it.
    EXPECT_EQ(describe(s.at(got.x, midY)), describe(kAd7Edge));
    EXPECT_EQ(describe(s.at(got.x + got.w - 1, midY)), describe(kAd7Edge));
    EXPECT_EQ(describe(s.at(midX, got.y)), describe(kAd7Edge));
    EXPECT_EQ(describe(s.at(midX, got.y + got.h - 1)), describe(kAd7Edge));
    EXPECT_EQ(describe(s.at(got.x + 1, midY)), describe(kAd7Fill));
    EXPECT_EQ(describe(s.at(got.x - 1, midY)), describe(kWindowBackground));
    EXPECT_EQ(describe(s.at(midX, got.y + got.h)), describe(kWindowBackground));
  }
  slot.dispose();
  d.pumpFor(0.3);
  EXPECT_EQ(d.shot().boundsOf({kAd7Fill, kAd7Edge}).w, 0) << "a disposed page left its picture";
}

// Each case gives the exact number of completions and errors. A 404 counts as completed because
// the server did answer with a page, while a port that gives no connection is an error. The
// redirect case must end on the new address without onLocationChange being raised, as the user
// followed nothing.
TEST(WebKitViews, EveryLoadEndsInOneCompletionOrOneErrorAndTheGamesOwnLoadsRaiseNoChange) {
  Desktop& d = Desktop::get();
  struct Case {
    const char* what;
    std::string url;
    int completes, errors;
    std::string shows;  // the view's address afterwards, "" for none
  };
  std::string refused = "http://127.0.0.1:" + std::to_string(freePort()) + "/ad/android/lumipo/ad.html";
  const Case cases[] = {
      {"an ad page", d.url("/ad/android/lumipo/ad7.html?1"), 1, 0, d.url("/ad/android/lumipo/ad7.html?1")},
      {"a missing page (404)", d.url("/ad/android/lumipo/gone.html"), 1, 0,
       d.url("/ad/android/lumipo/gone.html")},
      {"a server redirect inside the game's load", d.url("/t/moved.html"), 1, 0,
       d.url("/t/early-target.html")},
      {"a refused port", refused, 0, 1, ""},
      {"a port WebKit blocks", "http://127.0.0.1:1/ad/android/lumipo/ad.html", 0, 1, "about:blank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListenerLog log;
    // A new view and log for each case keep one case's late events out of the next one's counts.
    int id = d.views->create({0, 0, 320, 200}, &log);
    d.views->load(id, c.url);
    d.pumpUntil([&] { return log.completes + log.errors > 0; }, 20);
    d.pumpFor(0.5);  // room for a second event that must not come
    EXPECT_EQ(log.completes, c.completes);
    EXPECT_EQ(log.errors, c.errors);
    EXPECT_TRUE(log.changes.empty()) << "raised " << (log.changes.empty() ? "" : log.changes[0].first);
    EXPECT_EQ(d.views->pageUrl(id), c.shows);
    d.views->dispose(id);
  }
}

TEST(WebKitViews, AReloadAfterAFailedLoadTriesTheAddressAgain) {
  Desktop& d = Desktop::get();
  int port = freePort();
  ListenerLog log;
  int id = d.views->create({0, 0, 320, 200}, &log);
  d.views->load(id, "http://127.0.0.1:" + std::to_string(port) + "/ad/android/lumipo/ad.html");
  ASSERT_TRUE(d.pumpUntil([&] { return log.errors > 0; }, 20));

  // Now someone listens there: the banner's next reload must knock.
  int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  int one = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(std::uint16_t(port));
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  listen(s, 4);
  d.views->reload(id);
  int conn = -1;
  // The predicate stores its result, so conn holds the accepted socket when the wait ends. The
  // connection alone proves the retry; it is closed without an answer, and the log is not looked
  // at again.
  EXPECT_TRUE(d.pumpUntil([&] { return (conn = accept(s, nullptr, nullptr)) >= 0; }, 10));
  if (conn >= 0) close(conn);
  close(s);
  d.views->dispose(id);
}

TEST(WebKitSlots, WhatTheUserFollowsGoesToTheSystemAndTheSlotKeepsItsPage) {
  Desktop& d = Desktop::get();
  d.resize(640, 960);  // stage units are window pixels
  Clip* owner = d.root->add<Clip>("dialog");
  WebSlot slot;
  const Rect rect{40, 60, 400, 300};
  slot.openWindow(*owner, "links.html", rect, true);
  ASSERT_TRUE(d.pumpUntil(
      [&] {
        // The iframe loads separately from the page around it, so both colours must show before
        // any tap, or the last tap could hit an empty frame.
        Shot s = d.shot();
        return s.at(40 + 50, 60 + 50) == kLinkCell && s.at(40 + 200, 60 + 150) == kInnerCell;
      },
      20))
      << "links.html did not show";
  d.pumpFor(0.3);

  struct Tap {
    const char* what;
    int x, y;  // in the page
    const char* handed;
  };
  // Points are relative to the page; the click adds the slot's corner, so 50, 50 becomes 90, 110
  // in the window. The tap that opens five windows expects only the first address.
  const Tap taps[] = {
      {"a link", 50, 50, "/out/main"},
      {"a target=_blank link", 150, 50, "/out/blank"},
      {"window.open from a tap", 250, 50, "/out/open"},
      {"five window.open from one tap", 350, 50, "/out/many1"},
      {"a form sent", 50, 150, "/out/form?k=v"},
      {"a link inside an iframe", 200, 150, "/out/inner"},
  };
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.what);
    std::size_t before = d.hp.system.urls.size();
    d.click(int(rect.x) + t.x, int(rect.y) + t.y);
    EXPECT_TRUE(d.pumpUntil([&] { return d.hp.system.urls.size() > before; }, 10));
    // The wait above ends at the first address handed over. This pause lets surplus ones arrive,
    // so that the exact count below can catch them.
    d.pumpFor(0.3);
    ASSERT_EQ(d.hp.system.urls.size(), before + 1);
    EXPECT_EQ(d.hp.system.urls.back(), d.url(t.handed));
  }
  EXPECT_EQ(d.requestsFor("/out/"), 0) << "a followed link was fetched inside the game";
  EXPECT_EQ(d.views->pageUrl(slot.viewId()), slot.url());
  EXPECT_EQ(describe(d.shot().at(40 + 50, 60 + 50)), describe(kLinkCell));
  slot.dispose();
}

TEST(WebKitSlots, APageThatNavigatesByItselfNeverReachesTheSystem) {
  Desktop& d = Desktop::get();
  d.resize(640, 960);
  Clip* owner = d.root->add<Clip>("screen");
  WebSlot rotating, redirecting;
  rotating.openWindow(*owner, "rotate.html", {0, 0, 320, 200}, true);
  redirecting.openWindow(*owner, "redirect-late.html", {320, 0, 320, 200}, true);
  // The request shows that the rotating page's frame is running, and 480, 100 is the middle of the
  // second view, which starts at x = 320.
  ASSERT_TRUE(d.pumpUntil(
      [&] { return d.requestsFor("/t/shown") > 0 && d.shot().at(480, 100) == kRedirecting; }, 20));

  std::size_t handed = d.hp.system.urls.size();
  int frames = d.requestsFor("/t/shown");
  d.pumpFor(2.0);
  // The ad's own iframe goes on rotating (every 200 ms), the page's redirect is refused.
  EXPECT_GE(d.requestsFor("/t/shown"), frames + 4);
  EXPECT_EQ(d.hp.system.urls.size(), handed) << d.hp.system.urls.back();
  EXPECT_EQ(d.views->pageUrl(rotating.viewId()), rotating.url());
  EXPECT_EQ(d.views->pageUrl(redirecting.viewId()), redirecting.url());
  EXPECT_EQ(describe(d.shot().at(480, 100)), describe(kRedirecting));
}

TEST(WebKitSlots, APageSavesNoFileOnTheDisk) {
  Desktop& d = Desktop::get();
  d.resize(640, 960);
  Clip* owner = d.root->add<Clip>("screen");
  WebSlot slot;
  slot.openWindow(*owner, "download.html", {0, 0, 320, 200}, true);
  ASSERT_TRUE(d.pumpUntil([&] { return d.requestsFor("/t/downloaded") > 0; }, 20)) << "the page ran";
  // The request above only tells that the page got as far as its download, so a file is given a
  // second to appear.
  d.pumpFor(1.0);
  EXPECT_EQ(d.filesAtHome(), std::vector<std::string>{}) << "downloads go to the home folder";
  slot.dispose();
}

TEST(WebKitSlots, ABannerReloadsItsPageEvery46SecondsOfTheStageClock) {
  Desktop& d = Desktop::get();
  d.resize(640, 960);
  // The banner is placed from the headless screen's size while the picture comes from the real
  // window, so the two must agree.
  d.hp.screen.width = 640, d.hp.screen.height = 960;
  Clip* owner = d.root->add<Clip>("game");
  WebSlot banner;
  banner.openBanner(*owner, ScreenMetrics::measure(d.hp.screen), true);
  const std::string page = "/ad/android/lumipo/ad.html";
  // At this size the strip is the lowest 100 rows, 860 to 959, and 320, 910 is its middle.
  ASSERT_TRUE(d.pumpUntil([&] { return d.shot().at(320, 910) == kAdFill; }, 20));
  ASSERT_EQ(d.requestsFor(page), 1);

  // These are seconds of the stage's clock, stepped one by one: 45 must bring no reload and the
  // 46th must. The short pumps between give a request time to reach the server.
  for (int s = 1; s <= 45; ++s) d.advanceSecond();
  d.pumpFor(0.5);
  EXPECT_EQ(d.requestsFor(page), 1) << "reloaded before 46 s";
  d.advanceSecond();
  EXPECT_TRUE(d.pumpUntil([&] { return d.requestsFor(page) == 2; }, 10)) << "no reload at 46 s";
  std::vector<std::string> loads;
  for (auto& r : d.requests())
    if (r.find(page) != std::string::npos) loads.push_back(r);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0], loads[1]) << "a reload keeps the address it was opened with";
  // Only the part from the question mark on is compared, because the server's log holds paths and
  // not whole addresses. The banner's address must therefore have a query.
  EXPECT_TRUE(endsWith(loads[0], banner.url().substr(banner.url().find('?'))));

  banner.dispose();
  // Fifty seconds is more than one reload period, so a timer that outlived the banner would show
  // as a third request.
  for (int s = 0; s < 50; ++s) d.advanceSecond();
  d.pumpFor(0.5);
  EXPECT_EQ(d.requestsFor(page), 2) << "a disposed banner went on reloading";
}

TEST(WebKitSlots, AnOpenBannerKeepsToTheWindowsBottomEdgeWhenTheWindowChangesShape) {
  Desktop& d = Desktop::get();
  Clip* owner = d.root->add<Clip>("game");
  WebSlot banner;
  struct Shape {
    int w, h;
  };
  // Both tall (one page throughout); the second taller, so the strip's stage rectangle moves.
  const Shape shapes[] = {{540, 960}, {480, 960}};
  // The banner is opened only for the first shape; in the second the same one has to move. At 540
  // x 960 the window's bottom lies at stage y = (960 - 75) / 0.84375, about 1049, and at 480 x 960
  // at (960 - 120) / 0.75 = 1120.
  for (std::size_t i = 0; i < std::size(shapes); ++i) {
    const Shape& s = shapes[i];
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    d.resize(s.w, s.h);
    d.hp.screen.width = s.w, d.hp.screen.height = s.h;
    if (i == 0)
      banner.openBanner(*owner, ScreenMetrics::measure(d.hp.screen), true);
    else
      d.stage->screenChanged();  // as the game's loop passes on the window's new size
    SDL_Rect got{};
    auto onBottomEdge = [&] {
      got = d.shot().boundsOf({kAdFill, kAdEdge});
      // The strip spans the window's width and is 100 stage units high: about 84 pixels at 540
      // wide and 75 at 480.
      return got.w == s.w && got.y + got.h == s.h && std::abs(got.h - 100.0 * s.w / 640) <= 1;
    };
    EXPECT_TRUE(d.pumpUntil(onBottomEdge, 20))
        << "banner at " << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
  banner.dispose();
  d.pumpFor(0.3);
}

TEST(WebKitViews, APageRunsItsScriptAndHasItsCanvasButNoVideoGlSoundCallsOrDatabase) {
  Desktop& d = Desktop::get();
  ListenerLog log;
  int id = d.views->create({0, 0, 320, 200}, &log);
  d.views->load(id, d.url("/ad/android/lumipo/features.html"));
  // The title crosses from the web process on its own, perhaps after the load's end.
  ASSERT_TRUE(d.pumpUntil([&] { return log.completes > 0 && !d.views->pageTitle(id).empty(); }, 20));
  // The page reports what it found through its title. Comparing the whole string means that a
  // feature switched on or off by a changed setting fails here, and the leading word shows that
  // the script ran at all.
  EXPECT_EQ(d.views->pageTitle(id),
            "script canvas:true webgl:false audio:false calls:false video:false indexeddb:false");
  d.views->dispose(id);
}

TEST(WebKitViews, ADisposedViewRaisesNothingMoreAndLeavesNoWebProcessBehind) {
  Desktop& d = Desktop::get();
  ListenerLog early, inside;
  int a = d.views->create({0, 0, 320, 200}, &early);
  d.views->load(a, d.url("/ad/android/lumipo/ad7.html?2"));
  d.views->dispose(a);  // before its page came

  int b = d.views->create({0, 200, 320, 200}, &inside);
  int whileOpen = 0;
  // Counting comes before disposing, while the view is surely alive; a count of at least one is
  // what gives the zero at the end its meaning. The callback captures b by reference, so b must
  // stay in scope while the view can still raise events.
  inside.onComplete = [&] {
    whileOpen = d.webProcesses();
    d.views->dispose(b);  // from inside the view's own event
  };
  d.views->load(b, d.url("/ad/android/lumipo/links.html?3"));
  ASSERT_TRUE(d.pumpUntil([&] { return inside.completes > 0; }, 20));
  EXPECT_GE(whileOpen, 1) << "no web process to see go";
  // Time for stray events: the first view must raise none at all, and the second nothing after the
  // completion in which it was disposed.
  d.pumpFor(1.5);
  EXPECT_EQ(early.events(), 0);
  EXPECT_EQ(inside.events(), 1);
  EXPECT_FALSE(d.views->hasViews());
  // A web process ends some time after its view is gone, so the count is polled. It takes in each
  // web process below this program, so a view left open by an earlier test would hold it above
  // zero.
  EXPECT_TRUE(d.pumpUntil([&] { return d.webProcesses() == 0; }, 20))
      << d.webProcesses() << " web processes left";
}

}  // namespace
}  // namespace lumi::test
