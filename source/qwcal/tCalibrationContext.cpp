/*
 * Keeps boxed attribute values by ID and clones each value that is stored, so a caller may drop
 * its own box afterwards. Both ways of storing end in setValue, and the typed lookup runs through
 * find before it converts the box. These report through the status and do nothing once it is
 * fatal, whereas copying a whole map throws std::bad_alloc.
 */
#include "qwcal/tCalibrationContext.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWCAL100 {

using nQWKVRF100::raise;

tCalibrationContext::tCalibrationContext(const tCalibrationContext& other) { *this = other; }

tCalibrationContext& tCalibrationContext::operator=(const tCalibrationContext& other) {
  if (this == &other) return *this;
  // The copy is built aside and moved in only when complete, so a failed clone leaves the old
  // entries as they were.
  tEntries copy;
  tStatus2 cloning;
  for (const auto& [attribute, value] : other._entries) {
    nQWAVL100::tValuePtr clone(value ? value->clone(cloning) : nullptr);
    if (value && !clone) throw std::bad_alloc();
    copy.emplace(attribute, std::move(clone));
  }
  _entries = std::move(copy);
  return *this;
}

void tCalibrationContext::setValue(tAttributeID attribute, const nQWAVL100::iValue& value, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    // Cloning comes before the map is touched, so a failed clone keeps the ID's previous value.
    nQWAVL100::tValuePtr copy(value.clone(status));
    if (!copy) return raise(status, kErrorOutOfMemory);
    _entries.insert_or_assign(attribute, std::move(copy));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tCalibrationContext::insert(const std::pair<tAttributeID, const nQWAVL100::iValue*>& entry,
                                 tStatus2& status) {
  if (status.isFatal()) return;
  if (!entry.second) return raise(status, kErrorMissingObject);
  setValue(entry.first, *entry.second, status);
}

const nQWAVL100::iValue* tCalibrationContext::find(tAttributeID attribute) const {
  auto found = _entries.find(attribute);
  return found == _entries.end() ? nullptr : found->second.get();
}

std::uint32_t tCalibrationContext::_getU32(tAttributeID attribute, tStatus2& status) const {
  if (status.isFatal()) return 0;
  const nQWAVL100::iValue* value = find(attribute);
  if (!value) {
    raise(status, kErrorInvalidArgument);
    return 0;
  }
  nQWAVL100::tValue<std::uint32_t> number(*value, status);
  return status.isFatal() ? 0 : number.getValue();
}

bool tCalibrationContext::operator<(const tCalibrationContext& other) const {
  auto mine = _entries.begin();
  auto theirs = other._entries.begin();
  for (; mine != _entries.end() && theirs != other._entries.end(); ++mine, ++theirs) {
    if (mine->first != theirs->first) return mine->first < theirs->first;
    const bool mineFirst = *mine->second < *theirs->second;
    // Values that tie pass on to the next entry, and a map that runs out first is the lesser: {5:
    // 1} sorts before {5: 1, 7: 0}.
    if (mineFirst || *theirs->second < *mine->second) return mineFirst;
  }
  return mine == _entries.end() && theirs != other._entries.end();
}

}  // namespace nQWCAL100

namespace nQWCAL110 {
QW_DEFINE_CLASS(tCalibrationDataMap);
}
