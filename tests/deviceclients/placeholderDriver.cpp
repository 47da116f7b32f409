// The placeholder driver: a client that refuses device operations but answers a peer's version queries,
// and the identifier that names the driver.

#include <gtest/gtest.h>

#include <memory>

#include "qwdcl/tDummyDriver.h"
#include "qwkpwu/driverBroker.h"
#include "qwobku/objectStreams.h"
#include "qwzysl/byteStreams.h"

namespace {

using namespace nQWDCL100;
using nQWOBK100::tLongStatus;

template <class T>
std::unique_ptr<T> make(const char* name) {
  tLongStatus code = 0;
  nQWOBK100::tClass type = nQWOBK100::tClass::forName(name, code);
  EXPECT_EQ(code, 0) << name;
  return std::unique_ptr<T>(nQWOBK100::classCast<T>(type.newInstance(code)));
}

TEST(PlaceholderDriver, ClientRefusesDeviceOperationsButAnswersVersionQueries) {
  auto client = make<tDummyDriverClient>("nQWDCL100::tDummyDriverClient");
  ASSERT_TRUE(client);
  tStatus2 testing, resetting;
  client->selfTest(testing);
  client->reset(resetting);
  EXPECT_EQ(testing.code, -50150);
  EXPECT_EQ(resetting.code, -50150);

  tStatus2 asking;
  tLongStatus ignored = 0;
  auto* version = nQWOBK100::classCast<nQWZYRPCServer100::iNetworkVersion>(
      client->getInterface(nQWZYRPCServer100::iNetworkVersion::staticGetClass(ignored), asking));
  ASSERT_TRUE(version);
  std::uint32_t code = 0;
  tLongStatus status = 0;
  version->getVersion(&code, &status);
  EXPECT_EQ(code, 0x1260C001u);
  std::string product;
  version->getProductName(product, &status);
  EXPECT_EQ(product, "QW-Olvex");
  EXPECT_TRUE(
      client->getInterface(nQWHXT100::iDriverClientCompatibilityAdapter::staticGetClass(ignored), asking));
  EXPECT_FALSE(client->getInterface(nQWHXT100::iResourceIdentifier::staticGetClass(ignored), asking));
  EXPECT_EQ(asking.code, 0);
  EXPECT_EQ(status, 0);
}

TEST(PlaceholderDriver, IdentifiersOfOneGUIDAreEqualWhateverTheirKind) {
  const tSSGUID id{0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 5, 5, 5, 5}};
  auto placeholder = make<tDummyDriverGUIDIdentifier>("nQWDCL100::tDummyDriverGUIDIdentifier");
  ASSERT_TRUE(placeholder);
  placeholder->guid.value = id;
  nQWHXT100::tGUIDIdentifier plain(id);
  nQWHXT100::tGeneralIdentifier general(id);
  nQWHXT100::tGUIDIdentifier other(tSSGUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}});
  EXPECT_TRUE(placeholder->isEqual(&plain));
  EXPECT_TRUE(placeholder->isEqual(&general));
  EXPECT_FALSE(placeholder->isEqual(&other));
  EXPECT_FALSE(placeholder->isEqual(nullptr));
  EXPECT_EQ(placeholder->hash(), plain.hash());
  tLongStatus status = 0;
  std::unique_ptr<nQWOBK100::iCloneable> copy(placeholder->clone(status));
  auto* cloned = nQWOBK100::classCast<tDummyDriverGUIDIdentifier>(copy.get());
  ASSERT_TRUE(cloned);
  EXPECT_TRUE(cloned->isEqual(placeholder.get()));
}

TEST(PlaceholderDriver, IdentifierSkipsTheCountedBytesBeforeItsGUID) {
  const std::uint8_t bytes[] = {0, 0, 0, 3, 0xAA, 0xBB, 0xCC, 1,  2,  3,  4, 5,
                                6, 7, 8, 9, 10,   11,   12,   13, 14, 15, 16};
  nQWZYSL100::tArrayReader<unsigned char> view(bytes, sizeof bytes);
  nQWZYSL100::tByteArrayDataReader input(view);
  tLongStatus status = 0;
  nQWOBK100::tObjectReader reader(input, status);
  tDummyDriverGUIDIdentifier identifier;
  identifier.readExternal(reader, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(identifier.guid.value, (tSSGUID{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}}));

  nQWZYSL100::tByteArray array;
  nQWZYSL100::tByteArrayDataWriter data(array);
  nQWOBK100::tObjectWriter writer(data, status);
  identifier.writeExternal(writer, status);
  ASSERT_EQ(array.size(), 20u);
  EXPECT_EQ(array.data()[3], 0u);
  EXPECT_EQ(array.data()[4], 1u);
}

}  // namespace
