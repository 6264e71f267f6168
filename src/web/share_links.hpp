#pragma once
// The Twitter and LINE share links with the player's dump count in them. The texts are fixed
// Japanese strings and go into the links as they stand (UTF-8, not percent-encoded); only the
// Android Twitter link encodes its `url` value and the full-width number sign of its hashtag.
#include <string>
#include <string_view>

namespace lumi {

class System;

// "またフラれた！フラれたの" N "回目！大人の放置系恋愛育成アプリ【ルミナポ！】"
std::string twitterShareText(int dumps);
// "ルミナポ！〜大人の放置系恋愛育成アプリ〜 ", ending in one space.
std::string lineShareText();

// iOS: the Twitter app's post scheme; Android: Twitter's web share page.
std::string twitterShareUrl(bool ios, int dumps);
std::string lineShareUrl(bool ios);

// Every byte that is not an ASCII letter or digit becomes "%" and two lowercase hex digits.
std::string percentEncodeAllLower(std::string_view s);

// Builds the link for the platform the device reports and hands it to the system.
void shareOnTwitter(System& system, int dumps);
void shareOnLine(System& system);

}  // namespace lumi
