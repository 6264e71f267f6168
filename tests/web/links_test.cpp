// Every address the game builds, on both platforms; the platform test; the schemes a web
// page may hand to the system.
#include "web/links.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.hpp"

namespace lumi {
namespace {

// Taken from the endpoints, so the expected addresses follow a change of host; the paths are
// spelled out in the tests.
const std::string host(endpoints::webHost);

TEST(Links, AdPagesTakeThePlatformPathAndTheirLinkForm) {
  struct Case {
    bool ios;
    const char* page;
    bool secure;
    std::string want;
  };
  // A fixed time makes the whole address predictable; its digits reappear after the question mark
  // in the secure cases.
  const std::int64_t now = 1'700'000'123'456;
  // The secure flag changes two things at once: true gives https and a "?" with the milliseconds,
  // false gives http and no query. So ad7.html appears in both forms on each platform, while the
  // folder depends on the platform alone.
  const Case cases[] = {
      {false, "ad.html", true, "https://" + host + "/ad/android/lumipo/ad.html?1700000123456"},
      {false, "ad2.html", true, "https://" + host + "/ad/android/lumipo/ad2.html?1700000123456"},
      {false, "ad7.html", true, "https://" + host + "/ad/android/lumipo/ad7.html?1700000123456"},
      {false, "ad8.html", true, "https://" + host + "/ad/android/lumipo/ad8.html?1700000123456"},
      {false, "cm1.html", true, "https://" + host + "/ad/android/lumipo/cm1.html?1700000123456"},
      {false, "ad7.html", false, "http://" + host + "/ad/android/lumipo/ad7.html"},
      {true, "ad.html", true, "https://" + host + "/ad/ios/lumipo/ad.html?1700000123456"},
      {true, "ad2.html", true, "https://" + host + "/ad/ios/lumipo/ad2.html?1700000123456"},
      {true, "ad7.html", true, "https://" + host + "/ad/ios/lumipo/ad7.html?1700000123456"},
      {true, "ad8.html", true, "https://" + host + "/ad/ios/lumipo/ad8.html?1700000123456"},
      {true, "cm1.html", true, "https://" + host + "/ad/ios/lumipo/cm1.html?1700000123456"},
      {true, "ad7.html", false, "http://" + host + "/ad/ios/lumipo/ad7.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(adPageUrl(c.ios, c.page, c.secure, now), c.want);
}

TEST(Links, OutsideLinksOnBothPlatforms) {
  // Assembled from the store's host and package, because the Android review link leaves the
  // maker's host. The iOS one stays on it, with a review page of its own.
  const std::string store = "https://" + std::string(endpoints::storeHost) +
                            "/store/apps/details?id=" + std::string(endpoints::storePackage);
  EXPECT_EQ(landingPageUrl(true), "https://" + host + "/apple/index.html");
  EXPECT_EQ(landingPageUrl(false), "https://" + host + "/android/index.html");
  EXPECT_EQ(landingPagePlainUrl(true), "http://" + host + "/apple/index.html");
  EXPECT_EQ(landingPagePlainUrl(false), "http://" + host + "/android/index.html");
  EXPECT_EQ(privacyPageUrl(true), "https://" + host + "/apple/privacy-policy.html");
  EXPECT_EQ(privacyPageUrl(false), "https://" + host + "/android/privacy-policy.html");
  EXPECT_EQ(reviewPageUrl(true), "https://" + host + "/review/ios/lumipo/review.html");
  EXPECT_EQ(reviewPageUrl(false), store);
}

TEST(Links, AFixedOriginServesEveryFormOfTheMakersLinksButNotTheStores) {
  // The origin stands in for scheme and host together, so secure and plain links come out with the
  // same beginning. Paths stay as they were, and so does the time query of a secure ad page.
  setWebOrigin("http://127.0.0.1:8013");
  const std::string o = "http://127.0.0.1:8013";
  EXPECT_EQ(adPageUrl(false, "ad2.html", true, 1'700'000'123'456),
            o + "/ad/android/lumipo/ad2.html?1700000123456");
  // The time passed is 0, and it does not show: the plain form carries no query under a fixed
  // origin either.
  EXPECT_EQ(adPageUrl(true, "ad7.html", false, 0), o + "/ad/ios/lumipo/ad7.html");
  EXPECT_EQ(landingPageUrl(false), o + "/android/index.html");
  EXPECT_EQ(landingPagePlainUrl(true), o + "/apple/index.html");
  EXPECT_EQ(privacyPageUrl(true), o + "/apple/privacy-policy.html");
  EXPECT_EQ(reviewPageUrl(true), o + "/review/ios/lumipo/review.html");
  // rfind from position 0 can match only at the very start, so a result of 0 means the address
  // begins with the store's host, untouched by the origin.
  EXPECT_EQ(reviewPageUrl(false).rfind("https://" + std::string(endpoints::storeHost) + "/", 0), 0u);
  // Undone before the test ends: the origin outlives this call, and the other tests in the process
  // expect the normal host.
  setWebOrigin("");
  EXPECT_EQ(landingPagePlainUrl(true), "http://" + host + "/apple/index.html");
}
TEST(Links, IosIsTheTextIOSAnywhereAsWrittenAndAskedAnewEachTime) {
  struct Case {
    const char* text;
    bool ios;
  };
  // The match is a substring and keeps case: "xiOSx" counts, "ios" and "IOS" do not.
  const Case cases[] = {{"iOS", true},  {"Apple iOS 17.2", true}, {"xiOSx", true}, {"ios", false},
                        {"IOS", false}, {"Android Linux", false}, {"", false},     {"Apple", false}};
  // One system object serves all the cases, so an answer remembered from the first "iOS" would
  // fail at "ios", the fourth.
  RecordingSystem sys;
  for (const Case& c : cases) {
    sys.manufacturerText = c.text;
    EXPECT_EQ(isIOS(sys), c.ios) << '"' << c.text << '"';
  }
}

TEST(Links, OnlyTheGamesAndTheStoresSchemesGoToTheSystem) {
  struct Case {
    const char* url;
    bool handed;
  };
  // The scheme is compared whole and without regard to case. "HTTPS:" passes, while "httpx:" and
  // "linex:" fail although they begin with an accepted name. "https" without its colon, a leading
  // space, a relative path and an empty text name no scheme and are refused.
  const Case cases[] = {
      {"https://example.com/a", true},
      {"http://example.com/a", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"twitter://post?message=hi", true},
      {"line://msg/text/?hi", true},
      {"market://details?id=x", true},
      {"itms-apps://itunes.apple.com/app/id1", true},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<b>x</b>", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"about:blank", false},
      {" https://example.com/", false},  // not a scheme at all
      {"https", false},
      {"/relative/path", false},
      {"", false},
      {"httpx://example.com/", false},
      {"linex://x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isHandOverScheme(c.url), c.handed) << c.url;
}

}  // namespace
}  // namespace lumi
