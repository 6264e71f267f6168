/*
 * Builds the shop as a carousel of two pages under a header with the heart counter, then wires it
 * once it is on the stage. The constructor only assembles clips; the banner, the resize listener,
 * paging and the back button wait for onFrame, because they need the stage. Leaving closes the
 * banner before the root moves on.
 */
#include "shop/shop_screen.hpp"

#include "app/app_root.hpp"
#include "app/screen_factories.hpp"
#include "app/screen_metrics.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "shop/heart_counter.hpp"
#include "shop/shop_confirm.hpp"
#include "shop/shop_item.hpp"
#include "stage/button.hpp"
#include "stage/stage.hpp"

namespace lumi {

namespace {
constexpr double kItemPitch = 120;
constexpr double kItemsTop = 125;  // top of the item column, below the header

std::unique_ptr<Clip> makePage(int page) {
  auto pageClip = std::make_unique<Clip>("level" + std::to_string(page));
  std::vector<int> levels;
  // Four items start at 125 + 120 / 2 = 185, so the first centre is at 245; five start at 125,
  // with the first centre at 185.
  for (const ShopLevel& row : kShopLevels)
    if (row.page == page) levels.push_back(row.level);
  // The column is centred in the space of five items, so both pages line up.
  double top = kItemsTop + (5 - int(levels.size())) * kItemPitch / 2;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    auto* item = pageClip->add<ShopItemMc>(levels[i]);
    item->x = 320;
    item->y = top + kItemPitch * double(i) + kItemPitch / 2;
  }
  // Added after the items, to lie over them. The order of levels sets the confirm frames and must
  // match confirmFrame in the table: level 6 is first on page 2, so frame 2.
  pageClip->add<ShopConfirmMc>(levels);
  return pageClip;
}
}  // namespace

ShopScreenMc::ShopScreenMc() : PagedCarouselMc("shop", sfx::click) {
  auto bg = std::make_unique<Clip>("bg");
  bg->setLook(Look::picture("shop/bg", kArtBounds));
  addChild(std::move(bg));

  auto header = std::make_unique<Clip>("hat");
  header->setLook(Look::picture("shop/hat", {10, 0, 620, 104}));
  auto title = std::make_unique<Clip>("titleText");
  title->setLook(Look::heading("ショップ", {40, 14, 300, 70}, 48, palette::white, Look::Align::Left));
  header->addChild(std::move(title));
  header_ = addChild(std::move(header));
  heartCounter_ = header_->add<HeartCounterMc>();
  heartCounter_->x = 490;
  heartCounter_->y = 52;

  for (int page = 1; page <= kShopPages; ++page) addPage(addChild(makePage(page)));

  addBottomRow(std::make_unique<ShopArrowsMc>());
}

void ShopScreenMc::onFrame(int) {
  ScreenMetrics m = ScreenMetrics::measure(stage()->screen());
  banner_.openBanner(*this, m, false);
  stop();
  placeHeader(m);
  stage()->addResizeListener(this, [this] { placeHeader(ScreenMetrics::measure(stage()->screen())); });

  openOn(kShopPages, 1);
  listenForPaging();
  backButton()->onTap([this] { leave(); });
}

void ShopScreenMc::placeHeader(const ScreenMetrics& m) {
  // On a tall screen the header sits 5 units below the top of what is visible.
  header_->y = m.aspectRatio < 1.5 ? 5 : -(m.marginAboveStage - 5);
}

// Reached from leave and from onDetach, so one visit can call dispose more than once.
void ShopScreenMc::closeBanner() { banner_.dispose(); }

void ShopScreenMc::leave() {
  backButtonPressed();
  closeBanner();
  AppRootMc::of(*this)->gotoLabel("game");
}

std::unique_ptr<Clip> makeShopScreen() { return std::make_unique<ShopScreenMc>(); }

}  // namespace lumi
