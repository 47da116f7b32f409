#pragma once

/// The one body behind every typed channel-creation function: each function is a row that names its
/// measurement and channel type and the settings it writes, in their order, from its arguments. The body
/// creates the channels, writes the settings on exactly those channels, and removes them again, newest
/// first, when anything fails; the first error stands. A function for a sensor with a data sheet runs the
/// row of its twin with the data-sheet flag, which skips the settings the data sheet supplies.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <variant>
#include <vector>

#include "qwmsai/channels/createChannel.h"

namespace nQWMSAI100::nChannelKinds {

/// One argument of a creation function; the string and vector arguments are borrowed for the call.
using tArgument = std::variant<std::int32_t, std::uint32_t, double, const std::vector<double>*,
                               const tCaseInsensitiveWString*>;

/// How a setting is written.
enum tRule : std::uint32_t {
  kFromArgument = 0,
  /// Not written when the argument is -1 (a terminal configuration or shunt location left to the device).
  kUnlessMinusOne = 1u << 0,
  /// Supplied by the sensor's data sheet: not written by the data-sheet twin.
  kNotForDataSheet = 1u << 1,
  /// Written only when the argument at `other` selects a method that measures over a time and a divisor.
  kOnlyWithMeasurementTime = 1u << 2,
  /// `value` is the setting itself, an i32.
  kConstant = 1u << 3,
  /// The cold-junction source from the argument and the cold-junction channel from the argument at `other`.
  kColdJunction = 1u << 4,
};

struct tSetting {
  tAttributeID id;
  /// The argument's position in the function's argument list (the task is 1), or the constant.
  std::int32_t value;
  std::uint32_t rules = kFromArgument;
  std::int32_t other = 0;
};

struct tChannelKind {
  std::int32_t measurementType;
  tChannelType channelType;
  std::span<const tSetting> settings;
  tLineGrouping grouping = 0;
};

/// The settings of a kind made of runs that other kinds share, and of its own: the parts in order.
template <std::size_t... kSizes>
constexpr std::array<tSetting, (kSizes + ...)> joinSettings(const tSetting (&... parts)[kSizes]) {
  std::array<tSetting, (kSizes + ...)> settings{};
  std::size_t next = 0;
  auto append = [&](const auto& part) {
    for (const tSetting& setting : part) settings[next++] = setting;
  };
  (append(parts), ...);
  return settings;
}

/// The first argument after the names has position 4.
inline constexpr std::int32_t kFirstArgument = 4;

/// Writes the kind's settings from the arguments on the channels, in the kind's order, until the first error.
void writeSettings(tTask& task, const tNameList& created, const tChannelKind& kind,
                   std::initializer_list<tArgument> arguments, std::uint32_t dataSheet, tStatus2& status);
/// Creates the kind's channels and writes their settings into them. After a failure the channels of this
/// call are removed again and `created` holds what it held before; otherwise their names are appended.
void createChannels(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                    const tCaseInsensitiveWString& names, const tChannelKind& kind,
                    std::initializer_list<tArgument> arguments, const tCaseInsensitiveWString& customScale,
                    std::uint32_t dataSheet, tNameList& created, tStatus2& status);

}  // namespace nQWMSAI100::nChannelKinds
