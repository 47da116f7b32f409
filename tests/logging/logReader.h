#pragma once

// Reads a log file back as it lies in HDF5, without the streaming data file library, and applies the
// scales it records.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "vdsf/vdsf.h"

namespace nLogTest {

using tProperty =
    std::variant<std::string, double, std::int32_t, nVDSF::tVdsTime, std::uint64_t, std::uint32_t>;
using tProperties = std::map<std::string, tProperty>;

struct tChannel {
  tProperties properties;
  std::vector<nVDSF::tVdsTime> times;  ///< the values of a "Time" channel
};

struct tGroup {
  tProperties properties;
  std::map<std::string, tChannel> channels;
};

struct tScale {
  std::string kind, channel, raw;
  std::string dataset;  ///< the channel dataset of the samples that it reads
  std::vector<double> parameters;
  std::vector<std::int64_t> integers;
  std::vector<std::uint64_t> inputs;
};

struct tRawSession {
  /// Each buffer's samples as they were written, put together again from its tables.
  std::vector<std::vector<std::uint8_t>> streams;
  std::vector<std::uint32_t> widths;
  std::uint64_t chunkSize = 0;
};

struct tLogFile {
  std::filesystem::path path;
  bool opened = false;
  std::uint32_t version = 0;
  std::int32_t osKind = 0;               ///< what the binding told the library
  std::map<std::string, tGroup> groups;  ///< by decoded name
  std::map<std::uint64_t, tScale> scales;
  std::map<std::string, tRawSession> raw;  ///< by HDF5 path of the session
  /// The names of the groups in the order the file lists them (HDF5 sorts by name).
  std::vector<std::string> groupNames() const;
};

tLogFile readLogFile(const std::filesystem::path& path);

/// The values of a dataset, as doubles.
std::vector<double> readDoubles(const std::filesystem::path& path, const std::string& dataset);
/// The attributes of a dataset that hold one value.
tProperties datasetProperties(const std::filesystem::path& path, const std::string& dataset);
/// A dataset's type in words: "integer of 2 bytes, signed", "float of 8 bytes", ...
std::string datasetType(const std::filesystem::path& path, const std::string& dataset);

/// The values of `channel` of `group`, put through its chain of scales from its raw datasets.
std::vector<double> scaledValues(const tLogFile& file, const std::string& group, const std::string& channel);

template <class T>
const T* property(const tProperties& properties, const std::string& name) {
  auto found = properties.find(name);
  return found == properties.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace nLogTest
