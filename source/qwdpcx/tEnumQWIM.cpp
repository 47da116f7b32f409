/*
 * Walks a private copy of an identifier list with a single position that Next and Skip advance and
 * Reset returns to the start. The object lives by its reference count: creation hands the caller
 * one reference, and the last Release deletes it.
 */
#include "qwdpcx/tEnumQWIM.h"

#include <new>

namespace nQWDPCX100 {

tEnumQWIM* tEnumQWIM::createInstance() {
  tEnumQWIM* enumerator = new (std::nothrow) tEnumQWIM();
  if (enumerator) enumerator->AddRef();
  return enumerator;
}

tEnumQWIM* tEnumQWIM::createInstance(const std::vector<tQWIM>& identifiers) {
  tEnumQWIM* enumerator = createInstance();
  if (!enumerator) return nullptr;
  try {
    enumerator->_identifiers = identifiers;
  } catch (const std::bad_alloc&) {
    // Drops the one reference made above, which deletes the half-built enumerator.
    enumerator->Release();
    return nullptr;
  }
  return enumerator;
}

void tEnumQWIM::add(const QWIM& identifier) { _identifiers.emplace_back(identifier); }

tResult tEnumQWIM::QueryInterface(const tSSGUID& interfaceID, void** out) {
  if (!out) return kResultNullPointer;
  if (interfaceID != kIIDUnknown && interfaceID != kIIDEnumQWIM) {
    *out = nullptr;
    return kResultNoInterface;
  }
  AddRef();
  *out = static_cast<IEnumQWIM*>(this);
  return kResultOK;
}

std::uint32_t tEnumQWIM::AddRef() { return _references.increment(); }

std::uint32_t tEnumQWIM::Release() {
  const std::uint32_t left = _references.decrement();
  if (left == 0) delete this;
  return left;
}

tResult tEnumQWIM::Next(std::uint32_t count, QWIM* records, std::uint32_t* fetched) {
  std::uint32_t copied = 0;
  for (; copied < count && _position < _identifiers.size(); ++copied, ++_position)
    QWIMCopy(records[copied], _identifiers[_position].record);
  if (fetched) *fetched = copied;
  // A short batch still counts as success, so callers need the fetched count. With 5 identifiers
  // and position 3, Next(4) copies 2 and returns kResultOK; the following call copies 0 and
  // returns kResultFalse.
  return copied > 0 ? kResultOK : kResultFalse;
}

tResult tEnumQWIM::Skip(std::uint32_t count) {
  // The position does not pass the size, so this cannot wrap; comparing the count with the rest
  // also avoids an overflowing sum.
  const std::size_t left = _identifiers.size() - _position;
  if (count <= left) {
    _position += count;
    return kResultOK;
  }
  _position = _identifiers.size();
  return kResultFalse;
}

tResult tEnumQWIM::Reset() {
  _position = 0;
  return kResultOK;
}

tResult tEnumQWIM::Clone(IEnumQWIM** out) {
  if (!out) return kResultNullPointer;
  tEnumQWIM* clone = createInstance(_identifiers);
  *out = clone;
  if (!clone) return kResultOutOfMemory;
  clone->_position = _position;
  return kResultOK;
}

}  // namespace nQWDPCX100
