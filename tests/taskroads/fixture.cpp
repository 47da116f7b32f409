/*
 * Starts the components once for the test program and builds the tasks that the tests run. A test
 * adds channels, sets the timing and then reads; the helpers find the task's managers and
 * attributes through the base fixture. A custom scale has to be stored before a channel names it.
 * Some helpers report into a status given by the caller, the others into the fixture's shared one,
 * which the tests check after a group of calls.
 */
#include "fixture.h"

#include "package/startUp.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/specifications/tScaleSpecification.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"

namespace taskroads {

namespace {

// GoogleTest calls SetUp once before the first test, not once for each test.
class tEnvironment : public testing::Environment {
 public:
  void SetUp() override { nQWKVRF100::startComponents(); }
};
// Registered during static initialization, so before the tests run. GoogleTest owns the object and
// deletes it; the variable exists only to have its initializer executed.
[[maybe_unused]] const auto* environment = testing::AddGlobalTestEnvironment(new tEnvironment);

}  // namespace

QW_DEFINE_CLASS(tAttributesSeen);

// Only creating the channel and setting its scale report into `into`; the steps that prepare them
// use `own`.
void tTaskRoad::addChannel(const char16_t* name, const char16_t* physical, tStatus2& into,
                           const char16_t* scale) {
  tStatus2 own;
  nQWMEL200::tLocalChannelSpecification specification(own);
  specification.setName(tCaseInsensitiveWString(name), own);
  specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(u"Dev1"), own);
  specification.getPhysicalChannelNameVtrRef(own).push_back(tCaseInsensitiveWString(physical));
  // The device's expert comes from the catalogue; the custom-scale sensor expert follows it.
  specification.getScaleNameListRef(own).push_back(tCaseInsensitiveWString(u"_AICustomScale"));
  part<nQWMAS100::iChannelManager>()->createLocalChannel(specification, into);
  if (!scale) return;
  nQWMEL200::tAttributeList attributes;
  // The scale's name is an attribute of the channel, so it can be looked up only once the channel
  // has been created. One name asked for must give one attribute.
  part<nQWMAS100::iChannelManager>()->getChannelAttributes({tCaseInsensitiveWString(name)}, 6112, attributes,
                                                           own);
  ASSERT_EQ(attributes.size(), 1u);
  // The serialization strategy is part of the attribute's type, so the cast has to name it too.
  auto* scaleName = nQWOBK100::classCast<
      nQWMEL200::tAttribute<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy>>(
      attributes.front());
  ASSERT_TRUE(scaleName);
  set(scaleName, tCaseInsensitiveWString(scale), into);
}

// With slope 2 and offset 3, an input of 1 becomes 2 * 1 + 3 = 5. A failed assertion here leaves
// only this helper, not the calling test.
void tTaskRoad::storeLinearScale(const char16_t* name, double slope, double offset) {
  nQWMS100::tScaleSpecification scale;
  scale.setName(tCaseInsensitiveWString(name), status);
  scale.setScaleType(10447, status);
  scale.setLinearScaleSlope(slope, status);
  scale.setLinearScaleIntercept(offset, status);
  nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
  // Declared after the session whose raw pointer it takes, so it is destroyed first.
  nQWMS100::tStorageSessionSpecWriterWithLock writer(session.get(), status);
  writer.addScale(scale, status);
  writer.save(status);
  ASSERT_EQ(status.code, 0) << where(status);
}

void tTaskRoad::setSampleClock(std::int32_t sampleMode, std::uint64_t samplesPerChannel, double rate) {
  set(timing<std::int32_t>(4935), 10388, status);
  set(timing<std::int32_t>(4864), sampleMode, status);
  set(timing<std::uint64_t>(4880), samplesPerChannel, status);
  set(timing<double>(4932), rate, status);
}

tSamples tTaskRoad::read(std::uint64_t count, tStatus2& into,
                         nQWMSEL200::iMultiChannelStreamAttributes2* attributes) {
  tSamples samples;
  // The channel count is needed before the read to size the array: 300 samples of two channels
  // take 600 values.
  samples.channels = static_cast<std::uint32_t>(reader().getNumberOfChannels(0, into));
  samples.values.assign(samples.channels * count, 0.0);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
  sink.setDestination(samples.values.data());
  reader().read(0, count, sink, samples.count, attributes, into);
  samples.values.resize(samples.channels * samples.count);
  return samples;
}

}  // namespace taskroads
