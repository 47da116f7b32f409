// Switch operations and attributes through the loaded switch service, on a simulated switch of the
// catalogue: a carrier with one switch device of two 16-channel multiplexer cards.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <thread>

#include "qwkvra/attributes/hardwareObjects.h"
#include "qwkvra/storageClasses.h"
#include "qwmsai/switches/switchOperations.h"
#include "qwmsai/switches/tDynamicLibLoader.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwsdxu/tStatus2Description.h"
#include "support/childProcess.h"
#include "support/englishReport.h"
#include "support/installationWithout.h"
#include "switchFixture.h"

namespace {

using namespace nTest;
using namespace nQWMSAI100;

std::string narrow(std::u16string_view text) { return {text.begin(), text.end()}; }
std::u16string narrowToWide(std::string_view text) { return {text.begin(), text.end()}; }

class SimulatedSwitch : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    name = saveSimulatedSwitch(2, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  // The broker's own hold on this machine's store goes with the test's home folder, and the relays' state
  // with the switch service, so that a next test in this process starts as in a process of its own.
  void TearDown() override {
    EXPECT_EQ(clearCaches(), 0);
    tStatus2 status;
    EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  }
  tString item(std::u16string_view what) const { return tString(name.str() + u"/" + std::u16string(what)); }

  tString name;
};

TEST_F(SimulatedSwitch, ClosingARelayChangesItsPositionAndCountAndTheServiceLoadsAgainAfterClearCaches) {
  tStatus2 status;
  const tString relay = item(u"k3");
  std::int32_t position = -1;
  std::uint32_t count = 7;
  MAPISwitchGetSingleRelayPosition(relay, position, status);
  MAPISwitchGetSingleRelayCount(relay, count, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(position, 0);
  EXPECT_EQ(count, 0u);
  for (std::uint32_t closing = 1; closing <= 2; ++closing) {
    MAPISwitchCloseRelays(relay, 1, status);
    MAPISwitchGetSingleRelayPosition(relay, position, status);
    MAPISwitchGetSingleRelayCount(relay, count, status);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(count, closing);
    MAPISwitchOpenRelays(relay, 1, status);
    MAPISwitchGetSingleRelayPosition(relay, position, status);
    EXPECT_EQ(position, 0);
  }
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(clearCaches(), 0);
  // A new load of the service, which starts from the store again.
  MAPISwitchGetSingleRelayCount(relay, count, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(count, 0u);
}

/// Deletes the switch device of that name and its cards from this machine's store.
void deleteSimulatedSwitch(const tString& device, tStatus2& status) {
  iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
  {
    tStorageSessionWriterWithLock writer(session, status);
    std::vector<tSSGUID> cards;
    writer.appendObjectsForStorageClass(nQWKVRA100::tStorageClass::TrellixCard, cards, status);
    for (const tSSGUID& card : cards) {
      tString owner;
      writer.getAttributeString(card, kAttrTrellixCardDevice, owner, status);
      if (owner == device) writer.deleteObject(card, 0, status);
    }
    tSSGUID found{};
    writer.getObjectGUIDFromName(nQWKVRA100::tStorageClass::TrellixDevice, device, found, status);
    writer.deleteObject(found, 0, status);
    writer.save(status);
  }
  tStorageSessionBuilderAndBroker::releaseSession(session, status);
}

TEST_F(SimulatedSwitch, ASwitchMadeAgainUnderItsNameHasTheLayoutOfTheStoreAndStartsAfresh) {
  tStatus2 status;
  std::uint32_t relays = 0;
  MAPISwitchCloseRelays(item(u"k3"), 1, status);
  get18E6(name, relays, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  ASSERT_EQ(relays, 32u);
  // Made again with more cards and then with fewer, under the same name: the service follows each.
  for (const std::uint32_t cards : {3u, 1u}) {
    SCOPED_TRACE(cards);
    tStatus2 status;
    deleteSimulatedSwitch(name, status);
    EXPECT_EQ(saveSimulatedSwitch(cards, status), name);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    const std::uint32_t expected = 16 * cards;
    get18E6(name, relays, status);
    EXPECT_EQ(relays, expected);
    const tString last = item(u"k" + narrowToWide(std::to_string(expected - 1)));
    MAPISwitchCloseRelays(last, 1, status);
    std::int32_t position = -1;
    std::uint32_t count = 7;
    MAPISwitchGetSingleRelayPosition(last, position, status);
    EXPECT_EQ(position, 1);
    // The relay closed on the deleted switch is not closed on the new one.
    MAPISwitchGetSingleRelayPosition(item(u"k3"), position, status);
    MAPISwitchGetSingleRelayCount(item(u"k3"), count, status);
    EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    EXPECT_EQ(position, 0);
    EXPECT_EQ(count, 0u);
    tStatus2 beyond;
    MAPISwitchCloseRelays(item(u"k" + narrowToWide(std::to_string(expected))), 1, beyond);
    EXPECT_EQ(beyond.code, -200180);
  }
  // A change of the store that leaves the switch alone leaves its relays as they are.
  MAPISwitchCloseRelays(item(u"k3"), 1, status);
  EXPECT_NE(saveSimulatedSwitch(1, status), name);
  std::int32_t position = -1;
  MAPISwitchGetSingleRelayPosition(item(u"k3"), position, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(position, 1);
  // A switch deleted from the store is no switch any more.
  deleteSimulatedSwitch(name, status);
  ASSERT_EQ(status.code, 0);
  tStatus2 gone;
  MAPISwitchCloseRelays(item(u"k0"), 1, gone);
  EXPECT_EQ(gone.code, -200193);
}

/// Gives the stored switch device of that name another name.
void renameSimulatedSwitch(const tString& device, const tString& newName, tStatus2& status) {
  iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
  {
    tStorageSessionWriterWithLock writer(session, status);
    tSSGUID found{};
    writer.getObjectGUIDFromName(nQWKVRA100::tStorageClass::TrellixDevice, device, found, status);
    writer.setName(found, newName, 1, status);
    writer.save(status);
  }
  tStorageSessionBuilderAndBroker::releaseSession(session, status);
}

TEST_F(SimulatedSwitch, ARenamedSwitchKeepsItsRelaysUnderItsNewName) {
  tStatus2 status;
  MAPISwitchCloseRelays(item(u"k3"), 1, status);
  MAPISwitchConnect(item(u"ch20"), item(u"com1"), 1, status);
  MAPISwitchOpenRelays(item(u"k20"), 1, status);
  renameSimulatedSwitch(name, tString(u"Renamed"), status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // The relays did not move: they read back as they are, with the closings that they made.
  std::vector<std::int32_t> positions;
  std::vector<std::uint32_t> counts;
  MAPISwitchGetMultipleRelayPositions(tString(u"Renamed/k3, Renamed/k20, Renamed/k0"), positions, status);
  MAPISwitchGetMultipleRelayCounts(tString(u"Renamed/k3, Renamed/k20, Renamed/k0"), counts, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(positions, (std::vector<std::int32_t>{1, 0, 0}));
  EXPECT_EQ(counts, (std::vector<std::uint32_t>{1, 1, 0}));
  tStatus2 old;
  std::int32_t position = -1;
  MAPISwitchGetSingleRelayPosition(item(u"k3"), position, old);
  EXPECT_EQ(old.code, -200193);
  // A new switch under the old name is another switch, which starts with its relays open.
  EXPECT_EQ(saveSimulatedSwitch(1, status), name);
  MAPISwitchGetSingleRelayPosition(item(u"k3"), position, status);
  EXPECT_EQ(position, 0);
  MAPISwitchGetSingleRelayPosition(tString(u"Renamed/k3"), position, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(position, 1);
}

TEST_F(SimulatedSwitch, ChannelsConnectThroughTheRelayOfTheirCardAndListsReadBack) {
  tStatus2 status;
  MAPISwitchConnect(item(u"ch17"), item(u"com1"), 1, status);
  MAPISwitchConnectMultiple(item(u"ch0").str() + u"->" + item(u"com0").str() + u", " + item(u"ch2").str() +
                                u"->" + item(u"com0").str(),
                            1, status);
  std::vector<std::int32_t> positions;
  std::vector<std::uint32_t> counts;
  MAPISwitchGetMultipleRelayPositions(item(u"k0:2").str() + u"," + item(u"k17").str(), positions, status);
  MAPISwitchGetMultipleRelayCounts(item(u"k0:2").str() + u"," + item(u"k17").str(), counts, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(positions, (std::vector<std::int32_t>{1, 0, 1, 1}));
  EXPECT_EQ(counts, (std::vector<std::uint32_t>{1, 0, 1, 1}));
  tString path;
  std::int32_t pathStatus = -1;
  MAPISwitchFindPath(item(u"ch5"), item(u"com0"), path, pathStatus, status);
  EXPECT_EQ(pathStatus, 0);
  MAPISwitchFindPath(item(u"ch0"), item(u"com0"), path, pathStatus, status);
  EXPECT_EQ(pathStatus, 1);
  MAPISwitchFindPath(item(u"ch5"), item(u"com1"), path, pathStatus, status);  // another card's common
  EXPECT_EQ(pathStatus, 2);
  MAPISwitchDisconnectAll(name, 1, status);
  MAPISwitchGetMultipleRelayPositions(item(u"k0:2"), positions, status);
  EXPECT_EQ(positions, (std::vector<std::int32_t>{0, 0, 0}));
  EXPECT_EQ(status.code, 0);

  const struct {
    std::u16string relay;
    std::int32_t code;
  } refusals[] = {{item(u"k32").str(), -200180}, {u"NoSwitch/k0", -200193}, {u"k0", -200180}};
  for (const auto& [relay, code] : refusals) {
    tStatus2 refused;
    MAPISwitchCloseRelays(relay, 1, refused);
    EXPECT_EQ(refused.code, code);
  }
}

TEST_F(SimulatedSwitch, NamesThatTheSwitchDoesNotHaveAreUnknownAndUnjoinedChannelsHaveNoPath) {
  const struct {
    const char16_t* first;
    const char16_t* second;
    std::int32_t code;
    const char16_t* named;
  } cases[] = {
      {u"ch99", u"com0", -200180, u"ch99"}, {u"com0", u"ch32", -200180, u"ch32"},
      {u"ch0", u"com2", -200180, u"com2"},  {u"k0", u"com0", -200180, u"k0"},
      {u"ch5", u"com1", -200182, nullptr},  {u"ch0", u"ch1", -200182, nullptr},
  };
  for (const auto& [first, second, code, named] : cases) {
    const std::string label = narrow(std::u16string(first) + u"->" + second);
    tStatus2 connecting;
    MAPISwitchConnect(item(first), item(second), 1, connecting);
    EXPECT_EQ(connecting.code, code) << label;
    tStatus2 finding;
    tString path;
    std::int32_t pathStatus = -1;
    MAPISwitchFindPath(item(first), item(second), path, pathStatus, finding);
    // An unknown name is an error of the look-up too; an unjoined pair is an answer.
    EXPECT_EQ(finding.code, code == -200180 ? code : 0) << label;
    if (!named) continue;
    const auto* description =
        dynamic_cast<const nQWSDX100::tStatus2Description*>(connecting.getDescription());
    ASSERT_TRUE(description) << label;
    const auto* text =
        description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(0);
    ASSERT_TRUE(text) << label;
    EXPECT_EQ(text->values.front(), item(named).str()) << label;
  }
  std::vector<std::int32_t> positions;
  tStatus2 status;
  MAPISwitchGetMultipleRelayPositions(item(u"k0:31"), positions, status);
  EXPECT_EQ(positions, std::vector<std::int32_t>(32, 0));
}

TEST_F(SimulatedSwitch, ListsThatNameNothingAreRefused) {
  const std::u16string commas(100000, u',');
  const struct {
    const char* name;
    void (*call)(const tString&, tStatus2&);
  } calls[] = {
      {"close", [](const tString& list, tStatus2& s) { MAPISwitchCloseRelays(list, 1, s); }},
      {"open", [](const tString& list, tStatus2& s) { MAPISwitchOpenRelays(list, 1, s); }},
      {"positions",
       [](const tString& list, tStatus2& s) {
         std::vector<std::int32_t> positions;
         MAPISwitchGetMultipleRelayPositions(list, positions, s);
       }},
      {"connect", [](const tString& list, tStatus2& s) { MAPISwitchConnectMultiple(list, 1, s); }},
      {"disconnect", [](const tString& list, tStatus2& s) { MAPISwitchDisconnectMultiple(list, 1, s); }},
  };
  for (const auto& [name, call] : calls) {
    for (const std::u16string& list : {std::u16string(), std::u16string(u" "), commas}) {
      tStatus2 status;
      call(tString(list), status);
      EXPECT_EQ(status.code, -200626) << name << " of " << list.size() << " characters";
      // The report quotes the start of a long list, and says that it goes on.
      const std::string report = englishReport(status);
      EXPECT_LT(report.size(), 1000u) << name;
      if (list == commas) {
        EXPECT_NE(report.find(",,,,..."), std::string::npos) << name << ": " << report.substr(0, 200);
      }
    }
  }
}

TEST_F(SimulatedSwitch, AListWithOneRefusedNameMovesNoRelayAndLeavesTheCallersValues) {
  // k1 and k3 closed beforehand, so that an opening list shows what it did as clearly as a closing one.
  tStatus2 status;
  MAPISwitchCloseRelays(item(u"k1").str() + u"," + item(u"k3").str(), 1, status);
  ASSERT_EQ(status.code, 0);
  const std::u16string bad = item(u"ch99").str() + u"->" + item(u"com0").str();
  const struct {
    const char* name;
    std::u16string list;
    void (*call)(const tString&, tStatus2&);
    std::int32_t code;
  } calls[] = {
      {"connect", item(u"ch0").str() + u"->" + item(u"com0").str() + u", " + bad,
       [](const tString& list, tStatus2& s) { MAPISwitchConnectMultiple(list, 1, s); }, -200180},
      {"connect unjoined",
       item(u"ch2").str() + u"->" + item(u"com0").str() + u", " + item(u"ch5").str() + u"->" +
           item(u"com1").str(),
       [](const tString& list, tStatus2& s) { MAPISwitchConnectMultiple(list, 1, s); }, -200182},
      {"disconnect", item(u"ch1").str() + u"->" + item(u"com0").str() + u", " + bad,
       [](const tString& list, tStatus2& s) { MAPISwitchDisconnectMultiple(list, 1, s); }, -200180},
      {"close", item(u"k0").str() + u"," + item(u"k99").str(),
       [](const tString& list, tStatus2& s) { MAPISwitchCloseRelays(list, 1, s); }, -200180},
      {"open", item(u"k3").str() + u"," + item(u"k99").str(),
       [](const tString& list, tStatus2& s) { MAPISwitchOpenRelays(list, 1, s); }, -200180},
  };
  const tString relays(item(u"k0:3"));
  for (const auto& [name, list, call, code] : calls) {
    tStatus2 refused;
    call(tString(list), refused);
    EXPECT_EQ(refused.code, code) << name;
    std::vector<std::int32_t> positions;
    std::vector<std::uint32_t> counts;
    MAPISwitchGetMultipleRelayPositions(relays, positions, status);
    MAPISwitchGetMultipleRelayCounts(relays, counts, status);
    EXPECT_EQ(positions, (std::vector<std::int32_t>{0, 1, 0, 1})) << name;
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{0, 1, 0, 1})) << name;
  }
  // A refused read hands back nothing of what it had read before the name that it refused.
  std::vector<std::int32_t> positions{7};
  std::vector<std::uint32_t> counts{7};
  const tString refusedRead(item(u"k1").str() + u"," + item(u"k99").str());
  tStatus2 readingPositions, readingCounts;
  MAPISwitchGetMultipleRelayPositions(refusedRead, positions, readingPositions);
  MAPISwitchGetMultipleRelayCounts(refusedRead, counts, readingCounts);
  EXPECT_EQ(readingPositions.code, -200180);
  EXPECT_EQ(readingCounts.code, -200180);
  EXPECT_EQ(positions, std::vector<std::int32_t>{7});
  EXPECT_EQ(counts, std::vector<std::uint32_t>{7});
  EXPECT_EQ(status.code, 0);
}

TEST_F(SimulatedSwitch, ASingleRelayQueryThatNamesSeveralRelaysIsRefusedAndLeavesTheCallersValue) {
  // k1 closed once, k0 open: an answer for one of them would look like the other's.
  tStatus2 status;
  MAPISwitchCloseRelays(item(u"k1"), 1, status);
  ASSERT_EQ(status.code, 0);
  for (const std::u16string& relays : {item(u"k0").str() + u", " + item(u"k1").str(), item(u"k0:1").str()}) {
    SCOPED_TRACE(narrow(relays));
    std::int32_t position = 7;
    std::uint32_t count = 7;
    tStatus2 positionRefused, countRefused;
    MAPISwitchGetSingleRelayPosition(tString(relays), position, positionRefused);
    MAPISwitchGetSingleRelayCount(tString(relays), count, countRefused);
    for (const tStatus2* refused : {&positionRefused, &countRefused}) {
      EXPECT_EQ(refused->code, -200180);
      EXPECT_NE(englishReport(*refused).find("Device: " + narrow(relays) + "\n"), std::string::npos)
          << englishReport(*refused);
    }
    EXPECT_EQ(position, 7);
    EXPECT_EQ(count, 7u);
  }
  // One relay, with or without spaces around it, is answered.
  std::int32_t position = 0;
  std::uint32_t count = 0;
  MAPISwitchGetSingleRelayPosition(tString(u" " + item(u"k1").str()), position, status);
  MAPISwitchGetSingleRelayCount(item(u"k1"), count, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(count, 1u);
}

TEST_F(SimulatedSwitch, AUsageOfAChannelThatTheSwitchDoesNotHaveIsRefusedAndNotKept) {
  for (const char16_t* channel : {u"ch32", u"com2", u"k3", u"ch"}) {
    tStatus2 setting, reading;
    set18E4(item(channel), 3, setting);
    EXPECT_EQ(setting.code, -200180) << narrow(channel);
    std::int32_t usage = 42;
    get18E4(item(channel), usage, reading);
    EXPECT_EQ(reading.code, -200180) << narrow(channel);
    EXPECT_EQ(usage, 42) << narrow(channel);
  }
  tStatus2 status;
  std::int32_t usage = 0;
  set18E4(item(u"com1"), 3, status);
  get18E4(item(u"com1"), usage, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(usage, 3);
}

TEST_F(SimulatedSwitch, AttributesGoToTheServiceWithoutTheHostSuffixAndSetsShowInLaterReads) {
  tStatus2 status;
  const tString remote(name.str() + u"::||::hostname=lab7");
  std::uint32_t relays = 0, channels = 0, rows = 0, columns = 0, wires = 0;
  tString relayNames, channelNames, topology;
  get18E6(remote, relays, status);
  get18E8(name, channels, status);
  get18E9(name, rows, status);
  get18EA(name, columns, status);
  get18E5(name, wires, status);
  get17DC(name, relayNames, status);
  get18E7(name, channelNames, status);
  get193D(name, topology, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(relays, 32u);
  EXPECT_EQ(channels, 34u);
  EXPECT_EQ(rows, 32u);
  EXPECT_EQ(columns, 2u);
  EXPECT_EQ(wires, 1u);
  EXPECT_EQ(relayNames, u"k0:31");
  EXPECT_EQ(channelNames, u"ch0:31, com0:1");
  EXPECT_EQ(topology, u"1-Wire 16x1");

  set1244(remote, 0.25, status);
  set17DA(name, 1, status);
  set2F9E(name, 1, status);
  set18E4(item(u"ch4"), 3, status);
  double settling = 0;
  std::uint32_t autoConnect = 0, sharing = 0;
  std::int32_t usage = 0, untouched = 42;
  get1244(name, settling, status);
  get17DA(name, autoConnect, status);
  get2F9E(name, sharing, status);
  get18E4(item(u"ch4"), usage, status);
  get18E4(item(u"ch5"), untouched, status);  // a channel that was never given a usage
  EXPECT_EQ(settling, 0.25);
  EXPECT_EQ(autoConnect, 1u);
  EXPECT_EQ(sharing, 1u);
  EXPECT_EQ(usage, 3);
  EXPECT_EQ(untouched, 42);

  // The read-only properties are told apart by their place among the IDs: 0x650 and 0x651 come tenth and
  // eleventh.
  double tenth = 0, eleventh = 0;
  get650(name, tenth, status);
  get651(name, eleventh, status);
  EXPECT_EQ(tenth, 0.0005);
  EXPECT_EQ(eleventh, 1e8);

  // Topologies are named regardless of case, and read back as the product spells them.
  MAPISwitchSetTopologyAndReset(name, u"2-wire 8X1", status);
  get18E6(name, relays, status);
  get18E5(name, wires, status);
  EXPECT_EQ(relays, 16u);
  EXPECT_EQ(wires, 2u);
  EXPECT_EQ(status.code, 0);
  // A topology that the switch's product does not offer is refused, and the switch stays as it was.
  // Its report names the switch, the topology asked for, and those that the switch offers.
  for (const char16_t* wanted : {u"Matrix", u"3-Wire 99x9", u"1-Wire 4x4"}) {
    tStatus2 refused;
    MAPISwitchSetTopologyAndReset(name, wanted, refused);
    EXPECT_EQ(refused.code, -200181) << narrow(wanted);
    const std::string report = englishReport(refused);
    for (const std::string& line :
         {"Device: " + narrow(name.str()) + "\n", "Topology: " + narrow(wanted) + "\n",
          std::string("Allowed values: 1-Wire 16x1, 2-Wire 8x1\n")})
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  }
  get193D(name, topology, status);
  get18E9(name, rows, status);
  EXPECT_EQ(topology, u"2-Wire 8x1");
  EXPECT_EQ(rows, 16u);
  tStatus2 missing;
  std::int32_t position = 0;
  MAPISwitchGetSingleRelayPosition(item(u"k16"), position, missing);
  EXPECT_EQ(missing.code, -200180);
}

TEST_F(SimulatedSwitch, ASettlingTimeThatNoRelayCanKeepIsRefusedAndTheEarlierOneStays) {
  tStatus2 status;
  set1244(name, 0.25, status);
  ASSERT_EQ(status.code, 0);
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInfinity = std::numeric_limits<double>::infinity();
  const struct {
    double seconds;
    const char* requested;
  } cases[] = {{-0.001, "Requested value: -1.0e-3\n"},
               {-1.0, "Requested value: -1.0\n"},
               {kNaN, "NaN"},
               {kInfinity, "Requested value: Inf"},
               {-kInfinity, "Requested value: -Inf"}};
  for (const auto& [seconds, requested] : cases) {
    SCOPED_TRACE(requested);
    tStatus2 refused;
    set1244(name, seconds, refused);
    EXPECT_EQ(refused.code, -200077);
    const std::string report = englishReport(refused);
    for (const std::string& line :
         {std::string("Attribute: SettlingTime\n"), std::string(requested),
          std::string("Minimum value:  0.0\n"), std::string("Maximum value:  179.769313e306\n"),
          "Device: " + narrow(name.str()) + "\n"})
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    double settling = 0;
    get1244(name, settling, status);
    EXPECT_EQ(settling, 0.25);
  }
  // No wait at all is a time that a relay can keep, and so is the longest finite one.
  for (const double seconds : {0.0, std::numeric_limits<double>::max()}) {
    set1244(name, seconds, status);
    double settling = 1;
    get1244(name, settling, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(settling, seconds);
  }
}

// The auto-connection of the analog bus when scanning, the power-down of latching relays after settling and
// the sharing of the analog bus are on or off: any number other than zero turns one on, and it reads back
// as one.
TEST_F(SimulatedSwitch, SwitchFeaturesReadBackOnOrOffWhateverNumberTurnedThemOn) {
  const struct {
    const char* feature;
    void (*set)(const tString&, std::uint32_t, tStatus2&);
    void (*get)(const tString&, std::uint32_t&, tStatus2&);
  } features[] = {
      {"auto-connect", [](const tString& n, std::uint32_t v, tStatus2& s) { set17DA(n, v, s); },
       [](const tString& n, std::uint32_t& v, tStatus2& s) { get17DA(n, v, s); }},
      {"power-down latch", [](const tString& n, std::uint32_t v, tStatus2& s) { set22DB(n, v, s); },
       [](const tString& n, std::uint32_t& v, tStatus2& s) { get22DB(n, v, s); }},
      {"bus sharing", [](const tString& n, std::uint32_t v, tStatus2& s) { set2F9E(n, v, s); },
       [](const tString& n, std::uint32_t& v, tStatus2& s) { get2F9E(n, v, s); }},
  };
  const struct {
    std::uint32_t set, read;
  } values[] = {{1, 1}, {0, 0}, {5, 1}, {std::numeric_limits<std::uint32_t>::max(), 1}, {0, 0}};
  for (const auto& [feature, set, get] : features) {
    for (const auto& [value, expected] : values) {
      tStatus2 status;
      std::uint32_t read = 7;
      set(name, value, status);
      get(name, read, status);
      EXPECT_EQ(status.code, 0) << feature << " " << value;
      EXPECT_EQ(read, expected) << feature << " " << value;
    }
  }
}

// A connection without "->" is refused with a report that names it, the whole text that the caller gave
// and how a connection is written, and no relay of the list moves.
TEST_F(SimulatedSwitch, AConnectionWithoutAnArrowIsRefusedNamingTheWholeTextAndTheFormExpected) {
  const std::u16string joined = item(u"ch0").str() + u"->" + item(u"com0").str();
  const struct {
    std::u16string list;
    std::u16string named;
  } cases[] = {
      {item(u"ch0").str(), item(u"ch0").str()},
      {item(u"ch0").str() + u"-" + item(u"com0").str(), item(u"ch0").str() + u"-" + item(u"com0").str()},
      {joined + u", " + item(u"ch1").str(), item(u"ch1").str()},
  };
  for (const auto& [list, named] : cases) {
    SCOPED_TRACE(narrow(list));
    for (const bool connecting : {true, false}) {
      tStatus2 refused;
      if (connecting)
        MAPISwitchConnectMultiple(tString(list), 1, refused);
      else
        MAPISwitchDisconnectMultiple(tString(list), 1, refused);
      EXPECT_EQ(refused.code, -200182);
      const std::string report = englishReport(refused);
      for (const std::string& line : {"Device: " + narrow(named) + "\n", "Text: " + narrow(list) + "\n",
                                      std::string("Expected value: device/channel->device/channel\n")})
        EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    }
    std::int32_t position = -1;
    tStatus2 status;
    MAPISwitchGetSingleRelayPosition(item(u"k0"), position, status);
    EXPECT_EQ(position, 0);
  }
}

// A relay's closing count tells its wear: a change of topology opens the relays but keeps each card's
// counts by the relay's place on its card, also for places that the new topology does not use.
TEST_F(SimulatedSwitch, ATopologyChangeKeepsTheClosingCountsOfTheCardsRelays) {
  tStatus2 status;
  // k3 and k15 of the first card, k16 the first relay of the second.
  for (const char16_t* relay : {u"k3", u"k3", u"k15", u"k16"}) {
    MAPISwitchCloseRelays(item(relay), 0, status);
    MAPISwitchOpenRelays(item(relay), 0, status);
  }
  MAPISwitchCloseRelays(item(u"k3"), 0, status);
  ASSERT_EQ(status.code, 0);
  const struct {
    const char16_t* topology;
    const char16_t* relays;
    std::vector<std::uint32_t> counts;
  } steps[] = {
      // Eight relays a card: the second card's first relay is k8.
      {u"2-Wire 8x1", u"k0:15", {0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {u"1-Wire 16x1", u"k0:31", {0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                  1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& [topology, relays, counts] : steps) {
    SCOPED_TRACE(narrow(topology));
    MAPISwitchSetTopologyAndReset(name, topology, status);
    std::vector<std::uint32_t> read;
    std::vector<std::int32_t> positions;
    MAPISwitchGetMultipleRelayCounts(item(relays), read, status);
    MAPISwitchGetMultipleRelayPositions(item(relays), positions, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(read, counts);
    EXPECT_EQ(positions, std::vector<std::int32_t>(counts.size(), 0));
  }
}

// A relay that moves settles in the switch's settling time: the switch says so until then, and a wait for
// settling returns once it has.
TEST_F(SimulatedSwitch, MovedRelaysAreSettledOnlyOnceTheSettlingTimeHasPassed) {
  tStatus2 status;
  std::uint32_t settled = 7;
  get1243(name, settled, status);
  EXPECT_EQ(settled, 1u);
  set1244(name, 0.5, status);
  const tString path = tString(item(u"ch2").str() + u"->" + item(u"com0").str());
  const struct {
    const char* move;
    std::function<void(std::uint32_t wait, tStatus2&)> call;
  } moves[] = {
      {"close", [&](std::uint32_t wait, tStatus2& s) { MAPISwitchCloseRelays(item(u"k3"), wait, s); }},
      {"open", [&](std::uint32_t wait, tStatus2& s) { MAPISwitchOpenRelays(item(u"k3"), wait, s); }},
      {"connect",
       [&](std::uint32_t wait, tStatus2& s) { MAPISwitchConnect(item(u"ch2"), item(u"com0"), wait, s); }},
      {"disconnect",
       [&](std::uint32_t wait, tStatus2& s) { MAPISwitchDisconnect(item(u"ch2"), item(u"com0"), wait, s); }},
      {"connect list", [&](std::uint32_t wait, tStatus2& s) { MAPISwitchConnectMultiple(path, wait, s); }},
      {"disconnect list",
       [&](std::uint32_t wait, tStatus2& s) { MAPISwitchDisconnectMultiple(path, wait, s); }},
  };
  for (const auto& [move, call] : moves) {
    SCOPED_TRACE(move);
    // Without a wait the call returns while the relay settles; the wait for settling returns once it has.
    call(0, status);
    get1243(name, settled, status);
    EXPECT_EQ(settled, 0u);
    MAPISwitchWaitForSettling(name, status);
    get1243(name, settled, status);
    EXPECT_EQ(settled, 1u);
    EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  // A call that waits returns settled; one that moves nothing, or is refused, leaves the switch settled.
  MAPISwitchCloseRelays(item(u"k3"), 1, status);
  get1243(name, settled, status);
  EXPECT_EQ(settled, 1u);
  MAPISwitchCloseRelays(item(u"k3"), 0, status);
  tStatus2 refused;
  MAPISwitchOpenRelays(tString(item(u"k3").str() + u"," + item(u"k99").str()), 0, refused);
  EXPECT_EQ(refused.code, -200180);
  get1243(name, settled, status);
  EXPECT_EQ(settled, 1u);
  MAPISwitchDisconnectAll(name, 0, status);
  get1243(name, settled, status);
  EXPECT_EQ(settled, 0u);
  MAPISwitchWaitForSettling(name, status);
  // With no settling time a relay has settled as it moves.
  set1244(name, 0.0, status);
  MAPISwitchCloseRelays(item(u"k3"), 0, status);
  get1243(name, settled, status);
  EXPECT_EQ(settled, 1u);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
}

TEST_F(SimulatedSwitch, ACallerStatusThatHoldsAnErrorLoadsNothingAndCallsNothing) {
  tStatus2 status;
  EXPECT_EQ(clearCaches(), 0);
  status.setCodeByRule(-1, "test", __FILE__, __LINE__, nullptr);
  MAPISwitchCloseRelays(item(u"k0"), 1, status);
  set17DA(name, 1, status);
  EXPECT_EQ(status.code, -1);
  EXPECT_EQ(tDynamicLibLoader::instance().getImmediateSwitchProxy(status), nullptr);
  tStatus2 clean;
  std::int32_t position = -1;
  MAPISwitchGetSingleRelayPosition(item(u"k0"), position, clean);
  EXPECT_EQ(position, 0);
}

/// The library named by the status's one report item, which must have usage 46.
std::u16string libraryNamed(const tStatus2& status) {
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  if (!description || description->getNumberOfReportItems() != 1 || description->getUsageTypeAtIndex(0) != 46)
    return u"";
  const auto* item =
      description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(0);
  return item && !item->values.empty() ? item->values.front() : u"";
}

TEST_F(SimulatedSwitch, AnEntryThatIsNotBoundIsReportedAndNothingIsDone) {
  tStatus2 status;
  tImmediateSwitchProxy* proxy = tDynamicLibLoader::instance().getImmediateSwitchProxy(status);
  ASSERT_TRUE(proxy);
  const auto close = proxy->closeRelays;
  const auto relays = proxy->getNumberOfRelays;
  proxy->closeRelays = nullptr;
  proxy->getNumberOfRelays = nullptr;
  tStatus2 closing, reading;
  MAPISwitchCloseRelays(item(u"k3"), 1, closing);
  std::uint32_t count = 99;
  get18E6(name, count, reading);
  proxy->closeRelays = close;
  proxy->getNumberOfRelays = relays;
  EXPECT_EQ(closing.code, -200091);
  EXPECT_EQ(libraryNamed(closing), u"qwkzdu");
  EXPECT_EQ(reading.code, -200091);
  EXPECT_EQ(libraryNamed(reading), u"qwkzdu");
  EXPECT_EQ(count, 99u);
  std::int32_t position = -1;
  MAPISwitchGetSingleRelayPosition(item(u"k3"), position, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(position, 0);
}

}  // namespace

namespace {

QW_CHILD_ROLE(switchWithoutService) {
  tStatus2 status;
  std::int32_t position = -1;
  nQWMSAI100::MAPISwitchGetSingleRelayPosition(u"Dev1/k0", position, status);
  tStatus2 again;
  nQWMSAI100::MAPISwitchGetSingleRelayPosition(u"Dev1/k0", position, again);
  channel.send(std::to_string(status.code) + " " + std::to_string(again.code) + " " +
               std::to_string(position));
  return 0;
}

TEST(SwitchServiceAbsence, AMissingSwitchServiceGivesLibraryNotLoadedOnEveryCall) {
  EXPECT_EQ(nTest::runWithoutLibrary("libqwkzdu.so", "switchWithoutService"),
            (std::vector<std::string>{"-200090 -200090 -1"}));
}

QW_CHILD_ROLE(selfTestWithoutService) {
  tStatus2 status;
  const tString device = saveSimulatedSwitch(1, status);
  tStatus2 testing;
  nQWMSAI100::MAPIDeviceSelfTest(device, testing);
  channel.send(std::to_string(status.code) + " " + std::to_string(testing.code) + " " +
               narrow(libraryNamed(testing)));
  return 0;
}

// A self-test passes only when the switch can be operated: without the switch service it fails.
TEST(SwitchServiceAbsence, ASwitchFailsItsSelfTestWithoutTheSwitchService) {
  EXPECT_EQ(nTest::runWithoutLibrary("libqwkzdu.so", "selfTestWithoutService"),
            (std::vector<std::string>{"0 -200090 qwkzdu"}));
}

QW_CHILD_ROLE(switchWithShortService) {
  std::int32_t position = -1;
  for (int call = 0; call < 2; ++call) {
    tStatus2 status;
    nQWMSAI100::MAPISwitchGetSingleRelayPosition(u"Dev1/k0", position, status);
    const std::u16string library = libraryNamed(status);
    channel.send(std::to_string(status.code) + " " + std::string(library.begin(), library.end()));
  }
  tStatus2 asking;
  channel.send(nQWMSAI100::tDynamicLibLoader::instance().getImmediateSwitchProxy(asking) ? "kept" : "none");
  channel.send(std::to_string(position));
  return 0;
}

TEST(SwitchServiceAbsence, AServiceThatLacksAnEntryIsReportedOnEveryCallAndNotKept) {
  namespace fs = std::filesystem;
  const fs::path folder = nTest::home() / "without-libqwkzdu.so" / "lib";
  fs::create_directories(folder);
  fs::copy_file(nOS::libraryFolder() / "libqwkzdushort.so", folder / "libqwkzdu.so");
  EXPECT_EQ(nTest::runWithoutLibrary("libqwkzdu.so", "switchWithShortService"),
            (std::vector<std::string>{"-200091 qwkzdu", "-200091 qwkzdu", "none", "-1"}));
}

}  // namespace

namespace {

TEST(SwitchServiceLoading, ConcurrentFirstCallsMakeOneProxy) {
  std::vector<nQWMSAI100::tImmediateSwitchProxy*> seen(8, nullptr);
  std::vector<std::thread> callers;
  for (std::size_t i = 0; i < seen.size(); ++i)
    callers.emplace_back([&seen, i] {
      tStatus2 status;
      seen[i] = nQWMSAI100::tDynamicLibLoader::instance().getImmediateSwitchProxy(status);
    });
  for (std::thread& caller : callers) caller.join();
  ASSERT_NE(seen[0], nullptr);
  for (auto* proxy : seen) EXPECT_EQ(proxy, seen[0]);
}

}  // namespace
