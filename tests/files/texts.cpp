#include "fileStores.h"
#include "qwms/files/humanReadableFileStrategies.h"
#include "qwms/files/tINIFile.h"
#include "qwms/resources/tResourceStorageInMemory.h"

namespace {

using namespace nTest;

/// The unsigned value of the first item of `usage`, or 0xFFFFFFFF.
std::uint32_t itemU32(const tStatus2& status, tUsage usage) {
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  std::uint32_t index = 0;
  tStatus2 local;
  if (!description || !description->findMatchingUsageType(usage, index, local)) return 0xFFFFFFFF;
  const auto* item =
      description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>>(index);
  return item && !item->values.empty() ? item->values.front() : 0xFFFFFFFF;
}

std::u16string itemText(const tStatus2& status, tUsage usage) {
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  std::uint32_t index = 0;
  tStatus2 local;
  if (!description || !description->findMatchingUsageType(usage, index, local)) return u"<none>";
  const auto* item =
      description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(index);
  return item && !item->values.empty() ? item->values.front() : u"<none>";
}

constexpr const char* kHeader = "[Movra]\nMajorVersion = 25\nMinorVersion = 0\n";

/// Opens a session over the text written to a file of the format; null with the reason in `status`.
iStorageSession* openText(const std::string& name, tURL::tFileFormat format, const std::string& text,
                          tStatus2& status) {
  const std::filesystem::path path = home() / name;
  writeFile(path, text);
  tFileStorageURL url(path.u16string(), format, status);
  return tStorageSessionBuilderAndBroker::getSession(url, status);
}

TEST(ConfigurationTexts, AHeaderSetsTheSeparatorsOfEveryValue) {
  const std::string text =
      std::string("[Movra]\nMajorVersion = 25\nMinorVersion = 0\nDecimalSeparator = ,\n") +
      "ListSeparator = ;\n\n[MovraScale Poly]\nScaleType = 10449\n"
      "ScalePolynomialForwardCoefficients = 1,5; 2,25 ;-3\n"
      "ScalePolynomialReverseCoefficients = 0,5\nScalePreScaledUnits = 10302\n";
  tStatus2 status;
  iStorageSession* session = openText("comma.ini", tURL::kIni, text, status);
  ASSERT_NE(session, nullptr) << status.code;
  {
    tStorageSessionReaderWithLock reader(session, status);
    tSSGUID scale;
    reader.getObjectGUIDFromName(tStorageClass::Scale, u"Poly", scale, status);
    std::vector<double> forward, reverse;
    reader.getAttributeF64Vtr(scale, 4660, forward, status);
    reader.getAttributeF64Vtr(scale, 4661, reverse, status);
    EXPECT_EQ(forward, (std::vector<double>{1.5, 2.25, -3}));
    EXPECT_EQ(reverse, std::vector<double>{0.5});
    EXPECT_EQ(status.code, 0);
  }
  tStorageSessionBuilderAndBroker::releaseSession(session, status);
}

TEST(ConfigurationTexts, AFaultyTextGivesNoSessionAndStaysAsItWas) {
  const struct {
    const char* name;
    tURL::tFileFormat format;
    std::string text;
    std::int32_t code;
    std::uint32_t line;
  } cases[] = {
      {"value.ini", tURL::kIni, std::string(kHeader) + "\n[MovraScale S]\nScaleLinearSlope = ten\n", -201056,
       6},
      {"enumeration.ini", tURL::kIni, std::string(kHeader) + "\n[MovraScale S]\nScaleType = ten\n", -201054,
       6},
      {"word.ini", tURL::kIni, std::string(kHeader) + "[MovraGadget G]\nScaleType = 1\n", -201078, 4},
      {"version.ini", tURL::kIni, "[Movra]\nMajorVersion = 25\n[MovraScale S]\nScaleType = 10449\n", -201064,
       2},
      {"line.ini", tURL::kIni, std::string(kHeader) + "this is no line\n", -201060, 4},
      {"section.ini", tURL::kIni, std::string(kHeader) + "[MovraScale]\nScaleType = 1\n", -201077, 4},
      {"twice.ini", tURL::kIni,
       std::string(kHeader) + "[MovraScale S]\nScaleType = 10449\n[MovraScale s]\nScaleType = 10449\n",
       -201055, 6},
      {"keyTwice.ini", tURL::kIni,
       std::string(kHeader) + "[MovraScale S]\nScaleType = 10449\nScaleDescription = a\nScaleType = 10450\n",
       -201055, 7},
      // A task's list that names a channel twice, or a channel of the task that the text lacks, could be
      // read but never saved again.
      {"listedTwice.ini", tURL::kIni,
       std::string(kHeader) + "[MovraTask T1]\nTaskChannels = T1/ai0, t1/AI0\n[MovraChannel T1/ai0]\n" +
           "ChannelType = 10100\nPhysicalChannelName = Dev1/ai0\n",
       -201081, 5},
      {"notHeld.ini", tURL::kIni,
       std::string(kHeader) + "[MovraTask T1]\nTaskChannels = T1/ai0, T1/ai1\n[MovraChannel T1/ai0]\n" +
           "ChannelType = 10100\nPhysicalChannelName = Dev1/ai0\n",
       -201072, 5},
      // Nor could a list that names a channel with the saved list separator in its name, local or global.
      {"separator.ini", tURL::kIni,
       std::string(kHeader) +
           "ListSeparator = ;\n[MovraTask T1]\nTaskChannels = T1/a,b\n[MovraChannel T1/a,b]\n" +
           "ChannelType = 10100\nPhysicalChannelName = Dev1/ai0\n",
       -200552, 6},
      {"globalSeparator.ini", tURL::kIni,
       std::string(kHeader) + "ListSeparator = ;\n[MovraTask T1]\nTaskChannels = Hot,Cold; Warm\n", -200552,
       6},
      {"notHeld.json", tURL::kJson,
       "{\"Movra\":{\"4722\":\"25\",\"6435\":\"0\"},\"MovraTask\":[{\"4726\":\"T1\",\"4723\":\"T1/ai0\"}]}",
       -201072, 0xFFFFFFFF},
      {"broken.json", tURL::kJson,
       "{\"Movra\":{\"4722\":\"25\",\"6435\":\"0\"},\"MovraScale\":[{\"8978\":", -52029, 0xFFFFFFFF},
      {"number.json", tURL::kJson,
       "{\"Movra\":{\"4722\":\"25\",\"6435\":\"0\"},\"MovraScale\":[{\"8978\":5}]}", -52029, 0xFFFFFFFF},
      {"empty.json", tURL::kJson, "{}", -201064, 0xFFFFFFFF},
      {"second.json", tURL::kJson, "{\"Movra\":{\"4722\":\"25\",\"6435\":\"0\"}}\n{}\n", -52029, 0xFFFFFFFF},
      {"stray.json", tURL::kJson, "{\"Movra\":{\"4722\":\"25\",\"6435\":\"0\"}} x", -52029, 0xFFFFFFFF},
      {"marker.txt", tURL::kTabDelimited,
       "[Movra]\tMajorVersion\tMinorVersion\t\n\t25\t0\t\n\n[Gadget]\tX\t\n", -201067, 4},
      {"escape.txt", tURL::kTabDelimited,
       "[Movra]\tMajorVersion\tMinorVersion\t\n\t25\t0\t\n\n[MovraScale]\tScaleType\t\nA\\q\t10449\t\n",
       -201068, 5},
      {"column.txt", tURL::kTabDelimited,
       "[Movra]\tMajorVersion\tMinorVersion\t\n\t25\t0\t\n\n[MovraScale]\tScaleType\t\nA\t10449\t1\t\n",
       -201066, 5},
      {"unnamed.txt", tURL::kTabDelimited,
       "[Movra]\tMajorVersion\tMinorVersion\t\n\t25\t0\t\n\n[MovraScale]\t\tScaleType\t\nA\t5\t10449\t\n",
       -201066, 5},
      {"marked.txt", tURL::kTabDelimited, "[Movra]\tMajorVersion\tMinorVersion\t\nx\t25\t0\t\n", -201066, 2},
      {"early.txt", tURL::kTabDelimited, "[Movra]\tMajorVersion\tMinorVersion\t\n\t25\t0\t\nA\t1\t\n",
       -201065, 3},
  };
  for (const auto& [name, format, text, code, line] : cases) {
    tStatus2 status;
    EXPECT_EQ(openText(name, format, text, status), nullptr) << name;
    EXPECT_EQ(status.code, code) << name;
    EXPECT_EQ(itemU32(status, 8), line) << name;
    // Every refusal of a text names its file, also one without lines.
    EXPECT_EQ(itemText(status, 437), (home() / name).u16string()) << name;
    EXPECT_EQ(bytesOfFile(home() / name), text) << name;
  }
  // A bad value names the entry, its text and its line.
  tStatus2 status;
  openText("value.ini", tURL::kIni, cases[0].text, status);
  EXPECT_EQ(itemText(status, 166), u"ScaleLinearSlope");
  EXPECT_EQ(itemText(status, 25), u"ten");
  // So does an entry given twice, with the text of its second line.
  tStatus2 twice;
  openText("keyTwice.ini", tURL::kIni, cases[7].text, twice);
  EXPECT_EQ(itemText(twice, 166), u"ScaleType");
  EXPECT_EQ(itemText(twice, 25), u"10450");
}

TEST(ConfigurationTexts, RepeatedSectionsKeepTheirOwnKeys) {
  const std::string text = std::string(kHeader) +
                           "[Movra]\nDecimalSeparator = ,\n[MovraScale A]\nScaleType = 10449\n"
                           "ScaleDescription = first\n[MovraScale B]\nScaleType = 10449\n[MovraScale B]\n"
                           "ScaleDescription = second\n";
  // Two sections of one name hold two objects of one name: refused before any is added.
  tStatus2 status;
  EXPECT_EQ(openText("repeated.ini", tURL::kIni, text, status), nullptr);
  EXPECT_EQ(status.code, -201055);
  EXPECT_EQ(itemU32(status, 8), 11u);

  status.clear();
  tResourceStorageInMemory storage(status);
  std::u16string contents = std::u16string(u"[Movra]\nMajorVersion = 25\n[Movra]\nMinorVersion = 0\n") +
                            u"[MovraScale A]\nScaleDescription = C:\\Scales\\a\n[MovraScale B]\n"
                            u"ScaleDescription = tab\\there\n";
  tStringStorageURL url(contents, tURL::kIni, status);
  tHumanReadableConfiguration::load(url, storage, status);
  ASSERT_EQ(status.code, 0);
  auto description = [&](std::u16string_view name) {
    tPropertyBag bag;
    storage.getProperties(storage.getObjectGUIDFromName(tStorageClass::Scale, name, status), bag, status);
    tCaseInsensitiveWString value;
    bag.findTypedAttribute(4646, value, status);
    return value.str();
  };
  // A hand-written path keeps its backslashes; a well-formed escape is undone.
  EXPECT_EQ(description(u"A"), u"C:\\Scales\\a");
  EXPECT_EQ(description(u"B"), u"tab\there");
}

TEST(ConfigurationTexts, TabTablesGroupChannelsByKindAndEscapeCells) {
  tStatus2 status;
  tResourceStorageInMemory storage(status);
  for (const tObject& object : sampleObjects())
    storage.addObject(object.storageClass, object.properties, status);
  std::u16string text;
  tStringStorageURL url(text, tURL::kIni, status);
  const std::filesystem::path path = home() / "tables.txt";
  tFileStorageURL file(path.u16string(), tURL::kTabDelimited, status);
  tHumanReadableConfiguration::save(storage, file, status);
  ASSERT_EQ(status.code, 0);
  const std::string written = bytesOfFile(path);
  // The voltage channels share a table; the counter has its own, and the devices come last.
  const std::size_t voltage =
      written.find("[MovraChannel]\tAICustomScaleName\tAIMeasurementType\tChannelType\tPhysicalChannelName");
  const std::size_t counter = written.find("[MovraChannel]\tChannelType\tCIMeasurementType");
  const std::size_t devices = written.find("[MovraDevice]");
  EXPECT_NE(voltage, std::string::npos) << written;
  EXPECT_LT(voltage, counter);
  EXPECT_LT(counter, devices);
  EXPECT_NE(written.find("C:\\\\Scales\\\\a.txt\\ttab\\nline"), std::string::npos) << written;

  tResourceStorageInMemory loaded(status);
  tHumanReadableConfiguration::load(file, loaded, status);
  ASSERT_EQ(status.code, 0);
  std::vector<tSSGUID> channels;
  loaded.appendObjectsForStorageClassSortedByName(tStorageClass::Channel, channels, status);
  EXPECT_EQ(channels.size(), 3u);
}

TEST(ConfigurationTexts, SavedTextsOrderChannelsAfterTheirTaskAndLeaveStrayLocalChannelsOut) {
  tStatus2 status;
  tResourceStorageInMemory storage(status);
  auto add = [&](tStorageClass, tAttributeID nameAttribute, const char16_t* name) -> tPropertyBag {
    tPropertyBag bag;
    put(bag, nameAttribute, tCaseInsensitiveWString(name));
    return bag;
  };
  storage.addObject(tStorageClass::Channel, add(tStorageClass::Channel, 8977, u"Voltage"), status);
  for (const char16_t* channel : {u"T1/ai0", u"T0/ai3", u"T9/stray"})
    storage.addObject(tStorageClass::Channel, add(tStorageClass::Channel, 8977, channel), status);
  for (const auto& [task, channel] : {std::pair{u"T1", u"T1/ai0"}, {u"T0", u"T0/ai3"}}) {
    tPropertyBag bag = add(tStorageClass::Task, 4726, task);
    put(bag, 4723, tNames{channel});
    storage.addObject(tStorageClass::Task, bag, status);
  }
  std::u16string text;
  tStringStorageURL url(text, tURL::kJson, status);
  tHumanReadableConfiguration::save(storage, url, status);
  ASSERT_EQ(status.code, 0);
  const std::string narrowText = narrow(text);
  const std::size_t voltage = narrowText.find("Voltage"), t0 = narrowText.find("T0/ai3"),
                    t1 = narrowText.find("T1/ai0\"}");
  EXPECT_LT(voltage, t0) << narrowText;
  EXPECT_LT(t0, t1) << narrowText;
  EXPECT_EQ(narrowText.find("stray"), std::string::npos);
  EXPECT_EQ(narrowText.rfind("{\"Movra\":{\"4722\":\"", 0), 0u) << narrowText;

  // A task that names a channel the store lacks writes nothing.
  tPropertyBag broken = add(tStorageClass::Task, 4726, u"T2");
  put(broken, 4723, tNames{u"T2/missing"});
  storage.addObject(tStorageClass::Task, broken, status);
  const std::u16string before = text;
  tStatus2 refused;
  tHumanReadableConfiguration::save(storage, url, refused);
  EXPECT_EQ(refused.code, -201072);
  EXPECT_EQ(text, before);
}

TEST(ConfigurationTexts, AChannelThatTwoTasksListIsSavedOnceAndTheSavedFileOpensAgain) {
  const struct {
    const char* name;
    tURL::tFileFormat format;
    std::string text;
  } cases[] = {
      {"shared.txt", tURL::kTabDelimited,
       "[Movra]\tMajorVersion\tMinorVersion\t\n\t25\t0\t\n\n[MovraChannel]\tChannelType\t\nT1/"
       "ai0\t10100\t\n\n"
       "[MovraTask]\tTaskChannels\t\nT2\tT1/ai0\t\nS\tT1/ai0\t\n"},
      {"shared.ini", tURL::kIni,
       std::string(kHeader) +
           "[MovraChannel T1/ai0]\nChannelType = 10100\n[MovraTask T2]\nTaskChannels = T1/ai0\n" +
           "[MovraTask S]\nTaskChannels = T1/ai0\n"},
  };
  for (const auto& [name, format, text] : cases) {
    tStatus2 status;
    iStorageSession* session = openText(name, format, text, status);
    ASSERT_NE(session, nullptr) << name << " " << status.code;
    {
      tStorageSessionWriterWithLock writer(session, status);
      writer.save(status);
    }
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
    tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
    ASSERT_EQ(status.code, 0) << name;
    const std::string saved = bytesOfFile(home() / name);
    tFileStorageURL url((home() / name).u16string(), format, status);
    session = tStorageSessionBuilderAndBroker::getSession(url, status);
    ASSERT_NE(session, nullptr) << name << " " << status.code << "\n" << saved;
    {
      tStorageSessionReaderWithLock reader(session, status);
      std::vector<tSSGUID> channels;
      reader.appendObjectsForStorageClass(tStorageClass::Channel, channels, status);
      EXPECT_EQ(channels.size(), 1u) << name;
      for (const char16_t* task : {u"T2", u"S"}) {
        tSSGUID id;
        reader.getObjectGUIDFromName(tStorageClass::Task, task, id, status);
        tNames listed;
        reader.getAttributeStringVtr(id, 4723, listed, status);
        EXPECT_EQ(listed, tNames{u"T1/ai0"}) << name;
      }
      EXPECT_EQ(status.code, 0) << name;
    }
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
  }
}

TEST(ConfigurationTexts, TheIniLineReaderCountsEveryLine) {
  nQWKVRF100::nQWMARLET_1_0::tIniHandle* handle = nQWKVRF100::nQWMARLET_1_0::iniCreateHandle(false);
  tINIFile file(handle);
  tStatus2 status;
  const std::string longValue(5000, 'v');
  file.parseText("[a]\nx = 1\n\n\ny = " + longValue + "\nz = 2\r\nbad line\n", status);
  EXPECT_EQ(status.code, -201060);
  EXPECT_EQ(itemU32(status, 8), 7u);
  tStatus2 fine;
  EXPECT_EQ(file.getKeyLine(u"a", u"z", fine), 6u);
  EXPECT_EQ(file.getKeyLine(u"a", u"y", fine), 5u);
  tCaseInsensitiveWString value;
  file.getValue(u"a", u"y", value, fine);
  EXPECT_EQ(value.size(), longValue.size());
  file.getValue(u"a", u"none", value, fine);
  EXPECT_TRUE(value.empty());
  EXPECT_EQ(fine.code, 0);
  nQWKVRF100::nQWMARLET_1_0::iniDestroyHandle(handle);

  // A line that fills the first buffer exactly ends at its own line feed, not at the next one.
  handle = nQWKVRF100::nQWMARLET_1_0::iniCreateHandle(false);
  tINIFile exact(handle);
  const std::string filling = "e = " + std::string(251, 'e');
  exact.parseText("[b]\n" + filling + "\nw = 3\n" + filling, fine);
  EXPECT_EQ(fine.code, 0);
  EXPECT_EQ(exact.getKeyLine(u"b", u"w", fine), 3u);
  EXPECT_EQ(exact.getKeyLine(u"b", u"e", fine), 2u);
  exact.getValue(u"b", u"w", value, fine);
  EXPECT_EQ(value, tCaseInsensitiveWString(u"3"));
  std::vector<tCaseInsensitiveWString> keys;
  exact.getKeyNames(u"b", keys, fine);
  EXPECT_EQ(keys.size(), 3u);
  nQWKVRF100::nQWMARLET_1_0::iniDestroyHandle(handle);
}

}  // namespace

TEST(ConfigurationTexts, ADeviceNamesItsBusInWordsAndAFileThatHoldsTheNumberStillLoads) {
  const struct {
    std::int32_t bus;
    const char* word;
  } buses[] = {
      {12582, "PCI"},
      {12583, "PXI"},
      {12584, "SignalConditioningChassis"},
      {12585, "DiscoveredBus12585"},
      {12586, "NetworkSide"},
      {12587, "DiscoveredBus12587"},
      {12588, "Unknown"},
      {13612, "PCIExpress"},
      {14637, "ModularChassis"},
      {14706, "PXIExpress"},
      {14707, "Carrier"},
      {14828, "TCPIP"},
      {15870, "Switch"},
      {15874, "ConnectorModule"},
      {16143, "EmbeddedChassis"},
      {16148, "Distributed"},
  };
  auto deviceName = [](std::size_t index) { return "Bus" + std::to_string(index); };
  tStatus2 status;
  tResourceStorageInMemory storage(status);
  for (std::size_t index = 0; index < std::size(buses); ++index) {
    tPropertyBag device;
    const std::string name = deviceName(index);
    put(device, 9553, tCaseInsensitiveWString(std::u16string(name.begin(), name.end())));
    put(device, 1585, tCaseInsensitiveWString(u"PCI-7732"));
    put(device, 8998, buses[index].bus);
    storage.addObject(tStorageClass::Device, device, status);
  }
  const std::filesystem::path path = home() / "buses.ini";
  tFileStorageURL file(path.u16string(), tURL::kIni, status);
  tHumanReadableConfiguration::save(storage, file, status);
  ASSERT_EQ(status.code, 0);
  const std::string written = bytesOfFile(path);
  std::string numbered = written;
  for (std::size_t index = 0; index < std::size(buses); ++index) {
    const std::string section = "[MovraDevice " + deviceName(index) + "]\r\n";
    const std::size_t begin = written.find(section);
    ASSERT_NE(begin, std::string::npos) << written;
    const std::size_t end = written.find("\r\n[", begin);
    const std::string line = std::string("\r\nBusType = ") + buses[index].word + "\r\n";
    EXPECT_LT(written.find(line, begin), end) << line << written;
    // As the files of earlier versions hold it.
    const std::size_t from = numbered.find(line, numbered.find(section));
    if (from != std::string::npos)
      numbered.replace(from, line.size(), "\r\nBusType = " + std::to_string(buses[index].bus) + "\r\n");
  }
  EXPECT_EQ(written.find("<INVALID>"), std::string::npos) << written;

  for (const auto& [name, text] : {std::pair{"words.ini", written}, {"numbers.ini", numbered}}) {
    SCOPED_TRACE(name);
    iStorageSession* session = openText(name, tURL::kIni, text, status);
    ASSERT_NE(session, nullptr) << status.code;
    {
      tStorageSessionReaderWithLock reader(session, status);
      for (std::size_t index = 0; index < std::size(buses); ++index) {
        const std::string device = deviceName(index);
        tSSGUID object;
        reader.getObjectGUIDFromName(tStorageClass::Device, std::u16string(device.begin(), device.end()),
                                     object, status);
        EXPECT_EQ(reader.getAttributeI32(object, 8998, status), buses[index].bus) << device;
      }
      EXPECT_EQ(status.code, 0);
    }
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
  }
}
