#pragma once

// Editing sessions over the system store, and what a fresh reader of that store finds.

#include <gtest/gtest.h>

#include "qwdpai/objects/storedObjects.h"
#include "qwdpai/sessions/configUISessions.h"
#include "qwms/tokens/nStorageTokenManagers.h"
#include "storagemodular/fixture.h"

namespace nTest {

namespace api = nQWDPAI100;

/// Keeps every GUID it is given.
class tGUIDs final : public api::tGUIDAdder {
 public:
  void add(const tSSGUID& item, tStatus2&) override { items.push_back(item); }
  std::vector<tSSGUID> items;
};

/// Keeps the last text it is given.
class tText final : public api::tWideTextAdder {
 public:
  void add(const char16_t* const& item, tStatus2&) override { text = item; }
  std::u16string text;
};

class tConfigUIFixture : public testing::Test {
 protected:
  void TearDown() override {
    tStatus2 status;
    EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  }

  /// The system store's objects of the class, as a new reader of a new session sees them.
  std::vector<tSSGUID> stored(tStorageClass storageClass) {
    tStatus2 status;
    iStorageSession* session = api::getSession(u"", status);
    tStorageSessionReaderWithLock* reader = api::beginReadOperation(session, status);
    tGUIDs objects;
    api::getAllObjectIDsForClass(reader, storageClass, objects, status);
    api::endReadOperation(reader, status);
    api::releaseSession(session, status);
    EXPECT_EQ(status.code, 0);
    return objects.items;
  }

  /// The stored object's name as a new reader sees it.
  std::u16string storedName(const tSSGUID& object) {
    tStatus2 status;
    iStorageSession* session = api::getSession(u"", status);
    tStorageSessionReaderWithLock* reader = api::beginReadOperation(session, status);
    tText name;
    api::getObjectName(reader, object, name, status);
    api::endReadOperation(reader, status);
    api::releaseSession(session, status);
    return name.text;
  }

  /// The writer over the copy of the editing session.
  static tStorageSessionWriterWithLock* copyWriter(std::uint32_t writerToken) {
    tStatus2 status;
    return nStorageTokenManagers::getSessionWriterTokenManager().lookUp(writerToken, status);
  }
};

}  // namespace nTest
