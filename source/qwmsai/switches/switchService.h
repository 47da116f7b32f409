#pragma once

/// The entry points of the immediate switch service, which the framework loads by name and binds by these
/// names; drivers/qwkzdu exports them. Every entry reports into the status it is given and does nothing when
/// it holds an error. Names of relays and switch channels are "device/item", with or without a leading "/";
/// lists separate them with "," and take colon ranges ("SW1/k0:3"). A connection of two switch channels is
/// written "SW1/ch2->SW1/com0".

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWKZDU100 {

using tText = nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

using tSetI32 = void (*)(const tText& name, std::int32_t value, tStatus2& status);
using tGetI32 = void (*)(const tText& name, std::int32_t* value, tStatus2& status);
using tSetU32 = void (*)(const tText& name, std::uint32_t value, tStatus2& status);
using tGetU32 = void (*)(const tText& name, std::uint32_t* value, tStatus2& status);
using tSetF64 = void (*)(const tText& name, double value, tStatus2& status);
using tGetF64 = void (*)(const tText& name, double* value, tStatus2& status);
using tGetText = void (*)(const tText& name, tText* value, tStatus2& status);
using tGetProperty = void (*)(const tText& name, std::uint32_t selector, double* value, tStatus2& status);
using tGetTextOfHost = void (*)(const char* host, const tText& device, tText* value, tStatus2& status);
using tTwoTexts = void (*)(const tText& first, const tText& second, tStatus2& status);
using tTwoTextsU32 = void (*)(const tText& first, const tText& second, std::uint32_t value, tStatus2& status);
using tFindPath = void (*)(const tText& first, const tText& second, tText* path, std::int32_t* pathStatus,
                           tStatus2& status);
using tTextU32 = void (*)(const tText& text, std::uint32_t value, tStatus2& status);
using tTextOnly = void (*)(const tText& text, tStatus2& status);
using tGetI32s = void (*)(const tText& text, std::vector<std::int32_t>* values, tStatus2& status);
using tGetU32s = void (*)(const tText& text, std::vector<std::uint32_t>* values, tStatus2& status);

/// The 37 entries in table order: X(entry name, entry type).
#define QW_IMMEDIATE_SWITCH_ENTRIES(X)              \
  X(setSwitchChannelUsage, tSetI32)                 \
  X(getSwitchChannelUsage, tGetI32)                 \
  X(getZYSReadOnlyProperty, tGetProperty)           \
  X(getWireMode, tGetU32)                           \
  X(getNumberOfRows, tGetU32)                       \
  X(getNumberOfColumns, tGetU32)                    \
  X(getSettlingTime, tGetF64)                       \
  X(setSettlingTime, tSetF64)                       \
  X(hasSwitchSettled, tGetU32)                      \
  X(setAutoConnectABWhenScanning, tSetU32)          \
  X(getAutoConnectABWhenScanning, tGetU32)          \
  X(setPwrDownLatchRelaysAfterSettling, tSetU32)    \
  X(getPwrDownLatchRelaysAfterSettling, tGetU32)    \
  X(getRelayNames, tGetText)                        \
  X(getRelayNames2, tGetTextOfHost)                 \
  X(getNumberOfRelays, tGetU32)                     \
  X(getSwitchChannelNames, tGetText)                \
  X(getSwitchChannelNames2, tGetTextOfHost)         \
  X(getNumberOfSwitchChannels, tGetU32)             \
  X(setTopologyAndReset, tTwoTexts)                 \
  X(connectSingle, tTwoTextsU32)                    \
  X(disconnectSingle, tTwoTextsU32)                 \
  X(findPath, tFindPath)                            \
  X(connectMultiple, tTextU32)                      \
  X(disconnectMultiple, tTextU32)                   \
  X(waitForSettling, tTextOnly)                     \
  X(openRelays, tTextU32)                           \
  X(closeRelays, tTextU32)                          \
  X(getSingleRelayPosition, tGetI32)                \
  X(getSingleRelayCount, tGetU32)                   \
  X(getMultipleRelayPositions, tGetI32s)            \
  X(getMultipleRelayCounts, tGetU32s)               \
  X(disconnectAll, tTextU32)                        \
  X(getCurrentTopology, tGetText)                   \
  X(getOnBoardTemperatureInDegreesCelsius, tGetF64) \
  X(setAnlgBusSharingEnable, tSetU32)               \
  X(getAnlgBusSharingEnable, tGetU32)

}  // namespace nQWKZDU100
