// Links handed to the system's opener: raw UTF-8 from the game's share texts must arrive as
// %XX escapes, while an already escaped or plain ASCII link arrives untouched.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_url.hpp"

namespace lumi {
namespace {

struct Case {
  const char* what;
  std::string in, out;
};

TEST(UrlEscape, BytesOutsidePrintableAsciiBecomePercentEscapes) {
  const Case cases[] = {
      {"plain ASCII with query and fragment", "https://www.lumipo-games.example/app?id=1&x=a+b#top",
       "https://www.lumipo-games.example/app?id=1&x=a+b#top"},
      {"spaces", "text=a b  c", "text=a%20b%20%20c"},
      {"Japanese share text", "https://twitter.com/intent/tweet?text=ルミナポ！好き",
       "https://twitter.com/intent/"
       "tweet?text=%E3%83%AB%E3%83%9F%E3%83%8A%E3%83%9D%EF%BC%81%E5%A5%BD%E3%81%8D"},
      {"a symbol of three bytes", "♡", "%E2%99%A1"},
      {"already escaped stays as it is", "text=%E3%83%AB%20x", "text=%E3%83%AB%20x"},
      {"controls and DEL", std::string("a\tb\nc\x7f", 6), "a%09b%0Ac%7F"},
      {"a NUL byte inside", std::string("a\0b", 3), "a%00b"},
      {"the printable edges stay", "!~", "!~"},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeUrlForOpening(c.in), c.out) << c.what;
}

}  // namespace
}  // namespace lumi
