/*
 * Drives the simulated input and output supervisors directly, with the fixture runtime around
 * them, and checks samples, codes and posted actions. tInput initialises a supervisor, and its
 * read expects full success, so tests that use it only compare values. Reads that should fail go
 * to the supervisor's stream with a status of their own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "fixtures.h"
#include "qwmsrl/simulated/simulatedStreams.h"
#include "qwsdxu/tStatus2Description.h"

namespace {

using namespace nQWMSRL100;
using streamextras::tRuntime;
using streamextras::tStarted;

// For two channels this gives 4 bytes per sample, 2 per channel, and a range of 0 to 4095 with its
// middle at 2047.5.
tSimulatedStreamPrimitiveSettings sineSettings(std::uint32_t channels) {
  tSimulatedStreamPrimitiveSettings settings;
  settings._perSampleRawDataWidthInBytes = 2 * channels;
  settings._perChannelRawDataWidthInBytes = 2;
  settings._adcResolutionInBits = 12;
  settings._rawMaximum.assign(channels, 4095.0);
  settings._rawMinimum.assign(channels, 0.0);
  return settings;
}

// The runtime is declared before the supervisor, so it is destroyed after it and outlives the
// object that was initialised with it.
struct tInput {
  tRuntime runtime;
  tSimulatedInputStreamPrimitiveSupervisor supervisor;
  explicit tInput(const tSimulatedStreamPrimitiveSettings& settings) {
    tStatus2 status;
    supervisor.initialize(settings, runtime, status);
    EXPECT_EQ(status.code, 0);
  }
  // Values are interleaved: channel c of sample s is at s * channels + c. Each takes two bytes, so
  // the settings must use that channel width.
  std::vector<std::uint16_t> read(std::uint32_t samples, std::uint32_t channels) {
    std::vector<std::uint16_t> values(samples * channels);
    tStatus2 status;
    EXPECT_EQ(supervisor.getInputStream(status)->read(samples, 0, values.data(), nullptr, nullptr, status),
              samples);
    EXPECT_EQ(status.code, 0);
    return values;
  }
};

TEST(SimulatedInput, SineKeepsItsPhaseAcrossReadsAndItsNoiseToItself) {
  tInput one(sineSettings(2)), other(sineSettings(2));
  // Seeding twice with 7 makes the host's next number known. If a read drew from std::rand, the
  // comparison after the reads would meet a later number of the sequence.
  std::srand(7);
  const int hostFirst = std::rand();
  std::srand(7);
  auto first = one.read(600, 2);
  auto second = one.read(400, 2);
  EXPECT_EQ(std::rand(), hostFirst) << "the host's generator was touched";

  for (std::uint16_t value : first) EXPECT_LE(value, 4095);
  // Middle of the range plus noise of at most 1.5 % of the half range.
  EXPECT_NEAR(first[0], 2047.5, 0.015 * 2047.5 + 1);
  // Channel 1 starts 5 degrees later in the cycle.
  EXPECT_GT(first[1], first[0] + 100);
  // The noise restarts at every read; the phase goes on: after 1000 samples it is back at 0.
  auto again = one.read(1, 2);
  EXPECT_EQ(again[0], first[0]);
  // The second read began at sample 600 with the same restarted noise, so the difference comes
  // from the phase alone.
  EXPECT_NE(second[0], first[0]);
  // Another stream at the same phase gives the same values.
  EXPECT_EQ(other.read(600, 2), first);
}

// The noise restarts at every read, so the input matches the producer only when it is read in the
// producer's block size. Another size would restart the noise at other samples.
TEST(SimulatedInput, ReadsOfTheProducersBlockSizeGiveTheProducersSamples) {
  tSimulatedStreamPrimitiveSettings settings = sineSettings(3);
  settings._rawMaximum = {32767.0, 4095.0, 32767.0};
  settings._rawMinimum = {-32768.0, 0.0, -32768.0};
  settings._justification = 10209;
  tInput input(settings);
  // The layout must repeat the settings field by field, here 3 channels of 2 bytes, or the two
  // sides would compute different samples.
  nSampleGenerator::tInputLayout layout;
  layout.perSampleWidth = 6;
  layout.perChannelWidth = 2;
  layout.resolution = 12;
  layout.justification = 10209;
  layout.rawMaximum = settings._rawMaximum;
  layout.rawMinimum = settings._rawMinimum;
  constexpr std::uint32_t kBlock = nSampleGenerator::kProducedReadSamples;
  for (std::uint64_t block = 0; block < 10; ++block) {
    const std::vector<std::uint16_t> values = input.read(kBlock, 3);
    for (std::uint64_t i = 0; i < kBlock; ++i)
      for (std::uint32_t channel = 0; channel < 3; ++channel)
        ASSERT_EQ(values[i * 3 + channel], static_cast<std::uint16_t>(nSampleGenerator::producedRawValue(
                                               layout, block * kBlock + i, channel)))
            << channel << " at " << block * kBlock + i;
  }
  // Left-justified at 12 bits: the low 4 bits are clear, and a signed range stores two's complement.
  EXPECT_EQ(nSampleGenerator::producedRawValue(layout, 0, 1) & 0xF, 0);
  EXPECT_LT(nSampleGenerator::producedRawValue(layout, 600, 0), 0);
}

TEST(SimulatedInput, NoiseStaysWithinItsRange) {
  nSampleGenerator::tNoise noise;
  // Both start at the opposite end, so the draws themselves must reach 0 and 32767. The sequence
  // starts the same in every new object, which makes the outcome repeatable.
  std::uint32_t low = 32767, high = 0;
  for (int i = 0; i < 100000; ++i) {
    std::uint32_t value = noise.next();
    low = std::min(low, value);
    high = std::max(high, value);
  }
  EXPECT_EQ(low, 0u);
  EXPECT_EQ(high, 32767u);
  nSampleGenerator::tNoise fresh;
  std::uint32_t firstOfFresh = fresh.next();
  noise.restart();
  EXPECT_EQ(noise.next(), firstOfFresh);
}

TEST(SimulatedInput, WritesByChannelType) {
  tSimulatedStreamPrimitiveSettings settings;
  settings._perSampleRawDataWidthInBytes = 4;
  settings._channelType = 10151;
  tInput pattern(settings);
  // Every byte of a sample holds the sample's index, so 257 samples are needed to see it wrap:
  // sample 255 is the last before 0 comes again.
  std::vector<std::uint8_t> bytes(4 * 257);
  tStatus2 status;
  pattern.supervisor.getInputStream(status)->read(257, 0, bytes.data(), nullptr, nullptr, status);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
            (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(bytes[256 * 4], 0);

  settings._channelType = 15985;
  // One record takes 36 bytes, so the second starts at 36 and its field at offset 32 fills the
  // last four of the 72 bytes.
  settings._perSampleRawDataWidthInBytes = 36;
  settings._measurementTypes = {15986};
  tInput navigation(settings);
  std::vector<std::uint8_t> records(72);
  navigation.supervisor.getInputStream(status)->read(2, 0, records.data(), nullptr, nullptr, status);
  std::uint32_t field;
  std::uint64_t time;
  // Copying the bytes reads a field without assuming anything about its alignment in the buffer.
  std::memcpy(&field, records.data(), 4);
  EXPECT_EQ(field, 10000u);
  std::memcpy(&time, records.data() + 24, 8);
  EXPECT_EQ(time, 1348068600500000000ull);
  std::memcpy(&field, records.data() + 36 + 32, 4);
  EXPECT_EQ(field, 1u);
  EXPECT_EQ(status.code, 0);

  // A pulse measurement without navigation records still counts its samples and says what it lacks.
  settings._measurementTypes = {15987};
  tInput unsupported(settings);
  // This read delivers both samples and yet fails, so it needs its own status.
  tStatus2 refusing;
  EXPECT_EQ(
      unsupported.supervisor.getInputStream(refusing)->read(2, 0, records.data(), nullptr, nullptr, refusing),
      2u);
  EXPECT_EQ(refusing.code, -50256);
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(refusing.getDescription());
  ASSERT_NE(description, nullptr);
  ASSERT_EQ(description->getNumberOfReportItems(), 2u);
  // Each item names a property and the value it had: first the channel type, then the measurement
  // type that was refused. Both values come from the settings above.
  const struct { std::int32_t usage, attribute, value; } items[] = {{202, 6271, 15985}, {238, 12349, 15987}};
  for (std::uint32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(description->getUsageTypeAtIndex(i), items[i].usage);
    const auto* item = description->getReportableAtIndex<nQWSDX100::tEnumPropertyReportable>(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->attributeID, items[i].attribute);
    EXPECT_EQ(item->values, std::vector<std::int32_t>{items[i].value});
  }

  // Widths that cannot hold what the type writes deliver nothing; nothing is written beyond the samples.
  const struct {
    std::uint32_t type, perSample, perChannel;
  } refused[] = {{15985, 8, 2}, {10100, 4, 0}, {10100, 4, 3}};
  for (const auto& [type, perSample, perChannel] : refused) {
    tSimulatedStreamPrimitiveSettings narrow = sineSettings(2);
    narrow._channelType = type;
    narrow._perSampleRawDataWidthInBytes = perSample;
    narrow._perChannelRawDataWidthInBytes = perChannel;
    narrow._measurementTypes = {15986};
    tInput input(narrow);
    // The fill value reveals any write, also behind the sample, since the room is larger than the
    // widest sample tried.
    std::vector<std::uint8_t> room(64, 0xAA);
    tStatus2 failed;
    EXPECT_EQ(input.supervisor.getInputStream(failed)->read(1, 0, room.data(), nullptr, nullptr, failed), 0u);
    EXPECT_EQ(failed.code, -50256) << type;
    EXPECT_EQ(room, std::vector<std::uint8_t>(64, 0xAA));
  }
}

TEST(SimulatedInput, AnAbortEndsABlockedReadAndTheStreamRunsAgain) {
  tSimulatedStreamPrimitiveSettings settings = sineSettings(1);
  // Off demand, the read is paced by the sample clock and really blocks.
  settings._isOnDemand = 0;
  settings._sampleClockRate = 1.0;  // 1000 samples take 1000 s
  tInput input(settings);
  std::atomic<bool> done{false};
  std::thread reader([&] {
    // The checks in tInput::read hold for the aborted read too: it must report all 1000 samples
    // and code 0.
    input.read(1000, 1);
    done = true;
  });
  // An abort may come before the reader has begun to wait, so it is repeated until the read has
  // returned.
  while (!done) {
    tStatus2 status;
    input.supervisor.abort(status);
    std::this_thread::yield();
  }
  reader.join();
  // A fast rate, and the next read runs to its end.
  settings._sampleClockRate = 100000.0;
  tStatus2 status;
  // The same supervisor is used again, so an abort that came after the read had ended must not
  // spoil this one. At the new rate 10 samples take 0.1 ms.
  input.supervisor.applySettings(settings, status);
  EXPECT_EQ(input.read(10, 1).size(), 10u);
}

TEST(SimulatedStreams, RegistryMakesStreamsWithoutActions) {
  tStarted started;
  for (const char* name : {"nQWMSRL100::tSimulatedInputStream", "nQWMSRL100::tSimulatedOutputStream"}) {
    nQWOBK100::tLongStatus code = 0;
    nQWOBK100::tClass type = nQWOBK100::tClass::forName(name, code);
    nQWOBK100::tObject* made = type.newInstance(code);
    EXPECT_EQ(code, 0) << name;
    ASSERT_NE(made, nullptr) << name;
    type.deleteInstance(made, code);
    // With an error already in the code, nothing is made.
    nQWOBK100::tLongStatus failed = -50150;
    EXPECT_EQ(type.newInstance(failed), nullptr);
  }
}

TEST(SimulatedStreams, PostTheirDoneActionAtStop) {
  tStarted started;
  // Declared outside the inner block, so the registrations can still be counted once the output
  // supervisor is gone.
  tRuntime runtime;
  tStatus2 status;
  {
    tSimulatedOutputStreamPrimitiveSupervisor output;
    output.initialize(sineSettings(1), runtime, status);
    EXPECT_EQ(runtime.actions.registered[10001], 1);
    // The largest 32-bit value means that a writer never finds the output full.
    EXPECT_EQ(output.getOutputStream(status)->getAvailableSamples(status), 0xFFFFFFFFu);
    EXPECT_EQ(output.getOutputStream(status)->write(500, 0, nullptr, nullptr, status), 500u);
    output.control(3, nullptr, nullptr, status);
    ASSERT_EQ(runtime.actions.actions.size(), 1u);
    EXPECT_EQ(runtime.actions.actions[0].getEventType(), 10001u);
  }
  // The supervisor's end has taken back the registration made by initialize.
  EXPECT_EQ(runtime.actions.registered[10001], 0);
  tRuntime without;
  // Must be cleared before initialize, which asks the runtime for the action stream and fails
  // without one.
  without.withActions = false;
  tSimulatedInputStreamPrimitiveSupervisor input;
  input.initialize(sineSettings(1), without, status);
  EXPECT_EQ(status.code, -89000);
  EXPECT_EQ(input.getInputStream(status), nullptr);
}

}  // namespace
