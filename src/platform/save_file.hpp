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
  Read read(std::string& bytes) override;
  bool replace(std::string_view bytes) override;
  std::string keepAside() override;
  std::string describe() const override { return path_; }
  // The file beside the record, "<record>.before-import".
  Storage* spare() override;
  bool erase() override;
  const std::string& path() const { return path_; }

 private:
  std::string dir_, path_;
  std::unique_ptr<FileStorage> spare_;
};

}  // namespace lumi
