// What the device queries answer of each simulated product of the catalogue, held against what a task on
// a device of that product takes: every measurement and output type listed verifies, and a type that is
// not listed is refused.

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "channelCreations.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/attributes/deviceAttributes.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "qwtvcu/tZMODConfiguration.h"
#include "refusals.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;

std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

/// The class of "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
tSSGUID productClass(std::string_view text) {
  tSSGUID guid{};
  unsigned parts[11] = {};
  const std::string held(text);
  EXPECT_EQ(
      std::sscanf(held.c_str(), "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &parts[0], &parts[1], &parts[2],
                  &parts[3], &parts[4], &parts[5], &parts[6], &parts[7], &parts[8], &parts[9], &parts[10]),
      11)
      << text;
  guid.data1 = parts[0];
  guid.data2 = static_cast<std::uint16_t>(parts[1]);
  guid.data3 = static_cast<std::uint16_t>(parts[2]);
  for (int at = 0; at < 8; ++at) guid.data4[at] = static_cast<std::uint8_t>(parts[3 + at]);
  return guid;
}

/// The simulated products besides Dev1's that stand alone, and the modules of an eight-slot zMOD
/// chassis: every product whose class names a device expert of the simulated device library, but the
/// banks of the distributed devices.
constexpr std::string_view kStandAlone[] = {
    "{3F6C2A91-7B4E-5D18-A2C9-60E4B1D7F305}",  // PCI-7760
    "{8D21E6B4-C053-5A7F-9E18-2B47D9A0C6E1}",  // PXI-7760
    "{C4A97F02-15D8-5B63-8F2E-D7094A6B1C38}",  // PXIe-7760
    "{A71D4C38-6E09-5F2B-8D53-C2B8E41F0A97}",  // PCI-7762
    "{0E93B6F1-48C2-5A7D-B015-7F3A62D9C4E8}",  // PXI-7762
    "{5E0B83D7-A2F1-5C49-B6D4-93C1E8F72A06}",  // PCI-7790
    "{6B2F8E14-93A7-5C01-AE6D-1D58C7F20B43}",  // PCI-4470
    "{D48A0C72-1F5E-5B96-8C37-E90B4D61A2F5}",  // PXI-4470
    "{2C7E9A15-D364-5F08-B1A2-48E6F03D97C1}",  // PXIe-5980
    "{3D7A51C2-8E04-5B19-A6F3-0C92E47B1D58}",  // USB-7740
    "{10C93652-3B24-520C-BA8A-CB2204D10EC9}",  // BM-3021
};
constexpr std::string_view kEightSlotChassis = "{8E2D5F14-6A37-5B09-B1C8-3D94E07A62F5}";
constexpr std::string_view kModules[] = {
    "{6D13B8E7-2C94-5A0F-97E3-5B28D1F04C6A}",  // ZM-9201
    "{A5E0471C-9B6D-5F23-84CA-E6193B7D0F28}",  // ZM-9263
    "{1C8F3E52-D7A0-5B94-A36E-90B4C25F7E1D}",  // ZM-9402
    "{E74B9D20-5F18-5C3A-B9D7-48A6C03E1F95}",  // LM-8101
    "{3B6E91D4-7F25-5C08-A4D3-92E15B07C6F1}",  // ZM-9210
};

/// Every configured device, Dev1 among them, after one of each product above is stored.
std::vector<tCaseInsensitiveWString> storeProducts(tStatus2& status) {
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  if (!configuration) return {};
  std::vector<tSSGUID> made;
  for (std::string_view product : kStandAlone)
    made.push_back(
        configuration->getDeviceConfiguration().createInstanceOfProduct(productClass(product), 1, status));
  nQWTVC100::tZMODConfiguration zmod = configuration->getZMODConfiguration();
  const tSSGUID chassis = zmod.createZMODChassis(productClass(kEightSlotChassis), 1, status);
  std::uint32_t slot = 0;
  for (std::string_view module : kModules)
    made.push_back(zmod.addZMODModule(chassis, productClass(module), slot++, status));
  configuration->saveConfiguration(status);
  std::vector<tCaseInsensitiveWString> devices{u"Dev1"};
  for (const tSSGUID& device : made)
    configuration->getDeviceConfiguration().getDeviceIdentifier(device, devices.emplace_back(), status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  return devices;
}

/// A strain rosette's measurement type, made only by its own creation function; and the product number of
/// the bridge module.
constexpr std::int32_t kRosette = 15980;
constexpr std::uint32_t kBridgeModule = 30210;

using tChannelLister = void (*)(const tCaseInsensitiveWString&, tNameVector&, tStatus2&);
using tTypeLister = void (*)(const tCaseInsensitiveWString&, std::vector<std::int32_t>&, tStatus2&);

/// A kind of channel: the creation functions named with its prefix, the device's channels and types of the
/// kind, and the channel attribute that holds a channel's type.
struct tKind {
  std::string_view prefix;
  tChannelLister channels;
  tTypeLister types;
  nQWKVRA100::tAttributeID typeAttribute;
};

const tKind kKinds[] = {
    {"AI", get231E, get2FD2, 1685}, {"AO", get231F, get2FD3, 4360},          {"CI", get2324, get2FD4, 6304},
    {"CO", get2325, get2FD5, 6325}, {"Navigation", get3022, get3023, 12349},
};

/// The types of the channels that the creation makes on `physical`, when the task verifies; else none,
/// with the refusal in `refusal`.
/// `type`, when not 0, is set on the channels before the task is verified.
std::set<std::int32_t> verifiedTypes(const tCreation& creation, const tCaseInsensitiveWString& physical,
                                     nQWKVRA100::tAttributeID typeAttribute, tStatus2& refusal,
                                     std::int32_t type = 0) {
  tTask* task = nullptr;
  tStatus2 status;
  tCaseInsensitiveWString name;
  MAPICreateTask(&task, name, u"", u"", nullptr, status);
  const auto [low, high] = creation.range.value_or(std::pair{0.0, 0.0});
  tNameList created;
  creation.create(task, physical, low, high, created, status);
  if (type != 0) setChannelAttributeI32(*task, {}, typeAttribute, type, status);
  if (status.isNotFatal()) MAPIControl(task, kControlVerify, status);
  std::set<std::int32_t> types;
  for (const tCaseInsensitiveWString& channel : created) {
    std::int32_t made = 0;
    getChannelAttributeI32(*task, {channel}, typeAttribute, made, status);
    types.insert(made);
  }
  if (status.isFatal()) {
    refusal = status;
    types.clear();
  }
  tMeasurementRoad::destroy(task);
  return types;
}

using CatalogueProducts = tMeasurementRoad;

TEST_F(CatalogueProducts, EveryListedTypeVerifiesAndAnUnlistedOneIsRefused) {
  const std::vector<tCaseInsensitiveWString> devices = storeProducts(status);
  ASSERT_EQ(status.code, 0) << where(status);
  const std::vector<tCreation> all = creations();
  std::size_t checked = 0;
  for (const tCaseInsensitiveWString& device : devices) {
    SCOPED_TRACE(narrow(device.view()));
    std::optional<tCaseInsensitiveWString> first;
    for (const tKind& kind : kKinds) {
      tNameVector channels;
      std::vector<std::int32_t> listed;
      tStatus2 asking;
      kind.channels(device, channels, asking);
      kind.types(device, listed, asking);
      ASSERT_EQ(asking.code, 0) << where(asking);
      if (channels.empty()) {
        EXPECT_TRUE(listed.empty()) << kind.prefix;
        continue;
      }
      if (!first) first = channels.front();
      // A navigation channel reads the one field that its physical channel names.
      const bool each = kind.prefix == "Navigation";
      std::set<std::int32_t> verified;
      std::string refusals;
      for (const tCreation& creation : all) {
        const std::string_view function = creation.function;
        if (!function.starts_with(kind.prefix)) continue;
        const bool rosette = function.find("Rosette") != std::string_view::npos;
        if (rosette && channels.size() < 2) continue;
        for (std::size_t at = 0; at < (each ? channels.size() : 1); ++at) {
          const tCaseInsensitiveWString physical =
              rosette ? tCaseInsensitiveWString(channels[0].str() + u"," + channels[1].str()) : channels[at];
          tStatus2 refusal;
          const std::set<std::int32_t> types = verifiedTypes(creation, physical, kind.typeAttribute, refusal);
          verified.insert(types.begin(), types.end());
          if (types.empty())
            refusals +=
                std::string(function) + " on " + narrow(physical.view()) + ": " + reportOf(refusal) + "\n";
        }
      }
      // A type that no creation function makes is one that the channel of the kind's first function
      // takes as its setting.
      const auto made = std::find_if(all.begin(), all.end(), [&](const tCreation& creation) {
        return std::string_view(creation.function).starts_with(kind.prefix);
      });
      for (std::int32_t type : listed) {
        if (verified.contains(type) || type == kRosette) continue;
        tStatus2 refusal;
        const std::set<std::int32_t> types =
            verifiedTypes(*made, channels.front(), kind.typeAttribute, refusal, type);
        verified.insert(types.begin(), types.end());
        if (types.empty()) refusals += "set to " + std::to_string(type) + ": " + reportOf(refusal) + "\n";
      }
      // Every list with strain gages names rosettes too, but the bridge module reads its bridges' outputs
      // and no sensor of its channels, so it derives no rosette from them.
      std::uint32_t product = 0;
      get231D(device, product, asking);
      if (product == kBridgeModule && kind.prefix == "AI") std::erase(listed, kRosette);
      EXPECT_EQ(verified, std::set<std::int32_t>(listed.begin(), listed.end())) << kind.prefix << "\n"
                                                                                << refusals;
      ++checked;
    }
    if (!first) continue;
    // A counter's measurement on the device's first channel, which lists none (an analog input's on a
    // device whose first channel is a counter's), is refused.
    const bool counterFirst = first->view().find(u"/ctr") != std::u16string_view::npos;
    const char* outside = counterFirst ? "AIVoltage" : "CIFreq";
    const auto creation = std::find_if(all.begin(), all.end(), [&](const tCreation& each) {
      return std::string_view(each.function) == outside;
    });
    tStatus2 refusal;
    EXPECT_TRUE(verifiedTypes(*creation, *first, counterFirst ? 1685 : 6304, refusal).empty());
    EXPECT_TRUE(refusal.isFatal()) << outside << " on " << narrow(first->view());
  }
  EXPECT_GT(checked, std::size(kStandAlone));
}

/// The lines of the port that a list names, as "portP/lineL", each with its port's number.
std::map<std::u16string, std::size_t> linesPerPort(const tCaseInsensitiveWString& device,
                                                   const tNameVector& lines) {
  std::map<std::u16string, std::size_t> count;
  for (const tCaseInsensitiveWString& line : lines) {
    const std::u16string_view name = line.view().substr(device.size() + 1);
    ++count[std::u16string(name.substr(0, name.find(u'/')))];
  }
  return count;
}

TEST_F(CatalogueProducts, EveryListedLineAndPortMakesAChannelAndTheFirstBeyondIsRefused) {
  const std::vector<tCaseInsensitiveWString> devices = storeProducts(status);
  ASSERT_EQ(status.code, 0) << where(status);
  using tDigitalCreation =
      void (*)(tTask*, const tCaseInsensitiveWString&, const tCaseInsensitiveWString&, tNameList&, tStatus2&);
  const struct {
    const char* what;
    tChannelLister lines, ports;
    tDigitalCreation line, port;
    nQWKVRA100::tAttributeID lineCount;
  } kinds[] = {
      {"input", get2320, get2321, MAPICreateDILineChan, MAPICreateDIPortChan, 8568},
      {"output", get2322, get2323, MAPICreateDOLineChan, MAPICreateDOPortChan, 8569},
  };
  std::size_t checked = 0;
  for (const tCaseInsensitiveWString& device : devices) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(narrow(device.view()) + " " + kind.what);
      tNameVector lines, ports;
      kind.lines(device, lines, status);
      kind.ports(device, ports, status);
      ASSERT_EQ(status.code, 0) << where(status);
      if (lines.empty()) continue;
      // One channel per listed line, and one per listed port in a task of its own; a port's channel has
      // the lines that are listed of it.
      const std::map<std::u16string, std::size_t> portLines = linesPerPort(device, lines);
      for (const auto& [listed, create] : {std::pair{&lines, kind.line}, std::pair{&ports, kind.port}}) {
        tTask* task = createTask();
        tNameList created;
        for (const tCaseInsensitiveWString& each : *listed) create(task, each, u"", created, status);
        EXPECT_EQ(status.code, 0) << reportOf(status);
        EXPECT_EQ(verify(task).code, 0);
        for (std::size_t at = 0; listed == &ports && at < ports.size() && at < created.size(); ++at) {
          std::uint32_t count = 0;
          getChannelAttributeU32(*task, {*std::next(created.begin(), at)}, kind.lineCount, count, status);
          const std::u16string port(ports[at].view().substr(device.size() + 1));
          EXPECT_EQ(count, portLines.contains(port) ? portLines.at(port) : 0) << narrow(ports[at].view());
        }
        status = {};
        destroy(task);
      }
      // The line after each port's last, and the port after the last.
      std::vector<std::pair<tCaseInsensitiveWString, tDigitalCreation>> beyond;
      for (const auto& [port, count] : portLines) {
        const std::string number = std::to_string(count);
        beyond.emplace_back(
            device.str() + u"/" + port + u"/line" + std::u16string(number.begin(), number.end()), kind.line);
      }
      const std::string next = std::to_string(ports.size());
      beyond.emplace_back(device.str() + u"/port" + std::u16string(next.begin(), next.end()), kind.port);
      for (const auto& [name, create] : beyond) {
        tTask* task = createTask();
        tNameList created;
        tStatus2 refused;
        create(task, name, u"", created, refused);
        if (refused.isNotFatal()) refused = verify(task);
        EXPECT_EQ(refused.code, -200170) << narrow(name.view()) << "\n" << reportOf(refused);
        destroy(task);
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, std::size(kStandAlone));
}

TEST_F(CatalogueProducts, AProductWithoutADeviceExpertRefusesAChannelNamingItsPhysicalChannel) {
  // PCI-7736, PXI-7732, ENET-7732 and ENET-7741: their classes name no device expert.
  constexpr std::string_view kWithoutExpert[] = {
      "{6E1F4B27-8C3A-5D92-B4E0-17A9C2D63F58}",
      "{89A156B5-604F-5A50-99AE-18495B19B126}",
      "{65A74FAA-60AA-5151-AEC3-39D52D659AA8}",
      "{A84C2E97-51B6-5F3D-9E20-7B16D4C8F3A5}",
  };
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  ASSERT_TRUE(configuration);
  std::vector<tSSGUID> made;
  for (std::string_view product : kWithoutExpert)
    made.push_back(
        configuration->getDeviceConfiguration().createInstanceOfProduct(productClass(product), 1, status));
  configuration->saveConfiguration(status);
  std::vector<tCaseInsensitiveWString> devices;
  for (const tSSGUID& device : made)
    configuration->getDeviceConfiguration().getDeviceIdentifier(device, devices.emplace_back(), status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  ASSERT_EQ(status.code, 0) << where(status);
  for (const tCaseInsensitiveWString& device : devices) {
    const std::string physical = narrow(device.view()) + "/ai0";
    tTask* task = createTask(u"Measuring");
    tStatus2 refused;
    addVoltageChannels(task, (device.str() + u"/ai0").c_str(), refused);
    if (refused.isNotFatal()) refused = verify(task);
    expectRefused(
        refused, -200170,
        {("Physical channel: " + physical).c_str(), ("Channel: " + physical).c_str(), "Task: Measuring"});
    destroy(task);
  }
}

}  // namespace
}  // namespace mapiroads
