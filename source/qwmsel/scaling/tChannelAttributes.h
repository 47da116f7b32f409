#pragma once

/// The record that a scaling expert keeps for each channel: how the channel is read or written, its names
/// and units, and the values of the attributes that its stream and its log file need. The logging
/// settings and the log-file writer read it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qwkvra/streamExpertValues.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwosku/types.h"

namespace nQWMSEL200 {

/// Record types: what a channel is read or written as.
inline constexpr std::int32_t kRecordNotDelivered = -1;
inline constexpr std::int32_t kRecordAnalog = 1;
inline constexpr std::int32_t kRecordDigital = 2;
inline constexpr std::int32_t kRecordCounter = 3;
inline constexpr std::int32_t kRecordNavigation = 4;
inline constexpr std::int32_t kRecordNavigationTime = 5;

struct tChannelAttributes {
  std::int32_t type = kRecordNotDelivered;
  /// Narrow in the active code page, and UTF-8.
  std::string channelName, channelNameUtf8;
  std::string unit, unitUtf8;
  tSSTimeAbsolute startTimeOffset;
  std::uint32_t attribute9048 = 1;
  std::uint32_t compressionMode = kCompressionNone;
  std::uint32_t compressedSampleBits = 0;
  std::uint32_t rawSampleBits = 0;
  std::uint32_t justification = kRawSampleRightJustified;
  std::uint32_t resolutionBits = 0;
  double dBReference = 0.0;
  std::uint32_t hasDBReference = 0;
  std::string lineNames, lineNamesUtf8;
  std::vector<std::u16string> lineNameList;
  std::uint32_t attribute10785 = 0;
  std::uint32_t measurementType = 0;
  std::uint32_t hasCustomProperties = 0;
  std::map<std::string, std::uint32_t> customU32;
  std::map<std::string, std::int32_t> customI32;
  std::map<std::string, double> customF64;
  std::map<std::string, std::string> customText;
};

}  // namespace nQWMSEL200
