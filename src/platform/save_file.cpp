#include "platform/save_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace lumi {

FileStorage::FileStorage(std::string dir, std::string fileName) : dir_(std::move(dir)) {
  if (!dir_.empty() && dir_.back() == '/') dir_.pop_back();
  path_ = dir_ + "/" + fileName;
}

Storage::Read FileStorage::read(std::string& bytes) {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Read::Missing : Read::Failed;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Read::Failed;
  }
  if (st.st_size > kMaxBytes) {
    ::close(fd);
    bytes = "(too large)";  // parses as nothing: the file is kept aside as damaged
    return Read::Ok;
  }
  bytes.clear();
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return Read::Failed;
    }
    if (n == 0) break;
    bytes.append(buf, std::size_t(n));
    if (long(bytes.size()) > kMaxBytes) break;
  }
  ::close(fd);
  return Read::Ok;
}

bool FileStorage::replace(std::string_view bytes) {
  std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= std::size_t(n);
  }
  // A full disk may only show at fsync or close; either way the old file stays as it was.
  bool synced = ::fsync(fd) == 0;
  bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::string FileStorage::keepAside() {
  char stamp[32];
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  for (int n = 0; n < 1000; ++n) {
    std::string aside = path_ + ".damaged-" + stamp + (n ? "-" + std::to_string(n) : "");
    struct stat st {};
    if (::stat(aside.c_str(), &st) == 0) continue;
    if (::rename(path_.c_str(), aside.c_str()) == 0) return aside;
    return {};
  }
  return {};
}

}  // namespace lumi
