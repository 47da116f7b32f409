// What the task's writer expert does before and after a write to a task that is not running: which write
// sizes the output buffer, when the task is committed or started, and when a write is refused.

#include "fixture.h"
#include "qwmas/interfaces/eventInterfaces.h"
#include "qwmas/task/tTaskFactory.h"

namespace outputroads {
namespace {

using WriterRules = tOutputRoad;

constexpr std::uint32_t kRunning = 4;
constexpr std::uint32_t kCommitted = 3;
constexpr std::uint32_t kVerified = 1;
constexpr std::uint32_t kNotVerified = 0;
constexpr std::int32_t kFinite = 10178;
constexpr std::int32_t kSinglePoint = 12522;

tValues constant(std::size_t count, double value) { return tValues::of({std::vector<double>(count, value)}); }

TEST_F(WriterRules, WithoutAutoStartOnlyTheFirstWriteOfARunSizesTheBufferAndNothingStarts) {
  addChannel(u"Out", u"Dev1/ao0", 10102, 0x1108, 10322);
  setSampleClock(kFinite, 100, 1000.0);
  autoStart().setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 0, status);
  tValues first = constant(60, 1.0);
  EXPECT_EQ(write(first, 60, status), 60u);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(bufferAttribute(0x186D)->getCoercedValue(), 60u);
  EXPECT_EQ(state(), kCommitted);

  // A later write of two or more samples in the same run is refused.
  tValues more = constant(10, 2.0);
  tStatus2 again;
  EXPECT_EQ(write(more, 10, again), 0u);
  EXPECT_EQ(again.code, -200547);
  EXPECT_EQ(bufferAttribute(0x186D)->getCoercedValue(), 60u);
  EXPECT_EQ(state(), kCommitted);
}

/// A task whose buffer has no size, or a single-point task, is started before it is written to; a write
/// of one sample never sizes the buffer. Without auto-start the refusal names the setting that needs the
/// start and the auto-start setting.
TEST_F(WriterRules, AnUnsizedOrSinglePointTaskIsStartedFirstOrRefusedWithoutAutoStart) {
  const struct {
    std::int32_t sampleMode;
    std::uint64_t userBuffer;
    std::uint32_t autoStartValue;
    std::int32_t code;
    std::uint32_t stateAfter;
    const char* decisive;
  } cases[] = {
      {kFinite, 0, 1, 0, kRunning, ""},
      {kFinite, 0, 0, -200802, kVerified, "Attribute: BufferOutputBufferSize\nValue of the attribute: 0\n"},
      {kSinglePoint, 50, 1, 0, kRunning, ""},
      {kSinglePoint, 50, 0, -200803, kVerified,
       "Attribute: SampleMode\nValue of the attribute: SinglePoint\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.code);
    nQWMAS100::tTaskFactory::destroyTask(task, status);
    task = nQWMAS100::tTaskFactory::createChannelTask(status);
    ASSERT_TRUE(task);
    addChannel(u"Out", u"Dev1/ao0", 10102, 0x1108, 10322);
    setSampleClock(row.sampleMode, 100, 1000.0);
    if (row.userBuffer)
      bufferAttribute(0x186D)->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, row.userBuffer, status);
    autoStart().setUserDesiredValue(nQWMEL200::kValueStateUserDesired, row.autoStartValue, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tValues one = constant(1, 0.5);
    tStatus2 writing;
    EXPECT_EQ(write(one, 1, writing), row.code == 0 ? 1u : 0u);
    EXPECT_EQ(writing.code, row.code) << where(writing);
    if (row.code != 0) {
      const std::string report = englishReport(writing);
      for (const char* line : {row.decisive, "Attribute: WriteStartsTask\nValue of the attribute: 0\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    }
    EXPECT_EQ(state(), row.stateAfter);
    EXPECT_EQ(bufferAttribute(0x186D)->getCoercedValue(), row.userBuffer);
    task->stop(status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
}

TEST_F(WriterRules, ABufferSizeThatTheUserSetIsKeptAndAStopStartsANewRun) {
  addChannel(u"Out", u"Dev1/ao0", 10102, 0x1108, 10322);
  setSampleClock(kFinite, 100, 20000.0);
  auto* buffer = bufferAttribute(0x186D);
  buffer->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 250, status);
  tValues values = constant(100, -1.0);
  EXPECT_EQ(write(values, 100, status), 100u);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(buffer->getCoercedValue(), 250u);
  EXPECT_EQ(buffer->getValueState(), nQWMEL200::kValueStateUserDesired);
  EXPECT_EQ(part<nQWMAS100::iTaskDoneAccessor>()->waitUntilDone(10.0, status), 1u);
  task->stop(status);

  // Given back to the device, the size comes from the first write of each run.
  buffer->revertToDefault(status);
  EXPECT_EQ(write(values, 100, status), 100u);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(buffer->getCoercedValue(), 100u);
  EXPECT_EQ(part<nQWMAS100::iTaskDoneAccessor>()->waitUntilDone(10.0, status), 1u);
  task->stop(status);
  EXPECT_EQ(channelTask().getWriterExpert().isFirstWrite(), 1u);
  tValues fewer = constant(80, 1.0);
  setSampleClock(kFinite, 80, 20000.0);
  EXPECT_EQ(write(fewer, 80, status), 80u);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(buffer->getCoercedValue(), 80u);
  EXPECT_EQ(part<nQWMAS100::iTaskDoneAccessor>()->waitUntilDone(10.0, status), 1u);
  // The device has taken the three runs, the last one's codes at the end.
  const std::vector<std::uint8_t> bytes = consumedBytes();
  ASSERT_EQ(bytes.size(), 200u + 200u + 160u);
  std::int16_t last = 0;
  std::memcpy(&last, bytes.data() + bytes.size() - 2, sizeof last);
  EXPECT_EQ(last, 3277);
}

/// A write whose values are refused delivers nothing to the device, and says so: the samples it counts
/// are the ones that the device took, here and in the task's total.
TEST_F(WriterRules, AnUnbufferedWriteWithARefusedValueCountsNothing) {
  // Writes scale the values in place, so each row keeps values of its own.
  struct {
    const char* what;
    std::int32_t channelType;
    const char16_t* physical;
    tValues accepted, refused;
    std::int32_t code;
  } cases[] = {
      {"analog output", 10102, u"Dev1/ao0", tValues::of({{2.5}}), tValues::of({{10.5}}), -200561},
      {"digital lines of a port", 10153, u"Dev1/port1",
       [] {
         tValues lines(nQWMSRL100::kFormatLines, 0);
         lines.channels = {{1, 0, 1, 0, 0, 0, 0, 0}};
         return lines;
       }(),
       [] {
         tValues lines(nQWMSRL100::kFormatLines, 0);
         lines.channels = {{1, 0, 1, 2, 0, 0, 0, 0}};
         return lines;
       }(),
       -200562},
  };
  for (auto& row : cases) {
    SCOPED_TRACE(row.what);
    nQWMAS100::tTaskFactory::destroyTask(task, status);
    task = nQWMAS100::tTaskFactory::createChannelTask(status);
    ASSERT_TRUE(task);
    addChannel(u"Out", row.physical, row.channelType);
    setOnDemand();
    // Started by the client, or implicitly by the write.
    task->start(status);
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(write(row.accepted, 1, status), 1u);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 refused;
    EXPECT_EQ(write(row.refused, 1, refused), 0u);
    EXPECT_EQ(refused.code, row.code) << where(refused);
    tStatus2 own;
    auto* total =
        nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(writer().getAttribute(5208, own));
    ASSERT_TRUE(total) << where(own);
    total->_invokeRetrievalStrategy(own);
    EXPECT_EQ(own.code, 0) << where(own);
    EXPECT_EQ(total->getCoercedValue(), 1u);
    task->stop(status);
    tStatus2 implicit;
    EXPECT_EQ(write(row.refused, 1, implicit), 0u);
    EXPECT_EQ(implicit.code, row.code) << where(implicit);
    task->stop(status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
}

/// An observer that is registered and never called.
class tQuietObserver final : public virtual nQWMAS100::iObserverExpert {
  QW_CLASS(tQuietObserver, nQWMAS100::iObserverExpert)
 public:
  void attach(nQWMEL200::iTaskFacade*, tStatus2&) override {}
  void applyEnabledState(tStatus2&) override {}
  void setEnabled(std::uint32_t, tStatus2&) override {}
  void handleSoftwareAction(const nQWHXT110::tSoftwareAction&, nQWMAS100::iEventActionScheduler&,
                            tStatus2&) override {}
  void installEventPrimitives(tStatus2&) override {}
  void updateEventPrimitives(tStatus2&) override {}
  void removeEventPrimitives(tStatus2&) override {}
  std::uint32_t getObserverID(tStatus2&) override { return 7; }
};

QW_DEFINE_CLASS(tQuietObserver);

TEST_F(WriterRules, ATaskWithRegisteredEventsMustBeStartedBeforeItIsWritten) {
  addChannel(u"Out", u"Dev1/ao0", 10102, 0x1108, 10322);
  setSampleClock(kFinite, 100, 20000.0);
  part<nQWMAS100::iObserverManager>()->registerEvent(new tQuietObserver, nQWMAS100::kTaskEventDone, 0,
                                                     status);
  ASSERT_EQ(status.code, 0) << where(status);
  tValues values = constant(100, 0.0);
  tStatus2 refused;
  EXPECT_EQ(write(values, 100, refused), 0u);
  EXPECT_EQ(refused.code, -200985);
  EXPECT_EQ(refused.getDescription(), nullptr);
  EXPECT_EQ(state(), kNotVerified);
}

}  // namespace
}  // namespace outputroads
