/*
 * Turns the embedded JSON into a News value, parsed at the first call of news() and shared by
 * reference from then on. Missing keys become empty fields, and list entries of the wrong kind are
 * skipped.
 */
#include "web/news.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace lumi {

namespace {

std::vector<std::string> strings(const nlohmann::json& list) {
  std::vector<std::string> out;
  if (list.is_array())
    for (const auto& s : list)
      if (s.is_string()) out.push_back(s.get<std::string>());
  return out;
}

// "img/title-cafe.svg" of the pages is the game's "web/title-cafe".
std::string artName(std::string picture) {
  // Each end is trimmed on its own, so a name without the prefix or suffix keeps that part.
  if (picture.starts_with("img/")) picture = "web/" + picture.substr(4);
  if (picture.ends_with(".svg")) picture.resize(picture.size() - 4);
  return picture;
}

}  // namespace

News parseNews(std::string_view json) {
  News n;
  try {
    nlohmann::json j = nlohmann::json::parse(json);
    n.version = j.value("version", "");
    n.whatsNew = strings(j.value("new", nlohmann::json::array()));
    n.tips = strings(j.value("tips", nlohmann::json::array()));
    for (const auto& t : j.value("titles", nlohmann::json::array()))
      if (t.is_object())
        n.titles.push_back({t.value("name", ""), t.value("about", ""), artName(t.value("picture", ""))});
  } catch (const nlohmann::json::exception& e) {
    std::fprintf(stderr, "luminapo: the embedded news do not read (%s); the windows show no news\n",
                 e.what());
    // Returns fresh empty news rather than `n`, which may be half filled when a present field of
    // the wrong type throws.
    return {};
  }
  return n;
}

const News& news() {
  static const News parsed = parseNews(embeddedNewsJson());
  return parsed;
}

}  // namespace lumi
