#pragma once

/// The state of one opened store: its SQLite connection, the pending changes of its one transaction and
/// the lock of its write section. Every member takes the store's lock; the object handles are thin views
/// that call in here.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qwosku/types.h"
#include "zys/interfaces.h"
#include "zyscatalogue/tCatalogue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace nZYS {

using tBytes = std::vector<std::uint8_t>;

/// The objects that the catalogue makes: one per class, with its capability objects and associated
/// objects. They are the same in every store and cannot be changed.
struct tStaticObject {
  tSSGUID classID;
  bool isClass = false;
  bool installed = true;
  std::map<tTag, tBytes> properties;
};
using tStaticObjects = std::map<tSSGUID, tStaticObject>;
/// The static objects of a catalogue.
tStaticObjects makeStaticObjects(const nZYSCatalogue::tCatalogue& catalogue);

/// Tags of the static objects.
inline constexpr tTag kTagCapabilityObjects = 0xEEC00014;
inline constexpr tTag kTagAssociations = 0xEEC00033;
inline constexpr tTag kTagAssociationTarget = 0x20C00033;
inline constexpr tTag kTagHardwareObject = 0x20C00012;

/// The prepared statements of one store, by their text.
struct tStatementCache {
  struct tEntry {
    sqlite3_stmt* statement = nullptr;
    bool inUse = false;
  };
  std::map<const char*, tEntry> entries;
};

class tStoreFile {
 public:
  /// Opens, or on first use creates, the store file at `path`. Never replaces a file that is there. The
  /// connection runs in SQLite's defensive mode and trusts nothing in the schema; a file whose schema
  /// holds a table, index, trigger or view that neither the store nor SQLite made, or whose keys or indexes
  /// are damaged, is kDamaged.
  static tResult open(const std::string& path, std::u16string location,
                      const nZYSCatalogue::tCatalogue& catalogue, const tStaticObjects& statics,
                      std::shared_ptr<tStoreFile>& store);
  ~tStoreFile();

  const nZYSCatalogue::tCatalogue& catalogue() const { return _catalogue; }
  const std::u16string& location() const { return _location; }
  const std::string& path() const { return _path; }

  /// Whether the object exists for this transaction (class objects always do).
  bool exists(const tSSGUID& id);
  bool isClassObject(const tSSGUID& id) const { return _catalogue.find(id) != nullptr; }
  const tStaticObject* staticObject(const tSSGUID& id) const {
    auto found = _statics.find(id);
    return found == _statics.end() ? nullptr : &found->second;
  }
  /// The class of an instance; empty when it does not exist.
  std::optional<tSSGUID> classOf(const tSSGUID& id);

  /// The stored bytes of a property; empty when unwritten. Class objects answer from the catalogue.
  tResult read(const tSSGUID& id, tTag tag, std::optional<tBytes>& value);
  tResult write(const tSSGUID& id, tTag tag, tBytes value);

  tResult create(const tSSGUID& classID, tSSGUID& id);
  tResult remove(const tSSGUID& id);
  /// The objects of the classes, in creation order, that satisfy `matches`.
  struct tCondition {
    tTag tag;
    tBytes value;
    bool text;  ///< compared without case
  };
  tResult query(const tSSGUID& classID, bool withDerived, const std::vector<tCondition>& conditions,
                std::vector<tSSGUID>& ids);

  /// kReadOnly, saving nothing, when the file at the store's path is no longer the one that it opened.
  tResult save();
  void revert();
  /// A number that moves whenever what this store's reads answer may have changed: with every change of
  /// its own transaction and with every save of another connection. No table is read for it.
  tResult changeStamp(std::uint64_t& stamp);

  /// Reads inside a read section share one read transaction (see IzysReadSection).
  void enterReadSection();
  void leaveReadSection();
  void refreshReadSection();

  tResult recordClientUpdate(std::uint32_t kind, const tSSGUID& resource, const std::uint8_t* bytes,
                             std::uint32_t size);

  std::string lockPath() const { return _path + ".lock"; }

  /// Closes the connection of every store of this process; what their transactions had not saved is
  /// dropped, and later calls on them fail. The last connection of a store that closes writes the log
  /// back into the store file, so that the file alone holds everything saved.
  static void closeAll();

 private:
  tStoreFile(std::string path, std::u16string location, const nZYSCatalogue::tCatalogue& catalogue,
             const tStaticObjects& statics)
      : _path(std::move(path)), _location(std::move(location)), _catalogue(catalogue), _statics(statics) {}

  struct tPending {
    std::optional<tSSGUID> createdAs;  ///< the class, for an object created in this transaction
    std::uint64_t order = 0;           ///< creation order among this transaction's new objects
    bool deleted = false;
    std::map<tTag, std::optional<tBytes>> properties;  ///< empty optional: cleared
  };

  /// kDamaged when the file's pages are not whole, its keys are out of order or an index disagrees with
  /// its table.
  tResult _check();
  /// Finalises the statements and closes the connection; the store's lock is held or no longer needed.
  void _close();
  std::optional<tSSGUID> _storedClass(const tSSGUID& id);
  tResult _removeLocked(const tSSGUID& id, int depth);
  tResult _readLocked(const tSSGUID& id, tTag tag, std::optional<tBytes>& value);
  bool _existsLocked(const tSSGUID& id);
  /// Called before every read statement: inside a read section, opens its read transaction once.
  void _beginRead();
  /// Ends the section's read transaction, if one is open.
  void _endRead();

  std::recursive_mutex _lock;
  std::string _path;
  std::u16string _location;
  const nZYSCatalogue::tCatalogue& _catalogue;
  const tStaticObjects& _statics;
  sqlite3* _database = nullptr;
  std::map<tSSGUID, tPending> _pending;
  /// The objects that this transaction created, by class.
  std::map<tSSGUID, std::set<tSSGUID>> _createdByClass;
  /// The objects saved before whose properties this transaction changed.
  std::set<tSSGUID> _changedStored;
  tStatementCache _statements;
  std::uint64_t _creations = 0;
  /// Counts the changes that reads may see: this transaction's writes, creations, removals, reverts and
  /// saves, and each move of the data version that changeStamp() found.
  std::uint64_t _edits = 0;
  std::int64_t _dataVersion = 0;
  std::uint32_t _readSections = 0;
  bool _reading = false;
  /// What the open read transaction found, valid while it lasts: the stored classes of objects (empty:
  /// none), and the last property read, which a stream's size and its content read twice.
  std::map<tSSGUID, std::optional<tSSGUID>> _snapshotClasses;
  struct tLastRead {
    tSSGUID id;
    tTag tag = 0;
    std::optional<tBytes> value;
    bool valid = false;
  } _lastRead;
};

/// Byte forms of property values.
tBytes encodeU32(std::uint32_t value);
std::uint32_t decodeU32(const tBytes& bytes);
tBytes encodeGUID(const tSSGUID& guid);
tSSGUID decodeGUID(const std::uint8_t* bytes);
tBytes encodeText(std::u16string_view text);
std::u16string decodeText(const tBytes& bytes);
tBytes encodeTextList(const std::vector<std::u16string>& texts);
std::vector<std::u16string> decodeTextList(const tBytes& bytes);
/// A catalogue value in the byte form of its tag.
tBytes encodeStoreValue(tTag tag, const nZYSCatalogue::tStoreValue& value);

}  // namespace nZYS
