#pragma once
// Every address the game builds: ad pages, landing, privacy and review pages. The hosts and the
// store package id are fixed values of the build (CMake cache variables); only a run pointed at
// a local test server (--web-host) changes the maker's web host.
#include <cstdint>
#include <string>
#include <string_view>

namespace lumi {

class System;

namespace endpoints {
inline constexpr std::string_view webHost = LUMI_WEB_HOST;
inline constexpr std::string_view storeHost = LUMI_STORE_HOST;
inline constexpr std::string_view storePackage = LUMI_STORE_PACKAGE;
inline constexpr std::string_view shareHost = LUMI_SHARE_HOST;
}  // namespace endpoints

// The maker's web host the links use: the build's, unless setWebHost gave another for this run
// (a test server on this machine). An empty host goes back to the build's.
std::string_view webHost();
void setWebHost(std::string host);
// One origin ("https://example.org", scheme and host) for every form of the maker's links, plain
// and secure alike: the browser build's own page, which can neither frame a plain page from a
// secure one nor reach a secure port beside its plain one. Empty: the host's two schemes again.
void setWebOrigin(std::string origin);

// A device counts as iOS when its manufacturer text contains "iOS"; asked anew at every use.
bool isIOS(System& system);

// An ad page: secure with the cache-buster "?<ms since the epoch>", or plain without a query.
std::string adPageUrl(bool ios, std::string_view page, bool secureWithCacheBuster, std::int64_t nowMs);
std::string landingPageUrl(bool ios);       // secure
std::string landingPagePlainUrl(bool ios);  // plain: the form inside share texts
std::string privacyPageUrl(bool ios);
std::string reviewPageUrl(bool ios);

// Whether a link followed inside a web view may be handed to the system: only the schemes the
// game itself or a store uses (no javascript:, file:, data:, intent: ...).
bool isHandOverScheme(std::string_view url);

}  // namespace lumi
