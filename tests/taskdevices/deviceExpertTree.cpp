// The device-expert tree of a task and the synchronisation of its root devices, over recording device
// experts created by class name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qwmas/experts/tDeviceExpertTree.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmas/sync/controlOperations.h"
#include "qwmas/sync/itemAdders.h"
#include "qwmas/sync/tRootDeviceExpertCoordinator.h"
#include "qwmas/sync/tSyncStrategyBroker.h"
#include "qwmas/sync/tSyncStrategyTaskFacade.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"

namespace {

using namespace nQWMAS100;
using nQWSDX100::tStatus2;

/// What the recording experts were asked, in order.
std::vector<std::string>& calls() {
  // Built at its first use and shared by all recorders and tests in the process. Tests clear it
  // just before the step they watch, so that entries from building the tree don't mix with those
  // under test.
  static std::vector<std::string> log;
  return log;
}

/// A device expert that records its links, its verification steps and its resource controller's calls.
class tRecordingDeviceExpert : public virtual nQWMEL200::iDeviceExpert,
                               public virtual nQWMEL200::iResourceController {
  QW_CLASS(tRecordingDeviceExpert, nQWMEL200::iDeviceExpert, nQWMEL200::iResourceController)
 public:
  // An expert that was never named leaves no entry, so one deleted before the initializer reached
  // it stays silent.
  ~tRecordingDeviceExpert() override {
    if (!name.empty()) calls().push_back("delete " + name);
  }
  // Answers for the resource controller alone. Other interfaces get null and the status is left
  // untouched, so not having one is no error of the device.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2&) override {
    nQWOBK100::tLongStatus ignored = 0;
    return type == nQWMEL200::iResourceController::staticGetClass(ignored) ? this : nullptr;
  }
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID, const nQWMEL200::tNameList&, tStatus2&) override {
    return nullptr;
  }
  nQWMEL200::iAttribute* getAttribute(tAttributeID, tStatus2&) override { return nullptr; }
  void initialize(nQWMEL200::iTaskFacade*, nZYS::IzysUnknown*, tStatus2&) override {}
  // Linking is logged without the name, so the log shows the order and number of links but not
  // which experts were linked.
  void linkToParent(iDeviceExpert*, tStatus2&) override { calls().push_back("linkToParent"); }
  void linkChild(iDeviceExpert*, tStatus2&) override { calls().push_back("linkChild"); }
  nQWMEL200::iChannelExpert* createChannelExpert(const tCaseInsensitiveWString&,
                                                 const nQWMEL200::tPhysicalChannelConfigurationList&,
                                                 tStatus2&) override {
    return nullptr;
  }
  void destroyChannelExpert(const tCaseInsensitiveWString&, tStatus2&) override {}
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}
  void beginVerification(tStatus2&) override { calls().push_back("begin " + name); }
  void verify(tStatus2&) override { calls().push_back("verify " + name); }
  void endVerification(tStatus2&) override { calls().push_back("end " + name); }

  // The steps with empty bodies leave no trace: a sequence that also called reserve or abort would
  // produce the same log.
  void applySettings(tStatus2&) override {}
  void reserve(tStatus2&) override {}
  void commit(tStatus2&) override { calls().push_back("commit"); }
  void start(tStatus2&) override { calls().push_back("start"); }
  void stop(tStatus2&) override { calls().push_back("stop"); }
  void uncommit(tStatus2&) override { calls().push_back("uncommit"); }
  void unreserve(tStatus2&) override {}
  void abort(tStatus2&) override {}
  void fallBack(tStatus2&) override {}

  std::string name;
};

QW_DEFINE_CLASS(tRecordingDeviceExpert);

/// Names each expert after its GUID's first word, as the tests write it.
class tNamingInitializer : public virtual iDeviceExpertInitializer {
  QW_CLASS(tNamingInitializer, iDeviceExpertInitializer)
 public:
  // The name is the running count, "#1" for the first expert made. It matches the device number as
  // long as a test creates its devices in the order 1, 2, 3.
  void initializeDeviceExpert(const nQWOBK100::tGUID&, nQWMEL200::iDeviceExpert* expert, tStatus2&) override {
    ++created;
    // An expert of another class is still counted but gets no name.
    if (auto* recording = nQWOBK100::classCast<tRecordingDeviceExpert>(&expert->___OBKGetTObject()))
      recording->name = "#" + std::to_string(created);
  }
  int created = 0;
};

QW_DEFINE_CLASS(tNamingInitializer);

// Makes the recorder known under a name, so the tree can create it the way it creates any expert.
// The fixture enrolls and withdraws this table around each test.
const nQWOBK100::tRegistration kTestClasses[] = {
    nQWOBK100::registration<tRecordingDeviceExpert>("test::tRecordingDeviceExpert"),
};

tExpertConfiguration expertOn(std::uint32_t device, const char* className = "test::tRecordingDeviceExpert") {
  tStatus2 status;
  tExpertConfiguration configuration;
  configuration.setExpertName(className, status);
  // The number becomes the first word of an otherwise zero GUID. Two configurations with the same
  // number and class therefore stand for the same device, which the sharing tests rely on.
  configuration.getPhysicalChannelConfigurationRef(status).setComponentGUID(
      nQWOBK100::tGUID(tSSGUID{device, 0, 0, {}}), status);
  return configuration;
}

struct DeviceExpertTree : testing::Test {
  // The class has to be enrolled before a path is added, since the tree finds it by name.
  void SetUp() override {
    nQWOBK100::enroll(kTestClasses);
    calls().clear();
  }
  // Clears the tree while the class is still enrolled, and withdraws it afterwards. The separate
  // status is needed because tests may leave an expected error in status.
  void TearDown() override {
    tStatus2 clearing;
    tree.clear(clearing);
    EXPECT_EQ(clearing.code, 0);
    nQWOBK100::withdraw(kTestClasses);
  }

  // Has to stay above tree, whose initializer uses it: members are initialised in the order of
  // their declaration.
  tStatus2 status;
  tDeviceExpertTree tree{status};
  tNamingInitializer initializer;
};

TEST_F(DeviceExpertTree, SharesExpertsThatSeveralPathsName) {
  // The call returns the last expert of the path, here the one of device 2.
  nQWMEL200::iDeviceExpert* first = tree.addExpertPath({expertOn(1), expertOn(2)}, initializer, status);
  nQWMEL200::iDeviceExpert* second = tree.addExpertPath({expertOn(1), expertOn(2)}, initializer, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(first, second);
  // Four path entries but two devices, so two experts are made. The second path also adds no
  // links, which is why the log below holds one pair.
  EXPECT_EQ(initializer.created, 2);
  EXPECT_EQ(calls(), (std::vector<std::string>{"linkToParent", "linkChild"}));

  // A new root above an existing child leaves the child where it is.
  nQWMEL200::iDeviceExpert* third = tree.addExpertPath({expertOn(3), expertOn(2)}, initializer, status);
  // The path ends in device 2 again and gives the expert that already exists. The roots are now
  // devices 1 and 3.
  EXPECT_EQ(third, first);
  EXPECT_EQ(tree.getNumberOfRootDevices(), 2u);
}

TEST_F(DeviceExpertTree, RefusesRootsThatAreChildrenOrComeLate) {
  tree.addExpertPath({expertOn(1), expertOn(2)}, initializer, status);
  // Device 2 is already a child of device 1 and can't become a root as well. The count below stays
  // at 2, so the refused path made no expert.
  tree.addExpertPath({expertOn(2)}, initializer, status);
  EXPECT_EQ(status.code, -201234);
  EXPECT_EQ(initializer.created, 2);

  tStatus2 routing;
  nQWOBK100::tLongStatus ignored = 0;
  // Handing out an interface of the root closes the tree to further roots: the next path with a
  // new root fails with -200855.
  EXPECT_TRUE(tree.getRootDeviceInterface(nQWMEL200::iResourceController::staticGetClass(ignored), routing));
  tStatus2 late;
  tree.addExpertPath({expertOn(5)}, initializer, late);
  EXPECT_EQ(late.code, -200855);

  tStatus2 again;
  tGUIDVector removed;
  tree.removeRootDevice({"test::tRecordingDeviceExpert", nQWOBK100::tGUID(tSSGUID{1, 0, 0, {}})}, removed,
                        again);
  // Removing device 1 takes its child along, so two GUIDs are listed. After that a new root is
  // accepted again.
  EXPECT_EQ(removed.size(), 2u);
  tree.addExpertPath({expertOn(5)}, initializer, again);
  EXPECT_EQ(again.code, 0);
}

TEST_F(DeviceExpertTree, RoutesToTheOnlyRootAndNamesEveryRootOtherwise) {
  nQWOBK100::tLongStatus ignored = 0;
  // The recorder does not answer for this interface, but the codes below depend on the number of
  // roots: -200477 with none and -200558 with two.
  const nQWOBK100::tClass accessor = nQWMEL200::iDeviceExpertAccessor::staticGetClass(ignored);
  tStatus2 none;
  EXPECT_FALSE(tree.getRootDeviceInterface(accessor, none));
  EXPECT_EQ(none.code, -200477);
  tree.addExpertPath({expertOn(1)}, initializer, status);
  tree.addExpertPath({expertOn(2)}, initializer, status);
  tStatus2 several;
  EXPECT_FALSE(tree.getRootDeviceInterface(accessor, several));
  EXPECT_EQ(several.code, -200558);
}

TEST_F(DeviceExpertTree, VerifiesChildrenFirstThenParentsFirst) {
  tree.addExpertPath({expertOn(1), expertOn(2), expertOn(3)}, initializer, status);
  // Drops the link entries that building the path has just logged.
  calls().clear();
  // The path is 1 above 2 above 3. The begin step runs from the deepest child up, and the end
  // step, called next, from the root down.
  tree.preVerifyExperts(status);
  tree.postVerifyExperts(status);
  EXPECT_EQ(calls(),
            (std::vector<std::string>{"begin #3", "begin #2", "begin #1", "end #1", "end #2", "end #3"}));
  // Clearing a tree whose order is known deletes parents before their children.
  calls().clear();
  // TearDown clears the tree once more, so clearing a tree that is already empty has to succeed
  // too.
  tree.clear(status);
  EXPECT_EQ(calls(), (std::vector<std::string>{"delete #1", "delete #2", "delete #3"}));
}

TEST_F(DeviceExpertTree, UnknownExpertClassLeavesNothingBehind) {
  tree.addExpertPath({expertOn(1, "test::tNoSuchExpert")}, initializer, status);
  EXPECT_EQ(status.code, -88302);
  // The failed creation must not leave an empty root behind, which would be counted as a device
  // later.
  EXPECT_FALSE(tree.hasRootDevices());
}

/// The coordinator over a tree with one root device: the single-root strategy, with no question asked of
/// the device, puts the device's resource-controller calls into the four sequences.
TEST_F(DeviceExpertTree, OneRootDeviceIsCommittedStartedStoppedAndUncommittedInOrder) {
  tree.addExpertPath({expertOn(1)}, initializer, status);
  tSyncStrategyBroker broker(status);
  tSyncStrategyTaskFacade facade;
  // The tree is all that this strategy needs, so the other four objects are left null.
  facade.initialize(nullptr, nullptr, nullptr, nullptr, &tree);
  broker.setTaskFacade(&facade, status);
  tRootDeviceExpertCoordinator coordinator;
  // Broker and tree both have to be set before verifyDevices, which verifies the device and leaves
  // the coordinator with the strategy used below.
  coordinator.setStrategyBroker(&broker);
  coordinator.setDeviceExpertTree(&tree);
  calls().clear();
  coordinator.verifyDevices(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(calls(), (std::vector<std::string>{"verify #1"}));
  ASSERT_TRUE(coordinator.getCurrentStrategy());

  std::vector<iControlOperation*> commit, start, stop, uncommit;
  tVectorItemAdder<iControlOperation*> commitAdder(commit), startAdder(start), stopAdder(stop),
      uncommitAdder(uncommit);
  // The strategy sorts its operations into four lists through the adders. The total of 4 below
  // does not show how they are spread; the log after running them shows the order.
  coordinator.getCurrentStrategy()->getControlOperations(commitAdder, startAdder, stopAdder, uncommitAdder,
                                                         status);
  ASSERT_EQ(commit.size() + start.size() + stop.size() + uncommit.size(), 4u);
  calls().clear();
  for (auto* sequence : {&commit, &start, &stop, &uncommit})
    for (iControlOperation* operation : *sequence) {
      // All operations share one status, and an earlier error would keep a later step from
      // reaching the device, as the last part of this test shows for start.
      operation->execute(nullptr, status);
      // Whoever takes the operations from the adders owns them and has to delete them.
      delete operation;
    }
  EXPECT_EQ(calls(), (std::vector<std::string>{"commit", "start", "stop", "uncommit"}));

  // A failed step leaves the controller untouched.
  tStatus2 failed;
  // Any failing code will do: the operation looks at the status it is given before it calls the
  // controller.
  failed.code = -1;
  nQWOBK100::tLongStatus probe = 0;
  tResourceControllerStartOperation refused(
      nQWOBK100::classCast<nQWMEL200::iResourceController>(coordinator.queryStrategyDeviceInterface(
          nQWMEL200::iResourceController::staticGetClass(probe), status)));
  calls().clear();
  refused.execute(nullptr, failed);
  EXPECT_TRUE(calls().empty());

  // The multi-device accessors are the strategy itself; a tree with a second root is refused by them.
  tStatus2 query;
  nQWOBK100::tLongStatus ignored = 0;
  EXPECT_TRUE(coordinator.queryStrategyInterface(iMultiDeviceTimingExpert::staticGetClass(ignored), query));
  // The strategy for a single root has no primitive of its own, so it gives kNoIndex as the ID.
  EXPECT_EQ(coordinator.getStrategyPrimitiveID(query), kNoIndex);
}

}  // namespace
