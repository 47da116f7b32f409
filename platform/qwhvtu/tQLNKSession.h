#pragma once

/// The trigger-bus (QLNK) cables of one configuration store: each cable has a GUID, a name and a
/// line-reservation value. A cable is kept as an object of the store, under its own GUID, in a transaction
/// of this library's own: a commit publishes only the cable changes, never what other users of the store
/// hold pending, and takes none of their locks.
///
/// A session opens the store; a reader or writer lock over the session gives the cable configuration. In
/// this process any number of readers of one store may hold their locks at once, a writer alone. Every
/// operation reports into the plain status record that it is given, and does nothing while it holds an
/// error.

#include <cstdint>
#include <memory>
#include <string>

#include "qwosku/types.h"
#include "zys/interfaces.h"

namespace nQWHVT100 {

/// A plain status record: negative codes are errors. Its owner sets `size`; a smaller record than a full
/// one carries only the code.
struct tStatusRecord {
  static constexpr std::uint32_t kFullSize = 208;
  std::uint32_t size = kFullSize;
  std::int32_t code = 0;
  char component[10] = {};
  char file[101] = {};
  std::uint32_t line = 0;
  std::uintptr_t extension[10] = {};
};

/// The class of the store objects that hold cables.
inline constexpr tSSGUID kCableClass{
    0x534F42D1, 0xD94C, 0x394B, {0x22, 0x03, 0xBE, 0x3A, 0x94, 0xD1, 0x2C, 0xC9}};

/// The cable configuration. The ask-for-size calls take a null buffer and set the count; they answer true
/// when what was asked for fitted.
class iQLNKConfiguration {
 public:
  virtual std::uint32_t getLineReservation(const tSSGUID& cable, tStatusRecord* status) = 0;
  /// The count is in wide characters, the terminator included.
  virtual bool getCableName(const tSSGUID& cable, char16_t* name, std::uint32_t* count,
                            tStatusRecord* status) = 0;
  virtual bool getCableIDs(tSSGUID* cables, std::uint32_t* count, tStatusRecord* status) = 0;
  /// False when no cable has the name, in any case.
  virtual bool findCableByName(const char16_t* name, tSSGUID* cable, tStatusRecord* status) = 0;
  /// Publishes the changes made through the writer.
  virtual void commit(tStatusRecord* status) = 0;
  /// Drops the changes made through the writer since its last commit.
  virtual void revert(tStatusRecord* status) = 0;
  virtual void createCable(tSSGUID* cable, tStatusRecord* status) = 0;
  virtual std::uint32_t getCableCount(tStatusRecord* status) = 0;
  virtual void setLineReservation(const tSSGUID& cable, std::uint32_t value, tStatusRecord* status) = 0;
  virtual void setCableName(const tSSGUID& cable, const char16_t* name, tStatusRecord* status) = 0;

 protected:
  ~iQLNKConfiguration() = default;
};

struct tSessionState;

class tQLNKSession {
 public:
  /// The store of the host: empty, "localhost" or "127.0.0.1" for this machine.
  tQLNKSession(const char16_t* host, tStatusRecord* status);
  /// The store that the root object belongs to, opened anew.
  tQLNKSession(nZYS::IzysStorage* root, tStatusRecord* status);
  ~tQLNKSession();
  tQLNKSession(const tQLNKSession&) = delete;
  tQLNKSession& operator=(const tQLNKSession&) = delete;

  tSessionState* state() const { return _state.get(); }

 private:
  std::unique_ptr<tSessionState> _state;
};

/// Holds the store's cables for reading; the write operations of its configuration refuse with -50256.
class tQLNKReaderWithLock {
 public:
  tQLNKReaderWithLock(tQLNKSession& session, tStatusRecord* status);
  ~tQLNKReaderWithLock();
  tQLNKReaderWithLock(const tQLNKReaderWithLock&) = delete;
  tQLNKReaderWithLock& operator=(const tQLNKReaderWithLock&) = delete;

  iQLNKConfiguration& configuration();

 private:
  struct tImplementation;
  std::unique_ptr<tImplementation> _implementation;
};

/// Holds the store's cables for writing; what was not committed is dropped when the writer goes.
class tQLNKWriterWithLock {
 public:
  tQLNKWriterWithLock(tQLNKSession& session, tStatusRecord* status);
  ~tQLNKWriterWithLock();
  tQLNKWriterWithLock(const tQLNKWriterWithLock&) = delete;
  tQLNKWriterWithLock& operator=(const tQLNKWriterWithLock&) = delete;

  iQLNKConfiguration& configuration();

 private:
  struct tImplementation;
  std::unique_ptr<tImplementation> _implementation;
};

}  // namespace nQWHVT100
