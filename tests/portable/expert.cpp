// The expert's life cycle: what each operation needs, and what a failed opening leaves.

#include "portableFixture.h"
#include "qwmarlet/raise.h"

namespace {

using namespace nTest;

TEST_F(tPortableFixture, OperationsWithoutWhatTheyNeedGiveMinus50004) {
  tTranslator translator;
  tIcons icons;
  tStatus2 status;
  iMovraPCExpert* expert = tMovraPCExpertFactory::createMovraPCExpert(session, &icons, &translator,
                                                                      iMovraPCExpert::kAllItems, 0, status);
  ASSERT_NE(expert, nullptr);
  const tQWIM item;
  tConflictList conflicts;
  IEnumQWIM* items = nullptr;
  tResolved resolved;
  tCopiedPairs sink;
  const struct {
    const char* operation;
    std::function<void(tStatus2&)> call;
  } cases[] = {
      {"releaseSourceSandbox", [&](tStatus2& s) { expert->releaseSourceSandbox(s); }},
      {"releaseDestinationWriter", [&](tStatus2& s) { expert->releaseDestinationWriter(s); }},
      {"saveDestination", [&](tStatus2& s) { expert->saveDestination(0, 0, s); }},
      {"revertDestination", [&](tStatus2& s) { expert->revertDestination(0, 0, s); }},
      {"enumerateItems", [&](tStatus2& s) { expert->enumerateItems(&items, s); }},
      {"describeItem", [&](tStatus2& s) { expert->describeItem(&item.record, nullptr, s); }},
      {"getConflicts", [&](tStatus2& s) { expert->getConflicts(&item.record, conflicts, s); }},
      {"applyItems", [&](tStatus2& s) { expert->applyItems(nullptr, &resolved, nullptr, &sink, 0, s); }},
  };
  for (const auto& [operation, call] : cases) {
    tStatus2 each;
    call(each);
    EXPECT_EQ(each.code, -50004) << operation;
  }
  // With both open, a forgotten destination still refuses to apply rather than copy nothing.
  iStorageSession* file = openFile("destination.ini");
  expert->setDestinationSession(file, status);
  expert->openSourceSandbox(status);
  expert->openDestinationWriter(status);
  expert->openDestinationWriter(status);  // a second opening keeps the first writer
  ASSERT_EQ(status.code, 0);
  expert->clearDestinationSession();
  tEnumQWIM* none = tEnumQWIM::createInstance();
  tStatus2 applying;
  expert->applyItems(none, &resolved, nullptr, &sink, 0, applying);
  EXPECT_EQ(applying.code, -50004);
  none->Release();
  expert->releaseDestinationWriter(status);
  expert->releaseSourceSandbox(status);
  EXPECT_EQ(status.code, 0);
  // A destroy with an error in the status leaves the expert alive.
  tStatus2 failed;
  nQWKVRF100::raise(failed, -50150);
  tMovraPCExpertFactory::destroyMovraPCExpert(expert, failed);
  expert->noOperation();
  tMovraPCExpertFactory::destroyMovraPCExpert(expert, status);
}

TEST_F(tPortableFixture, AFailedOpeningIsReplacedByTheNextAndUntilThenNothingWorksOnIt) {
  tTranslator translator;
  tIcons icons;
  tStatus2 status;
  iMovraPCExpert* expert = tMovraPCExpertFactory::createMovraPCExpert(session, &icons, &translator,
                                                                      iMovraPCExpert::kAllItems, 0, status);
  // Without a destination session the writer cannot be opened; what it left is not taken for a writer.
  tStatus2 opening;
  expert->openDestinationWriter(opening);
  EXPECT_LT(opening.code, 0);
  tStatus2 saving;
  expert->saveDestination(0, 0, saving);
  EXPECT_EQ(saving.code, -50004);
  expert->setDestinationSession(openFile("destination.ini"), status);
  expert->openDestinationWriter(status);
  expert->saveDestination(0, 0, status);
  EXPECT_EQ(status.code, 0);
  tMovraPCExpertFactory::destroyMovraPCExpert(expert, status);
}

TEST_F(tPortableFixture, AnItemThatCannotBeMadeGetsAnInformationConflictAndTheCallSucceeds) {
  tStatus2 status;
  saveConfiguration(status);
  tExpert expert(session, openFile("destination.ini"), iMovraPCExpert::kAllItems, status);
  ASSERT_EQ(status.code, 0);
  // An identifier of no object of the source: its item cannot be made.
  tQWIM unknown;
  unknown.record.objectID = tSSGUID{0x1234};
  tConflictList conflicts;
  expert.expert->getConflicts(&unknown.record, conflicts, status);
  EXPECT_EQ(status.code, 0);
  ASSERT_EQ(conflicts.size(), 1u);
  iMovraConflict* inside = nullptr;
  ASSERT_EQ(conflicts[0]->QueryInterface(kIIDMovraConflict, reinterpret_cast<void**>(&inside)), 0);
  tStatus2 kept;
  std::uint32_t kind = 0;
  inside->getStatus(kept);
  inside->getConflictKind(kind, status);
  EXPECT_EQ(kind, 5u);
  EXPECT_EQ(kept.code, -201233);
  inside->Release();
  conflicts[0]->Release();
}

}  // namespace
