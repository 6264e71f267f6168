#pragma once
// The maker's お知らせ drawn by the game in a window slot's rectangle: the version's news, a
// tip and, in a dialog's window, one of the maker's other titles, as the slot's page has them
// (web/news.hpp). It lies under the web view, so a window never shows an empty box: not where
// the platform has no web view, nor while the page loads.
#include <string>
#include <vector>

#include "stage/clip.hpp"

namespace lumi {

class NewsCardMc : public Clip {
 public:
  enum class Form { Dialog, Settings };  // 540 x 450 with another title; 390 x 325 without
  NewsCardMc(std::string heading, Rect rect, Form form);
  // As the pages pick one at each load, each window that opens shows the next tip and title.
  // A card shows the choice that comes next from the start, so art made ahead is what opens.
  void opened();

 private:
  void show(int choice);

  std::vector<Clip*> tips_, titles_;
};

}  // namespace lumi
