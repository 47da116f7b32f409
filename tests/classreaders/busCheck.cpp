#include <gtest/gtest.h>

#include "fixture.h"
#include "qwmarlet/raise.h"
#include "qwms/classReaders/tIllegalStateCheckBus.h"

namespace {

using namespace nTest;
using enum tStorageClass;

const tSSGUID kPCIClass{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
const tSSGUID kPXIClass{0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}};
// Its class lets several devices share addresses.
const tSSGUID kSharedNetworkClass{
    0x65A74FAA, 0x60AA, 0x5151, {0xAE, 0xC3, 0x39, 0xD5, 0x2D, 0x65, 0x9A, 0xA8}};
// Its class has only the first interface kind.
const tSSGUID kNetworkClass{0xB52D7E40, 0x1C8F, 0x5A63, {0x9D, 0x47, 0x2E, 0x6A, 0x0F, 0x83, 0xC5, 0xD1}};

using tAttributes = std::vector<tAttributeID>;
const tAttributes kAllNetworkAttributes{8998,  10891, 12228, 12233, 12234, 12238,
                                        10892, 12200, 12201, 10893, 12258};

struct tNetwork {
  std::u16string_view name = u"box";
  std::u16string_view address = u"10.0.0.1";
  std::u16string_view setting = u"auto";
  std::u16string_view identifier = u"id-1";
  std::u16string_view secondAddress = u"10.0.1.1";
};

class BusCheck : public tReaderFixture {
 protected:
  void SetUp() override { _writer = std::make_unique<tStorageSessionWriterWithLock>(session(), _status); }
  void TearDown() override {
    _writer.reset();
    tReaderFixture::TearDown();
    _sessions.clear();
  }

  /// A device of the class with its network settings; an empty text leaves the attribute out, "-" stores
  /// it empty.
  tSSGUID add(std::u16string_view device, const tSSGUID& classID, const tNetwork& network,
              std::uint32_t simulated = 0) {
    tPropertyBag bag;
    setText(bag, 9553, device);
    set(bag, 10688, classID);
    set(bag, 8906, simulated);
    const std::pair<tAttributeID, std::u16string_view> texts[] = {{10891, network.name},
                                                                  {10892, network.address},
                                                                  {12200, network.setting},
                                                                  {12201, network.identifier},
                                                                  {10893, network.secondAddress}};
    for (const auto& [id, text] : texts)
      if (!text.empty()) setText(bag, id, text == u"-" ? u"" : text);
    tStatus2 status;
    const tSSGUID object = _writer->addObject(Device, bag, status);
    EXPECT_EQ(status.code, 0);
    return object;
  }

  struct tFinding {
    std::uint32_t illegal;
    std::int32_t code;
    std::vector<tUsage> usages;
    std::vector<tAttributeID> attributes;
  };
  tFinding check(const tSSGUID& object, const tSSGUID& classID) {
    tStatus2 status, description;
    const tIllegalStateCheckBus bus(classID,
                                    tIllegalStateCheckBus::getBusStrategy(*_writer, classID, status));
    const std::uint32_t illegal = bus.isInIllegalState(*_writer, object, description, status);
    EXPECT_EQ(status.code, 0);
    return {illegal, description.code, usagesOf(description), attributesOf(description)};
  }

  static std::vector<tAttributeID> attributesOf(const tStatus2& status) {
    std::vector<tAttributeID> ids;
    const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
    if (!description) return ids;
    for (std::uint32_t index = 0; index < description->getNumberOfReportItems(); ++index) {
      if (auto* id = description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(index))
        ids.push_back(id->attributeID);
    }
    return ids;
  }

  tStatus2 _status;
  std::unique_ptr<tStorageSessionWriterWithLock> _writer;
};

TEST_F(BusCheck, ChoosesTheStrategyFromTheBusTypeOfTheClass) {
  const struct {
    const char* what;
    tSSGUID classID;
    std::int32_t code;
    const char* strategy;
  } cases[] = {
      {"PCI", kPCIClass, 0, "pci"},
      {"network", kSharedNetworkClass, 0, "tcpip"},
      {"PXI, which no strategy serves", kPXIClass, -229750, "null"},
  };
  for (const auto& [what, classID, code, strategy] : cases) {
    tStatus2 status;
    const iBusStrategy& chosen = tIllegalStateCheckBus::getBusStrategy(*_writer, classID, status);
    EXPECT_EQ(status.code, code) << what;
    const char* kind = dynamic_cast<const tPCIBusStrategy*>(&chosen)     ? "pci"
                       : dynamic_cast<const tTCPIPBusStrategy*>(&chosen) ? "tcpip"
                       : dynamic_cast<const tNullBusStrategy*>(&chosen)  ? "null"
                                                                         : "?";
    EXPECT_STREQ(kind, strategy) << what;
  }
}

TEST_F(BusCheck, AnUnreadableBusTypeKeepsItsFailureAndGivesTheNullStrategy) {
  tStatus2 status;
  const iBusStrategy& chosen = tIllegalStateCheckBus::getBusStrategy(*_writer, tSSGUID{77}, status);
  EXPECT_NE(status.code, 0);
  EXPECT_NE(status.code, -229750);
  EXPECT_NE(dynamic_cast<const tNullBusStrategy*>(&chosen), nullptr);

  tStatus2 failed;
  nQWKVRF100::raise(failed, -50150);
  EXPECT_NE(dynamic_cast<const tNullBusStrategy*>(
                &tIllegalStateCheckBus::getBusStrategy(*_writer, kPCIClass, failed)),
            nullptr);
  EXPECT_EQ(failed.code, -50150);
}

TEST_F(BusCheck, EachStrategyListsTheAttributesItReads) {
  const tSSGUID dev = add(u"Dev1", kSharedNetworkClass, {});
  const struct {
    tSSGUID classID;
    tAttributes expected;
  } cases[] = {
      {kPCIClass, {8999, 9000}},
      {kPXIClass, {}},
      // The class names no interface kinds, so both kinds' attributes are read.
      {kSharedNetworkClass, kAllNetworkAttributes},
  };
  for (const auto& [classID, expected] : cases) {
    tStatus2 status;
    const tIllegalStateCheckBus bus(classID,
                                    tIllegalStateCheckBus::getBusStrategy(*_writer, classID, status));
    tAttributes throughCheck{1}, direct{1};
    tStatus2 own;
    bus.appendCheckedAttributes(*_writer, dev, throughCheck, own);
    bus.busStrategy().appendCheckedAttributes(*_writer, dev, classID, direct, own);
    EXPECT_EQ(own.code, 0);
    tAttributes withLeading{1};
    withLeading.insert(withLeading.end(), expected.begin(), expected.end());
    EXPECT_EQ(throughCheck, withLeading);
    EXPECT_EQ(direct, withLeading);
  }
}

TEST_F(BusCheck, ANetworkDeviceNeedsItsNetworkAttributes) {
  auto withBus = [&](tSSGUID object, std::int32_t bus) {
    tStatus2 status;
    _writer->setAttributeI32(object, 8998, bus, status);
    EXPECT_EQ(status.code, 0);
    return object;
  };
  const struct {
    const char* what;
    tSSGUID object;
    tFinding expected;
  } cases[] = {
      {"all there", add(u"A", kSharedNetworkClass, {}), {0, 0, {}, {}}},
      {"its own bus type is the network's",
       withBus(add(u"B", kSharedNetworkClass, {}), 14828),
       {0, 0, {}, {}}},
      {"its own bus type is another",
       withBus(add(u"C", kSharedNetworkClass, {}), 12582),
       {1, -200077, {43, 19}, {8998}}},
      {"no name", add(u"D", kSharedNetworkClass, {.name = {}}), {1, -201039, {43}, {10891}}},
      {"no address", add(u"E", kSharedNetworkClass, {.address = {}}), {1, -201039, {43}, {10892}}},
      {"no setting", add(u"F", kSharedNetworkClass, {.setting = {}}), {1, -201039, {43}, {12200}}},
      {"an empty setting", add(u"G", kSharedNetworkClass, {.setting = u"-"}), {1, -201039, {43}, {12200}}},
      {"no second address",
       add(u"H", kSharedNetworkClass, {.secondAddress = {}}),
       {1, -201039, {43, 43}, {10893, 12258}}},
      {"empty addresses only skip the comparison",
       add(u"I", kSharedNetworkClass, {.address = u"-", .secondAddress = u"-"}),
       {0, 0, {}, {}}},
      {"no identifier", add(u"J", kSharedNetworkClass, {.identifier = {}}), {0, 0, {}, {}}},
  };
  for (const auto& [what, object, expected] : cases) {
    const tFinding found = check(object, kSharedNetworkClass);
    EXPECT_EQ(found.illegal, expected.illegal) << what;
    EXPECT_EQ(found.code, expected.code) << what;
    EXPECT_EQ(found.usages, expected.usages) << what;
    EXPECT_EQ(found.attributes, expected.attributes) << what;
  }
}

TEST_F(BusCheck, AnAddressMayNotBeTakenByAnotherDeviceOfTheClass) {
  const tNetwork mine{u"box", u"10.0.0.1", u"auto", u"id-1", u"10.0.1.1"};
  const struct {
    const char* what;
    tNetwork peer;
    tSSGUID peerClass;
    std::uint32_t peerSimulated;
    std::int32_t code;
    tAttributes attributes;
  } cases[] = {
      {"nothing shared", {u"other", u"10.0.0.2", u"auto", u"id-2", u"10.0.1.2"}, kNetworkClass, 0, 0, {}},
      {"the name, in other case",
       {u"BOX", u"10.0.0.2", u"auto", u"id-2", u"10.0.1.2"},
       kNetworkClass,
       0,
       -201369,
       {10891}},
      {"the address",
       {u"other", u"10.0.0.1", u"auto", u"id-2", u"10.0.1.2"},
       kNetworkClass,
       0,
       -201370,
       {10892}},
      // The class has no second interface, so second addresses are neither read nor compared.
      {"the address as its unused second",
       {u"other", u"10.0.0.2", u"auto", u"id-2", u"10.0.0.1"},
       kNetworkClass,
       0,
       0,
       {}},
      {"the unused second address",
       {u"other", u"10.0.0.2", u"auto", u"id-2", u"10.0.1.1"},
       kNetworkClass,
       0,
       0,
       {}},
      {"an unset address", {u"other", u"0.0.0.0", u"auto", u"id-2", u"10.0.1.2"}, kNetworkClass, 0, 0, {}},
      {"the identifier",
       {u"other", u"10.0.0.2", u"auto", u"id-1", u"10.0.1.2"},
       kNetworkClass,
       0,
       -201371,
       {12201}},
      {"everything, but simulated", mine, kNetworkClass, 1, 0, {}},
      {"everything, but of another class", mine, kSharedNetworkClass, 0, 0, {}},
  };
  for (const auto& [what, peer, peerClass, peerSimulated, code, attributes] : cases) {
    SCOPED_TRACE(what);
    TearDown();
    SetUp();
    const tSSGUID dev = add(u"Dev1", kNetworkClass, mine);
    add(u"Dev2", peerClass, peer, peerSimulated);
    const tFinding found = check(dev, kNetworkClass);
    EXPECT_EQ(found.illegal, code != 0 ? 1u : 0u);
    EXPECT_EQ(found.code, code);
    EXPECT_EQ(found.attributes, attributes);
  }
}

TEST_F(BusCheck, UnsetAddressesNeverCollide) {
  const tNetwork unset{u"box", u"0.0.0.0", u"auto", u"id-1", u""};
  const tSSGUID dev = add(u"Dev1", kNetworkClass, unset);
  add(u"Dev2", kNetworkClass, {u"other", u"0.0.0.0", u"auto", u"id-2", u""});
  const tFinding found = check(dev, kNetworkClass);
  EXPECT_EQ(found.illegal, 0u);
  EXPECT_EQ(found.code, 0);
}

TEST_F(BusCheck, ASimulatedDeviceOrASharingClassIsNotComparedWithOthers) {
  const struct {
    const char* what;
    tSSGUID classID;
    std::uint32_t simulated;
    std::int32_t code;
  } cases[] = {
      {"a real device", kNetworkClass, 0, -201369},
      {"a simulated device", kNetworkClass, 1, 0},
      {"a class whose devices may share", kSharedNetworkClass, 0, 0},
  };
  for (const auto& [what, classID, simulated, code] : cases) {
    SCOPED_TRACE(what);
    TearDown();
    SetUp();
    const tSSGUID dev = add(u"Dev1", classID, {}, simulated);
    add(u"Dev2", classID, {});
    EXPECT_EQ(check(dev, classID).code, code);
  }
}

}  // namespace
