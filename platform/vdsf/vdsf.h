#pragma once

/// The streaming data file library ("vdsf.dll"): log files of groups, channels, typed properties, raw
/// blocks and scale records, kept as HDF5 files (docs/log-files.md gives the layout). Callers load it by
/// name and bind the entry points of entryPoints.h; this header gives the types, codes and values that
/// cross that boundary. Every entry point is safe to call from any thread; calls are serialised inside.

#include <cstdint>

#include "vdsf/entryPoints.h"

namespace nVDSF {

/// Library statuses.
inline constexpr std::int32_t kVdsOK = 0;
inline constexpr std::int32_t kVdsAccessDenied = 5;     ///< the system refused access to the file
inline constexpr std::int32_t kVdsNotFound = 7;         ///< no such file, or its folder is missing
inline constexpr std::int32_t kVdsInUse = 8;            ///< the file is in use or locked by another opener
inline constexpr std::int32_t kVdsDiskFull = 9;         ///< no room left on the disk (or file size limit)
inline constexpr std::int32_t kVdsNotSupported = 53;    ///< an entry point or kind that this library lacks
inline constexpr std::int32_t kVdsBadPath = 118;        ///< the path cannot name a file
inline constexpr std::int32_t kVdsFailed = -2500;       ///< any other failure of the system or the format
inline constexpr std::int32_t kVdsBadHandle = -2501;    ///< no open file, object or path by that handle
inline constexpr std::int32_t kVdsBadArgument = -2502;  ///< an argument that the call cannot take
inline constexpr std::int32_t kVdsNoFolder = -2503;     ///< the path has no file-name part
inline constexpr std::int32_t kVdsNotALogFile = -2509;  ///< the file is not a log file
inline constexpr std::int32_t kVdsDamaged = -2510;      ///< the file is a log file whose records are broken
inline constexpr std::int32_t kVdsExists = -2539;       ///< create-new on a file that exists
inline constexpr std::int32_t kVdsVersion = -68002;     ///< the caller asks for a format version not served

/// Open modes of VdsFileOpenExU_NT.
inline constexpr std::int32_t kVdsOpenExisting = 0;
inline constexpr std::int32_t kVdsOpenOrCreate = 1;
inline constexpr std::int32_t kVdsCreateOrReplace = 2;
inline constexpr std::int32_t kVdsCreateNew = 3;
/// The format version that callers name at open.
inline constexpr std::uint32_t kVdsFormatVersion = 4713;

/// Property and raw value types.
inline constexpr std::int32_t kVdsTypeI32 = 3;
inline constexpr std::int32_t kVdsTypeF64 = 10;
inline constexpr std::int32_t kVdsTypeString = 32;
inline constexpr std::int32_t kVdsTypeTime = 68;

/// A time value: whole seconds and a fraction in units of 2^-64 s, fraction first.
struct tVdsTime {
  std::uint64_t fraction = 0;
  std::int64_t seconds = 0;
};

/// Handles: 0 is never a file; kVdsNone is no object and, at an in-out scale argument, asks for a new
/// scale.
inline constexpr std::uint64_t kVdsNone = ~std::uint64_t(0);
inline constexpr std::uint64_t kVdsNewScale = 0xFFFFFFFF;

/// The typed entry points, as the binding calls them.
#define QW_VDSF_POINTER_TYPE(name, parameters) using t##name = std::int32_t(*) parameters;
#define QW_VDSF_NO_TYPE(name)
QW_VDSF_ENTRY_POINTS(QW_VDSF_POINTER_TYPE, QW_VDSF_NO_TYPE)
#undef QW_VDSF_POINTER_TYPE
#undef QW_VDSF_NO_TYPE

/// Slot numbers of the binding table, in list order.
enum tEntryPoint : std::uint32_t {
#define QW_VDSF_SLOT(name, ...) k##name,
  QW_VDSF_ENTRY_POINTS(QW_VDSF_SLOT, QW_VDSF_SLOT)
#undef QW_VDSF_SLOT
      kEntryPointCount
};

/// The names of the slots, in list order.
inline constexpr const char* kEntryPointNames[] = {
#define QW_VDSF_NAME(name, ...) #name,
    QW_VDSF_ENTRY_POINTS(QW_VDSF_NAME, QW_VDSF_NAME)
#undef QW_VDSF_NAME
};
static_assert(sizeof(kEntryPointNames) / sizeof(kEntryPointNames[0]) == kEntryPointCount);

}  // namespace nVDSF
