#pragma once
// The save record's file: replaced atomically and durably (temporary file, fsync, rename,
// fsync of the folder), so a crash at any instant leaves the old or the new content.
#include <memory>
#include <string>

#include "platform/platform.hpp"

namespace lumi {

class FileStorage : public Storage {
 public:
  // A record bigger than this cannot be ours (ours is a few kilobytes): it counts as damaged.
  static constexpr long kMaxBytes = 1 << 20;

  FileStorage(std::string dir, std::string fileName);
  ~FileStorage() override;
  FileStorage(const FileStorage&) = delete;
  FileStorage& operator=(const FileStorage&) = delete;

  // Makes the folder this run's alone: an advisory lock on a file beside the record, held until
  // this object goes (the kernel drops it however the process ends). Two runs writing one
  // record would tear it. False, with the reason, when another run holds the folder or the lock
  // cannot be had. Once held, the temporary files of a run that crashed are cleared away.
  bool lock(std::string& why);

  // Failed: something is at the record's path that cannot be read (no permission, an I/O error,
  // a folder, a link, a FIFO or a device); `bytes` then says why.
  Read read(std::string& bytes) override;
  bool replace(std::string_view bytes) override;
  std::string keepAside() override;
  std::string describe() const override { return path_; }
  // The file beside the record, "<record>.before-import".
  Storage* spare() override;
  bool erase() override;
  const std::string& path() const { return path_; }
  std::string lockPath() const { return path_ + ".lock"; }

 private:
  int createTemporary(std::string& name);
  void clearStaleTemporaries();

  std::string dir_, fileName_, path_;
  std::unique_ptr<FileStorage> spare_;
  int lockFd_ = -1;
  unsigned serial_ = 0;  // with the process id, names each write's temporary file
};

}  // namespace lumi
