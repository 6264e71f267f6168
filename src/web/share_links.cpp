#include "web/share_links.hpp"

#include "platform/platform.hpp"
#include "web/links.hpp"

namespace lumi {

namespace {
// The marks are the full-width ！ (U+FF01), 【】 and the wave dash 〜 (U+301C): the shared text
// must read exactly as the store page writes the app's name.
constexpr std::string_view kTwitterBefore = "またフラれた！フラれたの";
constexpr std::string_view kTwitterAfter = "回目！大人の放置系恋愛育成アプリ【ルミナポ！】";
constexpr std::string_view kLineText = "ルミナポ！〜大人の放置系恋愛育成アプリ〜 ";
constexpr std::string_view kHashtag = "ルミポ";
}  // namespace

std::string twitterShareText(int dumps) {
  std::string s(kTwitterBefore);
  s += std::to_string(dumps);
  s += kTwitterAfter;
  return s;
}

std::string lineShareText() { return std::string(kLineText); }

std::string percentEncodeAllLower(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() * 3);
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (alnum) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

std::string twitterShareUrl(bool ios, int dumps) {
  if (ios) {
    std::string url = "twitter://post?message=" + twitterShareText(dumps);
    url += " #";
    url += kHashtag;
    url += ' ';
    url += landingPagePlainUrl(true);
    return url;
  }
  // The web share page takes the landing page only through `url`; "%ef%bc%83" is ＃ (U+FF03),
  // written encoded so the page shows a full-width sign before the hashtag.
  std::string url = "http://" + std::string(endpoints::shareHost) + "/share?url=";
  url += percentEncodeAllLower(landingPagePlainUrl(false));
  url += "&text=" + twitterShareText(dumps);
  url += "  %ef%bc%83";
  url += kHashtag;
  return url;
}

std::string lineShareUrl(bool ios) {
  return "line://msg/text/?" + lineShareText() + landingPagePlainUrl(ios);
}

void shareOnTwitter(System& system, int dumps) { system.openUrl(twitterShareUrl(isIOS(system), dumps)); }

void shareOnLine(System& system) { system.openUrl(lineShareUrl(isIOS(system))); }

}  // namespace lumi
