// The streaming data file library over HDF5. One lock serialises every call, since the HDF5 build that
// the system ships is not thread-safe. Raw blocks go straight to the file (no chunk cache); the file's
// own records stay in memory until a flush, so a file whose writer dies between two flushes opens as of
// the last flush. Raw samples are kept in their own types, a typed table per buffer and type, and every
// channel reads its column of one through a virtual dataset of its own.

#include <fcntl.h>
#include <hdf5.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "vdsf/layout.h"
#include "vdsf/vdsf.h"

using namespace nVDSF;

namespace {

/// Raw data lie in chunks of a whole number of 512-row blocks, of about 1 MiB, or of a few MiB where
/// the rows are wide; they are allocated as written and never cached.
constexpr hsize_t kRawChunkBytes = 1 << 20;
constexpr hsize_t kRawChunkRowStep = 512;
constexpr hsize_t kWidestRawChunkBytes = 8 << 20;
constexpr hsize_t kValueChunk = 4096;
/// Objects of at least this size (every raw chunk) start at multiples of kRawAlignment. A chunk's writes
/// then fill whole the large pages of the page cache, as the writes of a plain file from its start do;
/// a write that starts inside one costs the system a partial page at each end. The file's own records are
/// allocated in blocks of kMetadataBlockBytes, which stay packed.
constexpr hsize_t kAlignedObjectBytes = 512 << 10;
constexpr hsize_t kRawAlignment = kRawChunkBytes;
constexpr hsize_t kMetadataBlockBytes = 64 << 10;
/// Bytes written to a new file before HDF5 lays it out.
constexpr ssize_t kProbeBytes = 4096;

struct tPath {
  std::string group, channel;
};

/// A stage that reads raw data: a sample of a raw type at a byte offset of a buffer's sample, or one bit.
struct tRawInput {
  std::uint64_t scale = 0;
  std::string channel;
  std::int64_t type = 0;  ///< raw type code; a line reads the byte that holds its bit, as u8
  std::uint32_t stream = 0, offset = 0;
};

/// Bytes that lie side by side both in the buffer's sample and in a table's row.
struct tRun {
  std::uint32_t offset = 0, bytes = 0;
};

/// The samples of one raw type in one buffer: a table of a row per sample and a column per byte offset.
struct tColumns {
  std::int64_t type = 0;
  std::vector<std::uint32_t> offsets;
  std::vector<tRun> runs;             ///< the columns, adjacent ones joined
  hsize_t chunkRows = 0;              ///< rows of one of the table's chunks
  std::vector<std::uint8_t> pending;  ///< gathered rows of a partial sample that wait for their chunk
  hsize_t pendingRows = 0;
  hid_t dataset = -1;
  std::string path;
};

/// One raw data buffer of the current session, its samples `width` bytes each.
struct tStream {
  std::uint32_t width = 0;
  std::vector<tColumns> tables;
  hsize_t rows = 0;
  /// The buffer's sample is one row of its only table as it stands: blocks go to the file uncopied.
  bool whole = false;
  /// Buffers of gathered rows that are free again, kept for the next block.
  std::vector<std::vector<std::uint8_t>> spare;
};

/// What the file knows of a stage it recorded in this open.
struct tStage {
  std::string kind;
  std::vector<double> parameters;
  std::vector<std::uint64_t> inputs;
  std::string dataset;  ///< for a stage that reads raw data, the channel dataset that holds its samples
};

struct tFile {
  hid_t id = -1;
  std::string path;
  std::string canonicalPath;         ///< the file as the system names it, to find a second opener
  std::vector<std::string> objects;  ///< HDF5 paths; the handle is the index
  std::map<std::string, std::uint64_t> objectByPath;
  std::string rawGroup;
  std::vector<tStream> streams;
  std::vector<std::uint32_t> widths;
  std::vector<tRawInput> rawInputs;  ///< stages of the current session that wait for its buffers
  std::map<std::uint64_t, tStage> stages;
  std::map<std::string, std::uint64_t> topStage;     ///< by channel path
  std::map<std::string, std::uint32_t> rawDatasets;  ///< by channel path: the datasets made under it
  std::map<std::string, std::string> units;          ///< by channel path
  std::uint64_t nextScale = 1;
};

std::int32_t closeFile(tFile& file);

struct tState {
  /// Files still open when the library is unloaded (or the process ends) are closed here.
  ~tState() {
    for (auto& [handle, file] : files) closeFile(*file);
    // HDF5's own state goes with this library, unless a file whose close failed is still open in it,
    // whose closing HDF5 would not survive a second time.
    if (started && H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_ALL) == 0) H5close();
  }

  std::mutex lock;
  bool started = false;
  std::int32_t osKind = 0;
  std::uint64_t nextHandle = 1;
  std::map<std::uint64_t, std::unique_ptr<tFile>> files;
  std::map<std::uint64_t, tPath> paths;
};

tState& state() {
  static tState s;
  return s;
}

/// Holds the library's lock for one call. HDF5 keeps its error reporting per thread: each thread that
/// calls in has its printing turned off once.
class tLocked {
 public:
  tLocked() : _guard(state().lock) {
    thread_local bool quiet = false;
    if (quiet || !state().started) return;
    H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
    quiet = true;
  }

 private:
  std::lock_guard<std::mutex> _guard;
};

void start(tState& s) {
  if (s.started) return;
  // HDF5 keeps a file whose close failed (its disk full) and would close it again at exit, which it does
  // not survive; this library closes its own files instead.
  H5dont_atexit();
  H5open();
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  s.started = true;
}

std::int32_t fromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return kVdsAccessDenied;
    case ENOENT:
      return kVdsNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
      return kVdsBadPath;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kVdsDiskFull;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK:
      return kVdsInUse;
    default:
      return kVdsFailed;
  }
}

/// The status of a failed HDF5 call: the system's reason when it left one.
std::int32_t failure() {
  int error = errno;
  return error ? fromErrno(error) : kVdsFailed;
}

/// The path with every link and "." or ".." resolved; empty when no such file exists.
std::string canonicalOf(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return {};
  std::string result = resolved;
  std::free(resolved);
  return result;
}

/// Whether a handle of this library has the file open already.
bool isOpen(const std::string& canonicalPath) {
  if (canonicalPath.empty()) return false;
  for (const auto& [handle, file] : state().files)
    if (file->canonicalPath == canonicalPath) return true;
  return false;
}

tFile* findFile(std::uint64_t handle) {
  auto found = state().files.find(handle);
  return found == state().files.end() ? nullptr : found->second.get();
}

const std::string* findObject(tFile& file, std::uint64_t object) {
  return object < file.objects.size() ? &file.objects[object] : nullptr;
}

std::string hdf5Path(const tPath& path) {
  if (path.group.empty()) return "/";
  std::string result = "/" + nLayout::encodeName(path.group);
  if (!path.channel.empty()) result += "/" + nLayout::encodeName(path.channel);
  return result;
}

bool exists(hid_t file, const std::string& path) {
  if (path == "/") return true;
  std::size_t at = 0;
  while ((at = path.find('/', at + 1)) != std::string::npos)
    if (H5Lexists(file, path.substr(0, at).c_str(), H5P_DEFAULT) <= 0) return false;
  return H5Lexists(file, path.c_str(), H5P_DEFAULT) > 0;
}

bool makeGroups(hid_t file, const std::string& path) {
  if (path == "/") return true;
  std::size_t at = 0;
  for (;;) {
    at = path.find('/', at + 1);
    std::string prefix = path.substr(0, at);
    if (H5Lexists(file, prefix.c_str(), H5P_DEFAULT) <= 0) {
      hid_t group = H5Gcreate2(file, prefix.c_str(), H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
      if (group < 0) return false;
      H5Gclose(group);
    }
    if (at == std::string::npos) return true;
  }
}

hid_t timeType() {
  hid_t type = H5Tcreate(H5T_COMPOUND, sizeof(tVdsTime));
  H5Tinsert(type, "seconds", offsetof(tVdsTime, seconds), H5T_NATIVE_INT64);
  H5Tinsert(type, "fraction", offsetof(tVdsTime, fraction), H5T_NATIVE_UINT64);
  return type;
}

/// The memory type of a property or raw value type; -1 for an unknown one. The caller closes it.
hid_t valueType(std::int32_t type, const void* value) {
  switch (type) {
    case kVdsTypeI32:
      return H5Tcopy(H5T_NATIVE_INT32);
    case kVdsTypeF64:
      return H5Tcopy(H5T_NATIVE_DOUBLE);
    case kVdsTypeTime:
      return timeType();
    case kVdsTypeString: {
      hid_t text = H5Tcopy(H5T_C_S1);
      std::size_t length = std::strlen(static_cast<const char*>(value));
      H5Tset_size(text, length ? length : 1);
      H5Tset_cset(text, H5T_CSET_UTF8);
      H5Tset_strpad(text, H5T_STR_NULLPAD);
      return text;
    }
    default:
      return -1;
  }
}

template <class T>
std::int32_t writeAttribute(hid_t object, const char* name, hid_t type, const T* values, hsize_t count,
                            bool scalar = false) {
  if (H5Aexists(object, name) > 0) H5Adelete(object, name);
  hid_t space = scalar ? H5Screate(H5S_SCALAR) : H5Screate_simple(1, &count, nullptr);
  hid_t attribute = H5Acreate2(object, name, type, space, H5P_DEFAULT, H5P_DEFAULT);
  // An empty list has no values to write.
  herr_t written = attribute < 0 ? -1 : (!scalar && count == 0) ? 0 : H5Awrite(attribute, type, values);
  if (attribute >= 0) H5Aclose(attribute);
  H5Sclose(space);
  return written < 0 ? failure() : kVdsOK;
}

std::int32_t writeText(hid_t object, const char* name, const std::string& text) {
  hid_t type = valueType(kVdsTypeString, text.c_str());
  std::int32_t result = writeAttribute(object, name, type, text.c_str(), 1, true);
  H5Tclose(type);
  return result;
}

template <class T>
bool readScalar(hid_t object, const char* name, hid_t type, T& value) {
  if (H5Aexists(object, name) <= 0) return false;
  hid_t attribute = H5Aopen(object, name, H5P_DEFAULT);
  bool read = attribute >= 0 && H5Aread(attribute, type, &value) >= 0;
  if (attribute >= 0) H5Aclose(attribute);
  return read;
}

hsize_t countChildren(hid_t file, const char* path) {
  H5G_info_t info{};
  if (H5Lexists(file, path, H5P_DEFAULT) <= 0 || H5Gget_info_by_name(file, path, &info, H5P_DEFAULT) < 0)
    return 0;
  return info.nlinks;
}

hid_t accessList() {
  hid_t access = H5Pcreate(H5P_FILE_ACCESS);
  // Objects in the format of HDF5 1.8 where it serves, and of 1.10 where it must (virtual datasets). The
  // superblock of 1.8 has no mark of a writer's open, which HDF5 1.10 would leave in a file whose writer
  // died and then refuse to open it.
  H5Pset_libver_bounds(access, H5F_LIBVER_V18, H5F_LIBVER_V110);
  // Nothing of the file's own records reaches the disk between two flushes.
  H5AC_cache_config_t cache{};
  cache.version = H5AC__CURR_CACHE_CONFIG_VERSION;
  H5Pget_mdc_config(access, &cache);
  cache.evictions_enabled = false;
  cache.incr_mode = H5C_incr__off;
  cache.flash_incr_mode = H5C_flash_incr__off;
  cache.decr_mode = H5C_decr__off;
  cache.set_initial_size = true;
  cache.initial_size = 8 << 20;
  cache.max_size = 32 << 20;
  cache.min_size = 1 << 20;
  H5Pset_mdc_config(access, &cache);
  // Raw chunks start on 1 MiB boundaries, so that their writes fill whole pages, and large ones, of the
  // page cache; the file's own small records gather in blocks of their own instead of splitting the raw
  // data. The room that a chunk leaves before the next boundary is never written (chunkRowsOf keeps it
  // small).
  H5Pset_alignment(access, kAlignedObjectBytes, kRawAlignment);
  H5Pset_meta_block_size(access, kMetadataBlockBytes);
  return access;
}

/// Opens or creates the HDF5 file as the mode says; the file's id or a library status (negative id).
std::int32_t openHdf5(const std::string& path, std::int32_t mode, hid_t& id) {
  struct stat info {};
  bool present = ::stat(path.c_str(), &info) == 0;
  if (!present && errno != ENOENT) return fromErrno(errno);
  if (present && S_ISDIR(info.st_mode)) return kVdsBadPath;
  bool create =
      mode == kVdsCreateOrReplace || mode == kVdsCreateNew || (mode == kVdsOpenOrCreate && !present);
  if (mode == kVdsOpenExisting && !present) return kVdsNotFound;
  if (mode == kVdsCreateNew && present) return kVdsExists;
  hid_t access = accessList();
  if (create) {
    // Try the system first, for its reason when the file cannot be made.
    int probe = ::open(path.c_str(), O_RDWR | O_CREAT, 0666);
    if (probe < 0) {
      H5Pclose(access);
      return fromErrno(errno);
    }
    // A file that another process has open for its log is in use: its records must stay as they are, so
    // take the lock that HDF5 takes before the probe writes a byte of it.
    if (present && ::flock(probe, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(probe);
      H5Pclose(access);
      return fromErrno(error);
    }
    // The file must take the bytes of its first records: a disk without room refuses them here.
    static const char kFirstRecords[kProbeBytes] = {};
    const bool room = ::write(probe, kFirstRecords, kProbeBytes) == kProbeBytes;
    const int error = errno;
    ::close(probe);
    // A file made here goes again: HDF5 makes it anew rather than truncate it, for a file system that
    // saw a file truncated to nothing writes all its later blocks out at the close, while logging waits.
    if (!present) ::unlink(path.c_str());
    if (!room) {
      H5Pclose(access);
      return error == 0 ? kVdsDiskFull : fromErrno(error);
    }
    errno = 0;
    id = H5Fcreate(path.c_str(), present ? H5F_ACC_TRUNC : H5F_ACC_EXCL, H5P_DEFAULT, access);
    if (id >= 0) {
      // Create writes nothing yet: make the empty file whole on the disk now, so that a full disk shows.
      std::uint32_t version = kVdsFormatVersion;
      std::int32_t kind = state().osKind;
      writeAttribute(id, nLayout::kVersionAttribute, H5T_NATIVE_UINT32, &version, 1, true);
      writeAttribute(id, nLayout::kOsKindAttribute, H5T_NATIVE_INT32, &kind, 1, true);
      if (H5Fflush(id, H5F_SCOPE_LOCAL) < 0) {
        std::int32_t reason = failure();
        H5Fclose(id);
        H5Pclose(access);
        return reason;
      }
    }
  } else {
    int probe = ::open(path.c_str(), O_RDWR);
    if (probe < 0) {
      H5Pclose(access);
      return fromErrno(errno);
    }
    ::close(probe);
    if (H5Fis_hdf5(path.c_str()) <= 0) {
      H5Pclose(access);
      return kVdsNotALogFile;
    }
    errno = 0;
    id = H5Fopen(path.c_str(), H5F_ACC_RDWR, access);
    if (id >= 0) {
      std::uint32_t version = 0;
      if (!readScalar(id, nLayout::kVersionAttribute, H5T_NATIVE_UINT32, version)) {
        H5Fclose(id);
        H5Pclose(access);
        return kVdsNotALogFile;
      }
    }
  }
  H5Pclose(access);
  if (id < 0) return errno ? failure() : kVdsDamaged;
  return kVdsOK;
}

void closeStreams(tFile& file) {
  for (tStream& stream : file.streams)
    for (tColumns& table : stream.tables)
      if (table.dataset >= 0) H5Dclose(table.dataset);
  file.streams.clear();
  file.widths.clear();
}

void keepWhole(const tFile& file);

std::int32_t closeFile(tFile& file) {
  closeStreams(file);
  errno = 0;
  herr_t flushed = H5Fflush(file.id, H5F_SCOPE_LOCAL);
  std::int32_t reason = flushed < 0 ? failure() : kVdsOK;
  if (flushed < 0) keepWhole(file);
  if (H5Fclose(file.id) < 0 && reason == kVdsOK) reason = failure();
  return reason;
}

std::int32_t appendValues(hid_t parent, const char* name, hid_t type, const void* values, hsize_t count) {
  hid_t dataset = -1;
  if (H5Lexists(parent, name, H5P_DEFAULT) > 0) {
    dataset = H5Dopen2(parent, name, H5P_DEFAULT);
  } else {
    hsize_t zero = 0, unlimited = H5S_UNLIMITED, chunk = kValueChunk;
    hid_t space = H5Screate_simple(1, &zero, &unlimited);
    hid_t create = H5Pcreate(H5P_DATASET_CREATE);
    H5Pset_chunk(create, 1, &chunk);
    dataset = H5Dcreate2(parent, name, type, space, H5P_DEFAULT, create, H5P_DEFAULT);
    H5Pclose(create);
    H5Sclose(space);
  }
  if (dataset < 0) return failure();
  hid_t space = H5Dget_space(dataset);
  hsize_t size = 0;
  H5Sget_simple_extent_dims(space, &size, nullptr);
  H5Sclose(space);
  hsize_t extent = size + count;
  herr_t done = H5Dset_extent(dataset, &extent);
  if (done >= 0 && count) {
    hid_t file = H5Dget_space(dataset);
    H5Sselect_hyperslab(file, H5S_SELECT_SET, &size, nullptr, &count, nullptr);
    hid_t memory = H5Screate_simple(1, &count, nullptr);
    done = H5Dwrite(dataset, type, memory, file, H5P_DEFAULT, values);
    H5Sclose(memory);
    H5Sclose(file);
  }
  H5Dclose(dataset);
  return done < 0 ? failure() : kVdsOK;
}

/// A raw type as the file keeps it: its code, its name in table names and its width.
struct tRawType {
  std::int64_t code;
  const char* word;
  std::uint32_t bytes;
};

constexpr tRawType kRawTypes[] = {{0, "u8", 1},  {1, "i8", 1},  {2, "u16", 2}, {3, "i16", 2}, {4, "u32", 4},
                                  {5, "i32", 4}, {6, "u64", 8}, {9, "f64", 8}, {12, "i24", 3}};
constexpr std::int64_t kRawI24 = 12;

/// The row of a raw type code; a row of width 0 for a code that the file does not know.
tRawType rawType(std::int64_t code) {
  for (const tRawType& row : kRawTypes)
    if (row.code == code) return row;
  return {code, nullptr, 0};
}

/// The HDF5 type that a table of the raw type keeps, little-endian but for the 24-bit sample, which keeps
/// its three bytes, most significant first. The caller closes it.
hid_t storedType(std::int64_t code) {
  if (code == kRawI24) {
    hid_t type = H5Tcopy(H5T_STD_I32BE);
    H5Tset_precision(type, 24);
    H5Tset_size(type, 3);
    return type;
  }
  const hid_t types[] = {H5T_STD_U8LE,  H5T_STD_I8LE,  H5T_STD_U16LE, H5T_STD_I16LE,
                         H5T_STD_U32LE, H5T_STD_I32LE, H5T_STD_U64LE, H5T_IEEE_F64LE};
  const std::int64_t codes[] = {0, 1, 2, 3, 4, 5, 6, 9};
  for (std::size_t i = 0; i < std::size(codes); ++i)
    if (codes[i] == code) return H5Tcopy(types[i]);
  return -1;
}

/// The type that a channel's dataset shows: the stored one, but i32 for the 24-bit sample, which tools
/// read in no other way. The caller closes it.
hid_t shownType(std::int64_t code) { return code == kRawI24 ? H5Tcopy(H5T_STD_I32LE) : storedType(code); }

constexpr std::int64_t kRawU8 = 0;

/// The tables of one buffer: a column for every sample that a stage reads, one table per raw type, and
/// u8 columns for the bytes that no stage reads, so that every byte written is kept.
std::vector<tColumns> tablesOf(const tFile& file, std::uint32_t stream, std::uint32_t width) {
  std::map<std::int64_t, std::set<std::uint32_t>> columns;
  std::vector<bool> read(width, false);
  for (const tRawInput& input : file.rawInputs) {
    if (input.stream != stream) continue;
    const tRawType type = rawType(input.type);
    if (!type.bytes || std::uint64_t(input.offset) + type.bytes > width) continue;
    columns[input.type].insert(input.offset);
    std::fill(read.begin() + input.offset, read.begin() + input.offset + type.bytes, true);
  }
  for (std::uint32_t at = 0; at < width; ++at)
    if (!read[at]) columns[kRawU8].insert(at);
  std::vector<tColumns> tables;
  for (const auto& [type, offsets] : columns) {
    tColumns table{type, {offsets.begin(), offsets.end()}};
    const std::uint32_t bytes = rawType(type).bytes;
    for (std::uint32_t offset : table.offsets) {
      if (!table.runs.empty() && table.runs.back().offset + table.runs.back().bytes == offset)
        table.runs.back().bytes += bytes;
      else
        table.runs.push_back({offset, bytes});
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

/// The rows of a table's chunk. Since every chunk starts at a multiple of kRawAlignment, what a chunk leaves
/// of its last MiB stays a hole in the file: a chunk takes the 512-row blocks that fill the fewest MiB to at
/// least fifteen sixteenths, or else those that fill best a span of up to kWidestRawChunkBytes.
hsize_t chunkRowsOf(hsize_t rowBytes) {
  const hsize_t step = rowBytes * kRawChunkRowStep;
  hsize_t best = 1, bestUsed = 0, bestSpan = 1;
  for (hsize_t span = kRawAlignment; span <= kWidestRawChunkBytes; span += kRawAlignment) {
    const hsize_t steps = span / step, used = steps * step;
    if (used <= span - kRawAlignment) continue;  // a smaller span holds as many
    if (used * 16 >= span * 15) return steps * kRawChunkRowStep;
    if (used * bestSpan > bestUsed * span) best = steps, bestUsed = used, bestSpan = span;
  }
  return best * kRawChunkRowStep;
}

hid_t makeTable(tFile& file, std::uint32_t stream, std::uint32_t width, tColumns& table) {
  const tRawType type = rawType(table.type);
  table.path = file.rawGroup + "/" + nLayout::streamName(stream) + "_" + type.word;
  const hsize_t columns = table.offsets.size(), rowBytes = columns * type.bytes;
  const hsize_t rows = chunkRowsOf(rowBytes);
  table.chunkRows = rows;
  hsize_t extent[2] = {0, columns}, limit[2] = {H5S_UNLIMITED, columns}, chunk[2] = {rows, columns};
  hid_t space = H5Screate_simple(2, extent, limit);
  hid_t create = H5Pcreate(H5P_DATASET_CREATE);
  H5Pset_chunk(create, 2, chunk);
  H5Pset_fill_time(create, H5D_FILL_TIME_NEVER);
  H5Pset_alloc_time(create, H5D_ALLOC_TIME_INCR);
  hid_t access = H5Pcreate(H5P_DATASET_ACCESS);
  H5Pset_chunk_cache(access, 0, 0, 1.0);
  hid_t stored = storedType(table.type);
  table.dataset = H5Dcreate2(file.id, table.path.c_str(), stored, space, H5P_DEFAULT, create, access);
  H5Tclose(stored);
  H5Pclose(access);
  H5Pclose(create);
  H5Sclose(space);
  if (table.dataset < 0) return -1;
  std::int32_t written =
      writeAttribute(table.dataset, nLayout::kWidthAttribute, H5T_NATIVE_UINT32, &width, 1, true);
  if (written == kVdsOK)
    written = writeAttribute(table.dataset, nLayout::kOffsetsAttribute, H5T_NATIVE_UINT32,
                             table.offsets.data(), columns);
  if (written == kVdsOK)
    written = writeAttribute(table.dataset, nLayout::kStreamAttribute, H5T_NATIVE_UINT32, &stream, 1, true);
  return written == kVdsOK ? table.dataset : -1;
}

std::int32_t writeNumber(hid_t object, const char* name, double value) {
  return writeAttribute(object, name, H5T_NATIVE_DOUBLE, &value, 1, true);
}

void deleteAttribute(hid_t object, const char* name) {
  if (H5Aexists(object, name) > 0) H5Adelete(object, name);
}

/// A channel whose top stage is linear in its one raw input gets the attributes by which netCDF readers
/// give its values: raw × scale_factor + add_offset, in the order the stage computes them, and the unit.
std::int32_t describeLinear(tFile& file, const std::string& channel) {
  auto top = file.topStage.find(channel);
  if (top == file.topStage.end()) return kVdsOK;
  const tStage& stage = file.stages[top->second];
  double m = 0, b = 0;
  bool linear = stage.inputs.size() == 1 && stage.parameters.size() == 2;
  if (linear && stage.kind == "Linear") {
    m = stage.parameters[0], b = stage.parameters[1];
  } else if (linear && stage.kind == "Polynomial") {
    m = stage.parameters[1], b = stage.parameters[0];
  } else {
    linear = false;
  }
  auto input = linear ? file.stages.find(stage.inputs[0]) : file.stages.end();
  if (input != file.stages.end() && input->second.dataset.empty()) input = file.stages.end();
  std::int32_t result = kVdsOK;
  for (const auto& [id, other] : file.stages) {
    if (other.dataset.empty() || other.dataset.rfind(channel + "/", 0) != 0) continue;
    hid_t dataset = H5Dopen2(file.id, other.dataset.c_str(), H5P_DEFAULT);
    if (dataset < 0) return failure();
    if (input != file.stages.end() && input->first == id) {
      result = writeNumber(dataset, nLayout::kScaleFactorAttribute, m);
      if (result == kVdsOK) result = writeNumber(dataset, nLayout::kAddOffsetAttribute, b);
      auto unit = file.units.find(channel);
      if (result == kVdsOK && unit != file.units.end())
        result = writeText(dataset, nLayout::kUnitsAttribute, unit->second);
    } else {
      for (const char* name :
           {nLayout::kScaleFactorAttribute, nLayout::kAddOffsetAttribute, nLayout::kUnitsAttribute})
        deleteAttribute(dataset, name);
    }
    H5Dclose(dataset);
    if (result != kVdsOK) return result;
  }
  return result;
}

/// The channel's own dataset of the samples that a stage reads: its column of a table, as a virtual
/// dataset that grows with the table.
std::int32_t makeChannelDataset(tFile& file, const tRawInput& input) {
  if (input.stream >= file.streams.size()) return kVdsOK;
  for (const tColumns& table : file.streams[input.stream].tables) {
    if (table.type != input.type) continue;
    auto column = std::find(table.offsets.begin(), table.offsets.end(), input.offset);
    if (column == table.offsets.end()) continue;
    std::uint32_t& made = file.rawDatasets[input.channel];
    std::string path = input.channel + "/" + nLayout::kRawDataset;
    if (made) path += "_" + std::to_string(made);
    hsize_t zero = 0, unlimited = H5S_UNLIMITED;
    hid_t virtualSpace = H5Screate_simple(1, &zero, &unlimited);
    H5Sselect_hyperslab(virtualSpace, H5S_SELECT_SET, &zero, nullptr, &unlimited, nullptr);
    hsize_t extent[2] = {0, table.offsets.size()}, limit[2] = {H5S_UNLIMITED, table.offsets.size()};
    hsize_t start[2] = {0, hsize_t(column - table.offsets.begin())}, count[2] = {H5S_UNLIMITED, 1};
    hid_t sourceSpace = H5Screate_simple(2, extent, limit);
    H5Sselect_hyperslab(sourceSpace, H5S_SELECT_SET, start, nullptr, count, nullptr);
    hid_t create = H5Pcreate(H5P_DATASET_CREATE);
    herr_t mapped = H5Pset_virtual(create, virtualSpace, ".", table.path.c_str(), sourceSpace);
    hid_t shown = shownType(table.type);
    hid_t dataset =
        mapped < 0 ? -1
                   : H5Dcreate2(file.id, path.c_str(), shown, virtualSpace, H5P_DEFAULT, create, H5P_DEFAULT);
    H5Tclose(shown);
    H5Pclose(create);
    H5Sclose(sourceSpace);
    H5Sclose(virtualSpace);
    if (dataset < 0) return failure();
    H5Dclose(dataset);
    ++made;
    file.stages[input.scale].dataset = path;
    hid_t scale = H5Gopen2(file.id, nLayout::scalePath(input.scale).c_str(), H5P_DEFAULT);
    if (scale < 0) return failure();
    std::int32_t result = writeText(scale, nLayout::kDatasetAttribute, path);
    H5Gclose(scale);
    if (result == kVdsOK) result = describeLinear(file, input.channel);
    return result;
  }
  return kVdsOK;
}

std::int32_t makeStreams(tFile& file, const std::uint32_t* widths, std::uint32_t count) {
  if (!makeGroups(file.id, file.rawGroup)) return failure();
  for (std::uint32_t i = 0; i < count; ++i) {
    tStream stream{widths[i], tablesOf(file, i, widths[i])};
    const tColumns& first = stream.tables.front();
    stream.whole = stream.tables.size() == 1 && first.offsets.size() * rawType(first.type).bytes == widths[i];
    file.streams.push_back(std::move(stream));
    file.widths.push_back(widths[i]);
    for (tColumns& table : file.streams.back().tables)
      if (makeTable(file, i, widths[i], table) < 0) return failure();
  }
  for (const tRawInput& input : file.rawInputs)
    if (std::int32_t made = makeChannelDataset(file, input); made != kVdsOK) return made;
  file.rawInputs.clear();
  return kVdsOK;
}

/// Raw data described by a layout made after the streams of the current session exist go to a session of
/// their own, so that every layout's scales read exactly the blocks written after it.
std::int32_t beginRawSession(tFile& file) {
  closeStreams(file);
  file.rawInputs.clear();
  file.rawGroup = nLayout::rawSessionPath(countChildren(file.id, nLayout::kRawFolder));
  return makeGroups(file.id, file.rawGroup) ? kVdsOK : failure();
}

/// Copies `bytes` bytes from each row of the block to each row of `to`, with a fixed length where the
/// length is a common one.
template <std::size_t Fixed>
void copyRuns(std::uint8_t* to, const std::uint8_t* block, hsize_t rows, std::uint32_t width,
              std::uint32_t offset, std::uint32_t bytes, std::uint32_t rowBytes) {
  const std::uint8_t* from = block + offset;
  for (hsize_t row = 0; row < rows; ++row, from += width, to += rowBytes)
    std::memcpy(to, from, Fixed ? Fixed : bytes);
}

/// A table of one run of Fixed bytes out of samples of Width bytes: with both lengths known, the compiler
/// copies whole vectors of samples at a time and keeps the table's bytes.
template <std::size_t Fixed, std::size_t Width>
void copyPacked(std::uint8_t* __restrict to, const std::uint8_t* __restrict from, hsize_t rows) {
  for (hsize_t row = 0; row < rows; ++row) std::memcpy(to + row * Fixed, from + row * Width, Fixed);
}

/// The widest sample that copyPacked takes.
constexpr std::uint32_t kWidestPacked = 32;
using tCopyPacked = void (*)(std::uint8_t*, const std::uint8_t*, hsize_t);

template <std::size_t Fixed, std::size_t... Widths>
constexpr std::array<tCopyPacked, sizeof...(Widths)> packedCopies(std::index_sequence<Widths...>) {
  return {(Widths > Fixed ? &copyPacked<Fixed, Widths> : nullptr)...};
}
/// By run length (1, 2, 4 and 8 bytes) and sample width, up to kWidestPacked.
constexpr std::array<std::array<tCopyPacked, kWidestPacked + 1>, 4> kPackedCopies = {
    packedCopies<1>(std::make_index_sequence<kWidestPacked + 1>()),
    packedCopies<2>(std::make_index_sequence<kWidestPacked + 1>()),
    packedCopies<4>(std::make_index_sequence<kWidestPacked + 1>()),
    packedCopies<8>(std::make_index_sequence<kWidestPacked + 1>())};

/// Puts the table's columns of every sample of the block side by side, run by run.
void gather(std::uint8_t* to, const std::uint8_t* block, hsize_t rows, std::uint32_t width,
            const std::vector<tRun>& runs) {
  if (runs.size() == 1 && width <= kWidestPacked) {
    const tRun& run = runs.front();
    const int lengthIndex = run.bytes == 1   ? 0
                            : run.bytes == 2 ? 1
                            : run.bytes == 4 ? 2
                            : run.bytes == 8 ? 3
                                             : -1;
    if (lengthIndex >= 0)
      if (tCopyPacked copy = kPackedCopies[lengthIndex][width]) return copy(to, block + run.offset, rows);
  }
  std::uint32_t rowBytes = 0;
  for (const tRun& run : runs) rowBytes += run.bytes;
  for (const tRun& run : runs) {
    switch (run.bytes) {
      case 1:
        copyRuns<1>(to, block, rows, width, run.offset, 1, rowBytes);
        break;
      case 2:
        copyRuns<2>(to, block, rows, width, run.offset, 2, rowBytes);
        break;
      case 3:
        copyRuns<3>(to, block, rows, width, run.offset, 3, rowBytes);
        break;
      case 4:
        copyRuns<4>(to, block, rows, width, run.offset, 4, rowBytes);
        break;
      case 8:
        copyRuns<8>(to, block, rows, width, run.offset, 8, rowBytes);
        break;
      default:
        copyRuns<0>(to, block, rows, width, run.offset, run.bytes, rowBytes);
        break;
    }
    to += run.bytes;
  }
}

/// Writes `rows` rows of the table's type from `data` to the table's rows from `first` on, through a
/// selection of the table.
herr_t writeSelectedRows(const tColumns& table, hsize_t first, hsize_t rows, const void* data) {
  const hsize_t columns = table.offsets.size();
  hsize_t start[2] = {first, 0}, count[2] = {rows, columns};
  hid_t space = H5Dget_space(table.dataset);
  H5Sselect_hyperslab(space, H5S_SELECT_SET, start, nullptr, count, nullptr);
  hid_t memory = H5Screate_simple(2, count, nullptr);
  // The rows hold the samples as the table keeps them: nothing is converted.
  hid_t stored = storedType(table.type);
  herr_t written = H5Dwrite(table.dataset, stored, memory, space, H5P_DEFAULT, data);
  H5Tclose(stored);
  H5Sclose(memory);
  H5Sclose(space);
  return written;
}

/// Writes `rows` rows of the table's type from `data` to the table's rows from `first` on. The rows of
/// each whole chunk already lie as the chunk keeps them, unfiltered, so they go to the file as they are,
/// without the selections and the type path of a selected write; the rows of a chunk's part go through a
/// selection.
herr_t writeRows(const tColumns& table, hsize_t first, hsize_t rows, const void* data) {
  const hsize_t rowBytes = table.offsets.size() * rawType(table.type).bytes;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (rows > 0) {
    const hsize_t inChunk = first % table.chunkRows;
    const hsize_t n = std::min(rows, table.chunkRows - inChunk);
    hsize_t offset[2] = {first, 0};
    const herr_t written = inChunk == 0 && n == table.chunkRows
                               ? H5Dwrite_chunk(table.dataset, H5P_DEFAULT, 0, offset, n * rowBytes, bytes)
                               : writeSelectedRows(table, first, n, bytes);
    if (written < 0) return written;
    first += n, rows -= n, bytes += n * rowBytes;
  }
  return 0;
}

/// Samples of a block that the tables of a stream gather at a time: their bytes stay in the cache while
/// every table takes its columns.
constexpr hsize_t kGatherRows = 8192;

/// Gathers the block's samples [from, until) of `rows` into the tables' pending rows, a few thousand
/// samples at a time and all tables in turn, so that the block is read from memory once. Whenever a
/// table's pending rows reach the end of one of its chunks, or the end of the block, `ready(table, first)`
/// takes them (the table's rows from `first` on), so that no chunk is written twice; it leaves no rows
/// pending, and false ends the gathering.
template <class Ready>
bool gatherTables(tStream& stream, const std::uint8_t* block, hsize_t rows, hsize_t from, hsize_t until,
                  Ready&& ready) {
  for (; from < until; from += kGatherRows) {
    const hsize_t to = std::min(until, from + kGatherRows);
    for (tColumns& table : stream.tables) {
      const hsize_t rowBytes = table.offsets.size() * rawType(table.type).bytes;
      for (hsize_t at = from; at < to;) {
        const hsize_t row = stream.rows + at;
        const hsize_t room = table.chunkRows - row % table.chunkRows;
        const hsize_t n = std::min(to - at, room);
        if (table.pending.size() < table.chunkRows * rowBytes)
          table.pending.resize(table.chunkRows * rowBytes);
        gather(table.pending.data() + table.pendingRows * rowBytes, block + at * stream.width, n,
               stream.width, table.runs);
        table.pendingRows += n;
        at += n;
        if ((n == room || at == rows) && !ready(table, row + n - table.pendingRows)) return false;
      }
    }
  }
  return true;
}

/// Writes the table's pending rows, the table's rows from `first` on.
bool writePending(tColumns& table, hsize_t first) {
  return writeRows(table, first, std::exchange(table.pendingRows, 0), table.pending.data()) >= 0;
}

/// Blocks at least this large are gathered by a thread of their own while the caller's thread writes what
/// is gathered, so that the gathering costs no time of its own.
constexpr hsize_t kGatheredAsideBytes = 4 << 20;

/// The rows of one table that one write takes: those of the block up to the end of a chunk, or up to the
/// end of the block.
struct tGatherItem {
  tColumns* table = nullptr;
  hsize_t at = 0, rows = 0;         ///< the block's samples [at, at + rows)
  std::vector<std::uint8_t> bytes;  ///< the gathered rows, once their group is open
  hsize_t size = 0;                 ///< the bytes of the rows
};

/// Items that start at the same sample (one per table), gathered together so that their samples are read
/// from memory once, a slice of kSliceRows samples at a time.
struct tGatherGroup {
  std::size_t first = 0, count = 0;  ///< the items [first, first + count)
  hsize_t slices = 0, claimed = 0, gathered = 0;
};

/// A large block's gathering, shared by a thread of its own and the caller's thread, which alone writes.
/// Both take slices of the items in the order of their samples; the writing thread writes each item once
/// all of it is gathered, in that order, and gathers slices itself whenever nothing waits for its write,
/// so that a machine without a free core for the gathering thread costs no more than gathering and
/// writing in turn. Since slices are small, the first items of a block are gathered by both threads and
/// the writing starts early, and a writing thread that catches up with the gathering waits no longer
/// than the rest of the group under way. Up to kMostQueuedBytes of rows wait for their write, so that
/// rows are still in the processor's cache when their write copies them out; a gathering that has to wait
/// for room waits until half of it is free. Every wait ends with a wake-up by the other thread, which the
/// system may run on the waker's core and so hold up the waker: the threads wake each other seldom.
class tSharedGathering {
 public:
  tSharedGathering(tStream& stream, const std::uint8_t* block) : _stream(stream), _block(block) {}

  /// Cuts the block's `rows` samples into items and groups; false where there is no memory for them.
  bool plan(hsize_t rows) {
    try {
      for (tColumns& table : _stream.tables)
        for (hsize_t at = 0; at < rows;) {
          const hsize_t n = std::min(rows - at, table.chunkRows - (_stream.rows + at) % table.chunkRows);
          _items.push_back({&table, at, n, {}, 0});
          at += n;
        }
      std::stable_sort(_items.begin(), _items.end(),
                       [](const tGatherItem& a, const tGatherItem& b) { return a.at < b.at; });
      for (std::size_t first = 0, next = 0; first < _items.size(); first = next) {
        hsize_t longest = 0;
        while (next < _items.size() && next - first < kMostTables && _items[next].at == _items[first].at)
          longest = std::max(longest, _items[next++].rows);
        _groups.push_back({first, next - first, (longest + kSliceRows - 1) / kSliceRows, 0, 0});
      }
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  /// On the gathering thread: gathers slices until none is left, or the writing has stopped.
  void gatherAll() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stopped && !_failed && (_open() || _opened < _groups.size())) {
      if (_open() || _aheadBytes < kMostQueuedBytes) {
        gatherSlice(lock);
        continue;
      }
      _waiting = true;
      _room.wait(lock, [&] { return _stopped || _failed || _aheadBytes <= kMostQueuedBytes / 2; });
      _waiting = false;
    }
  }

  /// On the caller's thread: writes every item, or stops at the first failure, which stops the gathering.
  std::int32_t writeAll() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
      if (_failed) return stop(kVdsFailed);
      if (_written == _ready) {
        if (_written == _items.size()) return kVdsOK;
        if (_open() || _opened < _groups.size()) {
          gatherSlice(lock);
        } else {
          _waitingForRows = true;
          _gathered.wait(lock, [&] { return _written < _ready || _failed; });
          _waitingForRows = false;
        }
        continue;
      }
      tGatherItem& item = _items[_written++];
      _aheadBytes -= item.size;
      if (_waiting && _aheadBytes <= kMostQueuedBytes / 2) _room.notify_one();
      lock.unlock();
      const herr_t written = writeRows(*item.table, _stream.rows + item.at, item.rows, item.bytes.data());
      const std::int32_t reason = written < 0 ? failure() : kVdsOK;
      lock.lock();
      try {
        _stream.spare.push_back(std::move(item.bytes));
      } catch (const std::bad_alloc&) {
        // The buffer goes: the next item takes a new one.
      }
      if (reason != kVdsOK) return stop(reason);
    }
  }

 private:
  // A gathering that runs far ahead of the writing leaves its rows to be read back from memory: with 16 MiB
  // waiting, logging part of each frame took about 3 % longer than with 2 MiB.
  static constexpr hsize_t kMostQueuedBytes = 2 << 20;

  /// The most items that start at one sample: one per table.
  static constexpr std::size_t kMostTables = 64;

  /// The samples of a group that one take gathers.
  static constexpr hsize_t kSliceRows = 4 * kGatherRows;

  /// Whether the last group opened has slices that no thread has taken yet.
  bool _open() const { return _opened > 0 && _groups[_opened - 1].claimed < _groups[_opened - 1].slices; }

  /// Opens the next group: its items get buffers, spare ones where there are some.
  bool openGroup() {
    const tGatherGroup& group = _groups[_opened];
    try {
      for (std::size_t i = group.first; i < group.first + group.count; ++i) {
        tGatherItem& item = _items[i];
        if (item.bytes.empty() && !_stream.spare.empty()) {
          item.bytes = std::move(_stream.spare.back());
          _stream.spare.pop_back();
        }
        item.size = item.rows * item.table->offsets.size() * rawType(item.table->type).bytes;
        if (item.bytes.size() < item.size) item.bytes.resize(item.size);
      }
    } catch (const std::bad_alloc&) {
      return false;
    }
    for (std::size_t i = group.first; i < group.first + group.count; ++i) _aheadBytes += _items[i].size;
    ++_opened;
    return true;
  }

  /// Takes the next slice, opening the next group where the last one has none left, and gathers it
  /// outside the lock, a few thousand samples at a time and the group's items in turn. Once every slice of
  /// a group is gathered, its items, and those of groups after it gathered before it, are ready for
  /// their write.
  void gatherSlice(std::unique_lock<std::mutex>& lock) {
    if (!_open() && !openGroup()) {
      _failed = true;
      _gathered.notify_one();
      return;
    }
    const std::size_t index = _opened - 1;
    tGatherGroup& group = _groups[index];
    const hsize_t from = group.claimed++ * kSliceRows;
    lock.unlock();
    for (hsize_t at = from; at < from + kSliceRows; at += kGatherRows)
      for (std::size_t i = group.first; i < group.first + group.count; ++i) {
        tGatherItem& item = _items[i];
        if (at >= item.rows) continue;
        const hsize_t rowBytes = item.size / item.rows;
        gather(item.bytes.data() + at * rowBytes, _block + (item.at + at) * _stream.width,
               std::min(kGatherRows, item.rows - at), _stream.width, item.table->runs);
      }
    lock.lock();
    if (++group.gathered < group.slices) return;
    const std::size_t before = _ready;
    while (_readyGroups < _opened && _groups[_readyGroups].gathered == _groups[_readyGroups].slices)
      _ready = _groups[_readyGroups].first + _groups[_readyGroups].count, ++_readyGroups;
    if (_ready != before && _waitingForRows) _gathered.notify_one();
  }

  /// Ends the writing with `reason`: the gathering thread takes no further slice.
  std::int32_t stop(std::int32_t reason) {
    _stopped = true;
    _room.notify_one();
    return reason;
  }

  tStream& _stream;
  const std::uint8_t* _block;
  std::vector<tGatherItem> _items;
  std::vector<tGatherGroup> _groups;
  std::size_t _opened = 0;       ///< groups with buffers
  std::size_t _readyGroups = 0;  ///< groups whose every slice is gathered, those before them too
  std::size_t _ready = 0;        ///< items of those groups
  std::size_t _written = 0;      ///< items taken for their write
  std::mutex _mutex;
  std::condition_variable _gathered, _room;
  hsize_t _aheadBytes = 0;  ///< the bytes of items opened and not yet taken for their write
  bool _waiting = false, _waitingForRows = false, _stopped = false, _failed = false;
};

/// The thread that gathers large blocks beside their writing, started for the first one and kept for the
/// next, since starting a thread took about a tenth of a millisecond of every block. One lock serialises
/// every call of the library, so one block at a time is gathered. A process forked from one that started
/// it has no such thread, and its copies of the thread's locks may be held or waited on for good: it
/// leaves them alone and gathers each block on the writing thread, for a child forked from a process
/// with threads is not promised a thread of its own.
class tGatheringThread {
 public:
  ~tGatheringThread() {
    if (!_state) return;
    if (_owner != ::getpid()) {
      (void)_state.release();
      return;
    }
    {
      std::lock_guard<std::mutex> lock(_state->mutex);
      _state->ending = true;
    }
    _state->wake.notify_one();
    if (_state->thread.joinable()) _state->thread.join();
  }

  /// Lets the thread gather `shared` beside the caller's writing; false where no thread can start, and
  /// in a forked process.
  bool begin(tSharedGathering& shared) {
    if (_state && _owner != ::getpid()) {
      (void)_state.release();
      _forked = true;
    }
    if (_forked) return false;
    if (!_state) {
      try {
        auto state = std::make_unique<tState>();
        state->thread = std::thread([&own = *state] { run(own); });
        _state = std::move(state);
      } catch (const std::system_error&) {
        return false;
      } catch (const std::bad_alloc&) {
        return false;
      }
      _owner = ::getpid();
    }
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->job = &shared;
    _state->wake.notify_one();
    return true;
  }

  /// Returns once the thread is done with the block that begin() gave it; one that it has not begun by
  /// then is taken back, the caller's thread having gathered it all.
  void end() {
    std::unique_lock<std::mutex> lock(_state->mutex);
    _state->job = nullptr;
    _state->done.wait(lock, [&] { return !_state->busy; });
  }

 private:
  struct tState {
    std::mutex mutex;
    std::condition_variable wake, done;
    std::thread thread;
    tSharedGathering* job = nullptr;
    bool busy = false, ending = false;
  };

  static void run(tState& state) {
    std::unique_lock<std::mutex> lock(state.mutex);
    for (;;) {
      state.wake.wait(lock, [&] { return state.ending || state.job; });
      if (state.ending) return;
      tSharedGathering* job = std::exchange(state.job, nullptr);
      state.busy = true;
      lock.unlock();
      job->gatherAll();
      lock.lock();
      state.busy = false;
      state.done.notify_one();
    }
  }

  std::unique_ptr<tState> _state;
  pid_t _owner = 0;
  bool _forked = false;
};

tGatheringThread gatheringThread;

/// Gathers and writes a large block, with the gathering thread beside the caller's where one can start.
std::int32_t gatherAside(tStream& stream, const std::uint8_t* block, hsize_t rows) {
  tSharedGathering shared(stream, block);
  if (!shared.plan(rows)) return kVdsFailed;
  // Without the thread, this one gathers everything.
  const bool beside = gatheringThread.begin(shared);
  const std::int32_t written = shared.writeAll();
  if (beside) gatheringThread.end();
  return written;
}

/// Appends `rows` samples of the block to the buffer's tables. A large block of a stream whose tables
/// hold part of each sample is gathered beside its writing.
std::int32_t appendRowsUnchecked(tStream& stream, const std::uint8_t* block, hsize_t rows) {
  for (tColumns& table : stream.tables) {
    hsize_t extent[2] = {stream.rows + rows, table.offsets.size()};
    if (H5Dset_extent(table.dataset, extent) < 0) return failure();
    table.pendingRows = 0;
  }
  if (stream.whole) {
    if (writeRows(stream.tables.front(), stream.rows, rows, block) < 0) return failure();
  } else if (rows * stream.width >= kGatheredAsideBytes) {
    if (std::int32_t written = gatherAside(stream, block, rows); written != kVdsOK) return written;
  } else if (!gatherTables(stream, block, rows, 0, rows, writePending)) {
    return failure();
  }
  stream.rows += rows;
  return kVdsOK;
}

std::int32_t appendRows(tStream& stream, const std::uint8_t* block, hsize_t rows) {
  const std::int32_t written = appendRowsUnchecked(stream, block, rows);
  if (written == kVdsOK) return written;
  // The tables end again where their last whole write ended: rows that did not reach the disk are not
  // shown to readers as samples.
  const int error = errno;
  for (tColumns& table : stream.tables) {
    hsize_t extent[2] = {stream.rows, table.offsets.size()};
    H5Dset_extent(table.dataset, extent);
  }
  errno = error;
  return written;
}

/// The file's descriptor; -1 when HDF5 does not give it.
int descriptorOf(const tFile& file) {
  void* descriptor = nullptr;
  if (H5Fget_vfd_handle(file.id, H5P_DEFAULT, &descriptor) < 0 || !descriptor) return -1;
  return *static_cast<int*>(descriptor);
}

/// The largest size that the system lets the file take: the process's limit of a file's size and the
/// largest file of its file system.
std::uint64_t sizeLimitOf(int descriptor) {
  std::uint64_t limit = UINT64_MAX;
  rlimit own{};
  if (::getrlimit(RLIMIT_FSIZE, &own) == 0 && own.rlim_cur != RLIM_INFINITY) limit = own.rlim_cur;
  const long bits = descriptor < 0 ? -1 : ::fpathconf(descriptor, _PC_FILESIZEBITS);
  if (bits > 0 && bits < 64) limit = std::min<std::uint64_t>(limit, (std::uint64_t(1) << (bits - 1)) - 1);
  return limit;
}

/// Whether the file may grow by all that writing the blocks can take: the chunks that their rows reach,
/// each at its MiB boundary, and the blocks of records that their flush may need.
bool mayGrowFor(const tFile& file, const std::uint32_t* byteCounts) {
  haddr_t end = 0;
  if (H5Fget_eoa(file.id, &end) < 0) return true;
  const auto aligned = [](std::uint64_t bytes) {
    return (bytes + kRawAlignment - 1) / kRawAlignment * kRawAlignment;
  };
  std::uint64_t needed = end;
  for (std::size_t i = 0; i < file.streams.size(); ++i) {
    if (!byteCounts[i]) continue;
    const tStream& stream = file.streams[i];
    const hsize_t rows = byteCounts[i] / stream.width;
    for (const tColumns& table : stream.tables) {
      if (!table.chunkRows) continue;
      const hsize_t chunkBytes = table.chunkRows * table.offsets.size() * rawType(table.type).bytes;
      const hsize_t reached = (stream.rows + rows + table.chunkRows - 1) / table.chunkRows;
      const hsize_t made = (stream.rows + table.chunkRows - 1) / table.chunkRows;
      // Each new chunk starts at the next MiB boundary.
      for (hsize_t chunk = made; chunk < reached; ++chunk) needed = aligned(needed) + chunkBytes;
    }
  }
  // The records of the new chunks, and a block of records beside them.
  if (needed != end) needed += 2 * kMetadataBlockBytes;
  return needed <= sizeLimitOf(descriptorOf(file));
}

/// A file whose write failed may record room for chunks that never reached the disk, beyond its end: it
/// is made as long as it records, with a hole, so that it still opens with all that was written.
void keepWhole(const tFile& file) {
  haddr_t end = 0;
  const int descriptor = descriptorOf(file);
  struct stat facts {};
  if (descriptor < 0 || H5Fget_eoa(file.id, &end) < 0 || ::fstat(descriptor, &facts) != 0) return;
  if (std::uint64_t(facts.st_size) < end) (void)::ftruncate(descriptor, off_t(end));
}

struct tScaleRecord {
  const char* kind;
  std::vector<double> parameters;
  std::vector<std::int64_t> integers;
  std::vector<std::uint64_t> inputs;
  bool readsRaw = false;
};

/// What a stage that reads raw data reads: a line reads the byte that holds its bit.
tRawInput rawInputOf(std::uint64_t id, const std::string& channel, const tScaleRecord& record) {
  const std::vector<std::int64_t>& values = record.integers;
  if (std::string_view(record.kind) == "DigitalLine") {
    const std::int64_t offset = values[1] + values[2] / 8;
    return {id, channel, offset > 0xFFFFFFFF ? -1 : kRawU8, std::uint32_t(values[0]), std::uint32_t(offset)};
  }
  return {id, channel, values[0], std::uint32_t(values[1]), std::uint32_t(values[2])};
}

/// Records a scale stage under the channel; an in-out `scale` that names an existing stage keeps it.
std::int32_t addScale(std::uint64_t fileHandle, std::uint64_t channel, std::uint64_t* scale,
                      const tScaleRecord& record, bool inOut = false) {
  tLocked guard;
  tFile* file = findFile(fileHandle);
  if (!file || !scale) return kVdsBadHandle;
  const std::string* channelPath = findObject(*file, channel);
  if (!channelPath) return kVdsBadHandle;
  if (inOut && *scale != kVdsNewScale && *scale != kVdsNone && exists(file->id, nLayout::scalePath(*scale)))
    return kVdsOK;
  if (record.readsRaw && !file->streams.empty())
    if (std::int32_t begun = beginRawSession(*file); begun != kVdsOK) return begun;
  std::uint64_t id = file->nextScale;
  std::string path = nLayout::scalePath(id);
  if (!makeGroups(file->id, path)) return failure();
  hid_t group = H5Gopen2(file->id, path.c_str(), H5P_DEFAULT);
  if (group < 0) return failure();
  std::int32_t result = writeText(group, nLayout::kKindAttribute, record.kind);
  if (result == kVdsOK)
    result = writeAttribute(group, nLayout::kParametersAttribute, H5T_NATIVE_DOUBLE, record.parameters.data(),
                            record.parameters.size());
  if (result == kVdsOK)
    result = writeAttribute(group, nLayout::kIntegersAttribute, H5T_NATIVE_INT64, record.integers.data(),
                            record.integers.size());
  if (result == kVdsOK)
    result = writeAttribute(group, nLayout::kInputsAttribute, H5T_NATIVE_UINT64, record.inputs.data(),
                            record.inputs.size());
  if (result == kVdsOK) result = writeText(group, nLayout::kChannelAttribute, *channelPath);
  if (result == kVdsOK && record.readsRaw) result = writeText(group, nLayout::kRawAttribute, file->rawGroup);
  H5Gclose(group);
  if (result != kVdsOK) return result;
  hid_t owner = H5Oopen(file->id, channelPath->c_str(), H5P_DEFAULT);
  if (owner < 0) return failure();
  result = writeAttribute(owner, nLayout::kTopScaleAttribute, H5T_NATIVE_UINT64, &id, 1, true);
  H5Oclose(owner);
  if (result != kVdsOK) return result;
  ++file->nextScale;
  *scale = id;
  const std::string channelName = *channelPath;
  file->stages[id] = {record.kind, record.parameters, record.inputs, {}};
  file->topStage[channelName] = id;
  if (record.readsRaw) {
    file->rawInputs.push_back(rawInputOf(id, channelName, record));
    return kVdsOK;
  }
  return file->rawDatasets.count(channelName) ? describeLinear(*file, channelName) : kVdsOK;
}

std::vector<double> copy(const double* values, std::uint32_t count) {
  return values ? std::vector<double>(values, values + count) : std::vector<double>();
}

/// Piece-wise records: every piece's count, then the pieces' values one after another.
void addPieces(tScaleRecord& record, const double* const* pieces, const std::uint32_t* counts,
               std::uint32_t pieceCount, std::uint32_t valuesPerElement) {
  for (std::uint32_t i = 0; i < pieceCount; ++i) record.integers.push_back(counts[i]);
  for (std::uint32_t i = 0; i < pieceCount; ++i)
    record.parameters.insert(record.parameters.end(), pieces[i], pieces[i] + counts[i] * valuesPerElement);
}

std::uint32_t sectorSizeOf(const std::string& path) {
  std::string folder = path;
  struct stat info {};
  while (::stat(folder.c_str(), &info) != 0) {
    std::size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos || slash == 0) {
      folder = slash == 0 ? "/" : ".";
      if (::stat(folder.c_str(), &info) != 0) return 0;
      break;
    }
    folder.resize(slash);
  }
  // The logical block size of the device, or of the whole disk that a partition lies on.
  std::string device =
      "/sys/dev/block/" + std::to_string(major(info.st_dev)) + ":" + std::to_string(minor(info.st_dev));
  for (const char* queue : {"/queue/logical_block_size", "/../queue/logical_block_size"}) {
    std::ifstream file(device + queue);
    std::uint32_t size = 0;
    if (file >> size) return size;
  }
  return 0;
}

}  // namespace

extern "C" {

#define QW_VDSF_STUB(name) \
  std::int32_t name() { return kVdsNotSupported; }
#define QW_VDSF_DECLARE(name, parameters) std::int32_t name parameters;
QW_VDSF_ENTRY_POINTS(QW_VDSF_DECLARE, QW_VDSF_STUB)
#undef QW_VDSF_DECLARE
#undef QW_VDSF_STUB

std::int32_t VdsSetOS_NT(std::int32_t kind) {
  tLocked guard;
  state().osKind = kind;
  return kVdsOK;
}

std::int32_t VdsFileOpenExU_NT(const char* path, std::int32_t mode, std::uint32_t, std::uint32_t version,
                               std::uint64_t* handle) {
  if (!path || !handle || mode < kVdsOpenExisting || mode > kVdsCreateNew) return kVdsBadArgument;
  if (version != kVdsFormatVersion) return kVdsVersion;
  std::string name = path;
  if (name.empty() || name.back() == '/') return kVdsNoFolder;
  tLocked guard;
  start(state());
  // One handle per file: another opener in this process would write over the first one's records.
  if (isOpen(canonicalOf(name))) return kVdsInUse;
  auto file = std::make_unique<tFile>();
  file->path = name;
  if (std::int32_t opened = openHdf5(name, mode, file->id); opened != kVdsOK) return opened;
  file->canonicalPath = canonicalOf(name);
  file->objects.push_back("/");
  file->objectByPath["/"] = 0;
  file->rawGroup = nLayout::rawSessionPath(countChildren(file->id, nLayout::kRawFolder));
  file->nextScale = countChildren(file->id, nLayout::kScaleFolder) + 1;
  if (!makeGroups(file->id, file->rawGroup)) {
    std::int32_t reason = failure();
    H5Fclose(file->id);
    return reason;
  }
  *handle = state().nextHandle++;
  state().files[*handle] = std::move(file);
  return kVdsOK;
}

std::int32_t VdsFileClose_NT(std::uint64_t handle) {
  tLocked guard;
  auto found = state().files.find(handle);
  if (found == state().files.end()) return kVdsBadHandle;
  std::int32_t result = closeFile(*found->second);
  state().files.erase(found);
  return result;
}

std::int32_t VdsCreateObjPathU_NT(std::uint64_t* path, const char* group, const char* channel) {
  if (!path) return kVdsBadArgument;
  if (!group && channel) return kVdsBadArgument;
  tLocked guard;
  std::uint64_t handle = state().nextHandle++;
  state().paths[handle] = tPath{group ? group : "", channel ? channel : ""};
  *path = handle;
  return kVdsOK;
}

std::int32_t VdsMemFree_NT(std::uint64_t memory) {
  tLocked guard;
  return state().paths.erase(memory) ? kVdsOK : kVdsBadHandle;
}

std::int32_t VdsObjExistsU_NT(std::uint64_t path, std::uint64_t handle, std::uint32_t* present) {
  tLocked guard;
  tFile* file = findFile(handle);
  auto named = state().paths.find(path);
  if (!file || !present || named == state().paths.end()) return kVdsBadHandle;
  *present = exists(file->id, hdf5Path(named->second)) ? 1 : 0;
  return kVdsOK;
}

std::int32_t VdsObjCreateOrGetU_NT(std::uint64_t path, std::uint64_t handle, std::uint64_t* object) {
  tLocked guard;
  tFile* file = findFile(handle);
  auto named = state().paths.find(path);
  if (!file || !object || named == state().paths.end()) return kVdsBadHandle;
  std::string where = hdf5Path(named->second);
  if (auto known = file->objectByPath.find(where); known != file->objectByPath.end()) {
    *object = known->second;
    return kVdsOK;
  }
  if (!makeGroups(file->id, where)) return failure();
  *object = file->objects.size();
  file->objects.push_back(where);
  file->objectByPath[where] = *object;
  return kVdsOK;
}

std::int32_t VdsPropSetU_NT(std::uint64_t handle, std::uint64_t object, const char* name, std::int32_t type,
                            const void* value) {
  if (!name || !*name || !value) return kVdsBadArgument;
  tLocked guard;
  tFile* file = findFile(handle);
  const std::string* path = file ? findObject(*file, object) : nullptr;
  if (!path) return kVdsBadHandle;
  hid_t memory = valueType(type, value);
  if (memory < 0) return kVdsNotSupported;
  hid_t owner = H5Oopen(file->id, path->c_str(), H5P_DEFAULT);
  std::int32_t result =
      owner < 0 ? failure() : writeAttribute(owner, name, memory, static_cast<const char*>(value), 1, true);
  if (owner >= 0) H5Oclose(owner);
  H5Tclose(memory);
  // A channel's unit is also the unit of the values that its dataset gives through its linear stage.
  if (result == kVdsOK && type == kVdsTypeString && std::string_view(name) == nLayout::kUnitProperty) {
    const std::string channel = *path;
    file->units[channel] = static_cast<const char*>(value);
    if (file->rawDatasets.count(channel)) result = describeLinear(*file, channel);
  }
  return result;
}

std::int32_t VdsObjRawSet_NT(std::int32_t type, std::uint64_t count, const void* values, std::uint64_t handle,
                             std::uint64_t object) {
  if (type == kVdsTypeString) return kVdsNotSupported;
  if (count && !values) return kVdsBadArgument;
  tLocked guard;
  tFile* file = findFile(handle);
  const std::string* path = file ? findObject(*file, object) : nullptr;
  if (!path || *path == "/") return kVdsBadHandle;
  hid_t memory = valueType(type, values);
  if (memory < 0) return kVdsNotSupported;
  hid_t owner = H5Oopen(file->id, path->c_str(), H5P_DEFAULT);
  std::int32_t result =
      owner < 0 ? failure() : appendValues(owner, nLayout::kValuesDataset, memory, values, count);
  if (owner >= 0) H5Oclose(owner);
  H5Tclose(memory);
  return result;
}

std::int32_t VdsFileBufFlush_NT(std::int32_t, std::uint64_t handle) {
  tLocked guard;
  tFile* file = findFile(handle);
  if (!file) return kVdsBadHandle;
  errno = 0;
  return H5Fflush(file->id, H5F_SCOPE_LOCAL) < 0 ? failure() : kVdsOK;
}

// Without the flag the records wait for the next flush of raw data, or the close.
std::int32_t VdsFileFlushMetaData_NT(std::int32_t flag, std::uint64_t handle) {
  if (flag) return VdsFileBufFlush_NT(flag, handle);
  tLocked guard;
  return findFile(handle) ? kVdsOK : kVdsBadHandle;
}

std::int32_t VdsScaleSetRawWidthChunkSize_NT(const std::uint32_t* widths, std::uint32_t count,
                                             std::uint64_t chunkSize, std::uint64_t handle) {
  if (count && !widths) return kVdsBadArgument;
  for (std::uint32_t i = 0; i < count; ++i)
    if (widths[i] == 0) return kVdsBadArgument;
  tLocked guard;
  tFile* file = findFile(handle);
  if (!file) return kVdsBadHandle;
  if (file->streams.empty()) {
    if (std::int32_t made = makeStreams(*file, widths, count); made != kVdsOK) return made;
  } else if (file->widths != std::vector<std::uint32_t>(widths, widths + count)) {
    return kVdsBadArgument;
  }
  hid_t raw = H5Gopen2(file->id, file->rawGroup.c_str(), H5P_DEFAULT);
  if (raw < 0) return failure();
  std::int32_t result =
      writeAttribute(raw, nLayout::kChunkSizeAttribute, H5T_NATIVE_UINT64, &chunkSize, 1, true);
  H5Gclose(raw);
  return result;
}

std::int32_t VdsFileFlushRawData_NT(const std::uint8_t* const* blocks, const std::uint32_t* byteCounts,
                                    std::int32_t, std::uint64_t handle, std::uint64_t totalBytes) {
  tLocked guard;
  tFile* file = findFile(handle);
  if (!file) return kVdsBadHandle;
  if (!blocks || !byteCounts) return kVdsBadArgument;
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < file->streams.size(); ++i) {
    if (byteCounts[i] % file->widths[i]) return kVdsBadArgument;
    if (byteCounts[i] && !blocks[i]) return kVdsBadArgument;
    sum += byteCounts[i];
  }
  if (file->streams.empty() || sum != totalBytes) return kVdsBadArgument;
  // HDF5 records room for a chunk before it writes it: room beyond the largest file that the system lets
  // this one be would leave a file that records more than it holds and does not open. Such a write is
  // refused whole, as on a full disk, before anything is recorded.
  if (!mayGrowFor(*file, byteCounts)) return kVdsDiskFull;
  errno = 0;
  for (std::size_t i = 0; i < file->streams.size(); ++i) {
    if (!byteCounts[i]) continue;
    tStream& stream = file->streams[i];
    if (std::int32_t written = appendRows(stream, blocks[i], byteCounts[i] / stream.width);
        written != kVdsOK) {
      keepWhole(*file);
      return written;
    }
  }
  if (H5Fflush(file->id, H5F_SCOPE_LOCAL) >= 0) return kVdsOK;
  const std::int32_t reason = failure();
  keepWhole(*file);
  return reason;
}

std::int32_t VdsFileInitMultiOverlaps_NT(std::uint32_t, std::uint64_t handle) {
  tLocked guard;
  return findFile(handle) ? kVdsOK : kVdsBadHandle;
}

// Writes complete before their calls return.
std::int32_t VdsFileWaitIOCompleted_NT(std::uint64_t handle) {
  return VdsFileInitMultiOverlaps_NT(0, handle);
}

std::int32_t VdsGetDskSctrSizeFromPathU_NT(const char* path, std::uint32_t* sectorSize) {
  if (!path || !sectorSize) return kVdsBadArgument;
  *sectorSize = sectorSizeOf(path);
  return kVdsOK;
}

std::int32_t VdsAdvReserveFileSize_NT(std::uint64_t bytes, std::int32_t, std::uint64_t handle) {
  tLocked guard;
  tFile* file = findFile(handle);
  if (!file) return kVdsBadHandle;
  void* descriptor = nullptr;
  if (H5Fget_vfd_handle(file->id, H5P_DEFAULT, &descriptor) < 0 || !descriptor) return kVdsFailed;
  // Room beyond the end of the file, which keeps its size.
  int error = ::fallocate(*static_cast<int*>(descriptor), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes));
  return error == 0 ? kVdsOK : fromErrno(errno);
}

std::int32_t VdsScaleCreateFormatChanging_NT(std::uint32_t dataType, std::uint32_t stream,
                                             std::uint32_t offset, std::uint32_t sampleFormat,
                                             std::uint64_t file, std::uint64_t channel,
                                             std::uint64_t* scale) {
  return addScale(file, channel, scale,
                  {"FormatChanging", {}, {dataType, stream, offset, sampleFormat}, {}, true}, true);
}

std::int32_t VdsScaleCreateDigitalLine_NT(std::uint32_t stream, std::uint32_t offset, std::uint32_t bit,
                                          std::uint32_t inverted, std::uint64_t file, std::uint64_t channel,
                                          std::uint64_t* scale) {
  return addScale(file, channel, scale, {"DigitalLine", {}, {stream, offset, bit, inverted}, {}, true}, true);
}

std::int32_t VdsScaleCreateLinear_NT(double m, double b, std::uint64_t input, std::uint64_t file,
                                     std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale, {"Linear", {m, b}, {}, {input}});
}

std::int32_t VdsScaleCreatePolynomial_NT(const double* coefficients, std::uint32_t count, std::uint64_t input,
                                         std::uint64_t file, std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale, {"Polynomial", copy(coefficients, count), {}, {input}});
}

std::int32_t VdsScaleCreatePieceWisePolynomial_NT(const double* const* pieces, const std::uint32_t* counts,
                                                  std::uint32_t pieceCount, const double* ranges,
                                                  std::uint32_t rangeCount, std::uint64_t input,
                                                  std::uint64_t file, std::uint64_t channel,
                                                  std::uint64_t* scale) {
  if (pieceCount && (!pieces || !counts)) return kVdsBadArgument;
  tScaleRecord record{"PieceWisePolynomial", {}, {}, {input}};
  addPieces(record, pieces, counts, pieceCount, 1);
  record.integers.push_back(rangeCount);
  auto bounds = copy(ranges, rangeCount);
  record.parameters.insert(record.parameters.end(), bounds.begin(), bounds.end());
  return addScale(file, channel, scale, record);
}

std::int32_t VdsScaleCreateTEDSPieceWisePolynomial_NT(const double* const* pieces,
                                                      const std::uint32_t* counts, std::uint32_t pieceCount,
                                                      const double* breakpoints,
                                                      std::uint32_t breakpointCount, std::uint64_t input,
                                                      std::uint64_t file, std::uint64_t channel,
                                                      std::uint64_t* scale) {
  if (pieceCount && (!pieces || !counts)) return kVdsBadArgument;
  tScaleRecord record{"TEDSPieceWisePolynomial", {}, {}, {input}};
  addPieces(record, pieces, counts, pieceCount, 2);
  record.integers.push_back(breakpointCount);
  auto bounds = copy(breakpoints, breakpointCount);
  record.parameters.insert(record.parameters.end(), bounds.begin(), bounds.end());
  return addScale(file, channel, scale, record);
}

std::int32_t VdsScaleCreateTable_NT(const double* x, std::uint32_t xCount, const double* y,
                                    std::uint32_t yCount, std::uint64_t input, std::uint64_t file,
                                    std::uint64_t channel, std::uint64_t* scale) {
  tScaleRecord record{"Table", copy(x, xCount), {xCount, yCount}, {input}};
  auto values = copy(y, yCount);
  record.parameters.insert(record.parameters.end(), values.begin(), values.end());
  return addScale(file, channel, scale, record);
}

std::int32_t VdsScaleCreateThermocouple_NT(std::uint32_t type, std::uint32_t direction, std::uint64_t input,
                                           std::uint64_t file, std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale, {"Thermocouple", {}, {type, direction}, {input}});
}

std::int32_t VdsScaleCreateRTD_NT(double current, double r0, double a, double b, double c,
                                  double leadResistance, std::int32_t configuration, std::uint64_t input,
                                  std::uint64_t file, std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale,
                  {"RTD", {current, r0, a, b, c, leadResistance}, {configuration}, {input}});
}

std::int32_t VdsScaleCreateThermistor_NT(std::int32_t configuration, std::uint32_t excitationKind,
                                         double excitation, double r1, double leadResistance, double a,
                                         double b, double c, double temperatureOffset, std::uint64_t input,
                                         std::uint64_t file, std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale,
                  {"Thermistor",
                   {excitation, r1, leadResistance, a, b, c, temperatureOffset},
                   {configuration, excitationKind},
                   {input}});
}

std::int32_t VdsScaleCreateStrain_NT(std::uint32_t bridge, double poisson, double gageResistance,
                                     double leadResistance, double initialVoltage, double gageFactor,
                                     double gainAdjustment, double excitation, std::uint64_t input,
                                     std::uint64_t file, std::uint64_t channel, std::uint64_t* scale) {
  return addScale(
      file, channel, scale,
      {"Strain",
       {poisson, gageResistance, leadResistance, initialVoltage, gageFactor, gainAdjustment, excitation},
       {bridge},
       {input}});
}

std::int32_t VdsScaleCreateTEDSLinear_NT(std::int32_t mapping, double m, double b, std::uint64_t input,
                                         std::uint64_t file, std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale, {"TEDSLinear", {m, b}, {mapping}, {input}});
}

std::int32_t VdsScaleCreateResistance_NT(double leakage, std::uint64_t input, std::uint64_t file,
                                         std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale, {"Resistance", {leakage}, {}, {input}});
}

std::int32_t VdsScaleCreateReciprocal_NT(std::uint64_t input, std::uint64_t file, std::uint64_t channel,
                                         std::uint64_t* scale) {
  return addScale(file, channel, scale, {"Reciprocal", {}, {}, {input}});
}

std::int32_t VdsScaleCreateSoftwareQuarterBridgeCompletion_NT(double r0, std::uint64_t input,
                                                              std::uint64_t file, std::uint64_t channel,
                                                              std::uint64_t* scale) {
  return addScale(file, channel, scale, {"SoftwareQuarterBridgeCompletion", {r0}, {}, {input}});
}

std::int32_t VdsScaleCreatePositionEncoder_NT(double factor, std::uint64_t input, std::uint64_t file,
                                              std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale, {"PositionEncoder", {factor}, {}, {input}});
}

std::int32_t VdsScaleCreateSampleClockedPeriod_NT(std::uint64_t first, std::uint64_t second,
                                                  std::uint64_t file, std::uint64_t channel,
                                                  std::uint64_t* scale) {
  return addScale(file, channel, scale, {"SampleClockedPeriod", {}, {}, {first, second}});
}

std::int32_t VdsScaleCreateAdd_NT(std::uint64_t first, std::uint64_t second, std::uint64_t file,
                                  std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale, {"Add", {}, {}, {first, second}});
}

std::int32_t VdsScaleCreateSubtract_NT(std::uint64_t first, std::uint64_t second, std::uint64_t file,
                                       std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale, {"Subtract", {}, {}, {first, second}});
}

std::int32_t VdsScaleCreateRosetteStrain_NT(std::uint32_t rosetteType, std::uint32_t measurementType,
                                            double orientation, std::uint64_t first, std::uint64_t second,
                                            std::uint64_t third, std::uint64_t file, std::uint64_t channel,
                                            std::uint64_t* scale) {
  return addScale(file, channel, scale,
                  {"RosetteStrain", {orientation}, {rosetteType, measurementType}, {first, second, third}});
}

std::int32_t VdsScaleCreateMasking_NT(std::int32_t replacement, std::uint64_t values, std::uint64_t mask,
                                      std::uint64_t file, std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale, {"Masking", {}, {replacement}, {values, mask}});
}

std::int32_t VdsScaleCreateCounterStatus_NT(std::uint64_t mask, std::uint64_t input, std::uint64_t file,
                                            std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale, {"CounterStatus", {}, {std::int64_t(mask)}, {input}});
}

std::int32_t VdsScaleCreateCounterAdding_NT(std::uint32_t dataType, std::uint64_t first, std::uint64_t second,
                                            std::uint64_t file, std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale, {"CounterAdding", {}, {dataType}, {first, second}});
}

std::int32_t VdsScaleCreateDividing_NT(std::uint32_t numeratorType, std::uint32_t denominatorType,
                                       std::uint64_t numerator, std::uint64_t denominator, std::uint64_t file,
                                       std::uint64_t channel, std::uint64_t* scale) {
  return addScale(file, channel, scale,
                  {"Dividing", {}, {numeratorType, denominatorType}, {numerator, denominator}});
}

}  // extern "C"
