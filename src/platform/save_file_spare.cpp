// The record kept aside by a transfer-code import: a second file beside the record, written
// as durably as the record itself.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/save_file.hpp"

namespace lumi {

Storage* FileStorage::spare() {
  if (!spare_) spare_ = std::make_unique<FileStorage>(dir_, fileName_ + ".before-import");
  return spare_.get();
}

bool FileStorage::erase() {
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) return false;
  int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace lumi
