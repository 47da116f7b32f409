/*
 * Reaches the attribute string table through entry points looked up by name at run time. A query
 * asks its tCachedEntry for the function, which goes to getFunction on a miss, and getFunction
 * loads the library on its first call. callLibrary then runs the function on a plain code and
 * raises what comes back. The load state, the library record and the cached pointers are shared by
 * the whole process, so loading goes through a once flag and the pointers are atomic.
 */
#include "qwmarlet/tKVRAStringTablePackAccessor.h"

#include <atomic>
#include <mutex>

#include "qwaosk/library.h"
#include "qwkvra/attributeRows.h"
#include "qwkvra/status/stringTable.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/zya/nString.h"
#include "qwmarlet/zya/narrowToWideString.h"
#include "qwwpgu/stringTable.h"

namespace nQWKVRF100::nQWMARLET_1_0 {
namespace {

constexpr const char* kStringTableLibrary = "qwwpgu.dll";

std::once_flag loadOnce;
std::atomic<bool> attempted{false};
std::atomic<bool> loaded{false};
// Filled inside the call_once in getFunction, and used for look-ups only after loaded is seen
// true.
nQWAOSK000::tLibraryRecord library;

/// The entry point once found, kept for the rest of the process.
template <class Function>
struct tCachedEntry {
  const char* name;
  std::atomic<Function> function{nullptr};

  // Two threads may both miss and look the name up; each then stores the address it found, so no
  // lock is needed. A null result is not stored, and the next call looks again.
  Function resolve(tStatus2& status) {
    Function known = function.load(std::memory_order_acquire);
    if (loaded.load(std::memory_order_acquire) && known) return known;
    known = reinterpret_cast<Function>(tKVRAStringTablePackAccessor::getFunction(name, status));
    if (known) function.store(known, std::memory_order_release);
    return known;
  }
};

tCachedEntry<nQWWPGU100::tGetAttributeNameForID> nameForID{"getAttributeNameForID"};
tCachedEntry<nQWWPGU100::tIsAttributePossiblyAMultiAttribute> multiAttribute{
    "isAttributePossiblyAMultiAttribute"};
tCachedEntry<nQWWPGU100::tIsAttributeEnum> attributeEnum{"isAttributeEnum"};
tCachedEntry<nQWWPGU100::tGetEnumStringForValue> enumString{"getEnumStringForValue"};
tCachedEntry<nQWWPGU100::tGetEnumValueForString> enumValue{"getEnumValueForString"};
tCachedEntry<nQWWPGU100::tGetEnumValuesForAttribute> enumValues{"getEnumValuesForAttribute"};

/// Runs a library call on the status's code and raises what it left. A held error is passed on, so that
/// the library does nothing, as with every platform call.
template <class Call>
auto callLibrary(tStatus2& status, Call&& call) {
  // Only an error is passed on; with any other held code the call starts from 0.
  std::int32_t code = status.isFatal() ? status.code : 0;
  auto answer = call(&code);
  // A held error may come back in the code; the check on the status keeps it from being raised a
  // second time.
  if (code != 0 && status.isNotFatal()) raise(status, code);
  return answer;
}

// Serves the fallback texts: the status given to the conversion is a throwaway, so a failure there
// cannot disturb the error that the caller is to see.
void widenInto(const char* narrow, std::u16string& wide) {
  tStatus2 ignored;
  nQWDCL100::narrowToWideString(narrow, wide, ignored);
}

}  // namespace

void* tKVRAStringTablePackAccessor::getFunction(const char* name, tStatus2& status) {
  const bool heldError = status.isFatal();
  nQWAOSK000::tStatusRecord record;
  // A failed load still returns normally from the lambda, which spends the flag, so later calls do
  // not try again. Threads that arrive during the load wait here until it is over.
  std::call_once(loadOnce, [&] {
    nQWAOSK000::loadLibraryIntoStatus(kStringTableLibrary, library, record);
    if (record.code != 0) raise(status, record.code);
    // Zero and positive codes count as loaded; only a negative one leaves the library unusable.
    loaded.store(record.code >= 0, std::memory_order_release);
    attempted.store(true, std::memory_order_release);
  });

  if (!loaded.load(std::memory_order_acquire)) {
    // The load's own failure gives way to the one that callers look for; an earlier error stays.
    if (heldError) return nullptr;
    clearStatus(status);
    raise(status, kErrorStringTableMissing);
    return nullptr;
  }
  void* function = nQWAOSK000::getLibrarySymbolIntoStatus(library, name, record);
  if (record.code != 0) raise(status, record.code);
  // The symbol is withheld whenever the status holds an error, even one from before the call, so
  // resolve caches nothing then.
  return status.isFatal() ? nullptr : function;
}

bool tKVRAStringTablePackAccessor::isLoaded() { return loaded.load(std::memory_order_acquire); }

void tKVRAStringTablePackAccessor::getAttributeNameForID(std::int32_t attributeID, std::uint32_t,
                                                         std::uint32_t language, std::uint32_t flavor,
                                                         std::u16string& name, tStatus2& status) {
  if (status.isFatal()) return;
  if (auto function = nameForID.resolve(status)) {
    callLibrary(status, [&](std::int32_t* code) {
      function(attributeID, kAttributeStringTable, language, flavor, name, code);
      // callLibrary keeps the answer in a variable, so a call whose result does not matter returns
      // a dummy one.
      return 0;
    });
  }
  // An error here arose in this call, as a held one returned at the top. The name then becomes the
  // ID in hexadecimal: 255 gives "FF" and -1 gives "FFFFFFFF".
  if (status.isNotFatal()) return;
  char hexadecimal[16];
  nString::formatInto(hexadecimal, sizeof hexadecimal, "%X", static_cast<std::uint32_t>(attributeID));
  widenInto(hexadecimal, name);
}

std::uint32_t tKVRAStringTablePackAccessor::isAttributePossiblyAMultiAttribute(std::int32_t attributeID,
                                                                               std::uint32_t group,
                                                                               tStatus2& status) {
  // A held error is not tested first: either resolve gives null or the library gets the error as
  // its code.
  auto function = multiAttribute.resolve(status);
  if (!function) return 0;
  return callLibrary(status, [&](std::int32_t* code) { return function(attributeID, group, code); });
}

std::uint32_t tKVRAStringTablePackAccessor::isAttributeEnum(std::uint32_t, std::int32_t attributeID,
                                                            std::uint32_t language, std::uint32_t group,
                                                            tStatus2& status) {
  if (status.isFatal()) return 0;
  auto function = attributeEnum.resolve(status);
  if (!function) return 0;
  return callLibrary(status, [&](std::int32_t* code) {
    return function(kAttributeStringTable, attributeID, language, group, code);
  });
}

std::uint32_t tKVRAStringTablePackAccessor::getEnumStringForValue(std::int32_t attributeID,
                                                                  std::uint32_t language, std::int32_t value,
                                                                  std::u16string& text, tStatus2& status) {
  // The longest value, "-2147483648", needs 12 characters with its terminator.
  char decimal[16];
  nString::formatInto(decimal, sizeof decimal, "%i", value);
  auto function = enumString.resolve(status);
  if (!function) {
    // Any other reason for a null function, such as a missing entry point, leaves the text as it
    // was.
    if (status.code == kErrorStringTableMissing) widenInto(decimal, text);
    return 0;
  }
  std::uint32_t found = callLibrary(status, [&](std::int32_t* code) {
    return function(kAttributeStringTable, attributeID, language, value, text, code);
  });
  if (found) return 1;
  // With an error held, the conversion must not touch the status; without one, a failed conversion
  // is itself reported.
  if (status.isFatal()) {
    widenInto(decimal, text);
  } else {
    nQWDCL100::narrowToWideString(decimal, text, status);
  }
  return 0;
}

std::uint32_t tKVRAStringTablePackAccessor::getEnumValueForString(std::int32_t attributeID,
                                                                  std::uint32_t language,
                                                                  const std::u16string& text,
                                                                  std::int32_t& value, tStatus2& status) {
  auto function = enumValue.resolve(status);
  if (!function) return 0;
  return callLibrary(status, [&](std::int32_t* code) {
    return function(kAttributeStringTable, attributeID, language, text, value, code);
  });
}

void tKVRAStringTablePackAccessor::getEnumValues(std::int32_t attributeID, std::vector<std::int32_t>& values,
                                                 tStatus2& status) {
  // Cleared before the look-up, so that a missing library or entry point leaves the list empty.
  values.clear();
  auto function = enumValues.resolve(status);
  if (!function) return;
  callLibrary(status,
              [&](std::int32_t* code) { return function(kAttributeStringTable, attributeID, values, code); });
}

}  // namespace nQWKVRF100::nQWMARLET_1_0
