// Switch carriers, their cards and switch devices in the configuration store of this machine.

#include "switchFixture.h"

namespace {

using namespace nTest;

// Reads the whole tree back by name after reopening, so that parents, children and attributes come
// from the store and not from the session that built them.
TEST_F(SwitchStore, ASimulatedCarrierWithADeviceAndTwoCardsIsStoredAndReadBackInANewSession) {
  tStatus2 status;
  const tSwitchNames names = buildAndSave(status);
  ASSERT_EQ(status.code, 0) << status.code;
  reopen(status);
  tStorageSessionReaderWithLock reader(session, status);
  const tSwitchObjects made = names.find(reader, status);
  ASSERT_EQ(status.code, 0) << status.code;

  tString carrierName, deviceName, cardName;
  reader.getName(made.carrier, carrierName, status);
  reader.getName(made.device, deviceName, status);
  reader.getName(made.secondCard, cardName, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(reader.getStorageClassForObject(made.carrier, status), tStorageClass::TrellixCarrier);
  EXPECT_EQ(reader.getStorageClassForObject(made.device, status), tStorageClass::TrellixDevice);
  EXPECT_EQ(reader.getStorageClassForObject(made.firstCard, status), tStorageClass::TrellixCard);
  EXPECT_EQ(carrierName.str(), u"Trellix1");
  EXPECT_EQ(deviceName.str(), u"Dev1");
  // A card has no free name: it is made of the carrier's name, a slash and the slot, here
  // Trellix1/2.
  EXPECT_EQ(cardName.str(), carrierName.str() + u"/2");
  EXPECT_EQ(nStorageSessionMultiClass::getProductNumberForAPI(reader, made.carrier, status), 31801u);
  EXPECT_EQ(nStorageSessionMultiClass::getProductNumberForAPI(reader, made.secondCard, status), 31802u);
  // The tree has three levels. A card's parent is its switch device, the device's parent is the
  // carrier, and the carrier has none, which gives a null GUID without an error.
  tSSGUID parent;
  reader.getParent(made.carrier, parent, status);
  EXPECT_TRUE(parent.isNull());
  reader.getParent(made.secondCard, parent, status);
  EXPECT_EQ(parent, made.device);
  reader.getParent(made.device, parent, status);
  EXPECT_EQ(parent, made.carrier);
  std::vector<tSSGUID> children;
  reader.getChildren(made.device, children, status);
  // The comparison includes the order: the card in slot 1 comes before the one in slot 2.
  EXPECT_EQ(children, (std::vector<tSSGUID>{made.firstCard, made.secondCard}));
  tSSGUID classID;
  reader.getClassIDForObject(made.carrier, classID, status);
  EXPECT_EQ(classID, kCarrierProduct);
  EXPECT_EQ(reader.isSimulated(made.carrier, status), 1u);
  EXPECT_EQ(reader.getAttributeU32(made.carrier, 9001, status), 2u);
  EXPECT_EQ(reader.getAttributeU32(made.secondCard, 12122, status), 2u);
  // A card refers to its carrier and its device by name, so these texts must equal the names read
  // above for the links to hold.
  tString carrierOfCard, deviceOfCard, topology;
  reader.getAttributeString(made.secondCard, 12121, carrierOfCard, status);
  reader.getAttributeString(made.secondCard, 12120, deviceOfCard, status);
  reader.getAttributeString(made.secondCard, 6461, topology, status);
  EXPECT_EQ(carrierOfCard, carrierName);
  EXPECT_EQ(deviceOfCard, deviceName);
  EXPECT_EQ(topology.str(), u"1-Wire 16x1");
  EXPECT_EQ(status.code, 0);
}

}  // namespace
