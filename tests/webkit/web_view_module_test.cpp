// The web view module as the game loads it: nothing of WebKit before the first frame allows it,
// views asked for meanwhile opened afterwards with what the game last asked of them, and a
// module that cannot be loaded taken as no web views, said once with the reason.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "desktop_harness.hpp"

namespace lumi::test {
namespace {

// The four calls made while waiting differ only in their query strings, so the server's log can
// tell them apart: gone was disposed, first was replaced by last, and the reload must fold into
// that one load instead of fetching the page twice.
TEST(WebViewModule, ViewsAskedForBeforeLoadingIsAllowedOpenAfterwardsOnTheirLastAddress) {
  Desktop& d = Desktop::get();
  std::string why;
  auto views = DesktopWebViews::open(d.window, d.renderer, d.setup, why, LUMI_WEB_VIEWS_MODULE);
  ASSERT_TRUE(views) << why;
  ListenerLog gone, kept;
  int g = views->create({0, 0, 320, 200}, &gone);
  views->load(g, d.url("/ad/android/lumipo/ad7.html?gone"));
  views->dispose(g);
  int k = views->create({0, 200, 320, 200}, &kept);
  views->load(k, d.url("/ad/android/lumipo/ad7.html?first"));
  views->load(k, d.url("/ad/android/lumipo/ad7.html?last"));
  views->reload(k);
  EXPECT_TRUE(views->supported());
  EXPECT_TRUE(views->hasViews()) << "a view waiting for the module must keep the loop serving it";

  // These views are not the harness's own, so the test pumps them itself. Returning false makes
  // pumpUntil run its full time, and in the later condition it makes sure the pump comes before
  // the look at completes.
  auto pumpBoth = [&] {
    views->pump(*d.stage);
    return false;
  };
  d.pumpUntil(pumpBoth, 0.5);
  EXPECT_EQ(d.requestsFor("/ad/android/lumipo/ad7.html"), 0)
      << "a page was asked for before loading was allowed";
  EXPECT_EQ(views->pageUrl(k), "");

  std::vector<std::string> said;
  views->allowLoading([&](const std::string& reason) { said.push_back(reason); });
  EXPECT_TRUE(d.pumpUntil([&] { return pumpBoth() || kept.completes > 0; }, 20));
  d.pumpUntil(pumpBoth, 0.3);
  EXPECT_EQ(d.requestsFor("/ad/android/lumipo/ad7.html?last"), 1);
  EXPECT_EQ(d.requestsFor("/ad/android/lumipo/ad7.html?first"), 0);
  EXPECT_EQ(d.requestsFor("/ad/android/lumipo/ad7.html?gone"), 0);
  EXPECT_EQ(views->pageUrl(k), d.url("/ad/android/lumipo/ad7.html?last"));
  // events() adds up completions, errors and address changes, so 1 leaves room for the single
  // completion and nothing else.
  EXPECT_EQ(kept.events(), 1);
  EXPECT_EQ(gone.events(), 0);
  EXPECT_TRUE(said.empty()) << said.front();
  // Declared before the two listeners, views would otherwise be destroyed after them while having
  // been given their addresses.
  views.reset();
  d.pumpFor(0.2);
}

TEST(WebViewModule, AViewOpenedBesideAShownPageSharesItsWebProcessAndTheGamesProcessLoadsNoGl) {
  Desktop& d = Desktop::get();
  ListenerLog banner, window;
  int a = d.views->create({0, 860, 640, 100}, &banner);
  d.views->load(a, d.url("/ad/android/lumipo/ad.html?shared"));
  ASSERT_TRUE(d.pumpUntil([&] { return banner.completes > 0; }, 20));  // as the game opens a window later
  int b = d.views->create({40, 200, 560, 500}, &window);
  d.views->load(b, d.url("/ad/android/lumipo/ad7.html?shared"));
  EXPECT_TRUE(d.pumpUntil([&] { return banner.completes > 0 && window.completes > 0; }, 20))
      << banner.completes << " " << banner.errors << " " << window.completes << " " << window.errors;
  // The count covers the whole test program, so views left open by an earlier test could raise it
  // too.
  EXPECT_EQ(d.webProcesses(), 1);
  // The maps list each library mapped into this process. The names looked for belong to Mesa's
  // drivers and the LLVM they use, which only a process that draws with GL needs.
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    for (const char* gl : {"libLLVM", "swrast_dri", "libEGL_mesa", "libgallium"})
      EXPECT_EQ(line.find(gl), std::string::npos) << line;
  d.views->dispose(a);
  d.views->dispose(b);
  d.pumpFor(0.3);
}

TEST(WebViewModule, AModuleThatCannotBeLoadedMeansNoWebViewsSaidOnceWithWhy) {
  Desktop& d = Desktop::get();
  std::string why;
  const std::string missing = "/nonexistent/luminapo-web-views.so";
  auto views = DesktopWebViews::open(d.window, d.renderer, d.setup, why, missing);
  // Opening succeeds even with a wrong path; the failure may only appear once loading is allowed
  // and the views are pumped.
  ASSERT_TRUE(views) << why;
  ListenerLog log;
  int id = views->create({0, 0, 320, 200}, &log);
  views->load(id, d.url("/ad/android/lumipo/ad.html?never"));
  std::vector<std::string> said;
  views->allowLoading([&](const std::string& reason) { said.push_back(reason); });
  EXPECT_TRUE(d.pumpUntil(
      [&] {
        views->pump(*d.stage);
        return !said.empty();
      },
      10));
  // More frames after the failure must neither try again aloud nor repeat the reason.
  for (int i = 0; i < 3; ++i) views->pump(*d.stage);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(missing), std::string::npos) << said[0];
  EXPECT_FALSE(views->supported()) << "the game's slots must see there are no web views";
  EXPECT_FALSE(views->hasViews()) << "nothing left for the loop to serve";
  EXPECT_FALSE(views->start(why));
  EXPECT_EQ(why, said[0]);
  // The id given out before the failure can still be disposed, and its listener hears nothing, not
  // even a load error.
  views->dispose(id);
  EXPECT_EQ(log.events(), 0);
}

}  // namespace
}  // namespace lumi::test
