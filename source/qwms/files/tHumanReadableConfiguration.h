#pragma once

/// Loads a resource storage from a configuration text (an INI, tab-delimited or JSON file, or an INI or
/// JSON text held by a string-storage URL) and saves it back. The text layouts are the file strategies';
/// this class turns their model into property bags and back, checks the header with its version and
/// number format, and fixes the order in which objects are collected and added.
///
/// The model exchanged with the strategies: header entries, and per storage class a list of objects, each
/// a vector of name/value entries; an object's name travels as the entry named by its class's name key.
///
/// Stateless and reentrant; the accessors serialise their calls. The strategies are constant objects.

#include <map>
#include <vector>

#include "qwkvra/storageClasses.h"
#include "qwms/accessors/iResourceStorage.h"
#include "qwms/files/parsedEntries.h"
#include "qwms/session/tURL.h"

namespace nQWMS100 {

using tParsedObject = tParsedEntries;
using tParsedObjectsMap = std::map<tStorageClass, std::vector<tParsedObject>>;
/// Type words compared without case.
using tTypeWordTable = std::map<tCaseInsensitiveWString, tStorageClass>;
using tClassTypeWordTable = std::map<tStorageClass, tCaseInsensitiveWString>;
using tNameKeyTable = std::map<tStorageClass, tCaseInsensitiveWString>;

/// The text layout of one file format. Both operations do nothing when the status holds an error.
class iHumanReadableFileStrategy {
 public:
  virtual ~iHumanReadableFileStrategy() = default;
  /// Empties both outputs, gives every class of the name-key table a list, and fills them from the text.
  /// -229753 only when the file does not exist or the string is empty.
  virtual void read(const tURL& url, const tTypeWordTable& typeWords, const tNameKeyTable& nameKeys,
                    const tCaseInsensitiveWString& sectionWord, tParsedObjectsMap& objects,
                    tParsedEntries& header, std::uint32_t& encoding, tStatus2& status) const = 0;
  /// Writes the text; a file is replaced whole or left as it was.
  virtual void write(const tURL& url, const tClassTypeWordTable& typeWords, const tNameKeyTable& nameKeys,
                     const tCaseInsensitiveWString& sectionWord, const tParsedObjectsMap& objects,
                     const tParsedEntries& header, std::uint32_t encoding, tStatus2& status) const = 0;
};

class tHumanReadableConfiguration {
 public:
  /// Adds the objects of the text to the storage. Nothing is added when the text, its header or one of
  /// its objects cannot be read, nor when a task lists a channel twice (-201081) or lists a channel of its
  /// own that the text does not hold (-201072): a text that could never be saved again. When the storage
  /// refuses an object, those added before it stay and the error carries the place of the attribute it
  /// names.
  static void load(const tURL& url, iResourceStorage& storage, tStatus2& status);
  /// Gives a refusal of an object that the text held, met after the text was read (when the object was
  /// copied into a store or saved there), the place in the text of the entry of the attribute that it
  /// names (usage 43), or of the object's name, in the task, channel, scale or other object that it names
  /// first; and names the file. A refusal that names a place already, or whose object the text does not
  /// hold, is given the file alone. Reads the text again; never raises.
  static void placeRefusal(const tURL& url, tStatus2& status);
  /// Writes every object of the storage: global channels, then the channels of each task after it.
  static void save(iResourceStorage& storage, const tURL& url, tStatus2& status);

  /// The strategy of the URL's file format (the null strategy for a format without one).
  static const iHumanReadableFileStrategy& strategyFor(const tURL& url, tStatus2& status);
};

}  // namespace nQWMS100
