// The configuration-store accessor as a save reaches it, over stored switches.

#include "switchFixture.h"

namespace {

using namespace nTest;

template <class T>
void put(tPropertyBag& bag, tAttributeID id, const T& value) {
  // Setting an attribute that the bag already holds replaces its value. The tests use this to
  // spoil a single entry in a copy of a valid bag.
  tStatus2 status;
  bag.setValue(id, nQWAVL100::tValue<T>(value), status);
}

// The accessor returns no list but hands each object to an adder, so a small local adder counts
// the calls.
std::size_t countOf(tStorageAccessorZYS& accessor, tStorageClass storageClass, tStatus2& status) {
  struct tCounter final : tObjectIDNamePairAdder {
    std::size_t count = 0;
    void add(const tObjectIDNamePair&, tStatus2&) override { ++count; }
  } counter;
  accessor.appendObjectsForStorageClass(storageClass, counter, status);
  return counter.count;
}

TEST_F(SwitchStore, TheAccessorRefusesAnotherClassAndAFailedAddLeavesNothingBehind) {
  tStatus2 status;
  const tSwitchNames names = buildAndSave(status);
  ASSERT_EQ(status.code, 0);
  tSSGUID carrier;
  {
    tStorageSessionReaderWithLock reader(session, status);
    carrier = names.find(reader, status).carrier;
  }
  StoreAccessor store(status);
  tStorageAccessorZYS& accessor = store.accessor;
  ASSERT_EQ(status.code, 0);
  // The stored properties are the base for the cases below: each copies them and changes one
  // entry, so a refusal can only be due to that entry.
  tPropertyBag stored;
  accessor.getProperties(carrier, stored, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_TRUE(stored.contains(12119));
  EXPECT_TRUE(stored.contains(8906));

  tPropertyBag otherClass = stored;
  // This is the type of a card, so the carrier would change its class if the write were accepted.
  put(otherClass, 1585, tString(u"PXI-2810"));
  tStatus2 refused;
  EXPECT_TRUE(accessor.setProperties(carrier, otherClass, refused).isNull());
  EXPECT_EQ(refused.code, -229750);

  tPropertyBag unknownProduct = stored;
  put(unknownProduct, 1585, tString(u"PXI-0000"));
  tStatus2 unknown;
  EXPECT_TRUE(accessor.addObject(tStorageClass::TrellixCarrier, unknownProduct, unknown).isNull());
  EXPECT_EQ(unknown.code, -229750);

  // A name of the wrong kind fails the write after the instance was made: it goes again.
  tPropertyBag wrongKind = stored;
  put(wrongKind, 9553, std::uint32_t{7});
  tStatus2 failing;
  EXPECT_TRUE(accessor.addObject(tStorageClass::TrellixCarrier, wrongKind, failing).isNull());
  EXPECT_EQ(failing.code, -89000);
  // Still the one carrier from the set-up: neither the refused additions nor the instance made
  // before the failed write is left.
  EXPECT_EQ(countOf(accessor, tStorageClass::TrellixCarrier, status), 1u);

  tPropertyBag nothing;
  tStatus2 missing;
  accessor.getProperties(tSSGUID{0x12345678}, nothing, missing);
  EXPECT_EQ(missing.code, -201233);

  // Committed after all the failures, so that anything they had left pending would be stored now
  // and show up in the read that follows.
  accessor.commit(status);
  tPropertyBag after;
  accessor.getProperties(carrier, after, status);
  EXPECT_EQ(after.size(), stored.size());
  EXPECT_EQ(status.code, 0);
}

// Only the carrier is renamed. Its cards, Trellix1/1 and Trellix1/2 before, must read Frame7/1 and
// Frame7/2 after the save without being edited themselves.
TEST_F(SwitchStore, ACardIsNamedAfterItsCarrierAndFollowsItsRename) {
  tStatus2 status;
  const tSwitchNames names = buildAndSave(status);
  ASSERT_EQ(status.code, 0);
  {
    tStorageSessionWriterWithLock writer(session, status);
    const tSwitchObjects stored = names.find(writer, status);
    writer.setName(stored.carrier, tString(u"Frame7"), 0, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.code;
  }
  reopen(status);
  tStorageSessionReaderWithLock reader(session, status);
  std::vector<tString> cards;
  // The sorted variant gives the names a fixed order, which the comparison below needs.
  reader.appendObjectNamesForStorageClassSortedByName(tStorageClass::TrellixCard, cards, status);
  EXPECT_EQ(cards, (std::vector<tString>{tString(u"Frame7/1"), tString(u"Frame7/2")}));
  EXPECT_EQ(status.code, 0);
}

}  // namespace
