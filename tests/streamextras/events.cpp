/*
 * Links a stream to a scheduler action so that events are posted every so many samples, and checks
 * both the link and the events. tEveryNSamplesEventSupervisor finds its two partners by ID in the
 * lookup: the stream, played by tLinkedStream, and the signaller, a tSchedulerActionSupervisor.
 * Link hands the signaller's action to the stream. Executing that action posts to the runtime,
 * where the tests pick the events up. The last test lets a tBufferPosition execute the action from
 * byte positions.
 */
#include <gtest/gtest.h>

#include "fixtures.h"
#include "qwmsl/buffers/tBufferPosition.h"
#include "qwmsrl/events/schedulerActions.h"
#include "qwmsrl/events/tEveryNSamplesEventSupervisor.h"
#include "qwmsrl/transfer/tTransferStrategySupervisors.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSupervisor.h"
#include "qwobku/objectStreams.h"
#include "qwzysl/byteStreams.h"

namespace {

using namespace nQWMSRL100;
using streamextras::tLookup;
using streamextras::tRuntime;

/// A buffered stream supervisor that keeps what is registered with it.
template <bool kPlain, bool kWide>
class tLinkedStream final : public nQWHXT100::tPrimitiveSupervisorBase,
                            public iEveryNSamplesEventGeneratorLinker,
                            public iEveryNSamplesEventGeneratorLinkerEx {
 public:
  // Answers casts by hand so that the template flags decide which registration interfaces the
  // stream admits to. It inherits both in any case, so C++ inheritance alone could not play a
  // stream that lacks one.
  void* ___CPPKRLDynamicCast(nQWOBK100::tClassID wanted) override {
    // The broker knows it as the supervisor interface that it stands in for.
    if (wanted == &nQWOBK100::tObject::___ownClassQuery)
      return &nQWHXT100::iPrimitiveSupervisor::___myClassImplementation;
    // The cast to the interface must happen before the result becomes a void pointer. The caller
    // uses the address as that interface, and it can differ from `this`.
    if (kPlain && wanted == &iEveryNSamplesEventGeneratorLinker::___classID)
      return static_cast<iEveryNSamplesEventGeneratorLinker*>(this);
    if (kWide && wanted == &iEveryNSamplesEventGeneratorLinkerEx::___classID)
      return static_cast<iEveryNSamplesEventGeneratorLinkerEx*>(this);
    return nQWHXT100::iPrimitiveSupervisor::___CPPKRLCast(this, wanted);
  }
  const void* ___CPPKRLDynamicCast(nQWOBK100::tClassID wanted) const {
    return const_cast<tLinkedStream*>(this)->___CPPKRLDynamicCast(wanted);
  }

  // The narrow registration passes the action as a pointer-sized integer and the wide one, below,
  // as a reference to 64 bits. Both end in keep, so the tests need not care which one was used.
  void linkEveryNSamplesEvent(std::uintptr_t a, std::uint64_t interval, tStatus2&) override {
    keep(a, interval);
  }
  void linkEveryNSamplesEvent(const std::uint64_t& a, std::uint64_t interval, tStatus2&) override {
    keep(static_cast<std::uintptr_t>(a), interval);
  }
  void keep(std::uintptr_t a, std::uint64_t interval) {
    // This only works if the number was made from an iSchedulerAction pointer, not from a pointer
    // to the object that implements it.
    action = reinterpret_cast<nQWWZTL100::iSchedulerAction*>(a);
    intervalInSamples = interval;
  }
  void unlinkEveryNSamplesEvent(tStatus2&) override {
    action = nullptr;
    intervalInSamples = 0;
  }
  nQWWZTL100::iSchedulerAction* action = nullptr;
  std::uint64_t intervalInSamples = 0;
};

// The signaller is initialized with the runtime, so the runtime is declared before it and
// destroyed after it.
struct tPrimitives {
  tRuntime runtime;
  tLookup lookup;
  tSchedulerActionSupervisor signaller;
  tPrimitives() {
    tSchedulerActionPrimitiveSettings2 settings;
    tLongStatus code = 0;
    // This 7 must match the lookup key below. It also comes back as the observer ID of the posted
    // events.
    settings.setRuntimePrimitiveID(7, code);
    tStatus2 status;
    signaller.initialize(settings, runtime, status);
    EXPECT_EQ(status.code, 0);
    lookup.byID[7] = &signaller;
  }
};

TEST(EveryNSamplesEvents, LinkTheSignallersActionAndPostEachExecution) {
  tPrimitives primitives;
  tLinkedStream<true, true> stream;
  primitives.lookup.byID[3] = &stream;
  tEveryNSamplesEventSupervisor events;
  tStatus2 status;
  // The stream is 3, the interval 100 samples and the signaller 7. Stream and signaller must be in
  // the lookup before link runs.
  events.initialize(tEveryNSamplesEventSupervisorSettings(9, 3, 100, 7, kEveryNSamplesEventSupervisorName),
                    primitives.runtime, status);
  events.link(primitives.lookup, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(stream.action, primitives.signaller.getSchedulerAction());
  EXPECT_EQ(stream.intervalInSamples, 100u);
  // The signaller is registered once for event type 10000, the type that the posted events carry.
  EXPECT_EQ(primitives.runtime.actions.registered[10000], 1);

  // The stream executes the action with the number of whole intervals passed.
  for (std::uint64_t count : {1, 1, 3}) stream.action->execute(&count, 0);
  auto posted = primitives.runtime.actions.taken();
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[2].getEventType(), 10000u);
  EXPECT_EQ(posted[2].getObserverID(), 7u);
  EXPECT_EQ(posted[2].getData(), 3u);

  // Unlinking must take the action back from the stream, or the stream would keep a pointer to an
  // action it no longer should run.
  events.unlink(status);
  EXPECT_EQ(stream.action, nullptr);
}

TEST(EveryNSamplesEvents, LinkRefusesWhatCannotBeRegistered) {
  tPrimitives primitives;
  tLinkedStream<true, false> plainOnly;
  tLinkedStream<true, true> both;
  primitives.lookup.byID[3] = &plainOnly;
  primitives.lookup.byID[4] = &both;
  const struct {
    std::uint32_t stream;
    std::uint64_t interval;
    std::uint32_t signaller;
    std::int32_t expected;
  } cases[] = {
      {3, 100, 7, -200848},  // this platform's pointers need the wide registration
      {5, 100, 7, -200848},  // no such stream
      {4, 0, 7, -50150},     // an interval of 0
      {4, 100, 8, -89000},   // no signaller
  };
  // Both streams serve all four cases, so the null checks also show that no earlier case left a
  // registration behind.
  for (const auto& [stream, interval, signaller, expected] : cases) {
    tEveryNSamplesEventSupervisor events;
    tStatus2 status;
    events.initialize(tEveryNSamplesEventSupervisorSettings(9, stream, interval, signaller, "x"),
                      primitives.runtime, status);
    events.link(primitives.lookup, status);
    EXPECT_EQ(status.code, expected) << stream << " " << interval << " " << signaller;
    EXPECT_EQ(both.action, nullptr);
    EXPECT_EQ(plainOnly.action, nullptr);
  }
}

TEST(EveryNSamplesEvents, SettingsStayInTheProcess) {
  streamextras::tStarted started;
  tEveryNSamplesEventSupervisorSettings settings;
  tStatus2 status;
  EXPECT_EQ(settings.getSupervisorName(status), "nQWMSRL100::tEveryNSamplesEventSupervisor");
  tLongStatus code = 0;
  // Settings that were never given an ID answer 0xFFFFFFFF.
  EXPECT_EQ(settings.getRuntimePrimitiveID(code), 0xFFFFFFFFu);
  // The caller owns the clone and has to delete it.
  nQWOBK100::iCloneable* copy = settings.clone(code);
  ASSERT_NE(copy, nullptr);
  delete copy;
  // The code is nonzero before the call, so the check below shows that the refusal replaces a
  // positive code that is already there.
  code = 50400;
  nQWZYSL100::tByteArray bytes;
  nQWZYSL100::tByteArrayDataWriter data(bytes);
  tLongStatus writerCode = 0;
  nQWOBK100::tObjectWriter writer(data, writerCode);
  settings.writeExternal(writer, code);
  EXPECT_EQ(code, -50254);
  EXPECT_EQ(bytes.size(), 0u);
}

TEST(EveryNSamplesEvents, OnlyBufferedStreamSupervisorsTakeRegistrations) {
  tBufferInputStreamUserModeSupervisor input;
  tBufferOutputStreamUserModeSupervisor output;
  tBufferInputStreamTransferStrategyPrimitiveSupervisor transfer;
  const struct {
    nQWHXT100::iPrimitiveSupervisor* supervisor;
    bool takes;
  } cases[] = {{&input, true}, {&output, true}, {&transfer, false}};
  // Each supervisor here offers both registration interfaces or neither of them.
  for (const auto& [supervisor, takes] : cases) {
    EXPECT_EQ(nQWOBK100::classCast<iEveryNSamplesEventGeneratorLinker>(supervisor) != nullptr, takes);
    EXPECT_EQ(nQWOBK100::classCast<iEveryNSamplesEventGeneratorLinkerEx>(supervisor) != nullptr, takes);
  }
}

TEST(SchedulerActions, DirectLinkAndExternalActions) {
  tRuntime runtime;
  tLookup lookup;
  tLinkedStream<true, true> stream;
  lookup.byID[3] = &stream;
  tSchedulerActionPrimitiveSettings first;
  // In these settings the signaller names the stream and the interval itself, so no
  // tEveryNSamplesEventSupervisor is needed. The registration is in place after attach and gone
  // after detach.
  first._linkedStreamPrimitiveID = 3;
  first._intervalInSamples = 7;
  tSchedulerActionSupervisor supervisor;
  tStatus2 status;
  supervisor.initialize(first, runtime, status);
  supervisor.link(lookup, status);
  supervisor.attach(status);
  EXPECT_EQ(stream.intervalInSamples, 7u);
  EXPECT_EQ(stream.action, supervisor.getSchedulerAction());
  supervisor.detach(status);
  EXPECT_EQ(stream.action, nullptr);
  EXPECT_EQ(status.code, 0);

  // An interval of 0 is refused at attach and registers nothing.
  {
    tSchedulerActionPrimitiveSettings everyZero = first;
    everyZero._intervalInSamples = 0;
    // The detach above left the stream without an action, so the null check below can only fail if
    // this attach registers something. The refusal has its own status because `status` is used
    // again further down.
    tSchedulerActionSupervisor refused;
    tStatus2 refusing;
    refused.initialize(everyZero, runtime, refusing);
    refused.link(lookup, refusing);
    refused.attach(refusing);
    EXPECT_EQ(refusing.code, -50150);
    EXPECT_EQ(stream.action, nullptr);
  }

  // A client's own action: no software-action channel, and 500 still answers the supervisor's own.
  tSchedulerActionPrimitiveSettings2 external;
  // The address is taken from the interface pointer, since the number is read back as an
  // iSchedulerAction.
  external._schedulerAction =
      reinterpret_cast<std::uintptr_t>(static_cast<nQWWZTL100::iSchedulerAction*>(&supervisor));
  // `supervisor` already used the first runtime. With a separate one, an empty `registered` speaks
  // for `other` alone.
  tRuntime clientRuntime;
  {
    tSchedulerActionSupervisor other;
    other.initialize(external, clientRuntime, status);
    EXPECT_EQ(other.getSchedulerAction(), static_cast<nQWWZTL100::iSchedulerAction*>(&supervisor));
    std::uint64_t reply = 0;
    nQWHXT100::tFixedSizeControlParameterBlock block(&reply, sizeof reply);
    // 501 is asked first, while `reply` is still 0, because 500 fills it.
    other.control(501, nullptr, &block, status);
    EXPECT_EQ(reply, 0u);
    other.control(500, nullptr, &block, status);
    EXPECT_EQ(reply, reinterpret_cast<std::uintptr_t>(static_cast<nQWWZTL100::iSchedulerAction*>(&other)));
  }
  // Checked after `other` is destroyed, so its whole lifetime is covered.
  EXPECT_TRUE(clientRuntime.actions.registered.empty());

  tSchedulerActionSoftwareAction action(5, 7, status);
  tStatus2 failed;
  failed.code = -1;
  // With a status that has already failed, getCount answers 0 and not the stored 5.
  EXPECT_EQ(action.getCount(failed), 0u);
  EXPECT_EQ(action.getCount(status), 5u);
}

}  // namespace

namespace {

TEST(EveryNSamplesEvents, HundredSampleEventsOnAThousandSamplesFireTenTimes) {
  tPrimitives primitives;
  nQWMSL100::tBufferPosition position;
  constexpr std::uint64_t kSampleBytes = 4;
  // The position counts bytes, so 100 samples of 4 bytes make an interval of 400.
  position.setEveryN(primitives.signaller.getSchedulerAction(), 100 * kSampleBytes, 0);
  tStatus2 status;
  // The producer publishes uneven steps; 1000 samples in all.
  std::uint64_t published = 0;
  // The running totals are 30, 100, 200, 450, 451, 550, 750, 900 and 1000 samples. They pass 0, 1,
  // 1, 2, 0, 1, 2, 2 and 1 multiples of 100, which makes 10.
  for (std::uint64_t step : {30, 70, 100, 250, 1, 99, 200, 150, 100}) {
    published += step * kSampleBytes;
    position.setPosition(published, published, 0, status);
  }
  ASSERT_EQ(published, 1000 * kSampleBytes);
  auto posted = primitives.runtime.actions.taken();
  // One step can pass two intervals, so the test adds up the counts in the events and does not
  // rely on how many events were posted.
  std::uint64_t events = 0;
  for (const auto& action : posted) {
    EXPECT_EQ(action.getEventType(), 10000u);
    EXPECT_EQ(action.getObserverID(), 7u);
    events += action.getData();
  }
  EXPECT_EQ(events, 10u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
