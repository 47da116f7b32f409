/*
 * Times saving and loading global channels in the store on disk, and then the same rows through
 * bare SQLite as a yardstick. The store benchmarks share one file and one set of generated names,
 * so each deletes its channels when done, outside the timed part. For the SQLite side,
 * rowsOfSavedChannels saves channels through the store, copies schema and rows out of its file and
 * deletes the channels again; the rows are then replayed into "bare.db" beside it. The comparisons
 * at the end allow the store four times the time of bare SQLite for 1000 channels.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qwms/accessors/storageAccessorFactory.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "support/comparison.h"

namespace {

using namespace nQWMS100;

// Saving, loading and deleting each work the names out anew, so a number must always give the same
// name: 7 gives "Channel7".
tCaseInsensitiveWString channelName(std::size_t number) {
  const std::string text = "Channel" + std::to_string(number);
  return tCaseInsensitiveWString(std::u16string(text.begin(), text.end()));
}

/// The configuration store of this machine, as a session holds it: an accessor and a lock of its own.
struct tStore {
  tStore() {
    tStatus2 status;
    accessor.reset(dynamic_cast<tStorageAccessorZYS*>(createZYSStorageAccessorForURL(tURL(), status)));
    lock = accessor ? accessor->createLock(status) : nullptr;
  }
  ~tStore() {
    tStatus2 status;
    // The lock came from the accessor, so it goes back before the accessor is destroyed.
    if (accessor) accessor->releaseLock(lock, status);
    // release() gives up the pointer, so the unique_ptr does not delete the accessor a second
    // time.
    destroyStorageAccessor(accessor.release());
  }
  // Runs `edit` and the commit under the write lock. The intent is taken before the write lock,
  // and the two are released in the opposite order.
  void save(const std::function<void(tStatus2&)>& edit, tStatus2& status) {
    lock->acquireWriteIntent(status);
    lock->acquireWrite(status);
    edit(status);
    // Commits while the write lock is still held, so that the next holder of the lock finds the
    // finished save.
    accessor->commit(status);
    // The releases get a status of their own, so they do not start from an error of the edit, and
    // that error stays as it was for the caller.
    tStatus2 releasing;
    lock->releaseWrite(releasing);
    lock->releaseWriteIntent(releasing);
  }
  std::unique_ptr<tStorageAccessorZYS> accessor;
  // Owned through the accessor: createLock makes it and releaseLock takes it back.
  iStorageLock* lock = nullptr;
};

/// Saves `count` global channels into `store` in one save.
void saveChannels(tStore& store, std::size_t count, tStatus2& status) {
  // save passes the caller's status on as `editing`, so an error from adding a channel reaches the
  // caller too.
  store.save(
      [&](tStatus2& editing) {
        for (std::size_t number = 0; number < count; ++number) {
          tChannelSpecification channel;
          channel.setName(channelName(number), editing);
          channel.setGlobal(1, editing);
          // Goes straight to the accessor, since save already holds the write lock around this
          // function.
          store.accessor->addChannel(channel, editing);
        }
      },
      status);
}

// Opens a store of its own; the callers have closed theirs by then. Its status is dropped, so a
// failed deletion does not fail the benchmark.
void deleteChannels(std::size_t count) {
  tStore store;
  tStatus2 clearing;
  store.save(
      [&](tStatus2& editing) {
        for (std::size_t number = 0; number < count; ++number)
          store.accessor->softwareResources().deleteChannelForName(channelName(number), {}, editing);
      },
      clearing);
}

/// Reads every one of `count` saved global channels by name under one read lock.
void loadChannels(tStore& store, std::size_t count, tStatus2& status) {
  store.lock->acquireRead(status);
  for (std::size_t number = 0; number < count; ++number) {
    // A new object for each read, so nothing from the channel before can remain in it.
    tChannelSpecification channel;
    store.accessor->getChannelSpecificationForName(channelName(number), channel, status);
  }
  store.lock->releaseRead(status);
}

/// Saves `count` global channels in one save, then reads every one back through a new accessor.
void saveAndLoadGlobalChannels(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    tStatus2 status;
    {
      // Opening and closing the store fall inside the timed part here, unlike in
      // saveGlobalChannels and loadGlobalChannels. The block closes this store before the next one
      // opens.
      tStore store;
      saveChannels(store, count, status);
    }
    {
      tStore store;
      loadChannels(store, count, status);
    }
    if (status.code != 0) state.SkipWithError("the save or a read failed");
    state.PauseTiming();
    // The next iteration saves the same names, so they have to be gone before it starts.
    deleteChannels(count);
    state.ResumeTiming();
  }
}
BENCHMARK(saveAndLoadGlobalChannels)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Ten times the channels at an even cost would give 10; the target allows half as much again.
const nBench::tComparison kSaveAndLoad("saving and loading channels in the store: 10000 against 1000",
                                       "saveAndLoadGlobalChannels/10000", "saveAndLoadGlobalChannels/1000",
                                       nBench::tBound::kAtMost, 15);

/// One save of `count` global channels through the accessor that a session holds, store already open.
void saveGlobalChannels(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // Held by pointer so that both opening and closing can happen while the clock is stopped.
    auto store = std::make_unique<tStore>();
    tStatus2 status;
    state.ResumeTiming();
    saveChannels(*store, count, status);
    state.PauseTiming();
    if (status.code != 0) state.SkipWithError("the save failed");
    // Closed before deleteChannels opens its own store on the same file.
    store.reset();
    deleteChannels(count);
    state.ResumeTiming();
  }
}
BENCHMARK(saveGlobalChannels)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

/// Reads `count` saved global channels back by name under one read lock, through a freshly opened
/// accessor whose caches are cold, as a new client finds them.
void loadGlobalChannels(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  {
    // The block closes the store that wrote the channels, so the loop's readers cannot draw on its
    // caches.
    tStore store;
    tStatus2 status;
    saveChannels(store, count, status);
    if (status.code != 0) state.SkipWithError("the save failed");
  }
  for (auto _ : state) {
    state.PauseTiming();
    // Opened again in each iteration, because an accessor kept from the one before would already
    // have seen every channel.
    auto store = std::make_unique<tStore>();
    tStatus2 status;
    state.ResumeTiming();
    loadChannels(*store, count, status);
    state.PauseTiming();
    if (status.code != 0) state.SkipWithError("a read failed");
    store.reset();
    state.ResumeTiming();
  }
  // Reading leaves the channels in place, so one save and one deletion serve every iteration.
  deleteChannels(count);
}
BENCHMARK(loadGlobalChannels)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- the same rows through bare SQLite

/// The settings that the store gives its connection; the journal mode is also checked in its file.
constexpr const char* kStoreSettings =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-32768;";

// The benchmarks need QWKVRF_HOME to be set, since the path is built from its value.
std::filesystem::path storeFile() {
  return std::filesystem::path(std::getenv("QWKVRF_HOME")) / "zys" / "local.zys";
}

// One shape serves both tables. The key is the object's own identifier in a row of objects, and
// that of the owning object in a row of properties.
struct tRow {
  std::vector<std::uint8_t> key;
  std::int64_t number = 0;  ///< the sequence of an object, the tag of a property
  std::vector<std::uint8_t> value;
  std::vector<std::uint8_t> folded;
  // Tells a NULL column from an empty blob; both leave `folded` empty, and writeRows must put back
  // the right one.
  bool hasFolded = false;
};

/// What a store holding saved channels keeps: its schema and every row of its object and property tables.
struct tStoreRows {
  std::vector<std::string> schema;
  std::vector<tRow> objects;  ///< value: the class
  std::vector<tRow> properties;
  std::string journalMode;
};

// Copies the bytes, because SQLite's pointer is good only until the statement moves on. A NULL or
// empty column gives length 0 and so an empty vector.
std::vector<std::uint8_t> blob(sqlite3_stmt* statement, int column) {
  auto data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
  return {data, data + sqlite3_column_bytes(statement, column)};
}

tStoreRows readStoreRows(const std::filesystem::path& path) {
  tStoreRows rows;
  sqlite3* database = nullptr;
  // Opened read-only, so that copying the rows cannot change the store.
  sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
  // Prepares a query, hands the statement to `take` once for each row and finalises it. `take`
  // must copy what it needs, as the columns are gone with the next step.
  auto each = [&](const char* sql, auto&& take) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) take(statement);
    sqlite3_finalize(statement);
  };
  // Indexes that SQLite makes by itself for keys and unique columns have no SQL text. They are
  // left out here and arise again when the tables are created.
  each("SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL", [&](sqlite3_stmt* statement) {
    rows.schema.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  });
  each("SELECT id, sequence, class FROM objects", [&](sqlite3_stmt* statement) {
    // Follows the order of tRow's fields, which is why the query asks for the sequence before the
    // class.
    rows.objects.push_back(
        {blob(statement, 0), sqlite3_column_int64(statement, 1), blob(statement, 2), {}, false});
  });
  each("SELECT object, tag, value, folded FROM properties", [&](sqlite3_stmt* statement) {
    const bool hasFolded = sqlite3_column_type(statement, 3) != SQLITE_NULL;
    rows.properties.push_back({blob(statement, 0), sqlite3_column_int64(statement, 1), blob(statement, 2),
                               hasFolded ? blob(statement, 3) : std::vector<std::uint8_t>(), hasFolded});
  });
  // WAL mode is recorded in the database file, so a separate connection sees the mode that the
  // store chose.
  each("PRAGMA journal_mode", [&](sqlite3_stmt* statement) {
    rows.journalMode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  });
  sqlite3_close_v2(database);
  return rows;
}

/// The rows of a store into which `count` global channels were saved, read once.
const tStoreRows& rowsOfSavedChannels(std::size_t count) {
  // A map's elements keep their address when others are added, so callers may hold on to the
  // returned reference. Both SQLite benchmarks ask for 1000 channels and share one entry.
  static std::map<std::size_t, tStoreRows> cache;
  if (auto found = cache.find(count); found != cache.end()) return found->second;
  {
    // The block closes the store, with its save finished, before the file is opened from outside.
    tStore store;
    tStatus2 status;
    saveChannels(store, count, status);
  }
  const tStoreRows& rows = cache[count] = readStoreRows(storeFile());
  // The rows are in memory by now, so the store can be emptied for the other benchmarks.
  deleteChannels(count);
  return rows;
}

/// A new database file with the store's schema and settings.
sqlite3* openBareDatabase(const std::filesystem::path& path, const tStoreRows& rows) {
  std::filesystem::remove(path);
  // SQLite would take a write-ahead log left from an earlier run for part of the new file.
  // Removing a file that does not exist is no error.
  std::filesystem::remove(path.string() + "-wal");
  std::filesystem::remove(path.string() + "-shm");
  sqlite3* database = nullptr;
  sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  // The settings come before the schema, so the tables are already created in WAL mode.
  sqlite3_exec(database, kStoreSettings, nullptr, nullptr, nullptr);
  for (const std::string& sql : rows.schema) sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr);
  return database;
}

void bindBlob(sqlite3_stmt* statement, int index, const std::vector<std::uint8_t>& bytes) {
  // SQLite binds a null pointer as NULL, and data() of an empty vector may be null. Another
  // address with length 0 gives an empty blob instead. SQLITE_TRANSIENT makes SQLite copy the
  // bytes, so the vector may change after the call.
  sqlite3_bind_blob(statement, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                    static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

/// Writes every row in one transaction with two prepared statements.
bool writeRows(sqlite3* database, const tStoreRows& rows) {
  sqlite3_stmt* object = nullptr;
  sqlite3_stmt* property = nullptr;
  sqlite3_prepare_v2(database, "INSERT INTO objects(id, class, sequence) VALUES(?, ?, ?)", -1, &object,
                     nullptr);
  sqlite3_prepare_v2(database, "INSERT INTO properties(object, tag, value, folded) VALUES(?, ?, ?, ?)", -1,
                     &property, nullptr);
  // Takes the write lock at once. Without a transaction around the rows, each insert would commit
  // and sync by itself.
  bool written = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const tRow& row : rows.objects) {
    bindBlob(object, 1, row.key);
    // The statement's order is id, class, sequence, which differs from the order in which
    // readStoreRows selects them.
    bindBlob(object, 2, row.value);
    sqlite3_bind_int64(object, 3, row.number);
    // An insert returns no rows, so success is SQLITE_DONE. The &= remembers a failure while the
    // remaining rows are still tried.
    written &= sqlite3_step(object) == SQLITE_DONE;
    sqlite3_reset(object);
  }
  for (const tRow& row : rows.properties) {
    bindBlob(property, 1, row.key);
    sqlite3_bind_int64(property, 2, row.number);
    bindBlob(property, 3, row.value);
    // Bindings outlast sqlite3_reset, so a row without the folded form must bind NULL, or it would
    // store the value of an earlier row.
    if (row.hasFolded)
      bindBlob(property, 4, row.folded);
    else
      sqlite3_bind_null(property, 4);
    written &= sqlite3_step(property) == SQLITE_DONE;
    sqlite3_reset(property);
  }
  // With synchronous=FULL the commit syncs the log to disk. It lies inside the timed function, as
  // the store's commit does in saveChannels.
  written &= sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_finalize(object);
  sqlite3_finalize(property);
  return written;
}

/// Bare SQLite writing the rows that the store holds after saving `count` channels, on a database with the
/// store's schema, journal mode and synchronous setting, in one transaction.
void bareSQLiteSave(benchmark::State& state) {
  const tStoreRows& rows = rowsOfSavedChannels(static_cast<std::size_t>(state.range(0)));
  // The bare database always asks for WAL, so a store in another mode would make the comparison
  // uneven, and the run is skipped.
  if (rows.journalMode != "wal")
    state.SkipWithError(("the store's journal mode is " + rows.journalMode).c_str());
  // In the same directory as the store's file, so that both sides write to the same place on disk.
  const std::filesystem::path path = storeFile().parent_path() / "bare.db";
  for (auto _ : state) {
    state.PauseTiming();
    // A new file for each iteration, since the same keys are inserted every time.
    sqlite3* database = openBareDatabase(path, rows);
    state.ResumeTiming();
    const bool written = writeRows(database, rows);
    state.PauseTiming();
    // Closing the last connection moves the log into the database file. That stays untimed, just
    // as closing the store does in saveGlobalChannels.
    sqlite3_close_v2(database);
    if (!written) state.SkipWithError("a write failed");
    state.ResumeTiming();
  }
  state.counters["rows"] = double(rows.objects.size() + rows.properties.size());
}
BENCHMARK(bareSQLiteSave)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

/// Bare SQLite reading those rows back under one read transaction: each object's row and its properties, by
/// key, with prepared statements.
void bareSQLiteLoad(benchmark::State& state) {
  const tStoreRows& rows = rowsOfSavedChannels(static_cast<std::size_t>(state.range(0)));
  const std::filesystem::path path = storeFile().parent_path() / "bare.db";
  sqlite3* written = openBareDatabase(path, rows);
  writeRows(written, rows);
  // Closing carries the log over into the main file, which the loop then reads.
  sqlite3_close_v2(written);
  std::size_t read = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3* database = nullptr;
    // A new connection starts with an empty page cache, the counterpart of the fresh accessor in
    // loadGlobalChannels.
    sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The cache size and the synchronous setting belong to a connection, not to the file, so they
    // are set again.
    sqlite3_exec(database, kStoreSettings, nullptr, nullptr, nullptr);
    state.ResumeTiming();
    sqlite3_stmt* object = nullptr;
    sqlite3_stmt* properties = nullptr;
    // Preparing the statements is timed, while opening the connection is not.
    sqlite3_prepare_v2(database, "SELECT class, sequence FROM objects WHERE id = ?", -1, &object, nullptr);
    sqlite3_prepare_v2(database, "SELECT tag, value, folded FROM properties WHERE object = ?", -1,
                       &properties, nullptr);
    sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
    read = 0;
    for (const tRow& row : rows.objects) {
      bindBlob(object, 1, row.key);
      // Counts the rows and copies the class out, so that the work includes fetching the data and
      // not just finding it.
      for (; sqlite3_step(object) == SQLITE_ROW; ++read) benchmark::DoNotOptimize(blob(object, 0));
      sqlite3_reset(object);
      bindBlob(properties, 1, row.key);
      for (; sqlite3_step(properties) == SQLITE_ROW; ++read) benchmark::DoNotOptimize(blob(properties, 1));
      // A reset is needed before the next object's key can be bound.
      sqlite3_reset(properties);
    }
    sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(object);
    sqlite3_finalize(properties);
    state.PauseTiming();
    sqlite3_close_v2(database);
    // This check also catches an incomplete writeRows above, whose result is not looked at there.
    if (read != rows.objects.size() + rows.properties.size()) state.SkipWithError("rows are missing");
    state.ResumeTiming();
  }
  state.counters["rows"] = double(read);
}
BENCHMARK(bareSQLiteLoad)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The numerator covers the store's locking, editing and commit; the denominator covers preparing,
// inserting and committing the finished rows.
const nBench::tComparison kSaveAgainstSQLite("saving 1000 channels in the store against bare SQLite",
                                             "saveGlobalChannels/1000", "bareSQLiteSave/1000",
                                             nBench::tBound::kAtMost, 4);
const nBench::tComparison kLoadAgainstSQLite("loading 1000 channels from the store against bare SQLite",
                                             "loadGlobalChannels/1000", "bareSQLiteLoad/1000",
                                             nBench::tBound::kAtMost, 4);

}  // namespace
