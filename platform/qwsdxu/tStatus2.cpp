#include "qwsdxu/tStatus2.h"

#include <execinfo.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <memory>
#include <new>
#include <string>

#include "qwkvra/status/general.h"
#include "qwosku/types.h"
#include "qwsdxu/iStatus2Description.h"

namespace nQWSDX100 {

/// What a raise records beside the code. Shared between copies of a status; never changed once shared.
class tStatus2Implementation {
 public:
  tStatus2Implementation(const char* component, const char* file, std::uint32_t line)
      : component(component ? component : ""), file(file ? file : ""), line(line) {}

  void addReference() noexcept { _references.fetch_add(1, std::memory_order_relaxed); }
  void release() noexcept {
    if (_references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  bool isShared() const noexcept { return _references.load(std::memory_order_acquire) > 1; }

  std::string component;
  std::string file;
  std::uint32_t line;
  std::array<std::uintptr_t, tStatus2::kReturnAddressCount> returnAddresses{};
  std::unique_ptr<iStatus2Description> description;

 private:
  std::atomic<std::uint32_t> _references{1};
};

namespace {

/// A copy of `description` that the status owns; null for null.
std::unique_ptr<iStatus2Description> ownCopy(const iStatus2Description* description) {
  if (!description) return nullptr;
  nQWOBK100::tLongStatus status = 0;
  return std::unique_ptr<iStatus2Description>(description->cloneDescription(status));
}

/// The part of the address space that holds the calling thread's stack, learnt once per thread.
struct tStackBounds {
  std::uintptr_t low = 0;
  std::uintptr_t high = 0;  ///< 0: unknown
  bool asked = false;
};

const tStackBounds& stackBounds() {
  thread_local tStackBounds bounds;
  if (!bounds.asked) {
    bounds.asked = true;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
      void* start = nullptr;
      std::size_t size = 0;
      if (pthread_attr_getstack(&attributes, &start, &size) == 0 && start && size) {
        bounds.low = reinterpret_cast<std::uintptr_t>(start);
        bounds.high = bounds.low + size;
      }
      pthread_attr_destroy(&attributes);
    }
  }
  return bounds;
}

/// The return addresses of the caller's stack, leaving out this library's own frames. The library is
/// built with frame pointers, so the chain of saved frame pointers is followed; a frame of code built
/// without them ends the chain wherever its frame pointer leads outside the stack or downwards. Where the
/// raise runs outside the thread's known stack (or its bounds are unknown), the unwinder walks it.
[[gnu::noinline]] void captureReturnAddresses(
    std::array<std::uintptr_t, tStatus2::kReturnAddressCount>& addresses) {
  constexpr int kOwnFrames = 2;  // this function and _allocateImplementationObject
  // A frame holds the caller's frame pointer and, above it, the return address into the caller.
  constexpr std::uintptr_t kFrameRecord = 2 * sizeof(std::uintptr_t);
  const tStackBounds& bounds = stackBounds();
  const auto isFrame = [&](std::uintptr_t frame, std::uintptr_t below) {
    return frame > below && frame % sizeof(std::uintptr_t) == 0 && frame >= bounds.low &&
           bounds.high >= kFrameRecord && frame <= bounds.high - kFrameRecord;
  };
  auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (!isFrame(frame, 0)) {
    std::array<void*, tStatus2::kReturnAddressCount + kOwnFrames> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    for (int each = kOwnFrames; each < count; ++each)
      addresses[each - kOwnFrames] = reinterpret_cast<std::uintptr_t>(frames[each]);
    return;
  }
  std::size_t stored = 0;
  for (int depth = 1; stored < addresses.size(); ++depth) {
    const auto* record = reinterpret_cast<const std::uintptr_t*>(frame);
    const std::uintptr_t returnAddress = record[1];
    if (returnAddress == 0) return;
    if (depth >= kOwnFrames) addresses[stored++] = returnAddress;
    const std::uintptr_t caller = record[0];
    if (!isFrame(caller, frame)) return;
    frame = caller;
  }
}

constexpr std::array<std::uintptr_t, tStatus2::kReturnAddressCount> kNoAddresses{};

}  // namespace

void tStatus2::_addReference() const noexcept { _implementation->addReference(); }

void tStatus2::_release() noexcept { _implementation->release(); }

std::int32_t tStatus2::_allocateImplementationObject(std::int32_t newCode, const char* component,
                                                     const char* file, std::uint32_t line,
                                                     const iStatus2Description* description) {
  // Build the new implementation before the old one goes: the texts and the description may be the
  // old one's, as when a warning is raised again as an error.
  try {
    auto implementation = std::make_unique<tStatus2Implementation>(component, file, line);
    implementation->description = ownCopy(description);
    captureReturnAddresses(implementation->returnAddresses);
    clear();
    _implementation = implementation.release();
    code = newCode;
  } catch (const std::bad_alloc&) {
    clear();
    code = newCode < 0 ? newCode : kErrorOutOfMemory;
  }
  return code;
}

std::int32_t tStatus2::setCodeByRule(std::int32_t newCode, const char* component, const char* file,
                                     std::uint32_t line, const iStatus2Description* description) {
  if (!nQWOSK100::supersedes(newCode, code)) return 0;
  return _allocateImplementationObject(newCode, component, file, line, description);
}

void tStatus2::_share(const tStatus2& other) noexcept {
  if (this == &other) return;
  if (other._implementation) other._implementation->addReference();
  if (_implementation) _implementation->release();
  _implementation = other._implementation;
  code = other.code;
}

void tStatus2::setDescription(const iStatus2Description* description) {
  try {
    // The copy first: `description` may belong to the implementation that is given up here.
    std::unique_ptr<iStatus2Description> copy = ownCopy(description);
    if (!_implementation) {
      _implementation = new tStatus2Implementation("", "", 0);
    } else if (_implementation->isShared()) {
      auto own = std::make_unique<tStatus2Implementation>(
          _implementation->component.c_str(), _implementation->file.c_str(), _implementation->line);
      own->returnAddresses = _implementation->returnAddresses;
      _implementation->release();
      _implementation = own.release();
    }
    _implementation->description = std::move(copy);
  } catch (const std::bad_alloc&) {
    if (code >= 0) code = kErrorOutOfMemory;
  }
}

const iStatus2Description* tStatus2::_description() const noexcept {
  return _implementation->description.get();
}

iStatus2Description* tStatus2::editDescription() {
  if (!_implementation || !_implementation->description) return nullptr;
  if (_implementation->isShared()) setDescription(_implementation->description.get());
  return _implementation->description.get();
}

const char* tStatus2::getComponent() const noexcept {
  return _implementation ? _implementation->component.c_str() : "";
}
const char* tStatus2::getFile() const noexcept {
  return _implementation ? _implementation->file.c_str() : "";
}
std::uint32_t tStatus2::getLine() const noexcept { return _implementation ? _implementation->line : 0; }

std::span<const std::uintptr_t, tStatus2::kReturnAddressCount> tStatus2::getReturnAddresses() const noexcept {
  return _implementation
             ? std::span<const std::uintptr_t, kReturnAddressCount>(_implementation->returnAddresses)
             : std::span<const std::uintptr_t, kReturnAddressCount>(kNoAddresses);
}

// The external form: the code; whether the rest follows; component, file, line; the count of return
// addresses and the addresses (zeros for a peer); whether a description follows, and the description as
// an object.

void tStatus2::writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const {
  if (status < 0) return;
  writer.writeI32(code, status);
  writer.writeU8(_implementation ? 1 : 0, status);
  if (!_implementation) return;
  writer.writeString(_implementation->component, status);
  writer.writeString(_implementation->file, status);
  writer.writeU32(_implementation->line, status);
  writer.writeU8(static_cast<std::uint8_t>(kReturnAddressCount), status);
  // Where this process's code lies in memory is nothing to a peer and tells a hostile one too much: it gets
  // zeros in their place, and the form stays the same.
  const bool forPeer = writer.isForPeer();
  for (std::uintptr_t address : _implementation->returnAddresses)
    writer.writeU64(forPeer ? 0 : address, status);
  const iStatus2Description* description = _implementation->description.get();
  writer.writeU8(description ? 1 : 0, status);
  if (description) writer.writeObject(description, status);
}

void tStatus2::readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) {
  if (status < 0) return;
  // Read with a status of our own, so that the end of the data shows even under a held warning.
  nQWOBK100::tLongStatus reading = 0;
  const std::int32_t newCode = reader.readI32(reading);
  const bool hasImplementation = reader.readU8(reading) != 0;
  if (reading != 0) return nQWOSK100::mergeCode(status, reading);
  if (!hasImplementation) {
    clear();
    code = newCode;
    return;
  }
  std::unique_ptr<tStatus2Implementation, void (*)(tStatus2Implementation*)> implementation(
      nullptr, [](tStatus2Implementation* held) { held->release(); });
  try {
    const std::string component = reader.readString(reading);
    const std::string file = reader.readString(reading);
    const std::uint32_t line = reader.readU32(reading);
    implementation.reset(new tStatus2Implementation(component.c_str(), file.c_str(), line));
  } catch (const std::bad_alloc&) {
    return nQWOSK100::mergeCode(status, kErrorOutOfMemory);
  }
  const std::uint8_t addresses = reader.readU8(reading);
  for (std::uint8_t each = 0; each < addresses && reading == 0; ++each) {
    const std::uint64_t address = reader.readU64(reading);
    if (each < kReturnAddressCount)
      implementation->returnAddresses[each] = static_cast<std::uintptr_t>(address);
  }
  const bool hasDescription = reader.readU8(reading) != 0;
  if (hasDescription && reading == 0) {
    std::unique_ptr<nQWOBK100::iExternalizable> object(reader.readObject(reading));
    if (reading == 0 && object) {
      // A description of a class that is not a status description is dropped; the code stays.
      if (auto* description = nQWOBK100::classCast<iStatus2Description>(object.get())) {
        object.release();
        implementation->description.reset(description);
      }
    }
  }
  if (reading != 0) return nQWOSK100::mergeCode(status, reading);
  clear();
  _implementation = implementation.release();
  code = newCode;
}

// ---- iStatus2Description

QW_DEFINE_CLASS(iStatus2Description);

std::int32_t iStatus2Description::toString(char* buffer, std::uint32_t size) const {
  if (buffer && size) buffer[0] = '\0';
  return 0;
}

iStatus2Description* iStatus2Description::cloneDescription(nQWOBK100::tLongStatus& status) const {
  nQWOBK100::iCloneable* copy = clone(status);
  if (!copy) return nullptr;
  auto* description = nQWOBK100::classCast<iStatus2Description>(copy);
  if (!description) {
    delete copy;
    if (status >= 0) status = kErrorWrongClass;
  }
  return description;
}

}  // namespace nQWSDX100
