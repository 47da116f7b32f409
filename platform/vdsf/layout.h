#pragma once

/// Where a log file keeps what: the names of its HDF5 groups, datasets and attributes
/// (docs/log-files.md). Shared by the library and by readers of its files.

#include <cstdint>
#include <string>
#include <string_view>

namespace nVDSF::nLayout {

inline constexpr const char* kVersionAttribute = "vdsf_version";
inline constexpr const char* kOsKindAttribute = "vdsf_os_kind";
/// One group per session: "/vdsf_raw/<n>", holding per raw data buffer one table per raw type,
/// "stream<i>_<type>", of a row per sample and a column per byte offset of the buffer's sample.
inline constexpr const char* kRawFolder = "/vdsf_raw";
inline constexpr const char* kWidthAttribute = "vdsf_bytes_per_sample";
inline constexpr const char* kOffsetsAttribute = "vdsf_offsets";
inline constexpr const char* kStreamAttribute = "vdsf_stream";
inline constexpr const char* kChunkSizeAttribute = "vdsf_chunk_size";
/// Under a channel: "raw" (then "raw_1", ...), the samples that one of its stages reads, as a virtual
/// dataset over a column of a table; the stage names it in its record.
inline constexpr const char* kRawDataset = "raw";
inline constexpr const char* kDatasetAttribute = "vdsf_dataset";
/// On a channel's dataset when its values are linear in it, as netCDF readers take them.
inline constexpr const char* kScaleFactorAttribute = "scale_factor";
inline constexpr const char* kAddOffsetAttribute = "add_offset";
inline constexpr const char* kUnitsAttribute = "units";
/// The channel property whose text is the unit.
inline constexpr const char* kUnitProperty = "unit_string";
/// Scale records: "/vdsf_scales/<id>".
inline constexpr const char* kScaleFolder = "/vdsf_scales";
inline constexpr const char* kKindAttribute = "vdsf_kind";
inline constexpr const char* kParametersAttribute = "vdsf_parameters";
inline constexpr const char* kIntegersAttribute = "vdsf_integers";
inline constexpr const char* kInputsAttribute = "vdsf_inputs";
inline constexpr const char* kChannelAttribute = "vdsf_channel";
inline constexpr const char* kRawAttribute = "vdsf_raw";
/// On a channel: the scale created last under it, the top of its chain.
inline constexpr const char* kTopScaleAttribute = "vdsf_scale";
/// Values appended to a channel (time stamps of a "Time" channel).
inline constexpr const char* kValuesDataset = "values";

inline std::string rawSessionPath(std::uint64_t index) {
  return std::string(kRawFolder) + "/" + std::to_string(index);
}
inline std::string streamName(std::uint32_t index) { return "stream" + std::to_string(index); }
inline std::string scalePath(std::uint64_t id) {
  return std::string(kScaleFolder) + "/" + std::to_string(id);
}

/// The beginning of the names of the file's own groups and attributes, which readers pass over.
inline constexpr std::string_view kOwnPrefix = "vdsf_";

/// Group and channel names as HDF5 link names: "%" and "/" are written as %25 and %2F, a name "." or ".."
/// keeps its dots as %2E, and a name that begins as the file's own groups do has its first letter written
/// %76, so that it neither lands in one of them nor is passed over as one.
inline std::string encodeName(std::string_view name) {
  std::string out;
  bool dots = name == "." || name == "..";
  bool own = name.starts_with(kOwnPrefix);
  for (char c : name) {
    if (own) {
      out += "%76";
      own = false;
    } else if (c == '%')
      out += "%25";
    else if (c == '/')
      out += "%2F";
    else if (c == '.' && dots)
      out += "%2E";
    else
      out += c;
  }
  return out;
}

inline std::string decodeName(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '%' && i + 2 < name.size()) {
      std::string_view code = name.substr(i + 1, 2);
      char c = code == "25" ? '%' : code == "2F" ? '/' : code == "2E" ? '.' : code == "76" ? 'v' : 0;
      if (c) {
        out += c;
        i += 2;
        continue;
      }
    }
    out += name[i];
  }
  return out;
}

}  // namespace nVDSF::nLayout
