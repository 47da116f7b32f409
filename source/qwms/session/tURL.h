#pragma once

/// The address of a configuration store: a wide text that says what kind of store it is and where it is.
/// The empty text is the configuration store of this machine, and "127.0.0.1" is the only way to write
/// this machine inside a longer text.
///
/// Text forms:
///   ""                                              configuration store of this machine
///   host                                            configuration store of another host
///   "127.0.0.1:ZYSOFFLINESTORAGE={GUID}"            offline configuration-store file
///   ...mt{GUID}.zys...                              repository file
///   host ":INMEMORYSTORAGE={GUID}"                  in-memory store (the all-zero GUID on this machine
///                                                   is the process-wide one)
///   "127.0.0.1:INIFILESTORAGE=" path                INI file (also TABDELIMITEDFILESTORAGE, JSONFILESTORAGE)
///   "127.0.0.1:INISTRINGSTORAGE=" address           INI text held in memory (also JSONSTRINGSTORAGE)
///
/// A string-storage text names a string object of this process by its address. Only addresses that a
/// tStringStorageURL of this process registered, and that a live URL still holds, are accepted from text.
///
/// A URL is a value without locks: one instance is not shared between threads. Every operation that takes
/// a status does nothing when it already holds an error; a URL without a record (after a failed
/// construction) answers -50150.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWSDX100::tStatus2;

/// The record of a URL: its text and, for a string storage, the address of the string object.
struct tURLImplementation;

class tURL {
 public:
  enum tBackingStoreType : std::uint32_t {
    kFile = 0,
    kConfigurationStore = 1,
    kOfflineStore = 2,
    kRepositoryFile = 3,
    kInMemory = 4,
    kStringStorage = 5
  };
  enum tBackingStoreLocality : std::uint32_t { kLocal = 0, kRemote = 1 };
  enum tFileFormat : std::uint32_t { kIni = 0, kTabDelimited = 1, kJson = 2 };

  /// The local configuration store.
  tURL();
  /// The same; -50352 when the record cannot be made (the URL then has none).
  explicit tURL(tStatus2& status);
  /// The text, classified and normalised: "127.0.0.1" and this machine's names become the empty text or
  /// "127.0.0.1" in front of a tag. A string-storage text must carry a registered, live address
  /// (-229750 otherwise). On any error the URL has no record.
  tURL(std::u16string_view text, tStatus2& status);
  /// A source without a record gives a copy without a record and no error.
  tURL(const tURL& other);
  tURL(const tURL& other, tStatus2& status);
  /// A source without a record (or the URL itself) leaves this URL unchanged.
  tURL& operator=(const tURL& other);
  ~tURL();

  /// The URL of a string storage whose contents live in `text`, which the caller keeps alive while the URL
  /// or its copies are used: -229750 for a null text, -229751 for a format other than INI or JSON. On an
  /// error the URL has no record.
  static tURL buildStringStorageURL(tFileFormat format, std::u16string* text, tStatus2& status);
  /// Whether a string storage holds a text of the format: INI and JSON. Another is refused with -229751
  /// naming the format argument, its value and the formats that a text takes; false, and nothing raised,
  /// when the status already holds an error.
  static bool checkStringStorageFormat(tFileFormat format, tStatus2& status);

  /// The URL of a file store of the format at `path`: "127.0.0.1:INIFILESTORAGE=" (TABDELIMITEDFILESTORAGE,
  /// JSONFILESTORAGE) followed by the path. Another format gives a URL without a record and -229751.
  static tURL buildFileStorageURL(std::u16string_view path, tFileFormat format, tStatus2& status);

  bool hasRecord() const { return _record != nullptr; }
  /// -50150 when the URL has no record.
  void getStatus(tStatus2& status) const;
  /// -50150 and 1 without a record.
  tBackingStoreType getBackingStoreType(tStatus2& status) const;
  /// -50150 and 0 without a record.
  tBackingStoreLocality getBackingStoreLocality(tStatus2& status) const;
  /// The host part: "127.0.0.1" for the empty text and repository files, else the text before the first ":".
  std::u16string getIPv4NetworkAddressPortion(tStatus2& status) const;
  void getIPv4NetworkAddressPortion(std::u16string& host, tStatus2& status) const;
  /// In the active code page.
  void getIPv4NetworkAddressPortion(std::string& host, tStatus2& status) const;
  /// The text after the first "=" (the whole text without one): the path of a file URL.
  void getFileNamePortion(std::u16string& fileName, tStatus2& status) const;
  /// -50150 and 0 without a record; 0 for URLs that are not files or strings.
  tFileFormat getFileFormat(tStatus2& status) const;
  /// Copy the text out of, or into, the string object of a string-storage URL: -229750 when its address
  /// is 0; another kind of URL is -50256 for the getter and -50150 for the setter.
  void getStringBackingContents(std::u16string& contents, tStatus2& status) const;
  void setStringBackingContents(const std::u16string& contents, tStatus2& status) const;
  void getAsString(std::u16string& text, tStatus2& status) const;
  /// The text; a process-wide empty text with -50150 without a record.
  const std::u16string& getAsString(tStatus2& status) const;
  void getAsNarrowString(std::string& text, tStatus2& status) const;
  /// h = h * 5 + unit over the text in 32 bits; 0 without a record.
  std::uint64_t getHashCode() const;
  /// The braced GUID text that names the store across processes (the stem of its lock-file names). For
  /// offline, repository and in-memory URLs it is the GUID the text carries, and only when that is one
  /// well-formed braced GUID; -50150 otherwise.
  void getGUIDAsStringForURL(std::string& guidText, tStatus2& status) const;

  /// Same text unit for unit and same string object; both false when either URL has no record.
  friend std::uint32_t operator==(const tURL& a, const tURL& b);
  friend std::uint32_t operator!=(const tURL& a, const tURL& b);

 protected:
  /// For the builders of the derived classes: replaces the record (null on their failure).
  void _adopt(std::unique_ptr<tURLImplementation> record);

 private:
  std::unique_ptr<tURLImplementation> _record;
};

/// The kind of store that a URL text names, read from its tags alone (the text need not be a valid URL).
tURL::tBackingStoreType getBackingStoreTypeOfText(std::u16string_view text);

/// The braced, upper-case text of a GUID: "{00000000-0000-0000-0000-000000000000}".
std::u16string formatGUID(const tSSGUID& guid);
/// The GUID of a text that is exactly one braced GUID (either case); false for anything else.
bool parseBracedGUID(std::u16string_view text, tSSGUID& guid);

/// The configuration store of a host; this machine's names give the local store.
class tZYSGlobalSystemStorageURL : public tURL {
 public:
  tZYSGlobalSystemStorageURL(std::u16string_view host, tStatus2& status);
};

/// The configuration store of this machine: the empty text.
class tLocalZYSGlobalSystemStorageURL : public tURL {
 public:
  explicit tLocalZYSGlobalSystemStorageURL(tStatus2& status);
};

class tZYSOfflineStorageURL : public tURL {
 public:
  tZYSOfflineStorageURL(const tSSGUID& store, tStatus2& status);
};

/// This machine must be written "127.0.0.1": another name of it is -50150. Remote hosts are accepted.
class tInMemoryStorageURL : public tURL {
 public:
  tInMemoryStorageURL(const tSSGUID& store, std::u16string_view host, tStatus2& status);
};

/// The in-memory store of the all-zero GUID on the host.
class tInMemoryStorageSingletonURL : public tInMemoryStorageURL {
 public:
  tInMemoryStorageSingletonURL(std::u16string_view host, tStatus2& status);
};

/// A format without a tag leaves the text empty and reports -229751.
class tFileStorageURL : public tURL {
 public:
  tFileStorageURL(std::u16string_view path, tFileFormat format, tStatus2& status);
  void getFileNamePortion(std::u16string& path, tStatus2& status) const {
    tURL::getFileNamePortion(path, status);
  }
};

/// A store held in `contents`, which the caller owns and keeps alive while the URL or its copies are
/// used. INI and JSON only (-229751 for another format).
class tStringStorageURL : public tURL {
 public:
  tStringStorageURL(std::u16string& contents, tFileFormat format, tStatus2& status);
  tFileFormat getStringFormat(tStatus2& status) const { return getFileFormat(status); }
};

/// True for the empty text, "127.0.0.1", the loopback names and every name and IPv4 address of this
/// machine (names compared without case). -50150 and false when this machine's name cannot be read.
bool isThisMachine(std::u16string_view host, tStatus2& status);

}  // namespace nQWMS100
