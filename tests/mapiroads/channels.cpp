// Channels of every family made through the measurement interface on the simulated device, and read
// back through the attribute templates.

#include <functional>
#include <variant>

#include "fixture.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwsdxu/tStatus2Description.h"
#include "simdevice/products.h"
#include "support/reportItems.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;
using tValue = std::variant<std::int32_t, std::uint32_t, double, std::u16string, std::vector<double>>;

// An attribute id with the value that it must read back. The alternative that `value` holds also
// picks the typed getter in readBack, so a literal's type matters: 7u goes through the U32 getter,
// 10322 through the I32 one and 5.0 through the F64 one.
struct tSetting {
  nQWKVRA100::tAttributeID id;
  tValue value;
};

/// The value of the channel's attribute as the templates read it, of the setting's type.
tValue readBack(tTask& task, const char16_t* channel, const tSetting& setting, tStatus2& status) {
  const tNameList channels{tCaseInsensitiveWString(channel)};
  // Only the type of the expected value is used here. The result holds the same alternative as the
  // setting, so the caller can compare the two variants directly; variants that hold different
  // alternatives would be unequal whatever their values.
  return std::visit(
      [&](const auto& expected) -> tValue {
        using T = std::decay_t<decltype(expected)>;
        // Starts as zero or empty, so the result is defined even if a getter fails without
        // writing. A zero could then match by chance, which is why the caller checks the status as
        // well.
        T value{};
        if constexpr (std::is_same_v<T, std::int32_t>) {
          getChannelAttributeI32(task, channels, setting.id, value, status);
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
          getChannelAttributeU32(task, channels, setting.id, value, status);
        } else if constexpr (std::is_same_v<T, double>) {
          getChannelAttributeF64(task, channels, setting.id, value, status);
        } else if constexpr (std::is_same_v<T, std::vector<double>>) {
          getChannelAttributeF64Vector(task, channels, setting.id, value, status);
        } else {
          tCaseInsensitiveWString text;
          getChannelAttributeString(task, channels, setting.id, text, status);
          value = text.str();
        }
        return value;
      },
      setting.value);
}

std::vector<std::u16string> channelNames(tTask* task) {
  // A status of its own keeps a failure here out of the caller's status, which may hold a refusal
  // still to be checked. The check below is an EXPECT because a function that returns a value
  // cannot use ASSERT.
  tStatus2 own;
  tNameList names;
  get1273(task, names, own);
  EXPECT_EQ(own.code, 0);
  std::vector<std::u16string> plain;
  // Plain strings make the callers' comparisons exact in case, unlike the names that they are
  // taken from.
  for (const tCaseInsensitiveWString& name : names) plain.push_back(name.str());
  return plain;
}

TEST_F(MeasurementRoad, EachChannelFamilyReadsBackThroughTheAttributeTemplates) {
  // The bridge row's function captures these by reference, so they must outlive the loop over the
  // table. Its settings hold copies, against which the attributes are compared element by element.
  const std::vector<double> electrical{0.0, 1.0, 2.0}, physical{0.0, 50.0, 100.0};
  const tCaseInsensitiveWString none;
  const struct {
    const char* family;
    std::function<void(tTask*, tNameList&, tStatus2&)> create;
    // The name that the channel must end up with: the assigned name, or the physical channel where
    // the name passed is empty. So ai0 with u"" gives Dev1/ai0, while ai1 with u"loop" gives loop.
    const char16_t* channel;
    std::vector<tSetting> settings;
  } families[] = {
      {"voltage",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"", 10083, -5.0, 5.0, kVolts, none, c, s);
       },
       u"Dev1/ai0",
       {{6271, 10100}, {1685, 10322}, {4247, 10083}, {6110, -5.0}, {6109, 5.0}}},
      {"current",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAICurrentChan(t, u"Dev1/ai1", u"loop", -1, -0.01, 0.01, 10342, -1, 100.0, none, c, s);
       },
       u"loop",
       {{1685, 10134}, {1793, 10342}, {6131, 100.0}, {6109, 0.01}}},
      {"thermocouple",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIThrmcplChan(t, u"Dev1/ai2", u"oven", 0.0, 400.0, 10143, 10073, 10200, 25.0, u"", c, s);
       },
       u"oven",
       {{1685, 10303}, {6109, 400.0}, {4176, 10073}, {4149, 10200}, {4150, 25.0}}},
      {"bridge by a table",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         // The two tables pair up by index: 0.0 with 0.0, 1.0 with 50.0 and 2.0 with 100.0. Each
         // is read back whole through its own attribute.
         MAPICreateAIForceBridgeTableChan(t, u"Dev1/ai3", u"load", 0.0, 100.0, 15876, 10182, 10200, 2.5,
                                          350.0, electrical, 15897, physical, 15876, none, c, s);
       },
       u"load",
       {{12174, electrical}, {12175, physical}, {6124, 350.0}}},
      {"output voltage",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAOVoltageChan(t, u"Dev1/ao0", u"", -1, -2.0, 2.0, kVolts, none, c, s);
       },
       u"Dev1/ao0",
       {{6271, 10102}, {4360, 10322}, {4487, -2.0}, {4486, 2.0}}},
      {"edge count",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCICountEdgesChan(t, u"Dev1/ctr0", u"", 10171, 7u, 10076, c, s);
       },
       u"Dev1/ctr0",
       {{6271, 10131}, {1687, 10171}, {1688, 7u}, {1686, 10076}}},
      {"pulse output",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCOPulseChanFreq(t, u"Dev1/ctr1", u"", 10373, 10214, 0.0, 500.0, 0.25, c, s);
       },
       u"Dev1/ctr1",
       {{6271, 10132}, {4472, 500.0}, {4470, 0.25}, {4464, 10214}}},
      {"digital input line",
       [&](tTask* t, tNameList& c, tStatus2& s) { MAPICreateDILineChan(t, u"Dev1/port0/line1", u"", c, s); },
       u"Dev1/port0/line1",
       {{6271, 10151}}},
      {"digital output port",
       [&](tTask* t, tNameList& c, tStatus2& s) { MAPICreateDOPortChan(t, u"Dev1/port1", u"", c, s); },
       u"Dev1/port1",
       {{6271, 10153}}},
  };
  for (const auto& [family, create, channel, settings] : families) {
    // A new task for each family, since a task that holds input channels refuses an output
    // channel, as AFailedCreationTakesOnlyItsOwnChannels shows.
    tTask* task = createTask(u"Family");
    tStatus2 creating;
    tNameList created;
    create(task, created, creating);
    EXPECT_EQ(creating.code, 0) << family << " " << where(creating);
    EXPECT_EQ(created, tNameList{tCaseInsensitiveWString(channel)}) << family;
    for (const tSetting& setting : settings) {
      tStatus2 reading;
      // Doubles are compared without a tolerance: the attribute must give back the very value that
      // the creation function was passed. The read runs inside this comparison, so its status can
      // only be checked afterwards.
      EXPECT_EQ(readBack(*task, channel, setting, reading), setting.value) << family << " " << setting.id;
      EXPECT_EQ(reading.code, 0) << family << " " << setting.id << " " << where(reading);
    }
    destroy(task);
  }
}

TEST_F(MeasurementRoad, APhysicalChannelThatTheDeviceLacksIsRefusedAndNamed) {
  tTask* task = createTask(u"Missing");
  tNameList created;
  // ai31 exists, so the task already holds a channel when the second creation fails, and the last
  // check can show that this channel stays.
  MAPICreateAIVoltageChan(task, u"Dev1/ai31", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 refused;
  MAPICreateAIVoltageChan(task, u"Dev1/ai99", u"", -1, -10.0, 10.0, kVolts, u"", created, refused);
  EXPECT_EQ(refused.code, -200170);
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(refused.getDescription());
  // The cast gives null when the status carries no description of this type. ASSERT ends the test
  // here, before the pointer is used.
  ASSERT_NE(description, nullptr);
  // The physical channel, then the task it was to join.
  ASSERT_EQ(description->getNumberOfReportItems(), 2u);
  // Usage type and text of each report item, in the order in which the report must hold them.
  const std::pair<std::int32_t, std::u16string> expected[] = {{30, u"Dev1/ai99"}, {267, u"Missing"}};
  for (std::uint32_t index = 0; index < 2; ++index) {
    EXPECT_EQ(description->getUsageTypeAtIndex(index), expected[index].first);
    const auto* item =
        description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(index);
    EXPECT_TRUE(item && item->values == std::vector<std::u16string>{expected[index].second}) << index;
  }
  EXPECT_EQ(channelNames(task), std::vector<std::u16string>{u"Dev1/ai31"});
  destroy(task);
}

TEST_F(MeasurementRoad, AModuleOffersTheAnalogChannelsOfItsProductAndNoOthers) {
  // The catalogue's input module has eight analog inputs and the output module four analog outputs.
  nQWMS100::iStorageSession* session =
      nQWMS100::tStorageSessionBuilderAndBroker::getSession(nQWMS100::tURL(), status);
  {
    // The inner block ends the writer's life before the session that it works on is released.
    nQWMS100::tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID chassis = nQWMS100::nStorageSessionMultiClass::createProduct(
        writer, nQWSIMDEV100::kFourSlotChassis, nQWSIMDEV100::kSimulated, status);
    // The number after the chassis decides the module's name: the output module at 1 is addressed
    // as zMOD1Mod1 below, and the input module at 2 as zMOD1Mod2.
    nQWMS100::nStorageSessionMultiClass::createModuleProduct(writer, nQWSIMDEV100::kAnalogOutputModule,
                                                             chassis, 1, status);
    nQWMS100::nStorageSessionMultiClass::createModuleProduct(writer, nQWSIMDEV100::kAnalogInputModule,
                                                             chassis, 2, status);
    writer.save(status);
  }
  // The release gets a fresh status, so `status` still tells how the building went. It is checked
  // only after the release, because a failing ASSERT leaves the test at once and would otherwise
  // skip releasing the session.
  tStatus2 releasing;
  nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
  ASSERT_EQ(status.code, 0) << where(status);
  // The rows sit on both sides of each limit: ai7 is the last of eight inputs and ai8 the first
  // too many. ai31 exists on Dev1 but not on the module, so a module that borrowed the channels of
  // Dev1 would be caught. Each module is also asked for the kind of channel that it lacks.
  const struct {
    const char16_t* physical;
    bool output, exists;
  } cases[] = {
      {u"zMOD1Mod2/ai0", false, true},   {u"zMOD1Mod2/ai7", false, true}, {u"zMOD1Mod2/ai8", false, false},
      {u"zMOD1Mod2/ai31", false, false}, {u"zMOD1Mod2/ao0", true, false}, {u"zMOD1Mod1/ai0", false, false},
      {u"zMOD1Mod1/ao3", true, true},    {u"Dev1/ao1", true, true},       {u"Dev1/ao2", true, false},
  };
  constexpr std::int32_t kPhysicalChannelItem = 30;
  for (const auto& [physical, output, exists] : cases) {
    // Narrows the name one code unit at a time, which is enough because the names in the table are
    // plain ASCII.
    SCOPED_TRACE(std::string(physical, physical + std::char_traits<char16_t>::length(physical)));
    tTask* task = createTask(u"Module");
    tNameList created;
    tStatus2 creating;
    if (output)
      MAPICreateAOVoltageChan(task, physical, u"", -1, -10.0, 10.0, kVolts, u"", created, creating);
    else
      MAPICreateAIVoltageChan(task, physical, u"", -1, -10.0, 10.0, kVolts, u"", created, creating);
    if (exists) {
      EXPECT_EQ(creating.code, 0) << where(creating);
      // The creation passed an empty name, so the channel goes by its physical name.
      EXPECT_EQ(channelNames(task), std::vector<std::u16string>{physical});
    } else {
      EXPECT_EQ(creating.code, -200170);
      EXPECT_EQ(nTest::reportedText(creating, kPhysicalChannelItem), physical);
      EXPECT_TRUE(channelNames(task).empty());
    }
    destroy(task);
  }
}

/// The attribute that the first report item of the status names; 0 for none.
std::int32_t namedAttribute(const tStatus2& status) {
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  if (!description) return 0;
  // An item of another type gives null and is passed over, so the id may come from a later index
  // than 0. A description without such an item ends in the same 0 as a status without a
  // description, which is what the accepted rows expect.
  for (std::uint32_t i = 0; i < description->getNumberOfReportItems(); ++i)
    if (const auto* id = description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(i))
      return id->attributeID;
  return 0;
}

TEST_F(MeasurementRoad, AnEnumeratedValueOutsideTheDevicesListIsRefusedNamingItsAttribute) {
  // The first two rows are accepted, -1 among them. Each of the others spoils one argument, so the
  // attribute in the report must follow the argument: 12345 names 4247 and 9999 names 4244.
  const struct {
    std::int32_t terminalConfiguration, units, code, attribute;
  } cases[] = {
      {10083, kVolts, 0, 0},
      {-1, kVolts, 0, 0},
      {12345, kVolts, -200077, 4247},
      {10083, 9999, -200077, 4244},
  };
  for (const auto& [terminalConfiguration, units, code, attribute] : cases) {
    tTask* task = createTask(u"Enumerated");
    tNameList created;
    tStatus2 refused;
    MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", terminalConfiguration, -10.0, 10.0, units, u"", created,
                            refused);
    // Creation and verification share one status, so the test does not depend on which of the two
    // calls reports the value.
    MAPIControl(task, kControlVerify, refused);
    EXPECT_EQ(refused.code, code) << terminalConfiguration << " " << units;
    EXPECT_EQ(namedAttribute(refused), attribute) << terminalConfiguration << " " << units;
    destroy(task);
  }
}

TEST_F(MeasurementRoad, AFailedCreationTakesOnlyItsOwnChannels) {
  tTask* task = createTask(u"Careful");
  tNameList created;
  MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"kept", -1, -1.0, 1.0, kVolts, u"", created, status);
  ASSERT_EQ(status.code, 0) << where(status);

  // 50 V lies outside the device's range. The list that the names go to holds the earlier channel too.
  tStatus2 tooLarge;
  // The range asks for three channels at once, ai1 to ai3. None of them may stay behind, and
  // `kept` must not be removed with them although its name is in the same list.
  MAPICreateAIVoltageChan(task, u"Dev1/ai1:3", u"", -1, -1.0, 50.0, kVolts, u"", created, tooLarge);
  EXPECT_EQ(tooLarge.code, -200077);
  EXPECT_EQ(channelNames(task), std::vector<std::u16string>{u"kept"});

  tStatus2 duplicate;
  // The name differs from the first channel's only in case and the physical channel is another
  // one, so it is the name alone that collides.
  MAPICreateAIVoltageChan(task, u"Dev1/ai4", u"KEPT", -1, -2.0, 2.0, kVolts, u"", created, duplicate);
  EXPECT_EQ(duplicate.code, -200489);
  double maximum = 0;
  // The refused duplicate asked for a maximum of 2.0. Reading 1.0 shows that it did not write its
  // settings into the channel whose name it shares.
  getChannelAttributeF64(*task, {u"kept"}, 6109, maximum, status);
  EXPECT_EQ(maximum, 1.0);

  // Each refused call has its own status, which leaves `status` at 0 for the read above and the
  // verification below.
  tStatus2 output;
  MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"", -1, -1.0, 1.0, kVolts, u"", created, output);
  EXPECT_EQ(output.code, -200559);
  EXPECT_EQ(channelNames(task), std::vector<std::u16string>{u"kept"});
  // Verification looks at the task as a whole: after three refused creations it must still pass
  // with the one channel that is left.
  MAPIControl(task, kControlVerify, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
}

}  // namespace
}  // namespace mapiroads
