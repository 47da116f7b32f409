// The client update requests that saves and reverts of a configuration store send to its other clients.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "os/paths.h"
#include "qwms/access/iSystemStoreSaveServices.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zysTesting.h"

namespace {

using namespace nTest;

struct tUpdate {
  std::int64_t kind;
  std::vector<std::uint8_t> resource, content;
};

/// The requests that the store file has recorded, oldest first.
std::vector<tUpdate> recordedUpdates(const std::filesystem::path& file) {
  std::vector<tUpdate> updates;
  sqlite3* database = nullptr;
  if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(database);
    return updates;
  }
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(database, "SELECT kind, resource, content FROM clientUpdates ORDER BY sequence", -1,
                     &select, nullptr);
  auto blob = [&](int column) {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(select, column));
    return std::vector<std::uint8_t>(bytes, bytes + sqlite3_column_bytes(select, column));
  };
  while (select && sqlite3_step(select) == SQLITE_ROW)
    updates.push_back({sqlite3_column_int64(select, 0), blob(1), blob(2)});
  sqlite3_finalize(select);
  sqlite3_close(database);
  return updates;
}

std::uint32_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

/// The GUIDs that a request names, read back from its block: kind 11, the count, then the GUIDs.
std::size_t checkedCount(const tUpdate& update) {
  EXPECT_EQ(update.kind, 1);
  EXPECT_EQ(update.resource.size(), 16u);
  if (update.content.size() < 8) return ~std::size_t{0};
  EXPECT_EQ(wordAt(update.content, 0), 11u);
  const std::size_t count = wordAt(update.content, 4);
  EXPECT_EQ(update.content.size(), 8 + 16 * count);
  return count;
}

const std::filesystem::path localStore() { return nOS::homeFolder() / "zys" / "local.zys"; }

TEST_F(StoreSession, ASaveOfTheSystemStoreTellsItsClientsAndARevertSendsAnEmptyRequest) {
  constexpr tSSGUID kPCIDevice{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
  tStatus2 status;
  tPropertyBag bag;
  bag.setValue(10688, tValue<tSSGUID>(kPCIDevice), status);
  bag.setValue(9553, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"Dev1")), status);
  bag.setValue(1585, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"PCI-7732")), status);
  const std::size_t before = recordedUpdates(localStore()).size();
  {
    tStorageSessionWriterWithLock writer(session, 1, status);
    writer.addObject(tStorageClass::Device, bag, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  std::vector<tUpdate> updates = recordedUpdates(localStore());
  ASSERT_EQ(updates.size(), before + 1);
  checkedCount(updates.back());
  const std::vector<std::uint8_t> resource = updates.back().resource;
  // The store keeps a GUID's first field least significant byte first.
  EXPECT_EQ(wordAt(resource, 0), 0xC31E5253u);

  // The request that the writer's save asks of the back end names the objects in ascending order.
  {
    iSystemStoreSaveServices* services = getSystemStoreSaveServices();
    ASSERT_NE(services, nullptr);
    tStatus2 sending;
    iStorageAccessor* primary = dynamic_cast<tStorageSession&>(*session).getPrimaryAccessor(sending);
    const tSSGUID low{0x11}, high{0x22};
    services->sendClientUpdateRequest(*primary, {high, low}, sending);
    EXPECT_EQ(sending.code, 0);
    updates = recordedUpdates(localStore());
    ASSERT_EQ(updates.size(), before + 2);
    ASSERT_EQ(checkedCount(updates.back()), 2u);
    EXPECT_EQ(wordAt(updates.back().content, 8), 0x11u);
    EXPECT_EQ(wordAt(updates.back().content, 24), 0x22u);
  }

  // A revert of the accessor sends a request without objects; one of an offline store file sends none.
  const struct {
    std::u16string_view url;
    std::filesystem::path file;
    std::size_t added;
  } cases[] = {
      {u"", localStore(), 1},
      {u"127.0.0.1:ZYSOFFLINESTORAGE={3D2A9C51-7F40-4B1E-9A63-2C5E81F04B7D}",
       nOS::homeFolder() / "zys" / "offline" / "{3D2A9C51-7F40-4B1E-9A63-2C5E81F04B7D}.zys", 0},
  };
  for (const auto& c : cases) {
    tStatus2 opening;
    const tURL url(c.url, opening);
    IzysStorageEZPtr store(tZYSStorageBroker::createStorage(url, opening));
    nQWTVC100::tTVCConfiguration* configuration =
        nQWTVC100::tTVCConfiguration::initialize4(store.get(), opening);
    ASSERT_EQ(opening.code, 0);
    const std::size_t earlier = recordedUpdates(c.file).size();
    {
      tStorageAccessorZYS accessor(url, store.get(), configuration, opening);
      tStatus2 reverting;
      accessor.revert(reverting);
      EXPECT_EQ(reverting.code, 0);
    }
    updates = recordedUpdates(c.file);
    ASSERT_EQ(updates.size(), earlier + c.added) << c.file;
    if (c.added) {
      EXPECT_EQ(checkedCount(updates.back()), 0u);
      EXPECT_EQ(updates.back().resource, resource);
    }
    tStatus2 closing;
    nQWTVC100::tTVCConfiguration::finalize(configuration, closing);
  }
}

}  // namespace
