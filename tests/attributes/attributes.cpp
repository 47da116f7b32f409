#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "attributes/fakeTask.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmel/ranges/tContinuousRange.h"
#include "qwmel/ranges/tRangeFactory.h"
#include "qwsdxu/tStatus2Description.h"
#include "support/allocations.h"

QW_DEFINE_CLASS(nTest::tFakeTask);

namespace {

using namespace nQWMEL200;
using nTest::tCommittalStrategy;
using nTest::tFakeTask;
using nTest::tRetrievalStrategy;

constexpr tAttributeID kID = 4711;

template <class A>
std::unique_ptr<A> created(iTaskFacade* owner, const typename A::tValueType& value) {
  tStatus2 status;
  std::unique_ptr<A> attribute(createAttribute<A>(kID, owner, value, status));
  EXPECT_EQ(status.code, 0);
  return attribute;
}

/// The items of the description that a status holds, as usage codes.
std::vector<std::int32_t> usagesOf(const tStatus2& status) {
  std::vector<std::int32_t> usages;
  auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  for (std::uint32_t i = 0; description && i < description->getNumberOfReportItems(); ++i)
    usages.push_back(description->getUsageTypeAtIndex(i));
  return usages;
}

TEST(Attribute, CreatedWithItsDefaultInEveryValue) {
  tFakeTask task;
  auto number = created<tAttribute<double>>(&task, 2.5);
  EXPECT_EQ(number->getValueState(), 0u);
  EXPECT_EQ(number->getDefaultValue(), 2.5);
  EXPECT_EQ(number->getUserDesiredValue(), 2.5);
  EXPECT_EQ(number->getCoercedValue(), 2.5);
  EXPECT_EQ(number->getOwner(), &task);
  tStatus2 status;
  std::unique_ptr<tAttribute<std::vector<double>>> list(
      createAttribute<tAttribute<std::vector<double>>>(kID, &task, status));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->getValueState(), 0u);
  EXPECT_TRUE(list->getCoercedValue().empty());
  tAttribute<std::int32_t> fresh(kID, status);
  EXPECT_EQ(fresh.getValueState(), 3u);
}

TEST(Attribute, SetValueReportsAChangeByTheTypesEquality) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    double first;
    std::uint32_t firstState;
    double second;
    std::uint32_t secondState;
    std::uint32_t changed;
  } cases[] = {
      {1.0, 1, 1.0, 1, 0},  {1.0, 2, 1.0, 1, 1}, {nan, 1, nan, 1, 1},
      {0.0, 1, -0.0, 1, 0}, {1.0, 1, 2.0, 1, 1},
  };
  for (const auto& c : cases) {
    tStatus2 status;
    tAttribute<double> attribute(kID, status);
    attribute.setValue(c.firstState, c.first, status);
    attribute.setVerified(1);
    EXPECT_EQ(attribute.setValue(c.secondState, c.second, status), c.changed) << c.first << " " << c.second;
    EXPECT_EQ(attribute.isVerified(), c.changed ? 0u : 1u);
    EXPECT_EQ(attribute.getValueState(), c.secondState);
    EXPECT_EQ(status.code, 0);
  }
}

TEST(Attribute, TextsAndVectorsCompareAsTheirTypes) {
  tStatus2 status;
  tAttribute<tCaseInsensitiveWString> text(kID, status);
  text.setValue(1, u"abc", status);
  EXPECT_EQ(text.setValue(1, u"ABC", status), 0u);
  EXPECT_EQ(text.getCoercedValue().str(), u"abc");

  tAttribute<std::vector<tCaseInsensitiveWString>> names(kID, status);
  names.setValue(1, {u"a", u"b"}, status);
  EXPECT_EQ(names.setValue(1, {u"A", u"B"}, status), 0u);
  EXPECT_EQ(names.setValue(1, {u"a", u"b", u"c"}, status), 1u);
  EXPECT_EQ(status.code, 0);
}

TEST(Attribute, RunningTaskRefusesAttributesThatCannotCommit) {
  tFakeTask task;
  task.runtimeState = 3;
  auto attribute = created<tAttribute<std::int32_t>>(&task, 5);
  tStatus2 status;
  EXPECT_EQ(attribute->setUserDesiredValue(1, 6, status), 0u);
  EXPECT_EQ(status.code, -200557);
  // The attribute and the value asked for.
  EXPECT_EQ(usagesOf(status), (std::vector<std::int32_t>{43, 36}));
  EXPECT_EQ(attribute->getCoercedValue(), 5);
  EXPECT_EQ(attribute->getValueState(), 0u);

  tCommittalStrategy strategy;
  attribute->setCommittalStrategy(&strategy);
  tStatus2 clean;
  EXPECT_EQ(attribute->setUserDesiredValue(1, 6, clean), 0u);
  EXPECT_EQ(clean.code, 0);
  EXPECT_EQ(strategy.calls, 1);
  EXPECT_EQ(task.reapplied, 1);
  EXPECT_EQ(attribute->getCoercedValue(), 6);
}

TEST(Attribute, CommitStepDependsOnTheTasksState) {
  struct {
    std::uint32_t runtimeState;
    bool verifying;
    std::uint32_t result;
    int commits;
  } cases[] = {{0, false, 1, 0}, {1, true, 1, 0}, {1, false, 0, 1}, {2, false, 0, 1}};
  for (const auto& c : cases) {
    tFakeTask task;
    task.runtimeState = c.runtimeState;
    task.verifying = c.verifying;
    auto attribute = created<tAttribute<std::uint32_t>>(&task, 1);
    tCommittalStrategy strategy;
    attribute->setCommittalStrategy(&strategy);
    tStatus2 status;
    EXPECT_EQ(attribute->setUserDesiredValue(1, 2, status), c.result) << c.runtimeState;
    EXPECT_EQ(strategy.calls, c.commits);
    EXPECT_EQ(task.reapplied, c.commits);
    // An unchanged value is committed again.
    EXPECT_EQ(attribute->setUserDesiredValue(1, 2, status), c.result);
    EXPECT_EQ(strategy.calls, 2 * c.commits);
  }
}

TEST(Attribute, FailedCommitPutsEverythingBack) {
  tFakeTask task;
  task.runtimeState = 2;
  auto attribute = created<tAttribute<tCaseInsensitiveWString>>(&task, u"first");
  tStatus2 status;
  attribute->setValue(2, u"second", status);
  attribute->setVerified(1);
  tCommittalStrategy strategy;
  strategy.failure = -200100;
  attribute->setCommittalStrategy(&strategy);
  EXPECT_EQ(attribute->setUserDesiredValue(1, u"third", status), 0u);
  EXPECT_EQ(status.code, -200100);
  EXPECT_EQ(attribute->getValueState(), 2u);
  EXPECT_EQ(attribute->isVerified(), 1u);
  EXPECT_EQ(attribute->getUserDesiredValue().str(), u"second");
  EXPECT_EQ(attribute->getCoercedValue().str(), u"second");
  EXPECT_EQ(attribute->getDefaultValue().str(), u"first");
}

TEST(Attribute, RevertToDefaultCommitsWithoutRollback) {
  tFakeTask task;
  task.runtimeState = 1;
  auto attribute = created<tAttribute<double>>(&task, 1.0);
  tStatus2 status;
  attribute->setValue(1, 3.0, status);
  tCommittalStrategy strategy;
  strategy.failure = -200100;
  attribute->setCommittalStrategy(&strategy);
  attribute->revertToDefault(status);
  EXPECT_EQ(status.code, -200100);
  EXPECT_EQ(attribute->getValueState(), 0u);
  EXPECT_EQ(attribute->getCoercedValue(), 1.0);
}

TEST(Attribute, RetrievalNeedsATaskThatHoldsItsResources) {
  struct {
    bool hasOwner;
    std::uint32_t runtimeState;
    bool verifying;
    std::int32_t code;
  } cases[] = {
      {false, 0, false, -200983}, {true, 0, false, -200983}, {true, 1, true, -200983}, {true, 1, false, 0}};
  for (const auto& c : cases) {
    tFakeTask task;
    task.runtimeState = c.runtimeState;
    task.verifying = c.verifying;
    tStatus2 status;
    tAttribute<double> attribute(kID, status);
    if (c.hasOwner) attribute.setOwner(&task);
    tRetrievalStrategy strategy;
    attribute.setRetrievalStrategy(&strategy);
    attribute._invokeRetrievalStrategy(status);
    EXPECT_EQ(status.code, c.code) << c.hasOwner << c.runtimeState << c.verifying;
    EXPECT_EQ(strategy.calls, c.code ? 0 : 1);
  }
}

TEST(Attribute, WithoutOwnerSetsSucceed) {
  tStatus2 status;
  tAttribute<std::int32_t> attribute(kID, status);
  tCommittalStrategy strategy;
  attribute.setCommittalStrategy(&strategy);
  EXPECT_EQ(attribute.setUserDesiredValue(1, 3, status), 1u);
  EXPECT_EQ(strategy.calls, 0);
  EXPECT_EQ(attribute.getCoercedValue(), 3);
  EXPECT_EQ(status.code, 0);
}

TEST(Attribute, RangeRefusalKeepsTheState) {
  tFakeTask task;
  auto attribute = created<tAttribute<double>>(&task, 1.0);
  tStatus2 status;
  const tContinuousRangeFlyweight<double> limits{.minimum = 0.0, .maximum = 10.0};
  attribute->setRange(tRangeFactory::getRangeInstancePtr(limits, status), &limits);
  EXPECT_EQ(attribute->setUserDesiredValue(1, 5.0, status), 1u);
  attribute->setVerified(1);
  EXPECT_EQ(attribute->setUserDesiredValue(1, 11.0, status), 0u);
  EXPECT_EQ(status.code, -200077);
  EXPECT_EQ(attribute->getValueState(), 1u);
  EXPECT_EQ(attribute->isVerified(), 1u);
  EXPECT_EQ(attribute->getUserDesiredValue(), 5.0);
  EXPECT_EQ(attribute->getCoercedValue(), 5.0);
}

TEST(Attribute, RangeCoercesTheStoredValueOnly) {
  tStatus2 status;
  auto attribute = created<tAttribute<std::int32_t>>(nullptr, 1);
  const tContinuousRangeFlyweight<std::int32_t> limits{.minimum = 0, .maximum = 10, .boundaryCoercion = 3};
  attribute->setRange(tContinuousRange<std::int32_t>::getInstancePtr(status), &limits);
  EXPECT_EQ(attribute->setUserDesiredValue(1, 20, status), 1u);
  EXPECT_EQ(attribute->getUserDesiredValue(), 20);
  EXPECT_EQ(attribute->getCoercedValue(), 10);
}

struct tObserver : iAttributeObserver {
  std::int32_t veto = 0;
  int calls = 0;
  double previous = 0, current = 0;
  void notify(const iAttribute& before, iAttribute& after, tStatus2& status) override {
    ++calls;
    previous = nQWOBK100::classCast<tAttribute<double>>(&before)->getCoercedValue();
    current = nQWOBK100::classCast<tAttribute<double>>(&after)->getCoercedValue();
    if (veto) nQWKVRF100::raise(status, veto);
  }
};

/// Sets and reads 100 in-range values; answers the number of allocations that took.
template <class A>
std::size_t allocationsOfSettingAndReading(iAttributeObserver* observer) {
  tFakeTask task;
  auto attribute = created<A>(&task, 1.0);
  if constexpr (requires { attribute->setObserver(observer); }) attribute->setObserver(observer);
  tStatus2 status;
  const tContinuousRangeFlyweight<double> limits{.minimum = 0.0, .maximum = 10.0};
  attribute->setRange(tContinuousRange<double>::getInstancePtr(status), &limits);
  double sum = 0;
  nTest::tAllocationWatch watch;
  for (int i = 0; i < 100; ++i) {
    attribute->setUserDesiredValue(1, i % 10, status);
    sum += attribute->getCoercedValue();
  }
  const std::size_t count = watch.count;
  EXPECT_EQ(sum, 450.0);
  EXPECT_EQ(status.code, 0);
  return count;
}

TEST(Attribute, SettingAndReadingANumberAllocatesNothing) {
  tObserver observer;
  EXPECT_EQ(allocationsOfSettingAndReading<tAttribute<double>>(nullptr), 0u);
  EXPECT_EQ(allocationsOfSettingAndReading<tAttributeObservable<double>>(&observer), 0u);
  EXPECT_EQ(observer.calls, 100);
}

TEST(ObservableAttribute, ObserverSeesEverySetAndMayVeto) {
  tFakeTask task;
  auto attribute = created<tAttributeObservable<double>>(&task, 1.0);
  tObserver observer;
  attribute->setObserver(&observer);
  tStatus2 status;
  EXPECT_EQ(attribute->setUserDesiredValue(1, 2.0, status), 1u);
  EXPECT_EQ(observer.calls, 1);
  EXPECT_EQ(observer.previous, 1.0);
  EXPECT_EQ(observer.current, 2.0);
  // Unchanged: the observer still sees it.
  EXPECT_EQ(attribute->setUserDesiredValue(1, 2.0, status), 0u);
  EXPECT_EQ(observer.calls, 2);

  observer.veto = -200100;
  attribute->setVerified(1);
  EXPECT_EQ(attribute->setUserDesiredValue(2, 3.0, status), 0u);
  EXPECT_EQ(status.code, -200100);
  EXPECT_EQ(attribute->getCoercedValue(), 2.0);
  EXPECT_EQ(attribute->getValueState(), 1u);
  EXPECT_EQ(attribute->isVerified(), 1u);
  EXPECT_EQ(attribute->getObserver(), &observer);
}

TEST(ObservableAttribute, FailedCommitKeepsTheNewValue) {
  tFakeTask task;
  task.runtimeState = 2;
  auto attribute = created<tAttributeObservable<double>>(&task, 1.0);
  tCommittalStrategy strategy;
  strategy.failure = -200100;
  attribute->setCommittalStrategy(&strategy);
  tStatus2 status;
  attribute->setUserDesiredValue(1, 4.0, status);
  EXPECT_EQ(status.code, -200100);
  EXPECT_EQ(attribute->getCoercedValue(), 4.0);
  EXPECT_EQ(attribute->getValueState(), 1u);
}

TEST(ObservableAttribute, DefaultIsObservedOnceAndVetoable) {
  tStatus2 status;
  tAttributeObservable<double> attribute(kID, status);
  attribute.setDefaultValue(1.0, status);
  tObserver observer;
  attribute.setObserver(&observer);
  attribute.setDefaultValue(2.0, status);
  EXPECT_EQ(observer.calls, 1);
  observer.veto = -200100;
  attribute.setDefaultValue(3.0, status);
  EXPECT_EQ(observer.calls, 2);
  EXPECT_EQ(attribute.getDefaultValue(), 2.0);
  EXPECT_EQ(attribute.getCoercedValue(), 2.0);
}

TEST(ObservableAttribute, RevertIsObservedThroughThePlainClassAndVetoable) {
  tFakeTask task;
  auto attribute = created<tAttributeObservable<double>>(&task, 1.0);
  tStatus2 status;
  attribute->setUserDesiredValue(1, 3.0, status);
  tObserver observer;
  attribute->setObserver(&observer);
  tAttribute<double>& plain = *attribute;
  observer.veto = -200100;
  EXPECT_EQ(plain.revertToDefault(status), 0u);
  EXPECT_EQ(status.code, -200100);
  EXPECT_EQ(observer.calls, 1);
  EXPECT_EQ(attribute->getValueState(), 1u);
  EXPECT_EQ(attribute->getCoercedValue(), 3.0);

  observer.veto = 0;
  tStatus2 again;
  EXPECT_EQ(plain.revertToDefault(again), 1u);
  EXPECT_EQ(again.code, 0);
  EXPECT_EQ(observer.calls, 2);
  EXPECT_EQ(observer.previous, 3.0);
  EXPECT_EQ(observer.current, 1.0);
  EXPECT_EQ(attribute->getValueState(), 0u);
}

TEST(Attribute, SettingTheCoercedValueLeavesWhatTheUserAskedFor) {
  tFakeTask task;
  auto attribute = created<tAttribute<tCaseInsensitiveWString>>(&task, u"first");
  tStatus2 status;
  attribute->setValue(1, u"asked", status);
  attribute->setVerified(1);
  attribute->setCoercedValue(u"reported", status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(attribute->getCoercedValue().str(), u"reported");
  EXPECT_EQ(attribute->getUserDesiredValue().str(), u"asked");
  EXPECT_EQ(attribute->getValueState(), 1u);
  EXPECT_EQ(attribute->isVerified(), 1u);
}

TEST(ObservableAttribute, CastsAsItsPlainClass) {
  tStatus2 status;
  tAttributeObservable<std::int32_t> observable(kID, status);
  iAttribute* attribute = &observable;
  EXPECT_EQ(nQWOBK100::classCast<tAttribute<std::int32_t>>(attribute), &observable);
  EXPECT_EQ(nQWOBK100::classCast<tAttributeBase>(attribute), &observable);
  EXPECT_EQ(nQWOBK100::classCast<tAttribute<std::uint32_t>>(attribute), nullptr);
  EXPECT_EQ(nQWOBK100::classCast<tAttributeObservable<std::int32_t>>(static_cast<iAttribute*>(nullptr)),
            nullptr);
}

TEST(ULongAttributeCast, NullAndMinus89000UnlessAnErrorIsHeld) {
  tStatus2 status;
  tAttribute<std::uint32_t> plain(kID, status);
  tAttributeObservable<std::uint32_t> observable(kID, status);
  tAttribute<std::int32_t> signedOne(kID, status);
  tFakeTask task;
  const struct {
    nQWOBK100::tObject* object;
    std::int32_t held;
    tAttribute<std::uint32_t>* result;
    std::int32_t code;
  } cases[] = {
      {&plain, 0, &plain, 0},
      {&plain, 50, &plain, 50},
      {&observable, 0, &observable, 0},
      {&plain, -200452, nullptr, -200452},
      {nullptr, 50, nullptr, -89000},
      {nullptr, 0, nullptr, -89000},
      {nullptr, -200452, nullptr, -200452},
      {&signedOne, 0, nullptr, -89000},
      {&task, 50, nullptr, -89000},
  };
  for (const auto& [object, held, result, code] : cases) {
    std::int32_t longStatus = held;
    EXPECT_EQ(castToULongAttribute(object, longStatus), result) << held;
    EXPECT_EQ(longStatus, code) << held;
  }
}

}  // namespace
