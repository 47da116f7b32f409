#pragma once

/// Lock files whose single bytes are locked shared or exclusive, across processes and within one: a lock
/// belongs to the handle that took it, so two handles on one file contend as two processes do. Locks wait
/// without a time-out; a process that ends gives its locks back.
///
/// While a handle is open it marks the file as in use, so that closeAndRemove() deletes the file only
/// when no other handle, in any process, still has it open; an open that races with such a deletion
/// opens the file anew.

#include <cstdint>
#include <string>

namespace nOS {

class tByteLockFile {
 public:
  tByteLockFile() = default;
  tByteLockFile(const tByteLockFile&) = delete;
  tByteLockFile& operator=(const tByteLockFile&) = delete;
  ~tByteLockFile() { close(); }

  /// Opens, or creates, the file at `path` (a path as translatePath takes it). Returns 0 or the errno.
  int open(const std::string& path);
  bool isOpen() const { return _descriptor >= 0; }
  /// Waits until the byte at `offset` is locked for this handle. Returns 0 or the errno.
  int lock(std::uint64_t offset, bool exclusive);
  /// As lock, without waiting: EAGAIN or EACCES when another handle holds what it would wait for.
  int tryLock(std::uint64_t offset, bool exclusive);
  /// Returns 0 or the errno.
  int unlock(std::uint64_t offset);
  /// Gives every lock of the handle back and closes it.
  void close();
  /// As close(), and deletes the file when no other handle has it open.
  void closeAndRemove();

 private:
  int _descriptor = -1;
  std::string _path;
};

}  // namespace nOS
