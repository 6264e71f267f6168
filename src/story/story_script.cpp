#include "story/story_script.hpp"

#include <charconv>
#include <cmath>

#include "story/cast.hpp"
#include "story/story_lines.hpp"

namespace lumi {

namespace {

std::string_view trim(std::string_view s) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  // The ideographic space (U+3000) pads Japanese text as well.
  constexpr std::string_view wide = "\xE3\x80\x80";
  while (s.starts_with(wide)) s.remove_prefix(wide.size());
  while (s.ends_with(wide)) s.remove_suffix(wide.size());
  return s;
}

// "彼：" or "彼:" at the start of a line: the rest of the line, or nothing.
bool takeSpeaker(std::string_view& line, std::string_view mark) {
  if (!line.starts_with(mark)) return false;
  std::string_view rest = line.substr(mark.size());
  for (std::string_view colon : {std::string_view("\xEF\xBC\x9A"), std::string_view(":")}) {
    if (rest.starts_with(colon)) {
      line = trim(rest.substr(colon.size()));
      return true;
    }
  }
  return false;
}

std::size_t codePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray byte stands for itself
}

// Characters that must not open a row.
bool closesRow(std::string_view ch) {
  static constexpr std::string_view kClosing[] = {"、", "。", "，", "．", "！", "？", "」", "』",
                                                  "）", "ー", "…",  "っ", "ゃ", "ゅ", "ょ", "ッ",
                                                  "♪",  "～", "!",  "?",  ")",  ",",  "."};
  for (auto c : kClosing)
    if (ch == c) return true;
  return false;
}

}  // namespace

StoryScript parseStoryScript(std::string_view text) {
  StoryScript script;
  StoryScene* scene = nullptr;
  bool pageOpen = false;
  auto problem = [&](int lineNo, const std::string& why) {
    script.problems.push_back("line " + std::to_string(lineNo) + ": " + why);
  };
  int lineNo = 0;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNo;
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with("==")) {
      std::string_view rest = trim(line.substr(2));
      int n = -1;
      auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
      if (ec != std::errc() || n < 0 || n >= StoryScript::kScenes) {
        problem(lineNo, "a scene number 0..5 must follow ==");
        scene = nullptr;
        continue;
      }
      scene = &script.scenes[std::size_t(n)];
      if (!scene->pages.empty()) problem(lineNo, "scene " + std::to_string(n) + " appears twice");
      scene->pages.clear();
      scene->title = std::string(trim(rest.substr(std::size_t(p - rest.data()))));
      pageOpen = false;
      continue;
    }
    if (!scene) {
      problem(lineNo, "a line outside any scene");
      continue;
    }
    if (line == "--") {
      if (!pageOpen) problem(lineNo, "an empty page");
      pageOpen = false;
      continue;
    }
    StoryLine l;
    if (takeSpeaker(line, "彼"))
      l.who = StoryLine::Speaker::Him;
    else if (takeSpeaker(line, "私"))
      l.who = StoryLine::Speaker::Her;
    l.text = std::string(line);
    if (l.text.empty()) {
      problem(lineNo, "a speaker without a line");
      continue;
    }
    if (!pageOpen) {
      scene->pages.emplace_back();
      pageOpen = true;
    }
    scene->pages.back().lines.push_back(std::move(l));
  }
  return script;
}

const StoryScript& storyScript(int b) {
  static const std::array<StoryScript, kBoyfriendCount> scripts = [] {
    std::array<StoryScript, kBoyfriendCount> all;
    for (int i = 0; i < kBoyfriendCount; ++i)
      all[std::size_t(i)] = parseStoryScript(embeddedStoryLines(i + 1));
    return all;
  }();
  if (b < 1 || b > kBoyfriendCount) b = 1;
  return scripts[std::size_t(b - 1)];
}

const StoryScene& storyScene(int b, int s) {
  static const StoryScene none;
  if (s < 0 || s >= StoryScript::kScenes) return none;
  return storyScript(b).scenes[std::size_t(s)];
}

namespace {

double charWidth(std::size_t bytes) { return bytes == 1 ? 0.5 : 1.0; }

// A row may end after a space or a punctuation mark without cutting a word.
bool breaksAfter(std::string_view ch) {
  return ch == " " || ch == "\xE3\x80\x80" || ch == "、" || ch == "。" || ch == "！" || ch == "？" ||
         ch == "…" || ch == "」" || ch == "!" || ch == "?";
}

enum class Script { Other, Hiragana, Word };

// Hiragana carries the particles and endings; a kanji or katakana after it mostly starts a word.
Script scriptOf(std::string_view ch) {
  if (ch.size() != 3) return Script::Other;
  unsigned cp = (unsigned(ch[0]) & 0x0F) << 12 | (unsigned(ch[1]) & 0x3F) << 6 | (unsigned(ch[2]) & 0x3F);
  if (cp >= 0x3041 && cp <= 0x309F) return Script::Hiragana;
  if ((cp >= 0x30A1 && cp <= 0x30FA) || (cp >= 0x4E00 && cp <= 0x9FFF)) return Script::Word;
  return Script::Other;
}

// A place a row may end, as the bytes and width of the row up to it (0: none yet).
struct Break {
  std::size_t bytes = 0;
  double width = 0;
};

// How a wrapping came out: its rows, and how hard its row ends are on the reader (none after a
// mark or a space, a little before a word, more inside one, most a lone character left over).
struct Fit {
  int rows = 1;
  int cost = 0;
};
constexpr int kBeforeWordCost = 1, kInsideWordCost = 4, kLoneCharacterCost = 5;

// Fills each row up to `limit` ems, ending it after the last space or punctuation mark when that
// keeps the row at least half full, else before the last word that starts after hiragana (so
// that 日当たり stays whole) when that keeps it a third full, else where the row is full.
std::string wrapGreedy(std::string_view text, double limit, Fit& fit) {
  std::string out, row;
  double width = 0;
  Break mark, word;
  Script before = Script::Other;
  bool afterMark = false;
  fit = {};
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = std::min(codePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
    std::string_view ch = text.substr(i, n);
    i += n;
    double w = charWidth(n);
    Script script = scriptOf(ch);
    if (width + w > limit && !row.empty()) {
      auto usable = [&](const Break& b, double least) {
        return b.bytes > 0 && b.bytes < row.size() && b.width >= limit * least;
      };
      const Break* at = usable(mark, 0.5) ? &mark : usable(word, 1 / 3.0) ? &word : nullptr;
      // A closing mark never opens a row, nor hangs past the edge (the row would leave its
      // panel): with no gentler place, the character before it goes down with it.
      Break carry;
      bool closing = !at && closesRow(ch);
      if (closing) {
        // Back over the marks already at the end as well ("…？" goes down whole).
        std::size_t last = row.size();
        double kept = width;
        do {
          std::size_t end = last;
          while (last > 0 && (static_cast<unsigned char>(row[last - 1]) & 0xC0) == 0x80) --last;
          if (last > 0) --last;
          kept -= charWidth(end - last);
        } while (last > 0 && closesRow(std::string_view(row).substr(
                                 last, codePointLength(static_cast<unsigned char>(row[last])))));
        carry = {last, kept};
        if (carry.bytes > 0) at = &carry;
      }
      // A row too narrow to carry anything: there the mark hangs rather than open a row.
      if (at || !closing) {
        std::string rest;
        if (at) {
          rest = row.substr(at->bytes);
          row.resize(at->bytes);
          width -= at->width;
          fit.cost += at == &word ? kBeforeWordCost : at == &carry ? kInsideWordCost : 0;
        } else {
          width = 0;
          if (!afterMark)
            fit.cost +=
                before == Script::Hiragana && script == Script::Word ? kBeforeWordCost : kInsideWordCost;
        }
        while (!row.empty() && row.back() == ' ') row.pop_back();
        out += row;
        out += '\n';
        row = rest;
        mark = word = {};
        ++fit.rows;
        if (row.empty() && ch == " ") continue;
      }
    }
    if (before == Script::Hiragana && script == Script::Word) word = {row.size(), width};
    row += ch;
    width += w;
    before = script;
    afterMark = breaksAfter(ch);
    if (afterMark) mark = {row.size(), width};
  }
  if (fit.rows > 1 && width <= 1) fit.cost += kLoneCharacterCost;
  return out + row;
}

// One paragraph: as few rows as the width allows, ending at the gentlest places, and those rows
// about equally long, so that a line never ends with a lone character on a row of its own.
std::string wrapParagraph(std::string_view text, double maxEms) {
  Fit most;
  std::string greedy = wrapGreedy(text, maxEms, most);
  if (most.rows <= 1) return greedy;
  double total = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = std::min(codePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
    total += charWidth(n);
    i += n;
  }
  // Of the widths, in half ems, that need no more rows: the gentlest, and of those the narrowest.
  std::string best;
  int bestCost = most.cost + 1;
  for (double even = std::ceil(total * 2 / most.rows) / 2; even < maxEms && bestCost > 0; even += 0.5) {
    Fit fit;
    std::string balanced = wrapGreedy(text, even, fit);
    if (fit.rows > most.rows || fit.cost >= bestCost) continue;
    best = std::move(balanced);
    bestCost = fit.cost;
  }
  return bestCost <= most.cost ? best : greedy;
}

}  // namespace

std::string wrapText(std::string_view text, double maxEms) {
  std::string out;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find('\n', start);
    out += wrapParagraph(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), maxEms);
    if (end == std::string_view::npos) return out;
    out += '\n';
    start = end + 1;
  }
}

}  // namespace lumi
