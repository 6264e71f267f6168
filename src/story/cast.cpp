/*
 * Holds a fixed table of the boyfriends and hands out references into it by 1-based number.
 */
#include "story/cast.hpp"

#include <array>

namespace lumi {

namespace {
// Position decides the number: the first row is boyfriend 1, so reordering rows changes whom a
// saved number means.
constexpr std::array<Boyfriend, kBoyfriendCount> kCast{{
    {"陽太", "バスケ部の先輩。太陽みたいに笑う、まっすぐな人。", rgb(0xff9a3c),
     "よっしゃー！ 一生大事にする！", "ごめん！ 今はバスケ一筋なんだ"},
    {"蒼", "眼鏡の図書委員。クールだけど、実は照れ屋。", rgb(0x2f4b8a), "…断る理由が、見つからない",
     "その問いには、まだ答えられない"},
    {"ハル", "ひとつ年下の後輩。子犬みたいに懐いてくる。", rgb(0xf5c518), "ほんとに!? 先輩、大好きです！",
     "ごめんなさい、先輩は先輩です！"},
    {"煉", "強引で俺様。でも約束は必ず守る。", rgb(0xd32f36), "遅ぇよ。…とっくにお前は俺のだ",
     "悪ぃ。今は、まだ答えてやれねぇ"},
    {"湊", "カフェのバリスタ。穏やかな声と優しいラテアート。", rgb(0x4caf7a),
     "うれしい。僕でよければ、喜んで", "すみません。今はお店が一番で…"},
}};
}  // namespace

const Boyfriend& boyfriend(int b) {
  if (b < 1 || b > kBoyfriendCount) b = 1;
  return kCast[static_cast<std::size_t>(b - 1)];
}

}  // namespace lumi
