#include "qwsdxu/tStatus2.h"

#include <atomic>
#include <memory>
#include <new>
#include <string>

#include "qwkvra/status/general.h"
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

}  // namespace

tStatus2::tStatus2(const tStatus2& other) noexcept : code(other.code), _implementation(other._implementation) {
  if (_implementation) _implementation->addReference();
}

tStatus2::tStatus2(tStatus2&& other) noexcept : code(other.code), _implementation(other._implementation) {
  other._implementation = nullptr;
  other.code = 0;
}

tStatus2& tStatus2::operator=(const tStatus2& other) noexcept {
  _assign(other);
  return *this;
}

tStatus2& tStatus2::operator=(tStatus2&& other) noexcept {
  if (this == &other) return *this;
  clear();
  code = other.code;
  _implementation = other._implementation;
  other._implementation = nullptr;
  other.code = 0;
  return *this;
}

tStatus2::~tStatus2() {
  if (_implementation) _implementation->release();
}

std::int32_t tStatus2::_allocateImplementationObject(std::int32_t newCode, const char* component,
                                                     const char* file, std::uint32_t line,
                                                     const iStatus2Description* description) {
  clear();
  try {
    auto implementation = std::make_unique<tStatus2Implementation>(component, file, line);
    implementation->description = ownCopy(description);
    _implementation = implementation.release();
    code = newCode;
  } catch (const std::bad_alloc&) {
    code = newCode < 0 ? newCode : kErrorOutOfMemory;
  }
  return code;
}

void tStatus2::_assign(const tStatus2& other) noexcept {
  if (this == &other) return;
  if (other._implementation) other._implementation->addReference();
  if (_implementation) _implementation->release();
  _implementation = other._implementation;
  code = other.code;
}

void tStatus2::setDescription(const iStatus2Description* description) {
  try {
    if (!_implementation) {
      _implementation = new tStatus2Implementation("", "", 0);
    } else if (_implementation->isShared()) {
      auto own = std::make_unique<tStatus2Implementation>(_implementation->component.c_str(),
                                                          _implementation->file.c_str(), _implementation->line);
      _implementation->release();
      _implementation = own.release();
    }
    _implementation->description = ownCopy(description);
  } catch (const std::bad_alloc&) {
    if (code >= 0) code = kErrorOutOfMemory;
  }
}

void tStatus2::clear() noexcept {
  if (_implementation) _implementation->release();
  _implementation = nullptr;
  code = 0;
}

const iStatus2Description* tStatus2::getDescription() const noexcept {
  return _implementation ? _implementation->description.get() : nullptr;
}

iStatus2Description* tStatus2::editDescription() {
  if (!_implementation || !_implementation->description) return nullptr;
  if (_implementation->isShared()) setDescription(_implementation->description.get());
  return _implementation->description.get();
}

const char* tStatus2::getComponent() const noexcept {
  return _implementation ? _implementation->component.c_str() : "";
}
const char* tStatus2::getFile() const noexcept { return _implementation ? _implementation->file.c_str() : ""; }
std::uint32_t tStatus2::getLine() const noexcept { return _implementation ? _implementation->line : 0; }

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
