#include "story/cast.hpp"

#include <array>

namespace lumi {

namespace {
constexpr std::array<Boyfriend, kBoyfriendCount> kCast{{
    {"陽太", "バスケ部の先輩。太陽みたいに笑う、まっすぐな人。", rgb(0xff9a3c)},
    {"蒼", "眼鏡の図書委員。クールだけど、実は照れ屋。", rgb(0x2f4b8a)},
    {"ハル", "ひとつ年下の後輩。子犬みたいに懐いてくる。", rgb(0xf5c518)},
    {"煉", "強引で俺様。でも約束は必ず守る。", rgb(0xd32f36)},
    {"湊", "カフェのバリスタ。穏やかな声と優しいラテアート。", rgb(0x4caf7a)},
}};
}  // namespace

const Boyfriend& boyfriend(int b) {
  if (b < 1 || b > kBoyfriendCount) b = 1;
  return kCast[static_cast<std::size_t>(b - 1)];
}

}  // namespace lumi
