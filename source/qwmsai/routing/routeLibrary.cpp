/*
 * Loads the route control library, binds its entries by name and asks it for the public and
 * advanced terminals of a device. The query at the end drives everything: bind, create a session,
 * get the terminal container, collect and qualify the names, then release in reverse order.
 * Library calls that can fail run through exchange(), which turns the status into an error record
 * with a JSON text and merges the record back afterwards. The table lives on the caller's stack,
 * and its entry pointers are valid only until releaseRouteLibrary().
 */
#include "qwmsai/routing/routeLibrary.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "qwjlt/json.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/routing.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmerc/strings/stringPacks.h"

namespace nQWMSAI100 {

namespace nRouteLibrary {

namespace {

using namespace nQWRTXAPI100;
using nQWKVRF100::nQWAOSK000::tStatusRecord;

constexpr const char* kLibraryFile = "qwrtxapi.dll";
constexpr std::u16string_view kLibraryName = u"qwrtxapi";

// Indexes and names are both generated from the same entry list, so the index of an entry is also
// its position in kEntryNames and in the table. Reordering the list moves all of them together,
// but also changes which entries belong to the first level.
enum tEntryIndex : std::size_t {
#define QW_ENTRY_INDEX(name) k_##name,
  QW_ROUTE_LIBRARY_ENTRIES(QW_ENTRY_INDEX)
#undef QW_ENTRY_INDEX
};

constexpr const char* kEntryNames[] = {
#define QW_ENTRY_NAME(name) #name,
    QW_ROUTE_LIBRARY_ENTRIES(QW_ENTRY_NAME)
#undef QW_ENTRY_NAME
};
static_assert(std::size(kEntryNames) == kAllEntries);

/// An error record for one exchange, its text freed when it goes.
struct tExchange : nQWJLT100::tOwnedErrorTextRecord {
  explicit tExchange(const tStatus2& status) { statusToErrorDocument(status, *this); }
};

/// Runs one call of the library with a record made from the status, and merges the record back.
template <class tCall>
void exchange(tStatus2& status, tCall call) {
  // The record starts with what the status already holds, so the library sees an earlier warning
  // or error, and an unchanged code comes back without altering the status.
  tExchange record(status);
  call(record);
  errorDocumentToStatus(record, status);
}

}  // namespace

std::uint32_t bindRouteLibrary(tRouteLibraryTable& table, tErrorTextRecord& record) {
  if (record.code < 0) return 0;
  tStatusRecord loading;
  nQWKVRF100::nQWAOSK000::loadLibraryIntoStatus(kLibraryFile, table.library, loading);
  std::uint32_t level = 0;
  // The loop does not stop at a failure; the loading status keeps it, and the test after the loop
  // decides.
  for (std::size_t index = 0; index < kAllEntries; ++index) {
    table.entries[index] =
        nQWKVRF100::nQWAOSK000::getLibrarySymbolIntoStatus(table.library, kEntryNames[index], loading);
    // Index 42 is the 43rd entry. If all entries up to it were bound and a later one is missing,
    // the result is 1, although the table is cleared below. Callers must therefore look at the
    // record, not at a non-zero level, before they use an entry.
    if (index + 1 == kFirstLevelEntries && !loading.isFatal()) level = 1;
  }
  if (!loading.isFatal()) return 2;
  releaseRouteLibrary(table);
  nQWJLT100::jsonSetErrorCode(record, loading.code);
  return level;
}

void releaseRouteLibrary(tRouteLibraryTable& table) {
  if (table.library.loaded) nQWKVRF100::nQWAOSK000::unloadLibrary(table.library);
  // The entry pointers lead into the unloaded library, so they are cleared with it. This also
  // makes a second release harmless, as the library no longer counts as loaded.
  table = tRouteLibraryTable{};
}

bool beginErrorDocument(tErrorTextRecord& record, std::int32_t code, const char* component, const char* file,
                        std::uint32_t line) {
  if (!nQWJLT100::jsonSetErrorCode(record, code)) return false;
  // Without room for a text, and no way to grow, the record carries the code alone. That still
  // returns true, because the result tells only whether the code was taken.
  if (record.capacity < 4 && !(record.grow && record.grow(&record, 4))) return true;
  if (!record.text) nQWJLT100::jsonSetText(record, nullptr);
  char* end = record.text ? nQWJLT100::jsonFindEnd(record.text) : nullptr;
  if (!end) return true;
  const nQWJLT100::tJSONGrowContext grow = nQWJLT100::jsonGrowContext(record);
  end = nQWJLT100::jsonAppendStringGrowing(end, "file", file ? file : "", grow);
  // A null end means that the previous member could not be appended, so the remaining ones are
  // skipped while the code stays in place.
  if (end) end = nQWJLT100::jsonAppendUIntGrowing(end, "line", line, grow);
  if (end && component) nQWJLT100::jsonAppendStringGrowing(end, "component", component, grow);
  return true;
}

char* readErrorDocumentText(const char* text, const char* key) {
  if (!text) return nullptr;
  const char* member = nQWJLT100::jsonFindMember(text, key);
  if (!member) return nullptr;
  while (*member == ' ' || *member == '\t' || *member == '\r' || *member == '\n') ++member;
  nQWJLT100::tJSONParseResult value;
  if (!nQWJLT100::jsonParseValue(member, &value) || value.kind != nQWJLT100::kJSONString) return nullptr;
  // Unescaping JSON never makes a string longer, so the raw length plus one for the terminator is
  // enough. A failed allocation gives null, like a missing member.
  auto* copy = static_cast<char*>(std::malloc(value.length + 1));
  if (copy && !nQWJLT100::jsonUnescapeString(value.at, value.length, copy)) {
    std::free(copy);
    return nullptr;
  }
  return copy;
}

std::uint32_t readErrorDocumentLine(const char* text) {
  if (!text) return 0;
  const char* member = nQWJLT100::jsonFindMember(text, "line");
  if (!member) return 0;
  while (*member == ' ' || *member == '\t' || *member == '\r' || *member == '\n') ++member;
  nQWJLT100::tJSONParseResult value;
  std::uint32_t line = 0;
  // A missing member, another JSON kind or a number that does not parse as unsigned all give 0,
  // the same as no line.
  if (!nQWJLT100::jsonParseValue(member, &value) || value.kind != nQWJLT100::kJSONNumber ||
      !nQWJLT100::parseUnsignedLong(value, line))
    return 0;
  return line;
}

void statusToErrorDocument(const tStatus2& status, tErrorTextRecord& record) {
  const char* component = status.getComponent();
  const char* file = status.getFile();
  // Missing texts are written as empty strings, so the members exist and errorDocumentToStatus()
  // can still find a component and a file.
  beginErrorDocument(record, status.code, component ? component : "", file ? file : "", status.getLine());
}

void errorDocumentToStatus(const tErrorTextRecord& record, tStatus2& status) {
  char* component = readErrorDocumentText(record.text, "component");
  char* file = readErrorDocumentText(record.text, "file");
  const std::uint32_t line = readErrorDocumentLine(record.text);
  // An error in the status is never replaced, and a warning gives way only to an error. With
  // status 5, record 7 is ignored and record -50256 is taken; with status 0, either is taken.
  const bool takes = record.code != 0 && !status.isFatal() && !(status.code != 0 && record.code > 0);
  if (takes) {
    // The location is taken whole or not at all: without both component and file, the line is
    // dropped too.
    const bool located = component && file;
    status.setCodeByRule(record.code, located ? component : "", located ? file : "", located ? line : 0,
                         nullptr);
  }
  std::free(component);
  std::free(file);
}

void collectTerminalNamesByVisibility(const tRouteLibraryTable& table, tTerminalContainer container,
                                      std::uint32_t wantPublic, std::uint32_t wantAdvanced,
                                      std::vector<tCaseInsensitiveWString>& names, tStatus2& status) {
  if (status.isFatal()) return;
  const auto begin = table.entry<tTerminalContainerBegin>(k_qwrtxapi_TerminalContainer_begin);
  const auto isEnd = table.entry<tTerminalIteratorIsEnd>(k_qwrtxapi_TerminalIterator_isEnd);
  const auto next = table.entry<tTerminalIteratorNext>(k_qwrtxapi_TerminalIterator_next);
  const auto attribute =
      table.entry<tTerminalIteratorGetStringAttribute>(k_qwrtxapi_TerminalIterator_getStringAttribute);
  // Two lists keep the public names first whatever order the container has. A walk over A
  // (public), B (advanced), C (public) gives A, C, B.
  std::vector<tCaseInsensitiveWString> publicNames, advancedNames;
  for (tTerminalIterator at = begin(container); !isEnd(container, at); next(&at)) {
    const char* name = nullptr;
    const char* visibility = nullptr;
    exchange(status, [&](tErrorTextRecord& record) { name = attribute(container, at, "name", &record); });
    exchange(status,
             [&](tErrorTextRecord& record) { visibility = attribute(container, at, "visibility", &record); });
    // Leaving here or after a failed conversion adds nothing to the caller's names, since they are
    // extended only after the whole walk.
    if (status.isFatal()) return;
    std::vector<tCaseInsensitiveWString>* list = nullptr;
    if (wantPublic && visibility && std::strcmp(visibility, "public") == 0)
      list = &publicNames;
    else if (wantAdvanced && visibility && std::strcmp(visibility, "advanced") == 0)
      list = &advancedNames;
    // Terminals without a name, with another visibility or of a kind not asked for are passed over
    // without an error.
    if (!list || !name) continue;
    std::u16string wide;
    // The text belongs to the container, so it is converted into a string of its own before the
    // container is destroyed.
    nQWMERC100::convertUTF8ToWideString(name, wide, status);
    if (status.isFatal()) return;
    list->emplace_back(std::move(wide));
  }
  names.reserve(names.size() + publicNames.size() + advancedNames.size());
  if (wantPublic) names.insert(names.end(), publicNames.begin(), publicNames.end());
  if (wantAdvanced) names.insert(names.end(), advancedNames.begin(), advancedNames.end());
}

// Turns "PFI0" of device "Dev1" into "/Dev1/PFI0". It does not notice names that are already
// qualified, so it must run just once over a list of plain names.
void qualifyTerminalNames(const tCaseInsensitiveWString& device, std::vector<tCaseInsensitiveWString>& names,
                          tStatus2& status) {
  if (status.isFatal()) return;
  for (tCaseInsensitiveWString& name : names)
    name = tCaseInsensitiveWString(u"/" + device.str() + u"/" + name.str());
}

}  // namespace nRouteLibrary

void queryRouteLibraryTerminalVisibility(const std::u16string&, const std::u16string& device,
                                         std::uint32_t wantPublic, std::uint32_t wantAdvanced,
                                         std::vector<tCaseInsensitiveWString>& names, tStatus2& status) {
  using namespace nRouteLibrary;
  using namespace nQWRTXAPI100;
  if (status.isFatal()) return;
  // Emptied here because the qualifying step below rewrites every element, including any left from
  // an earlier call.
  names.clear();
  std::string narrowDevice;
  nQWMERC100::convertWideStringToUTF8(device, narrowDevice, status);
  if (status.isFatal()) return;

  tRouteLibraryTable table;
  {
    // Binding has its own status, so that a loader error reaches the caller as the
    // library-not-loaded error with the library's name. Returning at that point leaks nothing, as
    // a failed bind has already released the table.
    tStatus2 binding;
    tExchange record(binding);
    bindRouteLibrary(table, record);
    errorDocumentToStatus(record, binding);
    if (binding.isFatal())
      return nQWKVRF100::raise(status, kErrorLibraryNotLoaded, {{kUsageLibraryName, kLibraryName}});
    // A warning from the binding is passed on only when the caller's status is still empty.
    if (binding.isWarning() && status.code == 0) status = binding;
  }
  tSession session = nullptr;
  exchange(status, [&](tErrorTextRecord& record) {
    session = table.entry<tCreateSession>(k_qwrtxapi_createSession)(&record);
  });
  if (status.isNotFatal()) {
    tTerminalContainer container = nullptr;
    // The list ends with a null pointer. "name" is not requested, as the container supplies it in
    // any case.
    const char* const attributes[] = {"visibility", nullptr};
    exchange(status, [&](tErrorTextRecord& record) {
      container = table.entry<tGetTerminalNamesAndAttributesForDevice>(
          k_qwrtxapi_getTerminalNamesAndAttributesForDevice)(session, narrowDevice.c_str(), attributes,
                                                             &record);
    });
    if (status.isNotFatal()) {
      collectTerminalNamesByVisibility(table, container, wantPublic, wantAdvanced, names, status);
      qualifyTerminalNames(tCaseInsensitiveWString(device), names, status);
      // Destroyed even when collecting failed, and only after the names were copied out of it.
      table.entry<tTerminalContainerDestroy>(k_qwrtxapi_TerminalContainer_destroy)(container);
    }
    table.entry<tDestroySession>(k_qwrtxapi_destroySession)(session);
  }
  // Last of all, because destroying the container and the session calls entries of the library. It
  // also runs when no session could be created.
  releaseRouteLibrary(table);
}

}  // namespace nQWMSAI100
