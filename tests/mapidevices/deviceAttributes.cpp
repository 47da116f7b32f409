// The attributes of stored devices outside any task: a modular chassis of the catalogue with a module in
// its first slot, and the multifunction device "Dev1".

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "package/startUp.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/teds/tedsBitstream.h"
#include "qwmsai/attributes/deviceAttributes.h"
#include "qwmsai/attributes/physicalChannelAttributes.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "qwtvcu/tZMODConfiguration.h"
#include "simdevice/products.h"
#include "support/childProcess.h"
#include "support/englishReport.h"
#include "support/installationWithout.h"
#include "support/simulatedDevice.h"

namespace {

using namespace nQWMSAI100;
using nQWKVRS100::tCaseInsensitiveWString;

/// A four-slot chassis, and a module whose channels record their usage types with their kind's offset.
constexpr tSSGUID kChassis{0x4B7A2C90, 0x3E15, 0x5D68, {0x9A, 0x41, 0x0C, 0x6E, 0x2F, 0x8B, 0x17, 0xD3}};
constexpr tSSGUID kModule{0x3B6E91D4, 0x7F25, 0x5C08, {0xA4, 0xD3, 0x92, 0xE1, 0x5B, 0x07, 0xC6, 0xF1}};

/// The measurement and output types that the simulated device reads and generates on every product
/// of the catalogue that has channels of the kind, ascending: analog inputs (the rosette, 15980, comes
/// with the strain gage, 10300), analog outputs, counter inputs and counter outputs.
const std::vector<std::int32_t> kAnalogInputTypes{
    10134, 10181, 10278, 10300, 10301, 10302, 10303, 10311, 10322, 10323, 10350, 10351, 10352, 10353,
    10354, 10356, 14835, 15895, 15899, 15902, 15905, 15908, 15966, 15980, 16104, 16105, 16106};
const std::vector<std::int32_t> kAnalogOutputTypes{10134, 10322, 14750};
const std::vector<std::int32_t> kCounterInputTypes{10125, 10179, 10256, 10267, 10289, 10359,
                                                   10360, 10361, 10362, 15864, 15865, 15866,
                                                   15986, 16011, 16070, 16078, 16079};
const std::vector<std::int32_t> kCounterOutputTypes{10119, 10268, 10269};

// Source position of an error, for failure messages. A null file name becomes empty text, because
// building a std::string from a null pointer is undefined.
std::string where(const tStatus2& status) {
  return std::string(status.getFile() ? status.getFile() : "") + ":" + std::to_string(status.getLine());
}

// Puts the device name and a slash before each name and keeps the order given, which matters
// because the tests compare whole vectors.
tNameVector prefixed(const tCaseInsensitiveWString& device,
                     std::initializer_list<std::u16string_view> names) {
  tNameVector full;
  for (std::u16string_view name : names) full.emplace_back(device.str() + u"/" + std::u16string(name));
  return full;
}

// Sets up the store that the getters read. They are handed names and no configuration object, so
// SetUp saves the chassis and its module and lets go of the configuration before a test body runs.
// TearDown undoes the start in reverse: the device library, the cached configuration and sessions,
// and the components last.
struct DeviceAttributes : testing::Test {
  void SetUp() override {
    nQWKVRF100::startComponents();
    library = nTest::addSimulatedDevice(status);
    ASSERT_TRUE(library);
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration);
    nQWTVC100::tZMODConfiguration zmod = configuration->getZMODConfiguration();
    const tSSGUID chassisGUID = zmod.createZMODChassis(kChassis, 1, status);
    // The slot argument is 0 here, while get29B8 later reports slot 1 for this same module.
    const tSSGUID moduleGUID = zmod.addZMODModule(chassisGUID, kModule, 0, status);
    configuration->getDeviceConfiguration().getDeviceIdentifier(chassisGUID, chassis, status);
    configuration->getDeviceConfiguration().getDeviceIdentifier(moduleGUID, module, status);
    // Saving has to come before finalize, since the tests look the two devices up by name without
    // this object.
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  void TearDown() override {
    std::int32_t code = 0;
    // TearDown also runs when SetUp stopped early, so the library may still be null.
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
    tStatus2 ending;
    cleanupTVCConfigInstance(ending);
    // The count must come down to zero, so a test that takes a session with getSession has to give
    // it back through releaseSession.
    EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(ending), 0u);
    nQWKVRF100::stopComponents();
  }

  // Carried on from SetUp into the test body. Calls that are meant to fail use a status of their
  // own, which keeps this one usable for the checks that follow.
  tStatus2 status;
  tCaseInsensitiveWString chassis, module;
  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(DeviceAttributes, AModuleInItsChassisAnswersEveryGetterAlike) {
  std::uint32_t product = 0, slot = 0;
  std::int32_t bus = 0;
  tCaseInsensitiveWString holder;
  get231D(module, product, status);
  get2326(module, bus, status);
  get29B7(module, holder, status);
  get29B8(module, slot, status);
  // Four getters share the status, so it is checked before their results are compared.
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(product, 30190u);
  EXPECT_EQ(bus, 14637);
  EXPECT_EQ(holder, chassis);
  EXPECT_EQ(slot, 1u);
  tNameVector modules;
  get29B6(chassis, modules, status);
  EXPECT_EQ(modules, tNameVector{module});

  // Lists append to what the caller holds.
  const struct {
    void (*getter)(const tCaseInsensitiveWString&, tNameVector&, tStatus2&);
    std::initializer_list<std::u16string_view> channels;
  } byUse[] = {
      {get231E, {u"ai0", u"ai1", u"ai2", u"ai3"}},
      {get231F, {u"ao0", u"ao1"}},
      {get2320, {u"port0/line0", u"port0/line1", u"port0/line2", u"port0/line3"}},
      {get2321, {u"port0"}},
      {get2322, {u"port0/line0", u"port0/line1", u"port0/line2", u"port0/line3"}},
      {get2323, {u"port0"}},
      {get2324, {u"ctr0", u"ctr1"}},
      {get2325, {u"ctr0", u"ctr1"}},
      {get3022, {}},
  };
  for (const auto& [getter, channels] : byUse) {
    // The entry put in beforehand has to come back first. For get3022, which finds no channels on
    // this module, it has to be the sole entry left.
    tNameVector found{u"kept"};
    getter(module, found, status);
    tNameVector expected{u"kept"};
    for (const tCaseInsensitiveWString& name : prefixed(module, channels)) expected.push_back(name);
    EXPECT_EQ(found, expected);
  }
  const struct {
    void (*getter)(const tCaseInsensitiveWString&, std::vector<std::int32_t>&, tStatus2&);
    std::vector<std::int32_t> types;
  } types[] = {
      // The reserved measurement type 16030 is never reported.
      {get2FD2, kAnalogInputTypes},
      {get2FD3, kAnalogOutputTypes},
      {get2FD4, kCounterInputTypes},
      {get2FD5, kCounterOutputTypes},
      {get3023, {}},
  };
  // Whole vectors are compared, so a wrong order or a repeated type fails just as a missing type
  // does.
  for (const auto& [getter, expected] : types) {
    std::vector<std::int32_t> found;
    getter(module, found, status);
    EXPECT_EQ(found, expected);
  }
  // Unlike the channel lists above, this getter replaces what the caller holds: the entry put in
  // here lacks the leading slash and module name, so the loop below would fail on it if it stayed.
  tNameVector terminals{u"replaced"};
  get2A40(module, terminals, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // With an empty list the loop below would check nothing and still pass.
  ASSERT_FALSE(terminals.empty());
  for (const tCaseInsensitiveWString& terminal : terminals)
    EXPECT_TRUE(terminal.view().starts_with(u"/" + module.str() + u"/"))
        << std::string(terminal.str().begin(), terminal.str().end());
}

/// The channels "prefix0" to "prefix<count - 1>".
std::vector<std::u16string> numbered(std::u16string_view prefix, int count) {
  std::vector<std::u16string> names;
  for (int number = 0; number < count; ++number) {
    // std::to_string gives narrow text. Its digits are ASCII, so widening them one by one yields
    // the same digits in UTF-16.
    const std::string digits = std::to_string(number);
    names.push_back(std::u16string(prefix) + std::u16string(digits.begin(), digits.end()));
  }
  return names;
}

TEST_F(DeviceAttributes, TheMultifunctionDeviceListsTheChannelsThatItsTasksTake) {
  // The expected lines run port by port, 32 + 8 + 8 = 48 names, because the comparison depends on
  // the order.
  std::vector<std::u16string> lines = numbered(u"port0/line", 32);
  for (const std::u16string& line : numbered(u"port1/line", 8)) lines.push_back(line);
  for (const std::u16string& line : numbered(u"port2/line", 8)) lines.push_back(line);
  const std::vector<std::u16string> ports = numbered(u"port", 3);
  const struct {
    void (*getter)(const tCaseInsensitiveWString&, tNameVector&, tStatus2&);
    std::vector<std::u16string> channels;
  } byUse[] = {
      {get231E, numbered(u"ai", 32)},
      {get2337, {}},
      {get231F, numbered(u"ao", 2)},
      {get2320, lines},
      {get2321, ports},
      {get2322, lines},
      {get2323, ports},
      {get2324, numbered(u"ctr", 4)},
      {get2325, numbered(u"ctr", 4)},
      {get3022, numbered(u"nav", 8)},
  };
  for (const auto& [getter, channels] : byUse) {
    tNameVector found;
    getter(u"Dev1", found, status);
    tNameVector expected;
    for (const std::u16string& channel : channels) expected.emplace_back(u"Dev1/" + channel);
    // The message shows the first expected channel to tell the rows apart. A row without channels
    // has no channels[0] to show.
    EXPECT_EQ(found, expected) << (channels.empty() ? ""
                                                    : std::string(channels[0].begin(), channels[0].end()));
  }
  const struct {
    void (*getter)(const tCaseInsensitiveWString&, std::vector<std::int32_t>&, tStatus2&);
    std::vector<std::int32_t> types;
  } types[] = {
      {get2FD2, kAnalogInputTypes},
      {get2FD3, kAnalogOutputTypes},
      {get2FD4, kCounterInputTypes},
      {get2FD5, kCounterOutputTypes},
      {get3023, {15986, 15997, 15998, 15999, 16000, 16001, 16003, 16004}},
  };
  for (const auto& [getter, expected] : types) {
    std::vector<std::int32_t> found;
    getter(u"Dev1", found, status);
    EXPECT_EQ(found, expected);
  }
  std::vector<std::int32_t> channelTypes;
  // Asked about a single channel, the getter gives the same list as get2FD2 gives for the whole
  // device.
  get2FD7(u"Dev1/ai0", channelTypes, status);
  EXPECT_EQ(channelTypes, kAnalogInputTypes);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(DeviceAttributes, AStoredSettingOutlivesTheCachesAndUnknownNamesAreReported) {
  // The value is written, read back, and read again after the caches are cleared, so the last
  // reading cannot come from them.
  set3026(module, 2.75, status);
  ASSERT_EQ(status.code, 0) << where(status);
  double value = 0;
  get3026(module, value, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(value, 2.75);
  EXPECT_EQ(clearCaches(), 0);
  // Reset so that the 2.75 of the first reading cannot pass for the second. The suffix appended to
  // the name below still leads to the same module.
  value = 0;
  get3026(module + tCaseInsensitiveWString(u"::||::hostname="), value, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(value, 2.75);

  tStatus2 unknown;
  // On an unknown device this getter overwrites the caller's value with zero: 9 goes in and 0.0
  // comes out. Other getters, such as get29B8 further down, leave the value alone when they
  // refuse.
  value = 9;
  get3026(u"Nowhere", value, unknown);
  EXPECT_EQ(unknown.code, -200220);
  EXPECT_EQ(value, 0.0);
  tStatus2 unknownSetter;
  set3026(u"Nowhere", 1.0, unknownSetter);
  EXPECT_EQ(unknownSetter.code, -200220);
  // A getter with a preset keeps it when the status already holds an error.
  tStatus2 held;
  held.code = -1;
  // Goes in as 0 and comes out as 15989, so the getter writes its preset even though the error was
  // there before the call.
  std::int32_t preset = 0;
  get3025(module, preset, held);
  EXPECT_EQ(preset, 15989);

  // A chassis and a plain device are both known names but not modules. Both are refused with
  // -200197, not with the -200220 of an unknown name, and the slot stays at 7.
  for (const tCaseInsensitiveWString& notAModule : {chassis, tCaseInsensitiveWString(u"Dev1")}) {
    tStatus2 refused;
    std::uint32_t slot = 7;
    get29B8(notAModule, slot, refused);
    EXPECT_EQ(refused.code, -200197);
    EXPECT_EQ(slot, 7u);
  }
}

// A value that the device's driver would answer from bus resources that the hardware configuration does
// not hold for the device is refused naming the device and the attribute, and leaves the value as it was.
TEST_F(DeviceAttributes, ADriverValueOfResourcesThatTheDeviceLacksNamesTheDeviceAndTheAttribute) {
  // The line break belongs to the searched text: it keeps 9504 from matching a longer number that
  // merely starts with it. The same goes for Dev1 below, which must not match Dev10.
  const struct {
    const char* attribute;
    void (*get)(const tCaseInsensitiveWString&, std::uint32_t&, tStatus2&);
  } cases[] = {{"Attribute: 9504\n", get2520}, {"Attribute: 9505\n", get2521}};
  for (const auto& [attribute, get] : cases) {
    SCOPED_TRACE(attribute);
    tStatus2 refused;
    // A value that is neither zero nor a likely answer, so that both a reset and a result would
    // show.
    std::uint32_t value = 7;
    get(u"Dev1", value, refused);
    EXPECT_EQ(refused.code, -200220);
    const std::string report = nTest::englishReport(refused);
    EXPECT_NE(report.find("Device: Dev1\n"), std::string::npos) << report;
    EXPECT_NE(report.find(attribute), std::string::npos) << report;
    EXPECT_EQ(value, 7u);
  }
}

// A network name or address that the device does not store is refused naming the device and the attribute.
TEST_F(DeviceAttributes, ANetworkTextThatTheDeviceLacksNamesTheDeviceAndTheAttribute) {
  // In these reports the attribute appears by name, where the two bus attributes above appear by
  // number, and the code is -200452 in place of -200220.
  const struct {
    const char* attribute;
    void (*get)(const tCaseInsensitiveWString&, tCaseInsensitiveWString&, tStatus2&);
  } cases[] = {{"Attribute: NetworkHostName\n", get2A8B},
               {"Attribute: EthernetAddress\n", get2A8C},
               {"Attribute: WirelessAddress\n", get2A8D}};
  for (const auto& [attribute, get] : cases) {
    SCOPED_TRACE(attribute);
    tStatus2 refused;
    tCaseInsensitiveWString value;
    get(u"Dev1", value, refused);
    EXPECT_EQ(refused.code, -200452);
    const std::string report = nTest::englishReport(refused);
    EXPECT_NE(report.find("Device: Dev1\n"), std::string::npos) << report;
    EXPECT_NE(report.find(attribute), std::string::npos) << report;
  }
}

// The catalogue's own modular modules, made as a client makes them, name the chassis and the slot that
// hold them.
TEST_F(DeviceAttributes, EveryModularModuleOfTheCatalogueNamesItsChassisAndSlot) {
  // The model texts serve the failure messages alone; the modules are created from their product
  // identifiers.
  const struct {
    tSSGUID product;
    const char* model;
  } modules[] = {{nQWSIMDEV100::kAnalogOutputModule, "ZM-9263"},
                 {nQWSIMDEV100::kAnalogInputModule, "ZM-9201"},
                 {{0x1C8F3E52, 0xD7A0, 0x5B94, {0xA3, 0x6E, 0x90, 0xB4, 0xC2, 0x5F, 0x7E, 0x1D}}, "ZM-9402"}};
  nQWMS100::iStorageSession* session =
      nQWMS100::tStorageSessionBuilderAndBroker::getSession(nQWMS100::tURL(), status);
  tCaseInsensitiveWString holder;
  std::vector<tCaseInsensitiveWString> names;
  {
    // The writer works on the session, so it lives in a block of its own and is gone before
    // releaseSession is called.
    nQWMS100::tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID made = nQWMS100::nStorageSessionMultiClass::createProduct(
        writer, nQWSIMDEV100::kFourSlotChassis, nQWSIMDEV100::kSimulated, status);
    writer.getName(made, holder, status);
    // Slots are counted from 1 here. The three modules take slots 1, 2 and 3 of the four, which is
    // why the check below expects index + 1.
    std::uint32_t slot = 1;
    for (const auto& each : modules) {
      const tSSGUID module = nQWMS100::nStorageSessionMultiClass::createModuleProduct(writer, each.product,
                                                                                      made, slot++, status);
      // emplace_back returns a reference to the new empty name, which getName fills at once. It is
      // not kept, so later growth of the vector cannot leave it dangling.
      writer.getName(module, names.emplace_back(), status);
    }
    writer.save(status);
  }
  // The session is released with a fresh status and before the assertion, so that a failed
  // creation still gives it back and TearDown can count to zero.
  tStatus2 releasing;
  nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
  ASSERT_EQ(status.code, 0) << where(status);
  for (std::size_t index = 0; index < names.size(); ++index) {
    tCaseInsensitiveWString chassisName;
    std::uint32_t slot = 0;
    get29B7(names[index], chassisName, status);
    get29B8(names[index], slot, status);
    EXPECT_EQ(status.code, 0) << modules[index].model << " " << where(status);
    EXPECT_EQ(chassisName, holder) << modules[index].model;
    EXPECT_EQ(slot, index + 1) << modules[index].model;
    // Starts the next module with an empty status, so that one module's error is not reported
    // against the others.
    status = tStatus2();
  }
}

/// A virtual data sheet file: the header, then the basic data sheet of the fields given, one file byte
/// per bit.
std::string writeVirtualTeds(std::uint32_t manufacturer, std::uint32_t model, std::uint32_t letter,
                             std::uint32_t version, std::uint32_t serial) {
  // Packs the fields from the lowest bit up: manufacturer in bits 0 to 13, model from 14, letter
  // from 29, version from 34 and serial from 40 to 63. The fields are widened to 64 bits before
  // the shift, since shifting a 32-bit value by 34 or 40 is undefined. Nothing is masked, so a
  // value too wide for its field would run into the next one: the manufacturer must stay below
  // 16384 and the model below 32768.
  const std::uint64_t basic = manufacturer | std::uint64_t{model} << 14 | std::uint64_t{letter} << 29 |
                              std::uint64_t{version} << 34 | std::uint64_t{serial} << 40;
  std::vector<std::uint8_t> bytes{0x5B, 0x76, 0x30, 0x33, 0x5D};
  // The lowest byte goes first. With manufacturer 43 that byte is 0x2B, as the model starts only
  // at bit 14.
  for (int byte = 0; byte < 8; ++byte) bytes.push_back(static_cast<std::uint8_t>(basic >> (8 * byte)));
  // QWKVRF_HOME has to be set, because a path cannot be built from a null pointer. The file name
  // is fixed, so a second call overwrites the first file.
  const std::string path = (std::filesystem::path(std::getenv("QWKVRF_HOME")) / "sensor.ted").string();
  std::ofstream file(path, std::ios::binary);
  // Bits are written lowest first as the values 0 and 1, not as digit characters: 0x2B becomes 1,
  // 1, 0, 1, 0, 1, 0, 0. The five header bytes and eight data bytes make 104 file bytes. The
  // stream closes on return, before the caller can read the file.
  for (std::uint8_t byte : bytes)
    for (int bit = 0; bit < 8; ++bit) file.put(static_cast<char>((byte >> bit) & 1));
  return path;
}

TEST_F(DeviceAttributes, AChannelWithAVirtualDataSheetDecodesItsBasicFields) {
  std::int32_t code = 0;
  const nQWMS100::tTedsBitstream stream =
      nQWMS100::readVirtualTedsFile(writeVirtualTeds(43, 2101, 3, 2, 123456), code);
  ASSERT_EQ(code, 0);
  {
    // Stores the data sheet under the channel's name and marks it as virtual. It is saved and the
    // configuration let go before the getters are asked.
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration);
    nQWTVC100::tTEDSConfiguration& teds = configuration->getTEDSConfiguration();
    tSSGUID sensor{};
    teds.addTEDSSensorInfo(tSSGUID{}, u"Dev1/ai0", 0, sensor, status);
    teds.setTEDSSensorBitstream(u"Dev1/ai0", stream, 0, status);
    teds.setIsVirtualTEDS(u"Dev1/ai0", 1, status);
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  std::uint32_t manufacturer = 0, model = 0, serial = 0, version = 0;
  tCaseInsensitiveWString letter;
  // The 9 must be gone afterwards: get21DF replaces the caller's bytes, as the comparison with the
  // whole stream shows.
  std::vector<std::uint8_t> bitstream{9};
  get21DA(u"Dev1/ai0", manufacturer, status);
  get21DB(u"Dev1/ai0", model, status);
  get21DC(u"Dev1/ai0", serial, status);
  get21DD(u"Dev1/ai0", version, status);
  // Asks with other letter case and a suffix after the name, and still has to reach the same
  // channel.
  get21DE(u"dev1/AI0::||::hostname=", letter, status);
  get21DF(u"Dev1/ai0", bitstream, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(manufacturer, 43u);
  EXPECT_EQ(model, 2101u);
  EXPECT_EQ(serial, 123456u);
  EXPECT_EQ(version, 2u);
  // The letter is stored as a number and handed out as text: 3 becomes C, the third letter.
  EXPECT_EQ(letter, u"C");
  EXPECT_EQ(bitstream, stream);

  // Four ways to be refused, told apart by their codes: a channel that does not exist, a range
  // that names two channels, an existing output channel, and an input like ai0 for which no data
  // sheet was stored.
  const struct {
    const char16_t* channel;
    std::int32_t code;
  } refused[] = {
      {u"Dev1/ai99", -200170}, {u"Dev1/ai0:1", -200752}, {u"Dev1/ao0", -200969}, {u"Dev1/ai1", -200709}};
  for (const auto& [channel, expected] : refused) {
    tStatus2 refusing;
    std::uint32_t value = 7;
    get21DA(channel, value, refusing);
    EXPECT_EQ(refusing.code, expected)
        << std::string(channel, channel + std::char_traits<char16_t>::length(channel));
    EXPECT_EQ(value, 7u);
  }
}

TEST_F(DeviceAttributes, AChannelTellsTheTypesItTakes) {
  // The last row asks an analog input for its output types. That is no error, as the status check
  // at the end shows, but an empty list.
  const struct {
    void (*getter)(const tCaseInsensitiveWString&, std::vector<std::int32_t>&, tStatus2&);
    std::u16string channel;
    std::vector<std::int32_t> types;
  } cases[] = {
      {get2FD7, u"/ai0", kAnalogInputTypes},
      {get2FD9, u"/ao1", kAnalogOutputTypes},
      {get2FDA, u"/ctr0", kCounterInputTypes},
      {get2FDB, u"/ctr1", kCounterOutputTypes},
      {get2FD9, u"/ai0", {}},
  };
  for (const auto& [getter, channel, types] : cases) {
    std::vector<std::int32_t> found;
    getter(module + tCaseInsensitiveWString(channel), found, status);
    EXPECT_EQ(found, types);
  }
  // nav0 takes just one of the eight types that get3023 lists for the whole device.
  std::vector<std::int32_t> navigation;
  get3037(u"Dev1/nav0", navigation, status);
  EXPECT_EQ(navigation, std::vector<std::int32_t>{15997});
  ASSERT_EQ(status.code, 0) << where(status);
}

TEST_F(DeviceAttributes, AccessoryListsHoldOneEntryPerConnectorAndOtherBusesAreRefused) {
  // Read before anything is connected: the lists are not empty but hold one entry with an empty
  // name and the number 0 for the connector.
  tNameVector types;
  std::vector<std::uint32_t> numbers;
  get2F6D(u"Dev1", types, status);
  get2F6E(u"Dev1", numbers, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(types, tNameVector{u""});
  EXPECT_EQ(numbers, std::vector<std::uint32_t>{0});
  {
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration);
    nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
    const tSSGUID device = devices.getDeviceGuidByDeviceIdentifier(u"Dev1", status);
    // The block is looked up by its full display name, while get2F6D later reports the shorter
    // CB-68.
    const tSSGUID terminalBlock =
        devices.getAccessoryCLSIDFromProductDisplayName(u"QW CB-68 Terminal Block", status);
    tSSGUID accessory{}, connection{};
    devices.connectAccessoryToDevice(device, terminalBlock, accessory, connection, status);
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  // Emptied so that the comparison sees the second reading alone, whether the getters append or
  // replace.
  types.clear();
  numbers.clear();
  get2F6D(u"Dev1", types, status);
  get2F6E(u"Dev1", numbers, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(types, tNameVector{u"CB-68"});
  EXPECT_EQ(numbers, std::vector<std::uint32_t>{30050});

  tCaseInsensitiveWString text;
  std::uint32_t slot = 5;
  tNameVector banks;
  // The getters differ in the type of their result, so each is wrapped in a call that takes just
  // the status. The wrappers hold references to text, slot and banks, which therefore have to
  // outlive the loop.
  const struct {
    const char* getter;
    std::function<void(tStatus2&)> call;
  } refused[] = {
      {"get3161", [&](tStatus2& s) { get3161(u"Dev1", text, s); }},
      {"get3162", [&](tStatus2& s) { get3162(module, slot, s); }},
      {"get3171", [&](tStatus2& s) { get3171(u"Dev1", text, s); }},
      {"get3178", [&](tStatus2& s) { get3178(u"Dev1", banks, s); }},
      {"get2329", [&](tStatus2& s) { get2329(u"Dev1", slot, s); }},
  };
  for (const auto& [getter, call] : refused) {
    tStatus2 refusing;
    call(refusing);
    EXPECT_EQ(refusing.code, -200197) << getter;
  }
  // The slot went in as 5, so a refusal here does overwrite it, unlike the refusals of get29B8.
  // get3162 and get2329 share this variable, and get2329 is the last to run.
  EXPECT_EQ(slot, 0xFFFFFFFFu);
}

/// Saves one device of the catalogue's product; its name.
tCaseInsensitiveWString saveProduct(const tSSGUID& product, tStatus2& status) {
  // Failures reach the caller through the status alone, so the callers check it before they use
  // the name.
  tCaseInsensitiveWString name;
  nQWMS100::iStorageSession* session = nQWMS100::tStorageSessionBuilderAndBroker::getSession({}, status);
  {
    // The inner block ends the writer before its session is released.
    nQWMS100::tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID device = nQWMS100::nStorageSessionMultiClass::createProduct(writer, product, 1, status);
    writer.getName(device, name, status);
    writer.save(status);
  }
  nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(session, status);
  return name;
}

TEST_F(DeviceAttributes, APXIDeviceTellsTheChassisAndSlotStoredWithIt) {
  constexpr tSSGUID kPXIDevice{0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}};
  const tCaseInsensitiveWString device = saveProduct(kPXIDevice, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // Start values that differ from the expected 4 and 7, so that a getter which writes nothing is
  // noticed.
  std::uint32_t chassisNumber = 0xFFFFFFFF, slotNumber = 0xFFFFFFFF;
  {
    nQWMS100::iStorageSession* session = nQWMS100::tStorageSessionBuilderAndBroker::getSession({}, status);
    {
      nQWMS100::tStorageSessionWriterWithLock writer(session, status);
      tSSGUID guid{};
      // Attributes are set by identifier, so the device's name is first turned into one.
      writer.getObjectGUIDFromName(tStorageClass::Device, device, guid, status);
      // Attribute 9001 is what get2329 reads back and 9002 what get232A reads. The two values
      // differ, so a mix-up of the two would show.
      writer.setAttributeU32(guid, 9001, 4, status);
      writer.setAttributeU32(guid, 9002, 7, status);
      writer.save(status);
    }
    nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(session, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  get2329(device, chassisNumber, status);
  get232A(device, slotNumber, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(chassisNumber, 4u);
  EXPECT_EQ(slotNumber, 7u);
}

TEST_F(DeviceAttributes, ADistributedDeviceNamesItsBanksAndABankItsDevice) {
  constexpr tSSGUID kThreeBanks{0xC2A8F3D1, 0x6E47, 0x5B09, {0x8D, 0x15, 0xB4, 0xE0, 0x7A, 0x93, 0xC6, 0x2F}};
  const tCaseInsensitiveWString device = saveProduct(kThreeBanks, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tNameVector banks{u"kept"};
  get3178(device, banks, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The new names follow the entry already held, in bank order, and are made of the device's name,
  // -Bank and a number from 1.
  EXPECT_EQ(banks, (tNameVector{u"kept", device.str() + u"-Bank1", device.str() + u"-Bank2",
                                device.str() + u"-Bank3"}));
  tCaseInsensitiveWString owner;
  get3171(tCaseInsensitiveWString(device.str() + u"-Bank2"), owner, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(owner, device);
  // A bank is no device of banks, and a device no bank.
  tStatus2 bankAsDevice, deviceAsBank;
  // Each refusal has its own status, so the first error cannot stand in for the second.
  get3178(tCaseInsensitiveWString(device.str() + u"-Bank1"), banks, bankAsDevice);
  get3171(device, owner, deviceAsBank);
  EXPECT_EQ(bankAsDevice.code, -200197);
  EXPECT_EQ(deviceAsBank.code, -200197);
  // The kept entry and three banks: the refused call added nothing.
  EXPECT_EQ(banks.size(), 4u);
}

/// The module whose class lists its terminals through the route library, named by the parent.
constexpr const char* kRoutedModuleVariable = "QW_TEST_ROUTED_MODULE";

// Runs in a child process without the fixture, so it starts and stops the components itself. The
// module it asks for was saved to the store by the parent's SetUp.
QW_CHILD_ROLE(terminalsWithoutRouteLibrary) {
  nQWKVRF100::startComponents();
  // An unset variable gives an empty name, since a std::string cannot be built from a null
  // pointer.
  const std::string module = std::getenv(kRoutedModuleVariable) ? std::getenv(kRoutedModuleVariable) : "";
  tNameVector routed{u"left over"}, plain;
  tStatus2 routing, listing;
  // The two listings use separate statuses, so the expected failure of the first does not carry
  // over to the second.
  get2A40(tCaseInsensitiveWString(std::u16string(module.begin(), module.end())), routed, routing);
  get2A40(u"Dev1", plain, listing);
  // The parent compares this text as a whole, so its order and spaces must match what the test
  // below expects: the module's code, the code of Dev1, then whether Dev1 listed anything.
  channel.send(std::to_string(routing.code) + " " + std::to_string(listing.code) + " " +
               (plain.empty() ? "none" : "listed"));
  nQWKVRF100::stopComponents();
  return 0;
}

TEST_F(DeviceAttributes, AClassThatNamesARouteLibraryHasItsTerminalsListedThere) {
  // The module's class names the route library, Dev1's does not: without that library only Dev1 still
  // lists its terminals.
  const std::string name(module.str().begin(), module.str().end());
  ::setenv(kRoutedModuleVariable, name.c_str(), 1);
  // The variable is set before this call so that the child finds it in its environment. The check
  // does not abort the test on failure, so the variable is removed afterwards either way.
  EXPECT_EQ(nTest::runWithoutLibrary("libqwrtxapi.so", "terminalsWithoutRouteLibrary"),
            (std::vector<std::string>{"-200090 0 listed"}));
  ::unsetenv(kRoutedModuleVariable);
}

}  // namespace
