/*
 * Builds addresses from an origin, a platform folder and a page, and decides which link schemes
 * may leave the game. The maker's links all go through makerOrigin, which prefers a set origin,
 * then a set host, then the build's host. Both overrides are process-wide state, read anew at each
 * call, so a change affects only addresses built afterwards.
 */
#include "web/links.hpp"

#include <algorithm>
#include <cctype>

#include "platform/platform.hpp"

namespace lumi {

namespace {
std::string& hostOverride() {
  static std::string host;
  return host;
}

std::string& originOverride() {
  static std::string origin;
  return origin;
}

// The scheme and host of a link to the maker's pages, without a path.
std::string makerOrigin(bool secure) {
  // A set origin carries its own scheme, so `secure` has no effect here.
  if (!originOverride().empty()) return originOverride();
  return (secure ? "https://" : "http://") + std::string(webHost());
}
}  // namespace

std::string_view webHost() {
  // The view may point into the override string, so don't keep it across a call to setWebHost.
  return hostOverride().empty() ? endpoints::webHost : std::string_view(hostOverride());
}

void setWebHost(std::string host) { hostOverride() = std::move(host); }

void setWebOrigin(std::string origin) { originOverride() = std::move(origin); }

bool isIOS(System& system) { return system.manufacturer().find("iOS") != std::string::npos; }

std::string adPageUrl(bool ios, std::string_view page, bool secureWithCacheBuster, std::int64_t nowMs) {
  std::string url = makerOrigin(secureWithCacheBuster);
  url += ios ? "/ad/ios/lumipo/" : "/ad/android/lumipo/";
  url += page;
  // The time makes each address differ, so a cached copy is not reused: page "a.html" at 5 ms ends
  // in "a.html?5".
  if (secureWithCacheBuster) url += "?" + std::to_string(nowMs);
  return url;
}

std::string landingPageUrl(bool ios) {
  return makerOrigin(true) + (ios ? "/apple/index.html" : "/android/index.html");
}

std::string landingPagePlainUrl(bool ios) {
  return makerOrigin(false) + (ios ? "/apple/index.html" : "/android/index.html");
}

std::string privacyPageUrl(bool ios) {
  return makerOrigin(true) + (ios ? "/apple/privacy-policy.html" : "/android/privacy-policy.html");
}

std::string reviewPageUrl(bool ios) {
  if (ios) return makerOrigin(true) + "/review/ios/lumipo/review.html";
  return "https://" + std::string(endpoints::storeHost) +
         "/store/apps/details?id=" + std::string(endpoints::storePackage);
}

bool isHandOverScheme(std::string_view url) {
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  // Schemes are case-insensitive, so "HTTPS:" must match "https"; the comparison is with the whole
  // scheme, not a prefix.
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (std::string_view ok : {"http", "https", "twitter", "line", "market", "itms-apps"})
    if (scheme == ok) return true;
  return false;
}

}  // namespace lumi
