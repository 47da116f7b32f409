// The synchronisation of a task's root devices over test devices and test strategies made by class name:
// the choice of a strategy from what the devices support, the timing settings that a new strategy takes
// over, the control sequences, pass-through primitives, the strategy broker, and the device and timing
// blocks of a saved task.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qwkpwu/primitiveSettings.h"
#include "qwmas/experts/tControlOperationSequence.h"
#include "qwmas/experts/tDeviceExpertTree.h"
#include "qwmas/streams/tStreamRecord.h"
#include "qwmas/sync/itemAdders.h"
#include "qwmas/sync/tRootDeviceExpertCoordinator.h"
#include "qwmas/sync/tSyncStrategyBroker.h"
#include "qwmas/sync/tSyncStrategyTaskFacade.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/savedState/savedExpertState.h"
#include "qwmsel/terminals/streamFlavors.h"
#include "qwmsel/terminals/tTerminal.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"

namespace {

using namespace nQWMAS100;
using nQWMEL200::iAttribute;
using nQWMEL200::tAttribute;
using nQWSDX100::tStatus2;

// The ID of the one timing setting that the test strategies keep.
constexpr tAttributeID kSamples = 4880;
// A device attribute whose value decides, together with the gate passed to buildControlOperations,
// whether the strategy is asked for its steps.
constexpr tAttributeID kGate = 8988;
// These three IDs ascend, and the devices keep their attributes in a map sorted by ID, so a saved
// block holds them in this order.
constexpr tAttributeID kFirstSetting = 0x1111;
constexpr tAttributeID kSecondSetting = 0x2222;
constexpr tAttributeID kThirdSetting = 0x3333;

/// What the test doubles were asked, in order.
std::vector<std::string>& calls() {
  // One log shared by all the test doubles, so that the order between different objects can be
  // checked. It outlives a single test; SetUp empties it, and tests clear it again before the part
  // they examine.
  static std::vector<std::string> log;
  return log;
}

// Used by the doubles' queryInterface methods to tell the interfaces apart by their class objects.
template <class T>
bool isClass(const nQWOBK100::tClass& type) {
  nQWOBK100::tLongStatus ignored = 0;
  return type == T::staticGetClass(ignored);
}

/// A root device: it lists the strategies it is given, holds attributes of its own and, unless told
/// otherwise, timing settings and a resource controller.
class tDevice : public virtual nQWMEL200::iDeviceExpert,
                public virtual nQWMEL200::iSupportedSyncStrategies,
                public virtual nQWMEL200::iTimingExpert,
                public virtual nQWMEL200::iResourceController {
  QW_CLASS(tDevice, nQWMEL200::iDeviceExpert, nQWMEL200::iSupportedSyncStrategies, nQWMEL200::iTimingExpert,
           nQWMEL200::iResourceController)
 public:
  // Each flag withdraws one interface, which lets a test turn a complete device into one that
  // lists no strategies, has no timing settings or has no controller. The flags are read at each
  // query and may change after the device was made.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2&) override {
    if (isClass<nQWMEL200::iSupportedSyncStrategies>(type) && listsStrategies) return this;
    if (isClass<nQWMEL200::iTimingExpert>(type) && hasTiming) return this;
    if (isClass<nQWMEL200::iResourceController>(type) && hasController) return this;
    return nullptr;
  }
  iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList&, tStatus2& status) override {
    return getAttribute(id, status);
  }
  // Null tells the caller that this device lacks the attribute. The test strategy turns it into
  // -200452.
  iAttribute* getAttribute(tAttributeID id, tStatus2&) override {
    auto found = attributes.find(id);
    return found == attributes.end() ? nullptr : found->second.get();
  }
  // The value is only the attribute's default. It is therefore left out of a saved block until a
  // restore or a test gives the attribute a user-desired value. An attribute already held under
  // the ID is destroyed.
  tAttribute<std::uint32_t>* add(tAttributeID id, std::uint32_t value) {
    tStatus2 status;
    auto* attribute = nQWMEL200::createAttribute<tAttribute<std::uint32_t>>(id, nullptr, value, status);
    attributes[id].reset(attribute);
    return attribute;
  }
  // The attribute must exist and hold a std::uint32_t, since the result of the cast is used
  // unchecked.
  std::uint32_t value(tAttributeID id) {
    tStatus2 status;
    return nQWOBK100::classCast<tAttribute<std::uint32_t>>(getAttribute(id, status))->getCoercedValue();
  }
  void initialize(nQWMEL200::iTaskFacade*, nZYS::IzysUnknown*, tStatus2&) override {}
  void linkToParent(iDeviceExpert*, tStatus2&) override {}
  void linkChild(iDeviceExpert*, tStatus2&) override {}
  nQWMEL200::iChannelExpert* createChannelExpert(const tCaseInsensitiveWString&,
                                                 const nQWMEL200::tPhysicalChannelConfigurationList&,
                                                 tStatus2&) override {
    return nullptr;
  }
  void destroyChannelExpert(const tCaseInsensitiveWString&, tStatus2&) override {}
  // Runs through the map in ascending order of ID, which fixes the order of the records in a saved
  // block.
  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override {
    for (const auto& [id, attribute] : attributes) attribute->exportUserDesiredValue(writer, status);
  }
  void beginVerification(tStatus2&) override {}
  // The entry does not name the device, so the log shows how many devices were verified and when,
  // but not which came first.
  void verify(tStatus2&) override { calls().push_back("verify"); }
  void endVerification(tStatus2&) override {}

  // The order of the list is kept, because it is the device's order of preference.
  void getSupportedSyncStrategies(nQWMEL200::iItemAdder<std::string>& classNames, tStatus2& status) override {
    for (const std::string& name : strategies) classNames.add(name, status);
  }

  void configureTiming(nQWOBK100::tObject*, nQWOBK100::tObject*, tStatus2&) override {}
  void prepareTiming(nQWOBK100::tObject*, tStatus2&) override {}
  void releaseTiming(nQWOBK100::tObject*, tStatus2&) override {}

  void applySettings(tStatus2&) override {}
  void reserve(tStatus2&) override {}
  // Would show up in the log if a device were committed while its sequences are only being built.
  void commit(tStatus2&) override { calls().push_back("device commit"); }
  void start(tStatus2&) override {}
  void stop(tStatus2&) override {}
  void uncommit(tStatus2&) override {}
  void unreserve(tStatus2&) override {}
  void abort(tStatus2&) override {}
  void fallBack(tStatus2&) override {}

  std::vector<std::string> strategies;
  bool listsStrategies = true;
  bool hasTiming = true;
  bool hasController = true;
  std::map<tAttributeID, std::unique_ptr<iAttribute>> attributes;
};

QW_DEFINE_CLASS(tDevice);

/// A control step that says when it runs.
class tNamedOperation : public iControlOperation {
 public:
  explicit tNamedOperation(std::string name) : _name(std::move(name)) {}
  // The name is logged when the step runs, not when it is created. Building a sequence thus leaves
  // no entry of the step itself.
  void execute(nQWHXT110::iRuntime*, tStatus2&) override { calls().push_back(_name); }

 private:
  std::string _name;
};

/// What the tests choose of the test strategies, and what they saw of them.
struct tStrategyControl {
  // Looked up with operator[], so a strategy that a test does not mention is inapplicable.
  std::map<std::string, bool> applicable;
  // Counts attempts by class name, including those that fail, so it also tells how often the
  // broker made an object of the class.
  std::map<std::string, int> initialized;
  // Counts destroyed strategies of all the test classes together.
  int deleted = 0;
  bool failInitialize = false;
  // When false, saveState writes nothing, as for a strategy without timing settings to save.
  bool exportsTiming = true;
  // When false, the strategies deny having the timing interface.
  bool offersTiming = true;
};

// The strategies are made by class name, so a test cannot pass them anything; they read their
// instructions from this shared state instead. SetUp replaces it, as it would otherwise carry over
// to the next test.
tStrategyControl& control() {
  static tStrategyControl state;
  return state;
}

// The index into this array is the template argument of the strategy class. The first and last
// names differ only in case, which checks that the broker keeps them apart.
constexpr const char* kStrategyNames[] = {"test::P", "test::Q", "test::R", "test::p"};

/// A strategy that keeps one task-level timing setting (samples per channel) and hands out each root
/// device's own attributes.
template <int N>
class tTestStrategy : public virtual iSynchronizationStrategy,
                      public virtual iMultiDeviceTimingExpert,
                      public virtual iMultiDeviceDeviceAttributeAccessor {
  QW_CLASS(tTestStrategy, iSynchronizationStrategy, iMultiDeviceTimingExpert,
           iMultiDeviceDeviceAttributeAccessor)
 public:
  static constexpr const char* kName = kStrategyNames[N];
  // 1000 is a default and not a user's value, so a strategy that took nothing over can be told
  // from one that received 250.
  tTestStrategy() {
    tStatus2 status;
    samples.reset(nQWMEL200::createAttribute<tAttribute<std::uint64_t>>(kSamples, nullptr, 1000, status));
  }
  ~tTestStrategy() override { ++control().deleted; }

  // The attempt is counted before the failure is raised, so a failed attempt followed by a good
  // one gives 2.
  void initialize(iSyncStrategyTaskFacade* facade, tStatus2& status) override {
    ++control().initialized[kName];
    if (control().failInitialize) status.setCodeByRule(-50150, "test", __FILE__, __LINE__, nullptr);
    _facade = facade;
  }
  void reset(tStatus2&) override {}
  // Asked anew each time, so a test can make the current strategy inapplicable between two
  // verifications.
  bool isApplicable(tStatus2&) override { return control().applicable[kName]; }
  void beginVerify(tStatus2&) override { calls().push_back(std::string("begin ") + kName); }
  void endVerify(tStatus2&) override { calls().push_back(std::string("end ") + kName); }
  // Only the commit sequence gets a step. The log entry tells that the strategy was asked at all,
  // and its place in the log tells when.
  void getControlOperations(tControlOperationPtrAdder& commit, tControlOperationPtrAdder&,
                            tControlOperationPtrAdder&, tControlOperationPtrAdder&,
                            tStatus2& status) override {
    calls().push_back(std::string("operations of ") + kName);
    iControlOperation* operation = new tNamedOperation(std::string("strategy commit"));
    commit.add(operation, status);
  }
  std::uint32_t getPrimitiveID(tStatus2&) override { return kNoIndex; }
  void saveState(nQWOBK100::iObjectWriter& writer, tStatus2& status) override {
    if (control().exportsTiming) samples->exportUserDesiredValue(writer, status);
  }
  // The refusal of the timing interface has to come first, because the condition after it would
  // accept that interface.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2&) override {
    if (isClass<iMultiDeviceTimingExpert>(type) && !control().offersTiming) return nullptr;
    if (isClass<iMultiDeviceTimingExpert>(type) || isClass<iMultiDeviceDeviceAttributeAccessor>(type) ||
        isClass<iSynchronizationStrategy>(type))
      return this;
    return nullptr;
  }
  nQWOBK100::tObject* queryDeviceInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }

  void getNamedTimingAttributes(tAttributeID id, const tCaseInsensitiveWString&, tAttributeVector& attributes,
                                tStatus2& status) override {
    getTimingAttributes(id, attributes, status);
  }
  // Any ID other than that of the samples is refused with -200452, and the list is left as it was.
  void getTimingAttributes(tAttributeID id, tAttributeVector& attributes, tStatus2& status) override {
    if (id != kSamples) {
      status.setCodeByRule(-200452, "test", __FILE__, __LINE__, nullptr);
      return;
    }
    attributes.push_back(samples.get());
  }
  // Unlike getTimingAttributes, the clock master and trigger master methods ignore the ID and hand
  // out the samples for any of them.
  iAttribute* getNamedClockMasterTimingAttribute(tAttributeID, const tCaseInsensitiveWString&,
                                                 tStatus2&) override {
    return samples.get();
  }
  iAttribute* getClockMasterTimingAttribute(tAttributeID, tStatus2&) override { return samples.get(); }
  iAttribute* getNamedTriggerMasterTimingAttribute(tAttributeID, const tCaseInsensitiveWString&,
                                                   tStatus2&) override {
    return samples.get();
  }
  iAttribute* getTriggerMasterTimingAttribute(tAttributeID, tStatus2&) override { return samples.get(); }

  void getNamedDeviceAttributes(tAttributeID id, const tCaseInsensitiveWString&, tAttributeVector& attributes,
                                tStatus2& status) override {
    getDeviceAttributes(id, attributes, status);
  }
  /// -200452 when a root device lacks the attribute.
  void getDeviceAttributes(tAttributeID id, tAttributeVector& attributes, tStatus2& status) override {
    // Collects one attribute per root device, in the order in which the facade lists them. This
    // needs the facade, so initialize must have run.
    std::vector<nQWMEL200::iDeviceExpertAccessor*> devices;
    _facade->getRootDeviceExpertAccessors(devices, status);
    for (nQWMEL200::iDeviceExpertAccessor* device : devices) {
      iAttribute* attribute = device->getAttribute(id, status);
      if (!attribute) {
        // What the earlier devices contributed is dropped, so the caller gets the attribute of
        // every device or of none. With kSecondSetting on the first device only, the list ends up
        // empty.
        attributes.clear();
        status.setCodeByRule(-200452, "test", __FILE__, __LINE__, nullptr);
        return;
      }
      attributes.push_back(attribute);
    }
  }
  // Makes no difference here between available and all: one device without the attribute is enough
  // for -200452.
  void getAvailableDeviceAttributes(tAttributeID id, tAttributeVector& attributes,
                                    tStatus2& status) override {
    getDeviceAttributes(id, attributes, status);
  }

  // Public so that a test can set and read the value without going through the coordinator.
  std::unique_ptr<tAttribute<std::uint64_t>> samples;

 private:
  // Borrowed, and null until initialize has run.
  iSyncStrategyTaskFacade* _facade = nullptr;
};

QW_DEFINE_CLASS_TEMPLATE(template <int N>, tTestStrategy<N>);

// The tree and the broker make objects from these names. The strategies take theirs from
// kStrategyNames, so that registration, log entries and lookups agree. The device class is among
// them too and serves as a registered class that is no strategy.
const nQWOBK100::tRegistration kTestClasses[] = {
    nQWOBK100::registration<tDevice>("test::tDevice"),
    nQWOBK100::registration<tTestStrategy<0>>(kStrategyNames[0]),
    nQWOBK100::registration<tTestStrategy<1>>(kStrategyNames[1]),
    nQWOBK100::registration<tTestStrategy<2>>(kStrategyNames[2]),
    nQWOBK100::registration<tTestStrategy<3>>(kStrategyNames[3]),
};

/// Names no object-broker class of a strategy.
class tNoDeviceInitializer : public virtual iDeviceExpertInitializer {
  QW_CLASS(tNoDeviceInitializer, iDeviceExpertInitializer)
 public:
  void initializeDeviceExpert(const nQWOBK100::tGUID&, nQWMEL200::iDeviceExpert*, tStatus2&) override {}
};

QW_DEFINE_CLASS(tNoDeviceInitializer);

/// The GUIDs' first words of the items of usage 1 (devices), in order.
std::vector<std::uint32_t> devicesNamedBy(const tStatus2& status) {
  std::vector<std::uint32_t> named;
  const auto* description = nQWOBK100::classCast<nQWSDX100::tStatus2Description>(
      static_cast<const nQWOBK100::tObject*>(status.getDescription()));
  if (!description) return named;
  for (std::uint32_t index = 0; index < description->getNumberOfReportItems(); ++index) {
    // Items of another usage are passed over, and so are items of usage 1 that do not hold GUIDs.
    if (description->getUsageTypeAtIndex(index) != 1) continue;
    if (const auto* guids =
            description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<tSSGUID>>(index))
      for (const tSSGUID& guid : guids->values) named.push_back(guid.data1);
  }
  return named;
}

/// A task's synchronisation parts over root devices 1, 2, ... of the test class.
class Synchronisation : public testing::Test {
 protected:
  // The log and the strategy control are static and still hold what the previous test left,
  // including the deletions made when its broker was destroyed. The facade gets the tree and the
  // broker gets the facade before the coordinator receives either of them.
  void SetUp() override {
    calls().clear();
    control() = tStrategyControl();
    facade.initialize(nullptr, nullptr, nullptr, nullptr, &tree);
    broker.setTaskFacade(&facade, status);
    coordinator.setStrategyBroker(&broker);
    coordinator.setDeviceExpertTree(&tree);
  }
  // Uses a status of its own, as the fixture's may still hold a code from the test.
  void TearDown() override {
    tStatus2 clearing;
    tree.clear(clearing);
  }

  /// Adds root devices listing these strategies each, in order.
  void addDevices(const std::vector<std::vector<std::string>>& lists) {
    for (std::uint32_t index = 0; index < lists.size(); ++index) {
      tExpertConfiguration configuration;
      // The tree makes the device from its registered name, so its strategies cannot be passed in
      // and are assigned once it exists.
      configuration.setExpertName("test::tDevice", status);
      configuration.getPhysicalChannelConfigurationRef(status).setComponentGUID(
          nQWOBK100::tGUID(tSSGUID{index + 1, 0, 0, {}}), status);
      tree.addExpertPath({configuration}, initializer, status);
      device(index).strategies = lists[index];
    }
    // In a helper, a failed ASSERT leaves only the helper. The test that called it goes on.
    ASSERT_EQ(status.code, 0);
  }
  // Looks the device up in the tree each time. An index beyond the last root throws, and the
  // reference holds only until the tree is cleared.
  tDevice& device(std::size_t index) {
    std::vector<nQWMEL200::iDeviceExpert*> roots;
    tStatus2 own;
    tree.getDeviceExperts(roots, own);
    return *nQWOBK100::classCast<tDevice>(roots.at(index));
  }
  // Gives the registered class name, so that results compare directly with the names in the
  // devices' lists.
  std::string current() {
    iSynchronizationStrategy* strategy = coordinator.getCurrentStrategy();
    if (!strategy) return "none";
    nQWOBK100::tLongStatus ignored = 0;
    return strategy->getClass(ignored).getName(ignored);
  }
  // Goes through the broker, which makes the strategy if it does not exist yet. Used for a class
  // not tried before, this would change the count in `initialized`.
  template <int N>
  tTestStrategy<N>& strategy() {
    tStatus2 own;
    return *nQWOBK100::classCast<tTestStrategy<N>>(broker.getStrategy(kStrategyNames[N], own));
  }

  /// The test classes are known from before the first part is made until after the last one goes, so
  /// that the broker and the tree delete what they made through its class.
  struct tEnrolled {
    // The order of the members matters here: this one comes first, so it is built before the tree
    // and the broker and destroyed after them.
    tEnrolled() { nQWOBK100::enroll(kTestClasses); }
    ~tEnrolled() { nQWOBK100::withdraw(kTestClasses); }
  } enrolled;
  // Precedes the tree and the broker because their initializers use it.
  tStatus2 status;
  tDeviceExpertTree tree{status};
  tNoDeviceInitializer initializer;
  tSyncStrategyTaskFacade facade;
  tSyncStrategyBroker broker{status};
  // Declared last and so destroyed first, while the broker and the tree it points to still exist.
  tRootDeviceExpertCoordinator coordinator;
};

// The second device's list is the shorter one, so its order counts: test::R comes before test::P,
// although the first device prefers test::P. The devices are verified between the strategy's begin
// and end.
TEST_F(Synchronisation, ChoosesTheFirstApplicableNameOfTheShortestList) {
  addDevices({{"test::P", "test::Q", "test::R"}, {"test::R", "test::P"}});
  control().applicable = {{"test::P", true}, {"test::R", true}};
  coordinator.verifyDevices(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(current(), "test::R");
  EXPECT_EQ(calls(), (std::vector<std::string>{"begin test::R", "verify", "verify", "end test::R"}));

  // With test::R out, the search moves on to test::P, the next name in the same list. test::Q is
  // missing from the second device's list and is never made, as the counts show.
  control().applicable["test::R"] = false;
  coordinator.verifyDevices(status);
  EXPECT_EQ(current(), "test::P");
  // Every strategy tried stays with the broker: asking again makes nothing new.
  EXPECT_EQ(control().initialized, (std::map<std::string, int>{{"test::P", 1}, {"test::R", 1}}));

  tStatus2 other;
  // A selection with no meaning gives an error and leaves the current strategy in place.
  coordinator.selectStrategy(static_cast<tStrategySelection>(5), other);
  EXPECT_EQ(other.code, -50150);
  EXPECT_EQ(current(), "test::P");
}

// No strategy is marked applicable, so all of them refuse. The rows differ in how far the choice
// gets: a device without any strategy is named in the error, while lists with nothing in common
// (-201425) and common but inapplicable strategies (-201424) name no device.
TEST_F(Synchronisation, RefusesDevicesThatShareNoApplicableStrategy) {
  const struct {
    std::vector<std::vector<std::string>> lists;
    bool secondListsNone;
    std::int32_t code;
    std::vector<std::uint32_t> named;
  } cases[] = {
      {{{"test::P"}, {}}, false, -201426, {2}},
      {{{"test::P"}, {"test::P"}}, true, -201426, {2}},
      {{{"test::P"}, {"test::Q"}}, false, -201425, {}},
      {{{"test::P", "test::Q"}, {"test::Q", "test::P"}}, false, -201424, {}},
  };
  for (const auto& [lists, secondListsNone, code, named] : cases) {
    SCOPED_TRACE(code);
    tStatus2 clearing;
    tree.clear(clearing);
    // Each row builds its own devices in the same tree, so after clearing, the tree must accept
    // roots again.
    tree.setRootsMayBeAdded(true);
    addDevices(lists);
    // Hides the whole interface in one row. It has to give the same result as the empty list in
    // the row before.
    device(1).listsStrategies = !secondListsNone;
    // A new status per row, so that the error of one row does not reach the next.
    tStatus2 verifying;
    coordinator.verifyDevices(verifying);
    EXPECT_EQ(verifying.code, code);
    EXPECT_EQ(devicesNamedBy(verifying), named);
    EXPECT_EQ(current(), "none");
  }
  // The inapplicable candidates were made once and kept.
  EXPECT_EQ(control().initialized, (std::map<std::string, int>{{"test::P", 1}, {"test::Q", 1}}));
}

// Both strategies are in both lists and test::P comes first, so making it applicable or not is
// enough to switch back and forth.
TEST_F(Synchronisation, ANewStrategyTakesOverTheTimingSettingsOfTheOldOne) {
  addDevices({{"test::P", "test::Q"}, {"test::P", "test::Q"}});
  control().applicable = {{"test::P", true}, {"test::Q", true}};
  coordinator.verifyDevices(status);
  ASSERT_EQ(current(), "test::P");
  // Differs from the default of 1000, so 250 in the new strategy can only have come from the old
  // one.
  strategy<0>().samples->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 250, status);

  control().applicable["test::P"] = false;
  coordinator.verifyDevices(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(current(), "test::Q");
  EXPECT_EQ(strategy<1>().samples->getCoercedValue(), 250u);
  // The state is carried along with the value: the setting still counts as made by the user.
  EXPECT_EQ(strategy<1>().samples->getValueState(), nQWMEL200::kValueStateUserDesired);

  // Choosing the same class again carries nothing.
  strategy<0>().samples->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 300, status);
  // test::Q remains the choice, so the 300 just given to test::P is not carried over, and test::Q
  // keeps its 250.
  coordinator.verifyDevices(status);
  EXPECT_EQ(strategy<1>().samples->getCoercedValue(), 250u);

  // A root device without timing settings cannot take them over.
  device(1).hasTiming = false;
  // Makes test::P the first applicable name again and so forces a switch. The takeover then fails
  // on the second device, which is the one named.
  control().applicable["test::P"] = true;
  tStatus2 switching;
  coordinator.verifyDevices(switching);
  EXPECT_EQ(switching.code, -200494);
  EXPECT_EQ(devicesNamedBy(switching), (std::vector<std::uint32_t>{2}));
}

/// A control provider of the stream expert: it says when it is asked for its batches.
class tProvider : public virtual nQWMEL200::iControlProviderExpert {
  QW_CLASS(tProvider, nQWMEL200::iControlProviderExpert)
 public:
  explicit tProvider(std::string name) : _name(std::move(name)) {}
  // Like the other three requests, it is logged but adds no step. A commit sequence that is not
  // empty was therefore filled by someone else.
  void getCommitControlOperations(nQWMEL200::tControlOperationAdder&, tStatus2&) override {
    calls().push_back(_name + " commit");
  }
  void getStartControlOperations(nQWMEL200::tControlOperationAdder&, tStatus2&) override {
    calls().push_back(_name + " start");
  }
  void getStopControlOperations(nQWMEL200::tControlOperationAdder&, tStatus2&) override {
    calls().push_back(_name + " stop");
  }
  void getUncommitControlOperations(nQWMEL200::tControlOperationAdder&, tStatus2&) override {
    calls().push_back(_name + " uncommit");
  }

 private:
  std::string _name;
};

QW_DEFINE_CLASS(tProvider);

TEST_F(Synchronisation, ControlSequencesFollowTheDevicesAndTheirGate) {
  tProvider first("first"), second("second");
  addDevices({{"test::P"}, {"test::P"}});
  control().applicable["test::P"] = true;
  coordinator.verifyDevices(status);
  ASSERT_EQ(status.code, 0);

  // Each provider is asked for commit, uncommit, start and stop, in this order, before the next
  // part has its turn.
  const std::vector<std::string> providers = {"first commit", "first uncommit", "first start",
                                              "first stop",   "second commit",  "second uncommit",
                                              "second start", "second stop"};
  std::vector<std::string> all = providers;
  // Index 4 lies between the four requests to the first provider and the four to the second, which
  // is where the strategy is asked.
  all.insert(all.begin() + 4, "operations of test::P");
  // Without controllers nobody is asked. Gate 0 needs no gate attribute on the devices. With gate
  // 1, the device value 0 leaves the strategy out and 3 lets it in. The values 1 and 2 disagree,
  // which gives -229675 after the first provider was asked and before the second.
  const struct {
    bool controllers;
    std::uint32_t gate;
    std::vector<std::uint32_t> gates;
    std::int32_t code;
    std::vector<std::string> asked;
  } cases[] = {
      {false, 0, {}, 0, {}},
      {true, 0, {}, 0, all},
      {true, 1, {0, 0}, 0, providers},
      {true, 1, {3, 3}, 0, all},
      {true, 1, {1, 2}, -229675, {"first commit", "first uncommit", "first start", "first stop"}},
  };
  for (const auto& [controllers, gate, gates, code, asked] : cases) {
    SCOPED_TRACE(asked.size());
    for (std::size_t index = 0; index < 2; ++index) {
      device(index).hasController = controllers;
      // The devices stay the same for all rows, so the gate of the previous row has to go; rows
      // without gates rely on its absence.
      device(index).attributes.erase(kGate);
      if (!gates.empty()) device(index).add(kGate, gates[index]);
    }
    tControlOperationSequence commit, start, stop, uncommit;
    calls().clear();
    tStatus2 building;
    coordinator.buildControlOperations(gate, commit, start, stop, uncommit, &first, &second, building);
    EXPECT_EQ(building.code, code);
    EXPECT_EQ(calls(), asked);
    // In the row with gates of 0 the providers add nothing and the strategy is not asked, yet the
    // sequence is filled. The steps then come from the devices, and without controllers there are
    // none.
    EXPECT_EQ(commit.isEmpty(), asked.empty());
  }
}

/// The task's runtime specification as pass-through primitives reach it.
class tPrimitives : public virtual nQWMEL200::iPrimitiveSettingsManager {
  QW_CLASS(tPrimitives, nQWMEL200::iPrimitiveSettingsManager)
 public:
  std::uint32_t isRemote(tStatus2&) override { return 0; }
  void getRemoteHostName(std::u16string&, tStatus2&) override {}
  std::uint32_t allocatePrimitiveID(tStatus2&) override { return 0; }
  void releasePrimitiveID(std::uint32_t, tStatus2&) override {}
  // The log entry holds the primitive ID, the supervisor and the kind of environment, which is
  // what the test compares.
  void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings, const std::string& supervisor,
                            const nQWHXT100::tEnvironmentID& environment, tStatus2& status) override {
    nQWOBK100::tLongStatus code = 0;
    calls().push_back("add " + std::to_string(settings.getRuntimePrimitiveID(code)) + " " + supervisor +
                      " in " + std::to_string(environment.getKind()));
    (void)status;
  }
  void removePrimitiveSettings(std::uint32_t& primitiveID, const nQWHXT100::tEnvironmentID& environment,
                               tStatus2&) override {
    calls().push_back("remove " + std::to_string(primitiveID) + " in " +
                      std::to_string(environment.getKind()));
  }
  void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings&, const nQWHXT100::tEnvironmentID&,
                               std::uint32_t, tStatus2&) override {}
};

QW_DEFINE_CLASS(tPrimitives);

/// A device stream of a given kind.
class tKindOfStream final : public nQWMSEL200::iStreamWithProperties {
 public:
  // Its own primitive ID is 0, so the 41 and 42 in the log can only come from the terminals of the
  // records.
  explicit tKindOfStream(std::uint32_t kind) : _kind(kind) {}
  nQWMSEL200::tStreamKind getStreamKind(tStatus2&) const override {
    return static_cast<nQWMSEL200::tStreamKind>(_kind);
  }
  nQWOBK100::tObject* getStreamObject(tStatus2&) const override { return nullptr; }
  std::uint32_t getPrimitiveID(tStatus2&) const override { return 0; }
  std::uint32_t getRawDataWidth(tStatus2&) const override { return 2; }
  std::uint32_t isMaskingEnabled(tStatus2&) const override { return 0; }
  double getSampleRate(tStatus2&) const override { return 1000; }

 private:
  std::uint32_t _kind;
};

TEST_F(Synchronisation, RegistersAPassThroughPrimitivePerDeviceStreamAndRemovesThemAgain) {
  tPrimitives primitives;
  coordinator.setPrimitiveSettingsManager(&primitives);
  tKindOfStream buffered(35997), unknown(36000);
  // The records that the collector made from streams own a flavor and a terminal each.
  const auto madeFrom = [&](const tKindOfStream& stream, std::uint32_t id) {
    tStreamRecord record;
    auto* terminal = new nQWMSEL200::tTerminal(status);
    terminal->setPrimitiveID(id);
    std::int32_t code = 0;
    // Kind 1 is what appears as "in 1" in the log.
    terminal->setEnvironment(nQWHXT100::tEnvironmentID(1, "", &code));
    record.ownsStreamData = 1;
    record.flavor = nQWMSEL200::tStreamFlavorFactory::createBufferInputStreamFlavor(status);
    record.stream = &stream;
    record.terminal = terminal;
    return record;
  };
  // A local object that the coordinator must not free. Its ID 9 is expected nowhere in the log, as
  // this record has no stream.
  nQWMSEL200::tTerminal deviceTerminal(status);
  deviceTerminal.setPrimitiveID(9);
  tStreamRecord fromTerminal;
  fromTerminal.terminal = &deviceTerminal;
  // The record without a stream stands in the middle, to show that it is skipped and does not end
  // the run.
  const std::vector<tStreamRecord> records = {madeFrom(buffered, 41), fromTerminal, madeFrom(unknown, 42)};
  coordinator.addPassThroughPrimitives(records, status);
  ASSERT_EQ(status.code, 0);
  // A stream of kind 36000 is registered as well, but with an empty supervisor name, hence the two
  // blanks in a row.
  EXPECT_EQ(calls(),
            (std::vector<std::string>{"add 41 nQWMAS100::tBufferInputPassThroughPrimitiveSupervisor in 1",
                                      "add 42  in 1"}));
  calls().clear();
  // The coordinator frees what the records owned.
  coordinator.removePassThroughPrimitives();
  EXPECT_EQ(calls(), (std::vector<std::string>{"remove 41 in 1", "remove 42 in 1"}));
  calls().clear();
  // The first removal emptied the coordinator's list, so a second one finds nothing to remove or
  // to free again.
  coordinator.removePassThroughPrimitives();
  EXPECT_TRUE(calls().empty());
}

TEST_F(Synchronisation, BrokerMakesEachClassOnceAndDeletesItsStrategiesThroughTheirClasses) {
  {
    // A broker of its own inside a block, so that its destruction can be observed before the test
    // ends. The fixture's broker makes no strategy in this test and does not disturb the counts.
    tStatus2 own;
    tSyncStrategyBroker strategies(own);
    strategies.setTaskFacade(&facade, own);
    iSynchronizationStrategy* first = strategies.getStrategy("test::P", own);
    EXPECT_EQ(strategies.getStrategy("test::P", own), first);
    // The lookup distinguishes case, so this is a second object of another class.
    EXPECT_NE(strategies.getStrategy("test::p", own), first);
    ASSERT_EQ(own.code, 0);
    EXPECT_EQ(control().initialized, (std::map<std::string, int>{{"test::P", 1}, {"test::p", 1}}));

    control().failInitialize = true;
    // A strategy that cannot be initialized is deleted at once and not kept. The later request
    // therefore makes a new one instead of returning the failed object.
    EXPECT_EQ(strategies.getStrategy("test::Q", own), nullptr);
    EXPECT_EQ(own.code, -50150);
    EXPECT_EQ(control().deleted, 1);
    control().failInitialize = false;
    // The status still holds the error of the failed attempt and is emptied before it is used for
    // the next one.
    own.clear();
    EXPECT_NE(strategies.getStrategy("test::Q", own), nullptr);
    EXPECT_EQ(control().initialized["test::Q"], 2);

    tStatus2 device;
    // The class is registered and can be made, but it is no strategy, so the result is null with
    // -89000.
    EXPECT_EQ(strategies.getStrategy("test::tDevice", device), nullptr);
    EXPECT_EQ(device.code, -89000);
  }
  // One from the failed attempt and three when the broker was destroyed: test::P, test::p and the
  // second test::Q.
  EXPECT_EQ(control().deleted, 4);
}

/// A saved block of the attributes' user values, in the saved form.
tSavedBlock blockOf(const std::vector<std::pair<tAttributeID, std::uint32_t>>& values, bool ended = true) {
  tStatus2 status;
  tSavedStateWriter writer(status);
  for (const auto& [id, value] : values) {
    std::unique_ptr<tAttribute<std::uint32_t>> attribute(
        nQWMEL200::createAttribute<tAttribute<std::uint32_t>>(id, nullptr, 0, status));
    // Without a user-desired value the attribute would not be exported; the 0 it was created with
    // is only its default.
    attribute->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status);
    attribute->exportUserDesiredValue(writer.objects(), status);
  }
  tSavedBlock block;
  writer.finish(block, status);
  // Drops the two bytes that close the block, so that further records can be appended. The last
  // piece must then be one that is ended.
  if (!ended) block.resize(block.size() - 2);
  return block;
}

TEST_F(Synchronisation, DeviceBlockReachesEveryRootDeviceAndSkipsWhatOneLacks) {
  addDevices({{"test::P"}, {"test::P"}});
  control().applicable["test::P"] = true;
  coordinator.verifyDevices(status);
  for (std::size_t index = 0; index < 2; ++index) {
    device(index).add(kFirstSetting, 0);
    device(index).add(kThirdSetting, 0);
  }
  // Only the first device has this setting, so a restore cannot apply it to every device.
  device(0).add(kSecondSetting, 0);

  // A record of an unknown type between them: 20, eight bytes of ID and value.
  tSavedBlock block = blockOf({{kFirstSetting, 11}, {kSecondSetting, 22}}, false);
  const tSavedBlock unknown = {0, 20, 0, 0, 0, 8, 0, 0, 0x12, 0x34, 0, 0, 0, 1};
  // The pieces form one block: two known settings, the unknown record and the closed piece with
  // the third setting. That the third setting arrives shows that neither the missing setting nor
  // the unknown record stops the restore.
  block.insert(block.end(), unknown.begin(), unknown.end());
  const tSavedBlock last = blockOf({{kThirdSetting, 33}});
  block.insert(block.end(), last.begin(), last.end());
  coordinator.restoreDeviceExpertState(block, status);
  EXPECT_EQ(status.code, 200024);
  // Both devices are named, although only the second lacks the setting.
  EXPECT_EQ(devicesNamedBy(status), (std::vector<std::uint32_t>{1, 2}));
  for (std::size_t index = 0; index < 2; ++index) {
    EXPECT_EQ(device(index).value(kFirstSetting), 11u) << index;
    EXPECT_EQ(device(index).value(kThirdSetting), 33u) << index;
  }
  // The first device does have the setting and still keeps 0: a setting is applied to all root
  // devices or to none.
  EXPECT_EQ(device(0).value(kSecondSetting), 0u);

  // A setting that a device lacks is reported even over an earlier warning.
  tStatus2 warned;
  // The status starts with another warning, and 200024 is expected to replace it.
  nQWKVRF100::raise(warned, 200077);
  coordinator.restoreDeviceExpertState(blockOf({{kSecondSetting, 44}}), warned);
  EXPECT_EQ(warned.code, 200024);
  EXPECT_EQ(devicesNamedBy(warned), (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(device(0).value(kSecondSetting), 0u);

  // Only the first device writes the saved block, and a cut block keeps what came before the cut.
  tSavedBlock saved;
  tStatus2 saving;
  coordinator.saveDeviceExpertState(saved, saving);
  // kSecondSetting is missing although the first device has it, since it still holds only its
  // default.
  EXPECT_EQ(saved, blockOf({{kFirstSetting, 11}, {kThirdSetting, 33}}));
  tSavedBlock cut = blockOf({{kFirstSetting, 5}, {kThirdSetting, 6}});
  // Four bytes take away the two closing ones and the end of the last record. The first setting is
  // complete and becomes 5, while the third keeps 33 from before.
  cut.resize(cut.size() - 4);
  tStatus2 cutShort;
  coordinator.restoreDeviceExpertState(cut, cutShort);
  EXPECT_EQ(cutShort.code, 88800);
  EXPECT_EQ(device(1).value(kFirstSetting), 5u);
  EXPECT_EQ(device(1).value(kThirdSetting), 33u);
  // A record of a known type too short for its ID ends the block as a cut does.
  tSavedBlock tooShort = blockOf({{kFirstSetting, 7}}, false);
  const tSavedBlock shortRecord = {0, 3, 0, 0, 0, 2, 0, 0};
  tooShort.insert(tooShort.end(), shortRecord.begin(), shortRecord.end());
  const tSavedBlock after = blockOf({{kThirdSetting, 8}});
  // The setting after the short record is well formed, but it is not reached: the third setting
  // stays at 33 and does not become 8.
  tooShort.insert(tooShort.end(), after.begin(), after.end());
  tStatus2 shortened;
  coordinator.restoreDeviceExpertState(tooShort, shortened);
  EXPECT_EQ(shortened.code, 88800);
  EXPECT_EQ(device(1).value(kFirstSetting), 7u);
  EXPECT_EQ(device(1).value(kThirdSetting), 33u);
}

TEST_F(Synchronisation, TimingBlockIsTheStrategysAndLeavesAnEarlierOneWhenItHasNothing) {
  addDevices({{"test::P"}, {"test::P"}});
  control().applicable["test::P"] = true;
  coordinator.verifyDevices(status);
  // This value goes into the saved block and comes back in the last row below.
  strategy<0>().samples->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 64, status);
  tSavedBlock saved;
  coordinator.saveSyncStrategyState(saved, status);
  ASSERT_EQ(status.code, 0);
  ASSERT_FALSE(saved.empty());
  const tSavedBlock earlier = saved;
  // The strategy now writes nothing, and the block from the save before must remain untouched
  // instead of being emptied.
  control().exportsTiming = false;
  coordinator.saveSyncStrategyState(saved, status);
  EXPECT_EQ(saved, earlier);

  // Moves the value away from the saved 64, so that a restore can be told from no change.
  strategy<0>().samples->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 1, status);
  const struct {
    tSavedBlock block;
    bool offersTiming;
    bool secondHasTiming;
    std::int32_t code;
    std::uint64_t samples;
  } cases[] = {
      {{0xFF, 0xFF}, true, true, 0, 1},
      {earlier, false, true, -89000, 1},
      {earlier, true, false, -200494, 1},
      {earlier, true, true, 0, 64},
  };
  for (const auto& [block, offersTiming, secondHasTiming, code, samples] : cases) {
    SCOPED_TRACE(code);
    // Both switches are set in every row, so nothing carries over from the row before.
    control().offersTiming = offersTiming;
    device(1).hasTiming = secondHasTiming;
    tStatus2 restoring;
    coordinator.restoreSyncStrategyState(block, restoring);
    EXPECT_EQ(restoring.code, code);
    EXPECT_EQ(strategy<0>().samples->getCoercedValue(), samples);
  }
}

}  // namespace
