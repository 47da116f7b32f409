/*
 * Exports a C interface that lists a device's terminals by name and attribute. A session holds the
 * configuration that resolves a device name to its product number, and that number selects a
 * terminal family whose groups are expanded into a container. Callers walk the container with an
 * index, testing for the end before reading attributes, and then destroy it. The container holds
 * its own strings and no link to the session. Session creation, terminal listing and attribute
 * reads do nothing and return null when the record already carries a negative code, so the first
 * error survives a chain of calls.
 */
#include "qwmsai/routing/routeControl.h"

#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/status/store.h"
#include "qwlzb2u/terminalCatalogue.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace {

using namespace nQWRTXAPI100;

/// One terminal of a container: its attributes by name.
using tTerminal = std::map<std::string, std::string>;

// Iterators are plain indices into this vector, so its order is the order callers see, and it must
// not change once the container has been handed out.
struct tContainer {
  std::vector<tTerminal> terminals;
};

// Owns the configuration: qwrtxapi_createSession fills it and qwrtxapi_destroySession finalizes
// it.
struct tRouteSession {
  nQWTVC100::tTVCConfiguration* configuration = nullptr;
};

constexpr const char* kPublic = "public";
constexpr const char* kAdvanced = "advanced";

// The default argument is evaluated at the call site, so the record gets the location of the
// failing check and not of this helper. A null record is accepted, and the caller then learns of
// the failure from the return value alone.
void report(tRecord* record, std::int32_t code,
            std::source_location where = std::source_location::current()) {
  if (!record) return;
  nQWJLT100::jsonRaiseError(*record, code, nullptr, where);
}

std::string utf8(std::u16string_view text) {
  nQWSDX100::tStatus2 converting;
  std::string out;
  nQWMERC100::convertWideStringToUTF8(text, out, converting);
  return out;
}

// The conversion status stays local, so a caller sees only the resulting text. For a device name,
// it is the later lookup that sets the status the caller checks.
std::u16string fromUTF8(std::string_view text) {
  nQWSDX100::tStatus2 converting;
  std::u16string out;
  nQWMERC100::convertUTF8ToWideString(text, out, converting);
  return out;
}

/// The terminals of a run or a single terminal, expanded.
void appendGroup(const nQWLZB220::tTerminalGroup& group, const char* visibility,
                 const std::vector<std::string>& attributes, std::vector<tTerminal>& terminals) {
  // The name is stored whether or not it was asked for. Of the requested attributes only
  // "visibility" is filled in; others are left out of the map, so reading them later gives
  // kErrorInvalidArgument.
  const auto add = [&](const std::u16string& name) {
    tTerminal& terminal = terminals.emplace_back();
    terminal["name"] = utf8(name);
    for (const std::string& attribute : attributes)
      if (attribute == "visibility") terminal[attribute] = visibility;
  };
  // A count of zero marks a single terminal whose name is used as it stands. Otherwise numbering
  // starts at 0: "x" with count 3 gives x0, x1 and x2, and with count 1 gives x0, not x.
  if (group.count == 0) return add(std::u16string(group.name));
  for (std::uint32_t line = 0; line < group.count; ++line) {
    const std::string digits = std::to_string(line);
    add(std::u16string(group.name) + std::u16string(digits.begin(), digits.end()));
  }
}

}  // namespace

#define QW_ROUTE_ENTRY extern "C" __attribute__((visibility("default")))

QW_ROUTE_ENTRY tSession qwrtxapi_createSession(tRecord* record) {
  if (record && record->code < 0) return nullptr;
  nQWSDX100::tStatus2 status;
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  if (!configuration) {
    report(record, status.code);
    return nullptr;
  }
  // The non-throwing form returns null when memory runs out, which leaves a chance to finalize the
  // configuration that no session owns yet.
  auto* session = new (std::nothrow) tRouteSession{configuration};
  if (!session) {
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    report(record, kErrorOutOfMemory);
  }
  return session;
}

QW_ROUTE_ENTRY void qwrtxapi_destroySession(tSession session) {
  auto* own = static_cast<tRouteSession*>(session);
  if (!own) return;
  nQWSDX100::tStatus2 closing;
  // The configuration must be finalized before the delete, since the session holds the pointer to
  // it. There is no record here to carry a closing status.
  nQWTVC100::tTVCConfiguration::finalize(own->configuration, closing);
  delete own;
}

QW_ROUTE_ENTRY tTerminalContainer qwrtxapi_getTerminalNamesAndAttributesForDevice(
    tSession session, const char* device, const char* const* attributes, tRecord* record) {
  if (record && record->code < 0) return nullptr;
  auto* own = static_cast<tRouteSession*>(session);
  if (!own || !device) {
    report(record, kErrorNullPointer);
    return nullptr;
  }
  nQWSDX100::tStatus2 status;
  nQWTVC100::tDeviceConfiguration& devices = own->configuration->getDeviceConfiguration();
  const tSSGUID guid =
      devices.getDeviceGuidByDeviceIdentifier(nQWKVRS100::tCaseInsensitiveWString(fromUTF8(device)), status);
  const std::uint32_t product = devices.getProductNumber(guid, status);
  // Both lookups share one status, so this check covers an unresolved name as well as an unread
  // product number.
  if (status.isFatal()) {
    report(record, status.code);
    return nullptr;
  }
  std::vector<std::string> asked;
  // The attribute list ends at a null pointer, and a null list counts as empty.
  for (const char* const* name = attributes; name && *name; ++name) asked.emplace_back(*name);
  auto container = std::make_unique<tContainer>();
  // A product without a terminal family is no error: the caller gets an empty container, not null.
  if (const nQWLZB220::tTerminalFamily* family = nQWLZB220::findTerminalFamily(product)) {
    for (const nQWLZB220::tTerminalGroup& group : family->terminals)
      appendGroup(group, kPublic, asked, container->terminals);
    for (const nQWLZB220::tTerminalGroup& group : family->busTerminals)
      appendGroup(group, kAdvanced, asked, container->terminals);
  }
  // Ownership passes to the caller, who gives it back through qwrtxapi_TerminalContainer_destroy.
  return container.release();
}

QW_ROUTE_ENTRY tTerminalIterator qwrtxapi_TerminalContainer_begin(tTerminalContainer) { return 0; }

QW_ROUTE_ENTRY std::uint8_t qwrtxapi_TerminalIterator_isEnd(tTerminalContainer container,
                                                            tTerminalIterator iterator) {
  auto* own = static_cast<tContainer*>(container);
  // A null container counts as ended, so a loop over a failed listing stops before its first read.
  return !own || iterator >= own->terminals.size() ? 1 : 0;
}

QW_ROUTE_ENTRY void qwrtxapi_TerminalIterator_next(tTerminalIterator* iterator) {
  if (iterator) ++*iterator;
}

QW_ROUTE_ENTRY const char* qwrtxapi_TerminalIterator_getStringAttribute(tTerminalContainer container,
                                                                        tTerminalIterator iterator,
                                                                        const char* attribute,
                                                                        tRecord* record) {
  if (record && record->code < 0) return nullptr;
  auto* own = static_cast<tContainer*>(container);
  if (!own || !attribute || iterator >= own->terminals.size()) {
    report(record, kErrorInvalidArgument);
    return nullptr;
  }
  const tTerminal& terminal = own->terminals[iterator];
  auto found = terminal.find(attribute);
  if (found == terminal.end()) {
    report(record, kErrorInvalidArgument);
    return nullptr;
  }
  // The text belongs to the container: the caller must not free it, and it is valid only until the
  // container is destroyed.
  return found->second.c_str();
}

QW_ROUTE_ENTRY void qwrtxapi_TerminalContainer_destroy(tTerminalContainer container) {
  delete static_cast<tContainer*>(container);
}

// The entries that route, reset and describe devices are not offered by this library.
#define QW_UNSUPPORTED_ENTRY(name)                                      \
  QW_ROUTE_ENTRY std::int32_t name(tRecord* record) {                   \
    if (record && record->code >= 0) report(record, kErrorUnsupported); \
    return kErrorUnsupported;                                           \
  }
// Each entry returns kErrorUnsupported even with a null record, and leaves a record that already
// holds a negative code unchanged.
QW_UNSUPPORTED_ENTRY(qwrtxapi_createImmediateSession)
QW_UNSUPPORTED_ENTRY(qwrtxapi_calculateRoute)
QW_UNSUPPORTED_ENTRY(qwrtxapi_reserveRoute)
QW_UNSUPPORTED_ENTRY(qwrtxapi_programRoute)
QW_UNSUPPORTED_ENTRY(qwrtxapi_unprogramRoute)
QW_UNSUPPORTED_ENTRY(qwrtxapi_unreserveRoute)
QW_UNSUPPORTED_ENTRY(qwrtxapi_destroyRoute)
QW_UNSUPPORTED_ENTRY(qwrtxapi_destroyImmediateRoute)
QW_UNSUPPORTED_ENTRY(qwrtxapi_showRoute)
QW_UNSUPPORTED_ENTRY(qwrtxapi_getSystemChangeNumber)
QW_UNSUPPORTED_ENTRY(qwrtxapi_hasTerminalInformationChanged)
QW_UNSUPPORTED_ENTRY(qwrtxapi_getRoutableDevices)
QW_UNSUPPORTED_ENTRY(qwrtxapi_destroyStringArray)
QW_UNSUPPORTED_ENTRY(qwrtxapi_destroyString)
QW_UNSUPPORTED_ENTRY(qwrtxapi_resetTerminal)
QW_UNSUPPORTED_ENTRY(qwrtxapi_calculateResetTerminal)
QW_UNSUPPORTED_ENTRY(qwrtxapi_validateTerminalURI)
QW_UNSUPPORTED_ENTRY(qwrtxapi_areTerminalURIsEqual)
QW_UNSUPPORTED_ENTRY(qwrtxapi_TerminalIterator_getBoolAttribute)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteAttributes_new)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteAttributes_destroy)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteAttributes_getConstraints)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteAttributes_getSourceConstraints)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteAttributes_getDestinationConstraints)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteAttributes_setLifetime)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteAttributes_setForceMultiDeviceRoute)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteAttributes_setOwnerName)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteConstraints_setBoolConstraint)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteConstraints_setStringConstraint)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteAttributes_getOptionalModifiers)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteAttributes_getRequiredModifiers)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteModifiers_setBoolModifier)
QW_UNSUPPORTED_ENTRY(qwrtxapi_RouteModifiers_setStringModifier)
QW_UNSUPPORTED_ENTRY(qwrtxapi_initiateDeviceReset)
QW_UNSUPPORTED_ENTRY(qwrtxapi_completeDeviceReset)
QW_UNSUPPORTED_ENTRY(qwrtxapi_getRouteInfo)
QW_UNSUPPORTED_ENTRY(qwrtxapi_DeviceContainer_begin)
QW_UNSUPPORTED_ENTRY(qwrtxapi_DeviceIterator_next)
QW_UNSUPPORTED_ENTRY(qwrtxapi_DeviceIterator_getTerminalContainer)
QW_UNSUPPORTED_ENTRY(qwrtxapi_DeviceIterator_getDeviceName)
QW_UNSUPPORTED_ENTRY(qwrtxapi_DeviceIterator_isEnd)
QW_UNSUPPORTED_ENTRY(qwrtxapi_DeviceContainer_destroy)
#undef QW_UNSUPPORTED_ENTRY

// Every entry of the list is defined.
#define QW_CHECK_ENTRY(name) static_assert(sizeof(&::name) != 0);
QW_ROUTE_LIBRARY_ENTRIES(QW_CHECK_ENTRY)
#undef QW_CHECK_ENTRY
