#pragma once

/// The text layouts of the configuration files: INI, JSON and tab-delimited, and the null strategy of a
/// format without one. Each reads and writes a file (backing-store type 0) or the text of a string-storage
/// URL (type 5). Files are replaced whole: the text goes to a new file in the same folder, which then takes
/// the old one's place, so a failed or interrupted save leaves the earlier file as it was.
/// Stateless and reentrant.

#include <string>

#include "qwms/files/tHumanReadableConfiguration.h"

namespace nQWMS100 {

#define QW_FILE_STRATEGY_OPERATIONS                                                                         \
  void read(const tURL& url, const tTypeWordTable& typeWords, const tNameKeyTable& nameKeys,                \
            const tCaseInsensitiveWString& sectionWord, tParsedObjectsMap& objects, tParsedEntries& header, \
            std::uint32_t& encoding, tStatus2& status) const override;                                      \
  void write(const tURL& url, const tClassTypeWordTable& typeWords, const tNameKeyTable& nameKeys,          \
             const tCaseInsensitiveWString& sectionWord, const tParsedObjectsMap& objects,                  \
             const tParsedEntries& header, std::uint32_t encoding, tStatus2& status) const override;

/// [Movra] with the header keys, then one section "type word, blank, object name" per object.
class tHumanReadableFileStrategyIni final : public iHumanReadableFileStrategy {
 public:
  QW_FILE_STRATEGY_OPERATIONS
};

/// {"Movra":{header}, "type word":[{entries}, ...], ...}; every leaf a string.
class tHumanReadableFileStrategyJSON final : public iHumanReadableFileStrategy {
 public:
  QW_FILE_STRATEGY_OPERATIONS
  /// A whole text file; -229753 only for a file that does not exist, the reader's code otherwise.
  static void readTextFile(const std::u16string& path, std::u16string& text, std::uint32_t& encoding,
                           tStatus2& status);
  /// Replaces the file whole.
  static void writeTextFile(const std::u16string& path, const std::u16string& text, std::uint32_t encoding,
                            tStatus2& status);
};

/// A header table, then one table per class and per kind of channel: a marker row of column names and one
/// row per object, cells separated by tabs.
class tHumanReadableFileStrategyTab final : public iHumanReadableFileStrategy {
 public:
  QW_FILE_STRATEGY_OPERATIONS
};

/// -50256 for both operations.
class tHumanReadableFileStrategyNull final : public iHumanReadableFileStrategy {
 public:
  QW_FILE_STRATEGY_OPERATIONS
};

#undef QW_FILE_STRATEGY_OPERATIONS

/// The whole text of a file or string URL: -229753 for a file that does not exist or an empty string,
/// -50256 for another kind of URL.
void readConfigurationText(const tURL& url, std::u16string& text, std::uint32_t& encoding, tStatus2& status);
/// Replaces the file whole, or the string.
void writeConfigurationText(const tURL& url, const std::u16string& text, std::uint32_t encoding,
                            tStatus2& status);
/// The path of a file URL as UTF-8.
std::string fileSystemPath(const std::u16string& path, tStatus2& status);
/// -229753 naming the file (usage 437) when the URL is a file store whose file is not there (or is no
/// file), for a store to be read from: the file back end opens such a store as an empty one, which suits
/// a store about to be saved. Nothing for other URLs.
void refuseMissingSourceFile(const tURL& url, tStatus2& status);
/// Gives every class of the name-key table an empty list.
void prepareObjectLists(const tNameKeyTable& nameKeys, tParsedObjectsMap& objects, tParsedEntries& header);

}  // namespace nQWMS100
