#include "web/news_card.hpp"

#include <algorithm>

#include "art/palette.hpp"
#include "story/story_script.hpp"
#include "ui/pieces.hpp"
#include "web/news.hpp"

namespace lumi {

namespace {

constexpr double kPad = 18, kInner = 16;

// `text` in rows that fit the width at this font size.
std::string rows(const std::string& text, double width, double size) { return wrapText(text, width / size); }

int rowCount(const std::string& text) { return 1 + int(std::count(text.begin(), text.end(), '\n')); }

// The choice the next window shows, for the whole run.
int& nextChoice() {
  static int choice = 0;
  return choice;
}

}  // namespace

NewsCardMc::NewsCardMc(std::string heading, Rect rect, Form form) : Clip("newsCard") {
  setHitShape(HitShape::nothing());
  const News& n = news();
  const bool dialog = form == Form::Dialog;
  // Every row at the game's smallest reading size; the card shows fewer items to make room.
  const double text = 22, row = 30;
  const double left = rect.x + kPad, width = rect.w - 2 * kPad;
  addPiece(*this, "bg", Look::fill(rect, palette::cream, 18));

  double rowTop = rect.y + 14;
  addPiece(*this, "heart", Look::picture("web/heart", {left, rowTop + 2, 38, 38}));
  Clip* headingText = addPiece(*this, "heading",
                               Look::label(std::move(heading), {left + 48, rowTop, width - 48, 42},
                                           dialog ? 30 : 26, palette::deepRose, Look::Align::Left));
  headingText->mutableLook().bold = true;
  rowTop += 52;

  // The version's news, one item a row or two.
  std::vector<std::string> items;
  for (std::size_t i = 0; i < n.whatsNew.size() && i < (dialog ? 2u : 1u); ++i)
    items.push_back(rows(n.whatsNew[i], width - 2 * kInner - text, text));
  int itemRows = 0;
  for (const auto& it : items) itemRows += rowCount(it);
  double boxH = 8 + 32 + itemRows * row + 10;
  addPiece(*this, "newsBox", Look::fill({left, rowTop, width, boxH}, palette::white, 14));
  Clip* newsTitle =
      addPiece(*this, "newsTitle",
               Look::label("ver " + n.version + " の新しいこと", {left + kInner, rowTop + 8, width, 30}, 24,
                           palette::deepRose, Look::Align::Left));
  newsTitle->mutableLook().bold = true;
  double iy = rowTop + 40;
  for (std::size_t i = 0; i < items.size(); ++i) {
    addPiece(*this, "dot" + std::to_string(i + 1),
             Look::label("・", {left + kInner - 6, iy, text, row}, text, palette::ink, Look::Align::Left));
    addTextBlock(*this, "new" + std::to_string(i + 1), items[i], {left + kInner + text, iy, width, row}, row,
                 text, palette::ink, Look::Align::Left);
    iy += rowCount(items[i]) * row;
  }
  rowTop += boxH + 10;

  // A tip beside the bulb, in a box as tall as the longest tip needs. The small card without a
  // title keeps only the tips that fit above its bottom edge.
  std::vector<std::string> tips;
  for (const auto& t : n.tips) tips.push_back(rows(t, width - 84, text));
  const double room = rect.y + rect.h - 10 - rowTop;
  auto fits = [&](const std::string& tip) { return dialog || rowCount(tip) * row + 16 <= room; };
  const bool anyFits = std::any_of(tips.begin(), tips.end(), fits);
  auto shown = [&](const std::string& tip) { return !anyFits || fits(tip); };
  int tipRows = 1;
  for (const auto& t : tips)
    if (shown(t)) tipRows = std::max(tipRows, rowCount(t));
  const double tipH = tipRows * row + 16;
  addPiece(*this, "tipBox", Look::fill({left, rowTop, width, tipH}, palette::white, 14));
  addPiece(*this, "bulb", Look::picture("web/bulb", {left + 12, rowTop + tipH / 2 - 22, 44, 44}));
  for (std::size_t i = 0; i < tips.size(); ++i)
    if (shown(tips[i]))
      tips_.push_back(
          addTextBlock(*this, "tip" + std::to_string(i + 1), tips[i],
                       {left + 68, rowTop + tipH / 2 - rowCount(tips[i]) * row / 2, width - 80, row}, row,
                       text, palette::ink, Look::Align::Left));
  rowTop += tipH + 10;

  // One of the maker's other titles, with its picture.
  if (dialog) {
    const double titleH = rect.y + rect.h - 10 - rowTop;
    addPiece(*this, "titleBox", Look::fill({left, rowTop, width, titleH}, palette::blush, 14));
    for (std::size_t i = 0; i < n.titles.size(); ++i) {
      const News::Title& t = n.titles[i];
      Clip* c = addPiece(*this, "title" + std::to_string(i + 1), Look::none());
      double pic = titleH - 20;
      addPiece(*c, "picture", Look::picture(t.picture, {left + 10, rowTop + 10, pic, pic}));
      Clip* name = addPiece(*c, "name",
                            Look::label(t.name, {left + pic + 24, rowTop + 6, width - pic - 34, 30}, 24,
                                        palette::outline, Look::Align::Left));
      name->mutableLook().bold = true;
      addTextBlock(*c, "about", rows(t.about, width - pic - 34, text),
                   {left + pic + 24, rowTop + 38, width, 28}, 28, text, palette::ink, Look::Align::Left);
      titles_.push_back(c);
    }
  }
  show(nextChoice());
}

void NewsCardMc::opened() {
  show(nextChoice());
  nextChoice() = (nextChoice() + 1) % 997;  // any count of tips or titles cycles through
}

void NewsCardMc::show(int choice) {
  for (const auto* choices : {&tips_, &titles_})
    for (std::size_t i = 0; i < choices->size(); ++i)
      (*choices)[i]->visible = int(i) == choice % int(choices->size());
}

}  // namespace lumi
