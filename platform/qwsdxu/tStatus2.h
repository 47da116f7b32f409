#pragma once

/// The status that every fallible operation takes by reference, last. The code is read and written
/// directly; the rest (component, source file, line, description) lives in a shared implementation that
/// exists only once something was raised, so a clear status costs nothing to make, copy or test.

#include <cstdint>
#include <span>

#include "qwobku/streams.h"

namespace nQWSDX100 {

class iStatus2Description;
class tStatus2Implementation;

class tStatus2 {
 public:
  // A clear status is made, copied, moved and dropped here, without a call into the library: nearly
  // every status is one.
  tStatus2() noexcept = default;
  tStatus2(const tStatus2& other) noexcept : code(other.code), _implementation(other._implementation) {
    if (_implementation) _addReference();
  }
  tStatus2(tStatus2&& other) noexcept : code(other.code), _implementation(other._implementation) {
    other._implementation = nullptr;
    other.code = 0;
  }
  /// Shares the other's implementation and code (`_assign`).
  tStatus2& operator=(const tStatus2& other) noexcept {
    _assign(other);
    return *this;
  }
  tStatus2& operator=(tStatus2&& other) noexcept {
    if (this == &other) return *this;
    clear();
    code = other.code;
    _implementation = other._implementation;
    other._implementation = nullptr;
    other.code = 0;
    return *this;
  }
  ~tStatus2() {
    if (_implementation) _release();
  }

  bool isFatal() const noexcept { return code < 0; }
  bool isWarning() const noexcept { return code > 0; }
  bool isNotFatal() const noexcept { return code >= 0; }

  /// Sets the code and a new implementation holding the rest, with its own copy of `description`
  /// (may be null). Callers apply the merge rule first. Returns the code now held.
  std::int32_t _allocateImplementationObject(std::int32_t newCode, const char* component, const char* file,
                                             std::uint32_t line, const iStatus2Description* description);
  void _assign(const tStatus2& other) noexcept {
    if (!_implementation && !other._implementation) {
      code = other.code;
      return;
    }
    _share(other);
  }
  /// The merge rule, then `_allocateImplementationObject` when the code wins: 0 changes nothing, a held
  /// error is never replaced, a held warning only by an error. Returns the code stored, else 0.
  std::int32_t setCodeByRule(std::int32_t newCode, const char* component, const char* file,
                             std::uint32_t line, const iStatus2Description* description);
  /// Attaches a copy of `description` to what is held; statuses that shared the implementation keep theirs.
  void setDescription(const iStatus2Description* description);
  /// Drops the implementation and sets the code to 0.
  void clear() noexcept {
    if (_implementation) _release();
    _implementation = nullptr;
    code = 0;
  }

  const iStatus2Description* getDescription() const noexcept {
    return _implementation ? _description() : nullptr;
  }
  /// The description of this status alone, for adding items after the raise; null when it has none.
  iStatus2Description* editDescription();
  /// Empty texts and line 0 when nothing but a code was set.
  const char* getComponent() const noexcept;
  const char* getFile() const noexcept;
  std::uint32_t getLine() const noexcept;

  static constexpr std::size_t kReturnAddressCount = 10;
  /// The return addresses of the stack at the raise, innermost first; 0 where the stack was shorter,
  /// and all 0 when nothing was raised.
  std::span<const std::uintptr_t, kReturnAddressCount> getReturnAddresses() const noexcept;

  /// The whole status: code, component, file, line, return addresses and description, which is re-created
  /// by class name on reading. A read that fails or runs out of data leaves this status as it was. A
  /// description that is not an iStatus2Description is dropped; the rest is kept. A writer for a peer gets
  /// zeros for the return addresses.
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const;
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status);

  std::int32_t code = 0;

 private:
  void _addReference() const noexcept;
  /// Gives up this status's share of the implementation, which stays set.
  void _release() noexcept;
  /// `_assign` where either side holds an implementation.
  void _share(const tStatus2& other) noexcept;
  const iStatus2Description* _description() const noexcept;

  tStatus2Implementation* _implementation = nullptr;
};

}  // namespace nQWSDX100
