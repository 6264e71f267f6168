// The share links, byte for byte: the full-width marks, the hashtag forms of each platform and
// the Android `url` value encoded in lowercase hex.
#include "web/share_links.hpp"

#include <gtest/gtest.h>

#include <string>

#include "web/links.hpp"

namespace lumi {
namespace {

// Written as bytes, so a look-alike mark (ASCII "!", the full-width tilde U+FF5E) cannot pass.
const std::string kBang = "\xef\xbc\x81";   // U+FF01
const std::string kWave = "\xe3\x80\x9c";   // U+301C
const std::string kOpen = "\xe3\x80\x90";   // U+3010
const std::string kClose = "\xe3\x80\x91";  // U+3011

std::string tweetText(const std::string& n) {
  return "またフラれた" + kBang + "フラれたの" + n + "回目" + kBang + "大人の放置系恋愛育成アプリ" + kOpen +
         "ルミナポ" + kBang + kClose;
}
const std::string kLineText = "ルミナポ" + kBang + kWave + "大人の放置系恋愛育成アプリ" + kWave + " ";

bool defaultHosts() {
  return endpoints::webHost == "www.lumipo-games.example" && endpoints::shareHost == "twitter.com";
}

TEST(ShareLinks, TwitterLinksOnBothPlatforms) {
  if (!defaultHosts()) GTEST_SKIP() << "the expected bytes are written for the default hosts";
  struct Case {
    bool ios;
    int fura;
    std::string want;
  };
  const std::string ios = "http://www.lumipo-games.example/apple/index.html";
  const std::string web =
      "http://twitter.com/"
      "share?url=http%3a%2f%2fwww%2elumipo%2dgames%2eexample%2fandroid%2findex%2ehtml&text=";
  const Case cases[] = {
      {true, 0, "twitter://post?message=" + tweetText("0") + " #ルミポ " + ios},
      {true, 12, "twitter://post?message=" + tweetText("12") + " #ルミポ " + ios},
      {false, 0, web + tweetText("0") + "  %ef%bc%83ルミポ"},
      {false, 12, web + tweetText("12") + "  %ef%bc%83ルミポ"},
  };
  for (const Case& c : cases) EXPECT_EQ(twitterShareUrl(c.ios, c.fura), c.want) << c.ios << " " << c.fura;
}

TEST(ShareLinks, LineCarriesTheSameTextAndOnlyTheLandingPathDiffers) {
  if (!defaultHosts()) GTEST_SKIP() << "the expected bytes are written for the default hosts";
  EXPECT_EQ(lineShareUrl(true),
            "line://msg/text/?" + kLineText + "http://www.lumipo-games.example/apple/index.html");
  EXPECT_EQ(lineShareUrl(false),
            "line://msg/text/?" + kLineText + "http://www.lumipo-games.example/android/index.html");
}

TEST(ShareLinks, EncodingKeepsOnlyAsciiLettersAndDigits) {
  struct Case {
    std::string in, want;
  };
  const Case cases[] = {
      {"AZaz09", "AZaz09"},
      {"a.b-c_d~e f", "a%2eb%2dc%5fd%7ee%20f"},
      {":/?&=%#+", "%3a%2f%3f%26%3d%25%23%2b"},
      {"\xef\xbc\x83", "%ef%bc%83"},  // multibyte UTF-8, byte by byte, lowercase hex
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(percentEncodeAllLower(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace lumi
