#pragma once
// What the maker's pages say: the version's news, tips, the maker's other titles. Kept in
// site/news.json beside the release notes, written into the pages by tools/site/make_site.py and
// baked into the game, which draws it in a window slot where no page can show.
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

struct News {
  struct Title {
    std::string name, about;
    std::string picture;  // the game's art name, "web/title-cafe"
  };
  std::string version;
  std::vector<std::string> whatsNew, tips;
  std::vector<Title> titles;
};

// Parsed once from the embedded file. A file that does not parse gives empty news (and a
// message on standard error): the windows then show only their frames.
const News& news();
News parseNews(std::string_view json);

// site/news.json as the build embedded it.
std::string_view embeddedNewsJson();

}  // namespace lumi
