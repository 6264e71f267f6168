#include "platform/save_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace lumi {

namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder stands in its place";
  if (S_ISFIFO(mode)) return "a FIFO stands in its place";
  if (S_ISSOCK(mode)) return "a socket stands in its place";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device stands in its place";
  return "it is not a regular file";
}

}  // namespace

FileStorage::FileStorage(std::string dir, std::string fileName)
    : dir_(std::move(dir)), fileName_(std::move(fileName)) {
  if (!dir_.empty() && dir_.back() == '/') dir_.pop_back();
  path_ = dir_ + "/" + fileName_;
}

FileStorage::~FileStorage() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool FileStorage::lock(std::string& why) {
  if (lockFd_ >= 0) return true;
  std::string lp = lockPath();
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(lp.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = ::open(lp.c_str(), O_RDONLY | kFlags);
  if (fd < 0) {
    int e = errno;
    // A folder no run can write to cannot be torn either: the game plays on and says that
    // nothing is saved, or stops at a record it cannot read.
    if (::access(dir_.c_str(), W_OK) != 0) return true;
    why = "cannot open " + lp + ": " + std::strerror(e);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "cannot lock " + lp + ": " + kindOf(st.st_mode);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int e = errno;
    ::close(fd);
    why = e == EWOULDBLOCK ? "the game is already open on " + dir_ + " (" + lp + " is held by another copy)"
                           : "cannot lock " + lp + ": " + std::strerror(e);
    return false;
  }
  lockFd_ = fd;
  clearStaleTemporaries();
  return true;
}

void FileStorage::clearStaleTemporaries() {
  DIR* d = ::opendir(dir_.c_str());
  if (!d) return;
  std::string prefix = fileName_ + ".tmp";
  while (dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (!name.starts_with(prefix)) continue;
    // Only a plain file can be a write of ours cut short; whatever else is there stays.
    struct stat st {};
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(::dirfd(d), e->d_name, 0);
  }
  ::closedir(d);
}

Storage::Read FileStorage::read(std::string& bytes) {
  // Never blocks (a FIFO would wait for a writer forever) and never follows a link.
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return Read::Missing;
    bytes = errno == ELOOP ? "a symbolic link stands in its place" : std::strerror(errno);
    return Read::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    bytes = std::strerror(errno);
    ::close(fd);
    return Read::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    bytes = kindOf(st.st_mode);
    ::close(fd);
    return Read::Failed;
  }
  if (st.st_size > kMaxBytes) {
    ::close(fd);
    bytes = "(too large)";  // parses as nothing: the file is kept aside as damaged
    return Read::Ok;
  }
  std::string content;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes = std::strerror(errno);
      ::close(fd);
      return Read::Failed;
    }
    if (n == 0) break;
    content.append(buf, std::size_t(n));
    if (long(content.size()) > kMaxBytes) break;
  }
  ::close(fd);
  bytes = std::move(content);
  return Read::Ok;
}

// A fresh file of this write's own: created exclusively, so that nothing already at the name
// (a crashed run's leftover, another program's file, a link, a FIFO) is truncated or followed.
int FileStorage::createTemporary(std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = path_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial_++);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool FileStorage::replace(std::string_view bytes) {
  std::string tmp;
  int fd = createTemporary(tmp);
  if (fd < 0) return false;
  auto fail = [&] {
    ::unlink(tmp.c_str());
    return false;
  };
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return fail();
    }
    p += n;
    left -= std::size_t(n);
  }
  // A full disk may only show at fsync or close; either way the old file stays as it was.
  bool synced = ::fsync(fd) == 0;
  bool closed = ::close(fd) == 0;
  if (!synced || !closed) return fail();
  if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail();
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
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (::rename(path_.c_str(), aside.c_str()) == 0) return aside;
    return {};
  }
  return {};
}

}  // namespace lumi
