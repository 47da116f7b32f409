// Resource identifiers: chains of identifiers, and the GUID identifiers of the driver services.

#include <cstring>
#include <new>

#include "qwkpwu/driverBroker.h"
#include "qwkvra/status/general.h"
#include "qwobku/objectStreams.h"

namespace nQWHXT100 {

QW_DEFINE_CLASS(tGUIDIdentifier);
QW_DEFINE_CLASS(tGeneralIdentifier);
QW_DEFINE_CLASS(iDriverClientAttachment);

namespace {

// Shared by both clone methods: builds a new T from the GUID value alone, so any further state
// added to T would be lost here. A status that is already fatal yields null, and a failed
// allocation becomes a status code instead of an exception.
template <class T>
nQWOBK100::iCloneable* cloneOf(const T& identifier, nQWOBK100::tLongStatus& status) {
  if (status < 0) return nullptr;
  try {
    return new T(identifier.guid.value);
  } catch (const std::bad_alloc&) {
    nQWOSK100::mergeCode(status, kErrorOutOfMemory);
    return nullptr;
  }
}

}  // namespace

void iResourceIdentifier::tDeleter::operator()(iResourceIdentifier* identifier) const { delete identifier; }

// Copies the bytes instead of casting the pointer, which avoids aliasing and alignment trouble;
// the words follow the host's byte order.
std::array<std::uint32_t, 4> guidWords(const tSSGUID& guid) {
  std::array<std::uint32_t, 4> words;
  static_assert(sizeof words == sizeof guid);
  std::memcpy(words.data(), &guid, sizeof words);
  return words;
}

std::uint32_t tGUIDIdentifier::hash() const {
  const std::array<std::uint32_t, 4> words = guidWords(guid.value);
  // Equal GUIDs hash alike, as isEqual needs, but word order is lost: 1, 2, 3, 4 and 4, 3, 2, 1
  // both give 4.
  return words[0] ^ words[1] ^ words[2] ^ words[3];
}

bool tGUIDIdentifier::isEqual(const iResourceIdentifier* other) const {
  auto* same = nQWOBK100::classCast<tGUIDIdentifier>(other);
  // A failed cast means unequal, not an error.
  return same && same->guid.value == guid.value;
}

nQWOBK100::iCloneable* tGUIDIdentifier::clone(nQWOBK100::tLongStatus& status) const {
  return cloneOf(*this, status);
}

void tGUIDIdentifier::writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const {
  if (status >= 0) guid.writeExternal(writer, status);
}

void tGUIDIdentifier::readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) {
  // After an earlier failure the identifier keeps its present GUID.
  if (status >= 0) guid.readExternal(reader, status);
}

bool tGeneralIdentifier::isEqual(const iResourceIdentifier* other) const {
  auto* same = nQWOBK100::classCast<tGeneralIdentifier>(other);
  return same && same->guid.value == guid.value;
}

nQWOBK100::iCloneable* tGeneralIdentifier::clone(nQWOBK100::tLongStatus& status) const {
  // T is deduced from *this, so the copy is a tGeneralIdentifier.
  return cloneOf(*this, status);
}

}  // namespace nQWHXT100
