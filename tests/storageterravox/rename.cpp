// Renaming a device renames its banks after it, and the physical channels and channel lists that name
// the banks follow.

#include "fixture.h"
#include "qwavl/tValue.h"
#include "qwms/classes/modularProducts.h"

namespace {

using namespace nTest;
using nQWAVL100::tValue;

template <class T>
void put(tPropertyBag& bag, tAttributeID id, const T& value) {
  tStatus2 status;
  bag.setValue(id, tValue<T>(value), status);
}

tString textOf(const tStorageSessionReaderWithLock& reader, const tSSGUID& object, tAttributeID id) {
  tStatus2 status;
  tString text;
  reader.getAttributeString(object, id, text, status);
  return text;
}

TEST_F(tTerravoxFixture, RenamingADeviceRenamesItsBanksAndTheChannelsThatNameThem) {
  tStatus2 status;
  const tString device = saveDevice(kDevice3, 1, status);
  const tString other = saveDevice(kDevice3, 1, status);
  ASSERT_EQ(status.code, 0);
  {
    tStorageSessionWriterWithLock writer(session, status);
    tPropertyBag channel;
    put(channel, 8977, tString(u"Volts"));
    put(channel, 6389, tString(device.str() + u"-Bank1/ai0:1"));
    put(channel, 6271, std::int32_t{10100});
    put(channel, 1685, std::int32_t{10322});
    writer.addObject(tStorageClass::Channel, channel, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  {
    tStorageSessionWriterWithLock writer(session, status);
    writer.setName(find(tStorageClass::TerravoxDevice, device), tString(u"Rack"), 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }

  tStorageSessionBuilderAndBroker::releaseSession(session, status);
  session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
  tStorageSessionReaderWithLock reader(session, status);
  const tSSGUID renamed = find(tStorageClass::TerravoxDevice, u"Rack");
  ASSERT_FALSE(renamed.isNull());
  for (std::uint32_t number = 1; number <= 3; ++number) {
    const tSSGUID bank = nStorageSessionTerravox::getBank(reader, renamed, number, status);
    ASSERT_FALSE(bank.isNull()) << number;
    EXPECT_EQ(textOf(reader, bank, 9553), tString(u"Rack-Bank" + std::u16string(1, u'0' + number)));
    EXPECT_EQ(textOf(reader, bank, 12657), tString(u"Rack"));
  }
  const tSSGUID untouched =
      nStorageSessionTerravox::getBank(reader, find(tStorageClass::TerravoxDevice, other), 2, status);
  EXPECT_EQ(textOf(reader, untouched, 9553), tString(other.str() + u"-Bank2"));
  EXPECT_EQ(textOf(reader, find(tStorageClass::Channel, u"Volts"), 6389),
            tString(u"Rack-Bank1/ai0, Rack-Bank1/ai1"));
  EXPECT_EQ(status.code, 0);
}

TEST_F(tTerravoxFixture, APhysicalChannelOfARenamedBankTakesTheNewName) {
  tStatus2 status;
  const tString device = saveDevice(kDevice3, 1, status);
  ASSERT_EQ(status.code, 0);
  tStorageSessionWriterWithLock writer(session, status);
  const tSSGUID bank =
      nStorageSessionTerravox::getBank(writer, find(tStorageClass::TerravoxDevice, device), 3, status);
  std::vector<tSSGUID> channels;
  for (const std::u16string& name : {device.str() + u"-Bank3/ao1", device.str() + u"-Bank30/ao1"}) {
    tPropertyBag physical;
    put(physical, 10702, tString(name));
    channels.push_back(writer.addObject(tStorageClass::PhysicalChannel, physical, status));
  }
  writer.setName(find(tStorageClass::TerravoxDevice, device), tString(u"Rack"), 1, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(textOf(writer, bank, 9553), tString(u"Rack-Bank3"));
  EXPECT_EQ(textOf(writer, channels[0], 10702), tString(u"Rack-Bank3/ao1"));
  EXPECT_EQ(textOf(writer, channels[1], 10702), tString(device.str() + u"-Bank30/ao1"));
  writer.revert(status);
}

}  // namespace
