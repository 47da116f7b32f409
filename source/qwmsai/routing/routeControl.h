#pragma once

/// The entry points that the framework binds by name in the route control library (drivers/qwrtxapi exports
/// them). Failures are reported into the error record that a call takes (its code by the merge rule, and
/// "file", "line" and "component" in its text). The terminal container of a device lists each terminal of the
/// device with its "name" and the attributes asked for: "visibility" is "public" for the device's own
/// terminals and "advanced" for the lines of the bus it sits on. Terminal texts are UTF-8 and stay owned by
/// their container.

#include <cstdint>

#include "qwjlt/tErrorTextRecord.h"

namespace nQWRTXAPI100 {

using tRecord = nQWJLT100::tErrorTextRecord;
using tSession = void*;
using tTerminalContainer = void*;
using tTerminalIterator = std::uintptr_t;

using tCreateSession = tSession (*)(tRecord* record);
using tDestroySession = void (*)(tSession session);
using tGetTerminalNamesAndAttributesForDevice = tTerminalContainer (*)(tSession session, const char* device,
                                                                       const char* const* attributes,
                                                                       tRecord* record);
using tTerminalContainerBegin = tTerminalIterator (*)(tTerminalContainer container);
using tTerminalIteratorIsEnd = std::uint8_t (*)(tTerminalContainer container, tTerminalIterator iterator);
using tTerminalIteratorNext = void (*)(tTerminalIterator* iterator);
using tTerminalIteratorGetStringAttribute = const char* (*)(tTerminalContainer container,
                                                            tTerminalIterator iterator, const char* attribute,
                                                            tRecord* record);
using tTerminalContainerDestroy = void (*)(tTerminalContainer container);
/// The form of every entry that this system does not call: it reports -50256 into the record.
using tUnsupportedEntry = std::int32_t (*)(tRecord* record);

/// All fifty entries in binding order: X(name). The first 43 make the first level, all 50 the second.
#define QW_ROUTE_LIBRARY_ENTRIES(X)                     \
  X(qwrtxapi_createSession)                             \
  X(qwrtxapi_createImmediateSession)                    \
  X(qwrtxapi_destroySession)                            \
  X(qwrtxapi_calculateRoute)                            \
  X(qwrtxapi_reserveRoute)                              \
  X(qwrtxapi_programRoute)                              \
  X(qwrtxapi_unprogramRoute)                            \
  X(qwrtxapi_unreserveRoute)                            \
  X(qwrtxapi_destroyRoute)                              \
  X(qwrtxapi_destroyImmediateRoute)                     \
  X(qwrtxapi_showRoute)                                 \
  X(qwrtxapi_getSystemChangeNumber)                     \
  X(qwrtxapi_hasTerminalInformationChanged)             \
  X(qwrtxapi_getRoutableDevices)                        \
  X(qwrtxapi_getTerminalNamesAndAttributesForDevice)    \
  X(qwrtxapi_TerminalContainer_begin)                   \
  X(qwrtxapi_destroyStringArray)                        \
  X(qwrtxapi_destroyString)                             \
  X(qwrtxapi_resetTerminal)                             \
  X(qwrtxapi_calculateResetTerminal)                    \
  X(qwrtxapi_validateTerminalURI)                       \
  X(qwrtxapi_areTerminalURIsEqual)                      \
  X(qwrtxapi_TerminalIterator_next)                     \
  X(qwrtxapi_TerminalIterator_isEnd)                    \
  X(qwrtxapi_TerminalContainer_destroy)                 \
  X(qwrtxapi_TerminalIterator_getStringAttribute)       \
  X(qwrtxapi_TerminalIterator_getBoolAttribute)         \
  X(qwrtxapi_RouteAttributes_new)                       \
  X(qwrtxapi_RouteAttributes_destroy)                   \
  X(qwrtxapi_RouteAttributes_getConstraints)            \
  X(qwrtxapi_RouteAttributes_getSourceConstraints)      \
  X(qwrtxapi_RouteAttributes_getDestinationConstraints) \
  X(qwrtxapi_RouteAttributes_setLifetime)               \
  X(qwrtxapi_RouteAttributes_setForceMultiDeviceRoute)  \
  X(qwrtxapi_RouteAttributes_setOwnerName)              \
  X(qwrtxapi_RouteConstraints_setBoolConstraint)        \
  X(qwrtxapi_RouteConstraints_setStringConstraint)      \
  X(qwrtxapi_RouteAttributes_getOptionalModifiers)      \
  X(qwrtxapi_RouteAttributes_getRequiredModifiers)      \
  X(qwrtxapi_RouteModifiers_setBoolModifier)            \
  X(qwrtxapi_RouteModifiers_setStringModifier)          \
  X(qwrtxapi_initiateDeviceReset)                       \
  X(qwrtxapi_completeDeviceReset)                       \
  X(qwrtxapi_getRouteInfo)                              \
  X(qwrtxapi_DeviceContainer_begin)                     \
  X(qwrtxapi_DeviceIterator_next)                       \
  X(qwrtxapi_DeviceIterator_getTerminalContainer)       \
  X(qwrtxapi_DeviceIterator_getDeviceName)              \
  X(qwrtxapi_DeviceIterator_isEnd)                      \
  X(qwrtxapi_DeviceContainer_destroy)

/// The entries that the first binding level ends with, and how many there are in all.
inline constexpr std::size_t kFirstLevelEntries = 43;
inline constexpr std::size_t kAllEntries = 50;

}  // namespace nQWRTXAPI100
