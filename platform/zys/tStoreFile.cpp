#include "zys/tStoreFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>

#include "qwkvrs/tCaseInsensitiveWString.h"

namespace nZYS {

namespace {

/// Deleting owned objects goes no deeper than this, so that a cycle in stored references ends.
constexpr int kMaxOwnershipDepth = 64;
/// How long a save waits for another process's save to end, in milliseconds.
constexpr int kBusyWaitMilliseconds = 10000;

const char* const kSchema = R"(
  CREATE TABLE IF NOT EXISTS objects(id BLOB PRIMARY KEY, class BLOB NOT NULL, sequence INTEGER NOT NULL UNIQUE);
  CREATE TABLE IF NOT EXISTS properties(object BLOB NOT NULL, tag INTEGER NOT NULL, value BLOB NOT NULL,
                                        folded BLOB, PRIMARY KEY(object, tag)) WITHOUT ROWID;
  CREATE INDEX IF NOT EXISTS propertiesByFoldedText ON properties(tag, folded);
  CREATE INDEX IF NOT EXISTS objectsByClass ON objects(class, sequence);
  CREATE TABLE IF NOT EXISTS clientUpdates(sequence INTEGER PRIMARY KEY, kind INTEGER NOT NULL,
                                           resource BLOB NOT NULL, content BLOB NOT NULL);
)";

tResult resultOf(int code) {
  switch (code & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return kOK;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_IOERR:
      return kReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return kDamaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return kBusy;
    default:
      return kFail;
  }
}

/// One prepared statement. Statements are prepared once per store and reused; a statement that is
/// already stepping elsewhere is prepared anew for this use and finalised at the end of the scope.
class tStatement {
 public:
  tStatement(tStatementCache& cache, sqlite3* database, const char* sql) {
    if (!database) {
      _code = SQLITE_MISUSE;
      return;
    }
    tStatementCache::tEntry& entry = cache.entries[sql];
    if (entry.statement && !entry.inUse) {
      _statement = entry.statement;
      _entry = &entry;
      entry.inUse = true;
      return;
    }
    _code = sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr);
    if (_code == SQLITE_OK && !entry.statement) {
      entry.statement = _statement;
      entry.inUse = true;
      _entry = &entry;
    }
  }
  ~tStatement() {
    if (_entry) {
      sqlite3_reset(_statement);
      sqlite3_clear_bindings(_statement);
      _entry->inUse = false;
    } else {
      sqlite3_finalize(_statement);
    }
  }
  tStatement& bind(const tBytes& bytes) {
    if (_code == SQLITE_OK)
      _code =
          sqlite3_bind_blob(_statement, ++_index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                            static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
  }
  tStatement& bind(std::int64_t value) {
    if (_code == SQLITE_OK) _code = sqlite3_bind_int64(_statement, ++_index, value);
    return *this;
  }
  tStatement& bindNull() {
    if (_code == SQLITE_OK) _code = sqlite3_bind_null(_statement, ++_index);
    return *this;
  }
  /// True while there is a row.
  bool step() {
    if (_code != SQLITE_OK && _code != SQLITE_ROW) return false;
    _code = sqlite3_step(_statement);
    return _code == SQLITE_ROW;
  }
  tResult result() const { return resultOf(_code); }
  tBytes bytes(int column) const {
    auto data = static_cast<const std::uint8_t*>(sqlite3_column_blob(_statement, column));
    return tBytes(data, data + sqlite3_column_bytes(_statement, column));
  }
  std::int64_t integer(int column) const { return sqlite3_column_int64(_statement, column); }

 private:
  sqlite3_stmt* _statement = nullptr;
  tStatementCache::tEntry* _entry = nullptr;
  int _code = SQLITE_OK;
  int _index = 0;
};

tResult execute(sqlite3* database, const char* sql) {
  if (!database) return kFail;
  return resultOf(sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

/// Every store that is open in this process. Never destroyed: at the process's exit stores may close
/// after the statics of this library are gone.
struct tOpenStores {
  std::mutex lock;
  std::set<tStoreFile*> stores;
};
tOpenStores& openStores() {
  static tOpenStores* const stores = new tOpenStores;
  return *stores;
}

// A process that ends without stopping the library still closes its connections, so that the last one
// out writes the log back into the store file.
__attribute__((destructor)) void closeStoresAtExit() { tStoreFile::closeAll(); }

/// One entry of a schema: what it is, its name, its table and the statement that made it.
using tSchemaEntry = std::tuple<std::string, std::string, std::string, std::string>;

tResult readSchema(sqlite3* database, std::set<tSchemaEntry>& entries) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(database, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1,
                                &statement, nullptr);
  auto text = [&](int column) {
    const unsigned char* value = sqlite3_column_text(statement, column);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
  };
  while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
    entries.emplace(text(0), text(1), text(2), text(3));
    code = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return resultOf(code);
}

/// The schema entries that the store's own statements make, read from a store made in memory.
const std::set<tSchemaEntry>& ownSchema() {
  static const std::set<tSchemaEntry> entries = [] {
    std::set<tSchemaEntry> made;
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(":memory:", &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        !failed(execute(database, kSchema)))
      readSchema(database, made);
    sqlite3_close_v2(database);
    return made;
  }();
  return entries;
}

/// SQLite's own tables and the indexes it makes for keys and unique columns; none runs code.
bool isMadeBySQLite(const tSchemaEntry& entry) {
  const auto& [type, name, table, sql] = entry;
  if (!name.starts_with("sqlite_")) return false;
  return type == "table" || (type == "index" && sql.empty() && name.starts_with("sqlite_autoindex_"));
}

/// A file whose schema holds a table, index, trigger or view that neither the store nor SQLite made is
/// not one of ours: a trigger or view in it would run inside every save. `complete` tells whether the
/// file already holds every entry that the store's own statements make.
tResult checkSchema(sqlite3* database, bool& complete) {
  complete = false;
  std::set<tSchemaEntry> entries;
  if (tResult result = readSchema(database, entries); failed(result)) return result;
  const std::set<tSchemaEntry>& own = ownSchema();
  if (own.empty()) return kFail;
  std::size_t ownFound = 0;
  for (const tSchemaEntry& entry : entries) {
    if (own.count(entry))
      ++ownFound;
    else if (!isMadeBySQLite(entry))
      return kDamaged;
  }
  complete = ownFound == own.size();
  return kOK;
}

/// The folded copy of a text property, by which text conditions match without case.
tBytes folded(tTag tag, const tBytes& value) {
  tKind kind;
  if (!kindOfTag(tag, kind) || kind != tKind::text) return {};
  std::u16string text = decodeText(value), result;
  for (char16_t unit : text) {
    char16_t out[nQWKVRS100::kMaxFoldedUnits];
    std::size_t length = nQWKVRS100::foldCase(unit, out);
    result.append(out, length);
  }
  return encodeText(result);
}

tSSGUID mix(const tSSGUID& a, const tSSGUID& b, std::uint8_t salt) {
  tSSGUID result = a;
  result.data1 ^= b.data1;
  result.data2 ^= b.data2;
  result.data3 = static_cast<std::uint16_t>((result.data3 ^ b.data3 ^ salt) | 0x8000);
  for (std::size_t i = 0; i < 8; ++i) result.data4[i] ^= b.data4[i];
  return result;
}

}  // namespace

tBytes encodeU32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

std::uint32_t decodeU32(const tBytes& bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i) value |= std::uint32_t{bytes[i]} << (8 * i);
  return value;
}

tBytes encodeGUID(const tSSGUID& guid) {
  tBytes bytes = encodeU32(guid.data1);
  bytes.push_back(static_cast<std::uint8_t>(guid.data2));
  bytes.push_back(static_cast<std::uint8_t>(guid.data2 >> 8));
  bytes.push_back(static_cast<std::uint8_t>(guid.data3));
  bytes.push_back(static_cast<std::uint8_t>(guid.data3 >> 8));
  bytes.insert(bytes.end(), guid.data4.begin(), guid.data4.end());
  return bytes;
}

tSSGUID decodeGUID(const std::uint8_t* b) {
  tSSGUID guid;
  guid.data1 = b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t{b[3]} << 24;
  guid.data2 = static_cast<std::uint16_t>(b[4] | b[5] << 8);
  guid.data3 = static_cast<std::uint16_t>(b[6] | b[7] << 8);
  std::memcpy(guid.data4.data(), b + 8, 8);
  return guid;
}

tBytes encodeText(std::u16string_view text) {
  tBytes bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

std::u16string decodeText(const tBytes& bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
  return text;
}

tBytes encodeTextList(const std::vector<std::u16string>& texts) {
  tBytes bytes = encodeU32(static_cast<std::uint32_t>(texts.size()));
  for (const std::u16string& text : texts) {
    tBytes length = encodeU32(static_cast<std::uint32_t>(text.size())), units = encodeText(text);
    bytes.insert(bytes.end(), length.begin(), length.end());
    bytes.insert(bytes.end(), units.begin(), units.end());
  }
  return bytes;
}

std::vector<std::u16string> decodeTextList(const tBytes& bytes) {
  std::vector<std::u16string> texts;
  std::size_t at = 4;
  for (std::uint32_t count = decodeU32(bytes); count > 0 && at + 4 <= bytes.size(); --count) {
    std::size_t length = std::size_t{decodeU32(tBytes(bytes.begin() + at, bytes.begin() + at + 4))} * 2;
    at += 4;
    if (at + length > bytes.size()) break;
    texts.push_back(decodeText(tBytes(bytes.begin() + at, bytes.begin() + at + length)));
    at += length;
  }
  return texts;
}

tBytes encodeStoreValue(tTag, const nZYSCatalogue::tStoreValue& value) {
  if (auto number = std::get_if<std::int64_t>(&value)) return encodeU32(static_cast<std::uint32_t>(*number));
  if (auto text = std::get_if<std::u16string>(&value)) return encodeText(*text);
  if (auto guid = std::get_if<tSSGUID>(&value)) return encodeGUID(*guid);
  tBytes bytes;
  for (double element : std::get<std::vector<double>>(value)) {
    std::uint8_t raw[8];
    std::memcpy(raw, &element, 8);
    bytes.insert(bytes.end(), raw, raw + 8);
  }
  return bytes;
}

tStaticObjects makeStaticObjects(const nZYSCatalogue::tCatalogue& catalogue) {
  tStaticObjects objects;
  auto properties = [](const nZYSCatalogue::tStoreProperties& from) {
    std::map<tTag, tBytes> result;
    for (const auto& [tag, value] : from) result[tag] = encodeStoreValue(tag, value);
    return result;
  };
  for (const nZYSCatalogue::tClass& each : catalogue.classes()) {
    tStaticObject object{each.id, true, each.installed, properties(each.storeProperties)};
    tBytes capabilities, associations;
    for (const nZYSCatalogue::tCapabilityObject& capability : each.capabilityObjects) {
      tSSGUID id = mix(each.id, capability.classID, 0x11);
      objects[id] = {capability.classID, false, true, properties(capability.properties)};
      tBytes reference = encodeGUID(id);
      capabilities.insert(capabilities.end(), reference.begin(), reference.end());
    }
    std::uint8_t salt = 0x21;
    for (const nZYSCatalogue::tAssociation& association : each.associations) {
      tSSGUID id = mix(each.id, association.refersTo, salt++);
      tStaticObject associated{association.refersTo, false, true, properties(association.properties)};
      associated.properties[kTagAssociationTarget] = encodeGUID(association.refersTo);
      objects[id] = std::move(associated);
      tBytes reference = encodeGUID(id);
      associations.insert(associations.end(), reference.begin(), reference.end());
    }
    if (!capabilities.empty()) object.properties[kTagCapabilityObjects] = capabilities;
    if (!associations.empty()) object.properties[kTagAssociations] = associations;
    objects[each.id] = std::move(object);
  }
  return objects;
}

tResult tStoreFile::open(const std::string& path, std::u16string location,
                         const nZYSCatalogue::tCatalogue& catalogue, const tStaticObjects& statics,
                         std::shared_ptr<tStoreFile>& store) {
  std::shared_ptr<tStoreFile> file(new tStoreFile(path, std::move(location), catalogue, statics));
  int code = sqlite3_open_v2(path.c_str(), &file->_database,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) return resultOf(code);
  sqlite3_busy_timeout(file->_database, kBusyWaitMilliseconds);
  // The file is outside input: nothing in its schema may run with more trust than the store's own
  // statements, nor may any statement write around SQLite's checks.
  sqlite3_db_config(file->_database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(file->_database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // The checks come before anything writes: a file that is not a store, a damaged one, or one whose
  // schema the store did not make fails here and stays as it is.
  bool complete = false;
  tResult result = checkSchema(file->_database, complete);
  if (!failed(result)) result = file->_check();
  if (!failed(result))
    result = execute(file->_database,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-32768;");
  // A store that holds its whole schema already has nothing to make (every process opens the store at
  // least twice, and its statements would be compiled each time only to do nothing).
  if (!failed(result) && !complete) result = execute(file->_database, kSchema);
  if (failed(result)) return result;
  {
    tOpenStores& open = openStores();
    std::lock_guard guard(open.lock);
    open.stores.insert(file.get());
  }
  store = std::move(file);
  return kOK;
}

tStoreFile::~tStoreFile() {
  {
    tOpenStores& open = openStores();
    std::lock_guard guard(open.lock);
    open.stores.erase(this);
  }
  _close();
}

void tStoreFile::_close() {
  for (auto& [sql, entry] : _statements.entries) sqlite3_finalize(entry.statement);
  _statements.entries.clear();
  _pending.clear();
  _createdByClass.clear();
  _changedStored.clear();
  _reading = false;
  sqlite3_close_v2(_database);
  _database = nullptr;
}

void tStoreFile::closeAll() {
  tOpenStores& open = openStores();
  std::lock_guard guard(open.lock);
  for (tStoreFile* store : open.stores) {
    std::lock_guard held(store->_lock);
    store->_close();
  }
}

tResult tStoreFile::_check() {
  // The whole check, not the quick one: beyond whole pages it finds keys out of order and indexes that
  // disagree with their tables, in which a lookup misses a row that a save has just written. It answers
  // with rows that describe what is wrong, or with the one row "ok".
  tStatement check(_statements, _database, "PRAGMA integrity_check(1)");
  if (!check.step()) return failed(check.result()) ? check.result() : kDamaged;
  tBytes answer = check.bytes(0);
  return std::string(answer.begin(), answer.end()) == "ok" ? kOK : kDamaged;
}

void tStoreFile::_beginRead() {
  // A failed statement may have rolled the transaction back already.
  if (_reading && sqlite3_get_autocommit(_database)) _endRead();
  if (_readSections == 0 || _reading || !_database) return;
  // A deferred transaction: its first read takes the snapshot and the locks, once for the section.
  _reading = !failed(execute(_database, "BEGIN DEFERRED"));
}

void tStoreFile::_endRead() {
  _snapshotClasses.clear();
  _lastRead.valid = false;
  if (!_reading) return;
  _reading = false;
  if (_database && !sqlite3_get_autocommit(_database) && failed(execute(_database, "COMMIT")))
    execute(_database, "ROLLBACK");
}

void tStoreFile::enterReadSection() {
  std::lock_guard guard(_lock);
  ++_readSections;
}

void tStoreFile::leaveReadSection() {
  std::lock_guard guard(_lock);
  if (_readSections > 0 && --_readSections == 0) _endRead();
}

void tStoreFile::refreshReadSection() {
  std::lock_guard guard(_lock);
  _endRead();
}

std::optional<tSSGUID> tStoreFile::_storedClass(const tSSGUID& id) {
  _beginRead();
  if (_reading)
    if (auto found = _snapshotClasses.find(id); found != _snapshotClasses.end()) return found->second;
  tStatement select(_statements, _database, "SELECT class FROM objects WHERE id = ?");
  select.bind(encodeGUID(id));
  std::optional<tSSGUID> type;
  if (select.step()) {
    tBytes bytes = select.bytes(0);
    if (bytes.size() == 16) type = decodeGUID(bytes.data());
  }
  // Only what the snapshot answered is kept: a failed read is asked again.
  if (_reading && !failed(select.result())) _snapshotClasses.emplace(id, type);
  return type;
}

std::optional<tSSGUID> tStoreFile::classOf(const tSSGUID& id) {
  std::lock_guard guard(_lock);
  if (const tStaticObject* object = staticObject(id)) return object->classID;
  if (auto pending = _pending.find(id); pending != _pending.end()) {
    if (pending->second.deleted) return std::nullopt;
    if (pending->second.createdAs) return pending->second.createdAs;
  }
  return _storedClass(id);
}

bool tStoreFile::_existsLocked(const tSSGUID& id) {
  if (id.isNull()) return false;
  if (staticObject(id)) return true;
  if (auto pending = _pending.find(id); pending != _pending.end()) {
    if (pending->second.deleted) return false;
    if (pending->second.createdAs) return true;
  }
  return _storedClass(id).has_value();
}

bool tStoreFile::exists(const tSSGUID& id) {
  std::lock_guard guard(_lock);
  return _existsLocked(id);
}

tResult tStoreFile::_readLocked(const tSSGUID& id, tTag tag, std::optional<tBytes>& value) {
  value.reset();
  if (const tStaticObject* object = staticObject(id)) {
    if (auto found = object->properties.find(tag); found != object->properties.end()) value = found->second;
    return kOK;
  }
  if (auto pending = _pending.find(id); pending != _pending.end()) {
    if (pending->second.deleted) return kUnknownObject;
    if (auto found = pending->second.properties.find(tag); found != pending->second.properties.end()) {
      value = found->second;
      return kOK;
    }
    if (pending->second.createdAs) return kOK;
  }
  _beginRead();
  if (_reading && _lastRead.valid && _lastRead.id == id && _lastRead.tag == tag) {
    value = _lastRead.value;
    return kOK;
  }
  tStatement select(_statements, _database, "SELECT value FROM properties WHERE object = ? AND tag = ?");
  select.bind(encodeGUID(id)).bind(std::int64_t{tag});
  if (select.step()) value = select.bytes(0);
  const tResult result = select.result();
  if (_reading && !failed(result)) _lastRead = {id, tag, value, true};
  return result;
}

tResult tStoreFile::read(const tSSGUID& id, tTag tag, std::optional<tBytes>& value) {
  std::lock_guard guard(_lock);
  return _readLocked(id, tag, value);
}

tResult tStoreFile::write(const tSSGUID& id, tTag tag, tBytes value) {
  std::lock_guard guard(_lock);
  if (staticObject(id)) return kReadOnlyObject;
  if (!_existsLocked(id)) return kUnknownObject;
  ++_edits;
  tPending& pending = _pending[id];
  if (!pending.createdAs) _changedStored.insert(id);
  pending.properties[tag] = std::move(value);
  return kOK;
}

tResult tStoreFile::create(const tSSGUID& classID, tSSGUID& id) {
  std::lock_guard guard(_lock);
  const nZYSCatalogue::tClass* type = _catalogue.find(classID);
  if (!type) return kUnknownObject;
  if (!type->installed) return kClassNotInstalled;
  id = tSSGUID::generateGUID();
  ++_edits;
  tPending& pending = _pending[id];
  pending.createdAs = classID;
  pending.order = ++_creations;
  _createdByClass[classID].insert(id);
  if (std::optional<tSSGUID> hardware = _catalogue.hardwareClass(classID); hardware && *hardware != classID) {
    tSSGUID hardwareID;
    if (tResult result = create(*hardware, hardwareID); failed(result)) return result;
    _pending[id].properties[kTagHardwareObject] = encodeGUID(hardwareID);
  }
  return kOK;
}

tResult tStoreFile::_removeLocked(const tSSGUID& id, int depth) {
  if (staticObject(id)) return kReadOnlyObject;
  std::optional<tSSGUID> type;
  if (auto pending = _pending.find(id); pending != _pending.end() && !pending->second.deleted)
    type = pending->second.createdAs;
  if (!type) type = _storedClass(id);
  if (auto pending = _pending.find(id); !type || (pending != _pending.end() && pending->second.deleted))
    return kUnknownObject;
  // What the object owns goes with it.
  std::vector<tSSGUID> owned;
  if (depth < kMaxOwnershipDepth)
    for (const nZYSCatalogue::tClass* each = _catalogue.find(*type); each;
         each = each->base ? _catalogue.find(*each->base) : nullptr)
      for (const nZYSCatalogue::tRelation& relation : each->relations) {
        if (relation.flag != kRelationOwned) continue;
        std::optional<tBytes> value;
        _readLocked(id, relation.tag, value);
        for (std::size_t at = 0; value && at + 16 <= value->size(); at += 16)
          owned.push_back(decodeGUID(value->data() + at));
      }
  tPending& pending = _pending[id];
  if (pending.createdAs) {
    _createdByClass[*pending.createdAs].erase(id);
    _pending.erase(id);
  } else {
    pending.deleted = true;
    pending.properties.clear();
  }
  for (const tSSGUID& child : owned)
    if (_existsLocked(child) && !staticObject(child)) _removeLocked(child, depth + 1);
  return kOK;
}

tResult tStoreFile::remove(const tSSGUID& id) {
  std::lock_guard guard(_lock);
  ++_edits;
  return _removeLocked(id, 0);
}

tResult tStoreFile::query(const tSSGUID& classID, bool withDerived, const std::vector<tCondition>& conditions,
                          std::vector<tSSGUID>& ids) {
  std::lock_guard guard(_lock);
  ids.clear();
  std::set<tSSGUID> classes{classID};
  if (withDerived)
    for (const nZYSCatalogue::tClass& each : _catalogue.classes())
      if (_catalogue.isType(each.id, classID)) classes.insert(each.id);
  // Stored objects in creation order: by the index of their text when a text condition names one, else
  // by the index of their class.
  _beginRead();
  std::vector<std::pair<std::int64_t, tSSGUID>> stored;
  const tCondition* text = nullptr;
  for (const tCondition& condition : conditions)
    if (condition.text && !text) text = &condition;
  auto collect = [&](tStatement& select) {
    while (select.step()) {
      tBytes id = select.bytes(0), type = select.bytes(1);
      if (id.size() != 16 || type.size() != 16 || !classes.count(decodeGUID(type.data()))) continue;
      stored.emplace_back(select.integer(2), decodeGUID(id.data()));
    }
    return select.result();
  };
  if (text) {
    tStatement select(_statements, _database,
                      "SELECT o.id, o.class, o.sequence FROM properties p JOIN objects o ON o.id = p.object "
                      "WHERE p.tag = ? AND p.folded = ?");
    select.bind(std::int64_t{text->tag}).bind(folded(text->tag, text->value));
    if (tResult result = collect(select); failed(result)) return result;
  } else {
    for (const tSSGUID& type : classes) {
      tStatement select(_statements, _database, "SELECT id, class, sequence FROM objects WHERE class = ?");
      select.bind(encodeGUID(type));
      if (tResult result = collect(select); failed(result)) return result;
    }
  }
  std::sort(stored.begin(), stored.end());
  for (const auto& each : stored) ids.push_back(each.second);
  // This transaction's own objects follow, in the order of their creation; a pending change may also
  // give a stored object the text that a condition asks for.
  std::vector<std::pair<std::uint64_t, tSSGUID>> created;
  for (const tSSGUID& type : classes)
    if (auto found = _createdByClass.find(type); found != _createdByClass.end())
      for (const tSSGUID& id : found->second)
        if (auto pending = _pending.find(id); pending != _pending.end() && pending->second.createdAs)
          created.emplace_back(pending->second.order, id);
  std::sort(created.begin(), created.end());
  for (const auto& each : created) ids.push_back(each.second);
  if (text)
    for (const tSSGUID& id : _changedStored) {
      auto entry = _pending.find(id);
      if (entry == _pending.end()) continue;
      const tPending& pending = entry->second;
      if (pending.createdAs || pending.deleted || !pending.properties.count(text->tag)) continue;
      std::optional<tSSGUID> type = _storedClass(id);
      if (type && classes.count(*type) && std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
    }
  std::erase_if(ids, [&](const tSSGUID& id) {
    if (!_existsLocked(id)) return true;
    for (const tCondition& condition : conditions) {
      std::optional<tBytes> value;
      if (failed(_readLocked(id, condition.tag, value))) return true;
      tBytes actual = value.value_or(tBytes());
      tKind kind;
      if (kindOfTag(condition.tag, kind) && (kind == tKind::signed32 || kind == tKind::unsigned32))
        actual = encodeU32(decodeU32(actual));
      if (condition.text ? folded(condition.tag, actual) != folded(condition.tag, condition.value)
                         : actual != condition.value)
        return true;
    }
    return false;
  });
  return kOK;
}

tResult tStoreFile::save() {
  std::lock_guard guard(_lock);
  if (_pending.empty()) return kOK;
  // A section's snapshot cannot take the write lock once another storage saved; the save starts afresh.
  _endRead();
  // A file that was deleted or replaced since it was opened would take the save where nobody finds it
  // again: the save is refused as one that cannot be written.
  int moved = 0;
  if (!_database || sqlite3_file_control(_database, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK ||
      moved)
    return kReadOnly;
  tResult result = execute(_database, "BEGIN IMMEDIATE");
  if (failed(result)) return result;
  std::vector<std::pair<std::uint64_t, tSSGUID>> created;
  for (const auto& [id, pending] : _pending)
    if (pending.createdAs) created.emplace_back(pending.order, id);
  std::sort(created.begin(), created.end());
  for (const auto& [order, id] : created) {
    tStatement insert(_statements, _database,
                      "INSERT INTO objects(id, class, sequence) VALUES(?, ?, (SELECT COALESCE(MAX(sequence), "
                      "0) + 1 FROM objects))");
    insert.bind(encodeGUID(id)).bind(encodeGUID(*_pending[id].createdAs));
    insert.step();
    if (failed(result = insert.result())) break;
  }
  for (const auto& [id, pending] : _pending) {
    if (failed(result)) break;
    tBytes key = encodeGUID(id);
    if (pending.deleted) {
      for (const char* sql :
           {"DELETE FROM objects WHERE id = ?", "DELETE FROM properties WHERE object = ?"}) {
        tStatement erase(_statements, _database, sql);
        erase.bind(key).step();
        if (failed(result = erase.result())) break;
      }
      continue;
    }
    // Changes to an object that another store deleted meanwhile are dropped with it.
    if (!pending.createdAs && !_storedClass(id)) continue;
    for (const auto& [tag, value] : pending.properties) {
      if (value) {
        tStatement upsert(_statements, _database,
                          "INSERT OR REPLACE INTO properties(object, tag, value, folded) VALUES(?, ?, ?, ?)");
        upsert.bind(key).bind(std::int64_t{tag}).bind(*value);
        tBytes fold = folded(tag, *value);
        if (fold.empty())
          upsert.bindNull();
        else
          upsert.bind(fold);
        upsert.step();
        result = upsert.result();
      } else {
        tStatement erase(_statements, _database, "DELETE FROM properties WHERE object = ? AND tag = ?");
        erase.bind(key).bind(std::int64_t{tag}).step();
        result = erase.result();
      }
      if (failed(result)) break;
    }
  }
  if (!failed(result)) result = execute(_database, "COMMIT");
  if (failed(result)) {
    execute(_database, "ROLLBACK");
    return result;
  }
  _pending.clear();
  _createdByClass.clear();
  _changedStored.clear();
  ++_edits;
  return kOK;
}

void tStoreFile::revert() {
  std::lock_guard guard(_lock);
  _pending.clear();
  _createdByClass.clear();
  _changedStored.clear();
  ++_edits;
}

tResult tStoreFile::changeStamp(std::uint64_t& stamp) {
  std::lock_guard guard(_lock);
  // SQLite's data version moves with the commits of every other connection to the file, and reads only
  // the log's index to tell; this connection's own saves are counted among the edits.
  tStatement version(_statements, _database, "PRAGMA data_version");
  if (!version.step()) return failed(version.result()) ? version.result() : kFail;
  if (const std::int64_t now = version.integer(0); now != _dataVersion) {
    _dataVersion = now;
    ++_edits;
  }
  stamp = _edits;
  return kOK;
}

tResult tStoreFile::recordClientUpdate(std::uint32_t kind, const tSSGUID& resource, const std::uint8_t* bytes,
                                       std::uint32_t size) {
  std::lock_guard guard(_lock);
  // Recorded at once: outside a section's read transaction.
  _endRead();
  tStatement insert(_statements, _database,
                    "INSERT INTO clientUpdates(kind, resource, content) VALUES(?, ?, ?)");
  insert.bind(std::int64_t{kind}).bind(encodeGUID(resource)).bind(tBytes(bytes, bytes + size));
  insert.step();
  return insert.result();
}

}  // namespace nZYS
