// Saving channel tasks to a store and to a string and loading them again, over a device known only to the
// test expert-configuration storage whose channel experts hold a number, a scale-name and a channel-name
// attribute.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "qwkvra/status/general.h"
#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/channels/tTestExpertConfigurationStorage.h"
#include "qwmas/experts/channelSpecificationLoaders.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwmel/interfaces/experts.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/session/tURL.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwmsel/savedState/savedExpertState.h"
#include "support/idleTaskFacade.h"

namespace {

using namespace nQWMAS100;
using nQWMEL200::tAttribute;
using tBroker = nQWMS100::tStorageSessionBuilderAndBroker;
using tScaleName = tAttribute<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy>;
using tChannelName =
    tAttribute<tCaseInsensitiveWString, nQWMEL200::tChannelNameAttributeSerializationStrategy>;

// These ids tie each attribute field below to its case in getAttribute. A stored block is matched
// to an attribute by id, so a field built with one id but returned under another would receive a
// value meant for a different attribute.
constexpr tAttributeID kGain = 0x1234;
constexpr tAttributeID kScale = 0x17E0;
constexpr tAttributeID kPartner = 0x3001;
constexpr tAttributeID kLoader = 0x3002;

/// Runs while a loader attribute imports its value, as an expert that brings in a channel it needs does.
std::function<void()> gOnImport;

/// A number whose import first runs gOnImport.
class tLoadingAttribute : public tAttribute<double> {
 public:
  using tAttribute<double>::tAttribute;
  // The hook runs before the base class takes the value from the reader, so whatever it loads is
  // loaded while the outer channel's block is still partly read. The test for an empty hook is
  // needed because calling an empty std::function throws std::bad_function_call.
  void importUserDesiredValue(nQWOBK100::iObjectReader& reader, tStatus2& status) override {
    if (gOnImport) gOnImport();
    tAttribute<double>::importUserDesiredValue(reader, status);
  }
};

/// The owner of the attributes of the task being built.
nQWMEL200::iTaskFacade* gOwner = nullptr;

// The channel expert the tests read and write directly. It takes its owner from gOwner while it is
// being constructed, so gOwner has to point at the right task's facade before anything creates a
// channel, and that facade has to outlive the expert. The name attributes depend on this: they
// turn names into table indexes, and back, through the owner.
class tSavedChannelExpert : public virtual nQWMEL200::iChannelExpert {
  QW_CLASS(tSavedChannelExpert, nQWMEL200::iChannelExpert)
 public:
  tSavedChannelExpert() {
    // Each attribute gets its owner here, the loader included, so an attribute field added to the
    // class has to join this list as well as getAttribute.
    for (nQWMEL200::tAttributeBase* attribute : std::initializer_list<nQWMEL200::tAttributeBase*>{
             &type, &measurement, &gain, &scale, &partner, &loader})
      attribute->setOwner(gOwner);
    type.setDefaultValue(10100, status);
    // A stored channel carries its type and measurement type, as a device's experts write them.
    type.setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 10100, status);
    measurement.setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 10322, status);
  }
  void configureChannel(nQWOBK100::tObject*, tStatus2&) override {}
  // The name list is ignored: one expert serves one channel, so a request made with names gets the
  // same attribute as a request by id alone.
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList&,
                                           tStatus2& status) override {
    return getAttribute(id, status);
  }
  // The returned pointer refers to a member of this expert and dies with it. An id without a case
  // gives null and leaves the status untouched. The restore of an unknown attribute relies on that
  // null, and the caller then decides what to report.
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2&) override {
    switch (id) {
      case 6271:
        return &type;
      case 1685:
        return &measurement;
      case kGain:
        return &gain;
      case kScale:
        return &scale;
      case kPartner:
        return &partner;
      case kLoader:
        return &loader;
      default:
        return nullptr;
    }
  }
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  void releaseChannel(nQWOBK100::tObject*, tStatus2&) override {}
  // The loader attribute is not written. Its value enters only through the hand-made block of the
  // nested-loading test, so specifications built from a source task never trigger gOnImport when
  // they are restored.
  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override {
    type.exportUserDesiredValue(writer, status);
    measurement.exportUserDesiredValue(writer, status);
    gain.exportUserDesiredValue(writer, status);
    scale.exportUserDesiredValue(writer, status);
    partner.exportUserDesiredValue(writer, status);
  }

  // Declared ahead of the attributes because members are initialised in declaration order and each
  // attribute's constructor is handed this status.
  tStatus2 status;
  tAttribute<std::int32_t> type{6271, status};
  tAttribute<std::int32_t> measurement{1685, status};
  tAttribute<double> gain{kGain, status};
  tScaleName scale{kScale, status};
  tChannelName partner{kPartner, status};
  tLoadingAttribute loader{kLoader, status};
};
QW_DEFINE_CLASS(tSavedChannelExpert);

// Makes and owns the channel experts of a device, one for each name. Its other operations do
// nothing or return null, since the tests exercise saving and loading and need no device
// behaviour.
class tSavedDeviceExpert : public virtual nQWMEL200::iDeviceExpert {
  QW_CLASS(tSavedDeviceExpert, nQWMEL200::iDeviceExpert)
 public:
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID, const nQWMEL200::tNameList&, tStatus2&) override {
    return nullptr;
  }
  nQWMEL200::iAttribute* getAttribute(tAttributeID, tStatus2&) override { return nullptr; }
  void initialize(nQWMEL200::iTaskFacade*, nZYS::IzysUnknown*, tStatus2&) override {}
  void linkToParent(iDeviceExpert*, tStatus2&) override {}
  void linkChild(iDeviceExpert*, tStatus2&) override {}
  // The map's operator[] builds the expert on the first request for a name and returns the same
  // one on later requests. That construction is the moment gOwner is read. The key is the name's
  // exact spelling, so creation and destruction have to use the same case to meet the same entry.
  nQWMEL200::iChannelExpert* createChannelExpert(const tCaseInsensitiveWString& name,
                                                 const nQWMEL200::tPhysicalChannelConfigurationList&,
                                                 tStatus2&) override {
    return &_channels[std::u16string(name.data(), name.size())];
  }
  // Erasing the entry destroys the expert, so pointers to it or to its attributes are invalid
  // afterwards. A name that is not in the map is ignored.
  void destroyChannelExpert(const tCaseInsensitiveWString& name, tStatus2&) override {
    _channels.erase(std::u16string(name.data(), name.size()));
  }
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}
  void beginVerification(tStatus2&) override {}
  void verify(tStatus2&) override {}
  void endVerification(tStatus2&) override {}

 private:
  // A std::map keeps its elements at fixed addresses, so the pointers already handed out stay
  // valid while further channels are added or others are erased. A vector of experts would not
  // give that guarantee.
  std::map<std::u16string, tSavedChannelExpert> _channels;
};
QW_DEFINE_CLASS(tSavedDeviceExpert);

/// Stands in for the custom-scale stage that closes the path of every stored analog input channel: its
/// parent makes the channel experts.
class tSavedScaleExpert : public tSavedDeviceExpert {
  QW_CLASS(tSavedScaleExpert, tSavedDeviceExpert)
 public:
  // The parent is remembered but not owned. The link has to be made before a channel expert is
  // created or destroyed, as both calls go straight through this pointer.
  void linkToParent(iDeviceExpert* parent, tStatus2&) override { _parent = parent; }
  // Passing the call on leaves the expert in the parent's map, so the channel's expert is the
  // parent's tSavedChannelExpert whichever stage is asked. The override of destroyChannelExpert
  // must go to the same parent, or the entry would stay behind.
  nQWMEL200::iChannelExpert* createChannelExpert(const tCaseInsensitiveWString& name,
                                                 const nQWMEL200::tPhysicalChannelConfigurationList& list,
                                                 tStatus2& status) override {
    return _parent->createChannelExpert(name, list, status);
  }
  void destroyChannelExpert(const tCaseInsensitiveWString& name, tStatus2& status) override {
    _parent->destroyChannelExpert(name, status);
  }

 private:
  iDeviceExpert* _parent = nullptr;
};
QW_DEFINE_CLASS(tSavedScaleExpert);

// The second name differs from its class on purpose: a lookup of that expert name yields
// tSavedScaleExpert. SetUp enrols this table and TearDown withdraws it, so the names are known
// only while a test runs.
const nQWOBK100::tRegistration kTestClasses[] = {
    nQWOBK100::registration<tSavedDeviceExpert>("test::tSavedDeviceExpert"),
    nQWOBK100::registration<tSavedScaleExpert>("nQWSNSE100::tAIcustomScaleExpert"),
};

tCaseInsensitiveWString name(const char16_t* text) { return tCaseInsensitiveWString(text); }

/// A task facade without a runtime: the name-table operations reach the expert data, the rest is inert.
class tTestTaskFacade : public virtual nTest::tIdleTaskFacade {
  QW_CLASS(tTestTaskFacade, nTest::tIdleTaskFacade)
 public:
  std::uint32_t allocatePrimitiveID(tStatus2&) override { return 0; }
  void releasePrimitiveID(std::uint32_t, tStatus2&) override {}
  void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings&, const std::string&,
                            const nQWHXT100::tEnvironmentID&, tStatus2&) override {}
  void removePrimitiveSettings(std::uint32_t&, const nQWHXT100::tEnvironmentID&, tStatus2&) override {}
  void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings&, const nQWHXT100::tEnvironmentID&,
                               std::uint32_t, tStatus2&) override {}
  void executeControl(const void*, nQWHXT100::iControlParameterBlock*, nQWHXT100::iControlParameterBlock*,
                      tStatus2&) override {}
  bool isRuntimeReserved() override { return false; }
};
QW_DEFINE_CLASS(tTestTaskFacade);

// The facade that owns the attributes of a channel task. It hands questions about channels and
// name tables to the task's expert data, which is how a name attribute finds the index to save for
// a name and the name for a saved index. A plain tTestTaskFacade offers no such tables, which the
// foreign-owner test makes use of.
class tTestChannelTaskFacade : public tTestTaskFacade, public virtual nQWMEL200::iChannelTaskFacade {
  QW_CLASS(tTestChannelTaskFacade, tTestTaskFacade, nQWMEL200::iChannelTaskFacade)
 public:
  // Has to be called before the expert data is initialised or an attribute uses the facade,
  // because the forwarding methods use the pointer without a check. The facade does not own the
  // data.
  void setChannelTaskExpertData(tChannelTaskExpertData* data) { _data = data; }
  nQWMEL200::iChannelExpert* getChannelExpertPtr(const tCaseInsensitiveWString& name,
                                                 tStatus2& status) override {
    return _data->getChannelExpertPtr(name, status);
  }
  // The secondary-channel operations are inert here. Tests that need a secondary channel or a
  // dependency call the expert data directly instead of going through the facade.
  void createLocalSecondaryChannel(const nQWMEL200::tLocalChannelSpecification&,
                                   const tCaseInsensitiveWString&, tStatus2&) override {}
  void loadGlobalSecondaryChannel(const tCaseInsensitiveWString&, const tCaseInsensitiveWString&,
                                  tStatus2&) override {}
  std::uint32_t isChannelInTask(const tCaseInsensitiveWString& name, tStatus2& status) override {
    return _data->isChannelInTask(name, status);
  }
  void addSecondaryChannelDependency(const tCaseInsensitiveWString&, const tCaseInsensitiveWString&,
                                     tStatus2&) override {}
  void releaseSecondaryChannelDependency(const tCaseInsensitiveWString&, const tCaseInsensitiveWString&,
                                         tStatus2&) override {}
  void reclassifyChannelIfLocal(const tCaseInsensitiveWString&, std::uint32_t, tStatus2&) override {}
  std::uint32_t translateFromNameToTableIndex(const tCaseInsensitiveWString& name, tTable table,
                                              tStatus2& status) override {
    return _data->translateFromNameToTableIndex(name, table, status);
  }
  const tCaseInsensitiveWString& translateFromTableIndexToName(std::uint32_t index, tTable table,
                                                               tStatus2& status) override {
    return _data->translateFromTableIndexToName(index, table, status);
  }

 private:
  tChannelTaskExpertData* _data = nullptr;
};
QW_DEFINE_CLASS(tTestChannelTaskFacade);

/// One task: its facade, owner of its attributes, and its expert data on a session of its own.
struct tTask {
  // The session is cloned first and the expert data is then built on the clone. The facade learns
  // of the data before initialize runs, so a call back through the facade during initialisation
  // finds its target.
  tTask(nQWMS100::iStorageSession* session, tStatus2& status)
      : clone(tBroker::cloneSession(session, status)), data(clone, status) {
    facade.setChannelTaskExpertData(&data);
    data.initialize(&facade, nullptr, nullptr, nullptr, nullptr, status);
  }
  // The reset happens in the destructor body, while the facade and all other members still exist.
  // It uses a status of its own, so an error left in a test's status has no bearing on the
  // clean-up.
  ~tTask() {
    tStatus2 clearing;
    data.reset(clearing);
  }
  // The channel must already be in the task, since the pointer is dereferenced at once. The cast
  // has to be dynamic because iChannelExpert is a virtual base, from which static_cast cannot go
  // down. An expert of another class would throw std::bad_cast.
  tSavedChannelExpert& expert(const char16_t* channel) {
    tStatus2 status;
    return dynamic_cast<tSavedChannelExpert&>(*data.getChannelExpertPtr(name(channel), status));
  }
  // gOwner is set before createLocalChannel because that call leads to the expert's constructor,
  // which reads it. The physical channel should be ai0, ai1 or ai2, the ones SetUp stores a
  // configuration for.
  void add(const char16_t* channel, const char16_t* physical, tStatus2& status) {
    gOwner = &facade;
    nQWMEL200::tLocalChannelSpecification specification(status);
    specification.setName(name(channel), status);
    specification.setEndpointDeviceIdentifier(name(u"SaveDev"), status);
    specification.getPhysicalChannelNameVtrRef(status).push_back(name(physical));
    data.createLocalChannel(specification, status);
  }
  // Gives the names in the task's order. Secondary channels are left out: a channel can be absent
  // from this list while isChannelInTask still reports it.
  tNameList channels() {
    tStatus2 status;
    tNameList listed;
    data.getChannelNames(listed, status);
    return listed;
  }

  // The order of these members matters. The data is built from the clone, so the clone comes
  // before it, and members are destroyed in reverse, so the facade outlives the data and the
  // attributes that refer to it.
  tTestChannelTaskFacade facade;
  /// Taken by the expert data.
  nQWMS100::iStorageSession* clone;
  tChannelTaskExpertData data;
};

// Gives each test a fresh device configuration and an in-memory store. The source task and the
// loaded task each work on a clone of the one session, so what the first saves the second can
// load.
struct SavedTask : testing::Test {
  void SetUp() override {
    // The classes are enrolled before any channel is created, because the stored configuration
    // refers to the device expert by its registered name only.
    nQWOBK100::enroll(kTestClasses);
    tExpertConfiguration expert;
    expert.setExpertName("test::tSavedDeviceExpert", status);
    expert.getPhysicalChannelConfigurationRef(status).setComponentGUID(nQWOBK100::tGUID(tSSGUID{8, 0, 0, {}}),
                                                                       status);
    expert.setExpertCapabilitiesGUID(nQWOBK100::tGUID(), status);
    // The configuration storage is one shared instance that outlives the test, so whatever is
    // stored here has to be emptied again in TearDown.
    auto& storage = tTestExpertConfigurationStorage::getInstanceRef(status);
    for (const char16_t* channel : {u"ai0", u"ai1", u"ai2"})
      storage.storeExpertConfigurationList(name(u"SaveDev"), name(channel), {expert}, status);
    nQWMS100::tInMemoryStorageURL url(tSSGUID{0x5a7ed, 0, 0, {}}, u"127.0.0.1", status);
    session = tBroker::getSession(url, status);
    ASSERT_EQ(status.code, 0);
  }
  // The tasks go first, since they hold experts of the enrolled classes and clones of the session.
  // Only then are the session released, the storage emptied and the classes withdrawn. A separate
  // status lets the clean-up run and be checked even when the test left an error in the fixture's
  // status.
  void TearDown() override {
    source.reset();
    loaded.reset();
    tStatus2 own;
    tBroker::releaseSession(session, own);
    tTestExpertConfigurationStorage::getInstanceRef(own).makeEmpty(own);
    nQWOBK100::withdraw(kTestClasses);
    EXPECT_EQ(own.code, 0);
  }

  /// Three channels, the last one a dependency-free partner of the first, sharing one scale, with a gain.
  void buildSource(bool withNames = true) {
    source = std::make_unique<tTask>(session, status);
    source->add(u"Voltage", u"ai0", status);
    source->add(u"Second", u"ai1", status);
    source->add(u"Third", u"ai2", status);
    ASSERT_EQ(status.code, 0);
    // Only Second gets a gain. A test can therefore check that 2.5 comes back on Second and also
    // that Voltage, which had none, is not given one by the load.
    source->expert(u"Second").gain.setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 2.5, status);
    // Tests that save to the store, or that set scale names of their own, stop here and leave the
    // name attributes unset.
    if (!withNames) return;
    source->expert(u"Voltage")
        .partner.setUserDesiredValue(nQWMEL200::kValueStateUserDesired, name(u"Third"), status);
    for (const char16_t* channel : {u"Voltage", u"Third"})
      source->expert(channel).scale.setUserDesiredValue(nQWMEL200::kValueStateUserDesired, name(u"Shared"),
                                                        status);
    ASSERT_EQ(status.code, 0);
  }

  // Loads into a new task, so nothing of the source can be mistaken for a loaded value. gOwner is
  // switched to the new facade first because the restore creates the experts. Setting up is
  // recorded in the fixture's status and the restore itself in the caller's, so a test can examine
  // the two separately.
  void restore(const nQWMS100::tChannelTaskSpecification& task, tStatus2& into) {
    loaded = std::make_unique<tTask>(session, status);
    gOwner = &loaded->facade;
    nQWMS100::tStorageSessionSpecReaderWithLock reader(session, status);
    tZYSChannelSpecificationLoader loader(reader);
    loaded->data.restoreFromSpecification(loader, task, into);
  }

  void expectSameChannels() {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->channels(), (tNameList{name(u"Voltage"), name(u"Second"), name(u"Third")}));
    EXPECT_EQ(loaded->expert(u"Second").gain.getUserDesiredValue(), 2.5);
    EXPECT_EQ(loaded->expert(u"Voltage").partner.getUserDesiredValue(), name(u"Third"));
    EXPECT_EQ(loaded->expert(u"Third").scale.getUserDesiredValue(), name(u"Shared"));
    // An attribute without a user value has to stay that way: a load that wrote defaults as user
    // values would pass the checks above and fail here.
    EXPECT_NE(loaded->expert(u"Voltage").gain.getValueState(), nQWMEL200::kValueStateUserDesired);
  }

  tStatus2 status;
  nQWMS100::iStorageSession* session = nullptr;
  std::unique_ptr<tTask> source;
  std::unique_ptr<tTask> loaded;
};

// Takes the path through memory: the task is turned into specifications and restored from them by
// a map loader, without being written to the store.
TEST_F(SavedTask, ASavedSpecificationLoadsWithTheSameChannelsOrderAndSettings) {
  buildSource();
  source->data.setTaskDescription(name(u"two volts"), status);
  nQWMS100::tChannelTaskSpecification task(status);
  task.setName(name(u"Saved"), status);
  std::vector<nQWMS100::tChannelSpecification> channels;
  std::vector<nQWMS100::tScaleSpecification> scales;
  source->data.buildTaskSpecification(nullptr, task, channels, scales, status);
  // From here on the specification holds this description whatever the build copied into it, so
  // the check at the end bears on the restore.
  task.setTaskDescription(name(u"two volts"), status);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(channels.size(), 3u);
  // The tables list the names that attributes refer to, not the task's channels. Third is there
  // because it is Voltage's partner, while Voltage and Second are not referred to. Shared appears
  // once although two channels use it.
  EXPECT_EQ(task.getChannelNameTableRef(status), (nQWMS100::tNameList{name(u"Third")}));
  EXPECT_EQ(task.getScaleNameTableRef(status), (nQWMS100::tNameList{name(u"Shared")}));

  // Loaded in another order, as when a dependency comes first, the channels take their saved places.
  tMapChannelSpecificationLoader loader(status);
  for (std::size_t i : {2u, 0u, 1u}) loader.addChannelSpecification(channels[i], status);
  loaded = std::make_unique<tTask>(session, status);
  gOwner = &loaded->facade;
  tStatus2 restored;
  loaded->data.restoreFromSpecification(loader, task, restored);
  expectSameChannels();
  tCaseInsensitiveWString description;
  loaded->data.getTaskDescription(description, status);
  EXPECT_EQ(description, name(u"two volts"));
}

// The store keeps only attributes that the attribute table declares with the kind they hold, so the name
// attributes of the test expert stay out.
TEST_F(SavedTask, ATaskSavedToTheStoreLoadsWithItsLocalAndGlobalChannels) {
  buildSource(false);
  // The channel must be in the store before loadGlobalChannel can find it. The source then holds
  // four channels, the local Second and the global Remote among them, both with a gain of 2.5.
  source->data.saveChannel(name(u"Second"), name(u"Remote"), status, 0, 0);
  source->data.loadGlobalChannel(name(u"Remote"), status);
  source->data.saveTask(name(u"Stored"), status, 0, 0);
  ASSERT_EQ(status.code, 0);

  nQWMS100::tChannelTaskSpecification task;
  {
    // The reader lives in a block of its own so that its lock is gone before restore opens another
    // reader on the same session.
    nQWMS100::tStorageSessionSpecReaderWithLock reader(session, status);
    ASSERT_TRUE(reader.getTaskSpecification(name(u"Stored"), task, status));
    ASSERT_EQ(status.code, 0);
  }
  tStatus2 restored;
  restore(task, restored);
  EXPECT_EQ(restored.code, 0);
  EXPECT_EQ(loaded->channels(),
            (tNameList{name(u"Voltage"), name(u"Second"), name(u"Third"), name(u"Remote")}));
  EXPECT_EQ(loaded->expert(u"Second").gain.getUserDesiredValue(), 2.5);
  EXPECT_EQ(loaded->expert(u"Remote").gain.getUserDesiredValue(), 2.5);
  EXPECT_NE(loaded->expert(u"Voltage").gain.getValueState(), nQWMEL200::kValueStateUserDesired);

  // A second save under the name needs the overwrite flag.
  tStatus2 again;
  // The lower-case spelling is deliberate: stored and Stored are the same name to the store, so
  // the save is refused. Of the last two arguments the first is the overwrite flag, and with 1
  // there the save below succeeds.
  source->data.saveTask(name(u"stored"), again, 0, 0);
  EXPECT_EQ(again.code, -200484);
  tStatus2 overwritten;
  source->data.saveTask(name(u"Stored"), overwritten, 1, 0);
  EXPECT_EQ(overwritten.code, 0);
}

// Builds by hand what tTask would build, because tTask uses the initialize without a name and this
// test needs the one that takes it. The facade is declared before the data so that it outlives it,
// and the data is reset even though the initialisation failed.
TEST_F(SavedTask, NamedInitialisationOfAnUnknownNameReportsItMissing) {
  tTestChannelTaskFacade facade;
  tStatus2 own;
  nQWMS100::iStorageSession* clone = tBroker::cloneSession(session, own);
  tChannelTaskExpertData data(clone, own);
  facade.setChannelTaskExpertData(&data);
  data.initialize(&facade, nullptr, nullptr, nullptr, nullptr, name(u"Unknown"), own);
  EXPECT_EQ(own.code, -200485);
  tStatus2 clearing;
  data.reset(clearing);
}

TEST_F(SavedTask, ABlockWithAnUnknownAttributeOrCutShortKeepsWhatItCouldRead) {
  buildSource();
  nQWMS100::tChannelSpecification channel(status);
  channel.setName(name(u"Second"), status);
  // gain = 2.5, then an attribute the expert does not have, then gain again.
  const std::vector<unsigned char> known = {0,    4,    0,    0, 0, 12, 0, 0, 0x12,
                                            0x34, 0x40, 0x04, 0, 0, 0,  0, 0, 0};
  std::vector<unsigned char> block = {0, 0, 0, 0, 0, 8, 0, 0, 0x77, 0x77, 0, 0, 0, 1};
  block.insert(block.end(), known.begin(), known.end());
  block.insert(block.end(), {0xFF, 0xFF});
  channel.getChannelAttributeDataBlockRef(status) = block;
  tStatus2 unknown;
  source->data.restoreChannelAttributes(name(u"Second"), channel, unknown);
  // The code is positive, a warning: the unknown attribute is passed over and does not stop the
  // restore as an error would.
  EXPECT_EQ(unknown.code, 200024);
  EXPECT_EQ(source->expert(u"Second").gain.getUserDesiredValue(), 2.5);

  std::vector<unsigned char> cut = {0, 4, 0, 0, 0, 12, 0, 0, 0x12, 0x34, 0x40, 0x08, 0, 0};
  channel.getChannelAttributeDataBlockRef(status) = cut;
  tStatus2 shortened;
  source->data.restoreChannelAttributes(name(u"Second"), channel, shortened);
  // A block that ends too soon is also reported with a positive code. The gain still reads 2.5, so
  // no half-read value has reached the attribute.
  EXPECT_EQ(shortened.code, 88800);
  EXPECT_EQ(source->expert(u"Second").gain.getUserDesiredValue(), 2.5);
}

TEST_F(SavedTask, NameAttributesOfAnotherOwnerOrPastTheTableAreRefused) {
  buildSource();
  // An index past the task's table.
  nQWMS100::tChannelSpecification channel(status);
  channel.setName(name(u"Voltage"), status);
  channel.getChannelAttributeDataBlockRef(status) = {0,    12,   0, 0, 0, 8, 0,    0,
                                                     0x30, 0x01, 0, 0, 0, 9, 0xFF, 0xFF};
  tStatus2 beyond;
  source->data.restoreChannelAttributes(name(u"Voltage"), channel, beyond);
  EXPECT_EQ(beyond.code, -50150);
  // An attribute whose owner is no channel task.
  tStatus2 own;
  // This facade is not an iChannelTaskFacade, so the name attribute has no table in which to look
  // up an index for its name. The export therefore fails with an error instead of writing a record
  // that could not be resolved later. The facade is declared before the attribute that refers to
  // it.
  tTestTaskFacade plain;
  tChannelName foreign(kPartner, own);
  foreign.setOwner(&plain);
  foreign.setUserDesiredValue(nQWMEL200::kValueStateUserDesired, name(u"x"), own);
  tSavedStateWriter writer(own);
  foreign.exportUserDesiredValue(writer.objects(), own);
  EXPECT_EQ(own.code, -89000);
}

}  // namespace

namespace {

// The language passes the literal's length, but it is not used: the text is taken up to its
// terminating null.
tCaseInsensitiveWString operator""_n(const char16_t* text, std::size_t) {
  return tCaseInsensitiveWString(text);
}

/// The task's source channels Second and Third stored as the global channels G2 and G3.
struct StoredChannels : SavedTask {
  // The base SetUp has to come first, since it opens the session and stores the device that
  // buildSource needs. The loaded task starts without channels but on a clone of the same session,
  // so G2 and G3 are within its reach.
  void SetUp() override {
    SavedTask::SetUp();
    buildSource(false);
    source->data.saveChannel(u"Second"_n, u"G2"_n, status, 0, 0);
    source->data.saveChannel(u"Third"_n, u"G3"_n, status, 0, 0);
    loaded = std::make_unique<tTask>(session, status);
    ASSERT_EQ(status.code, 0);
  }
};

// G2 and G3 exist and would load, but G9 does not, so the call fails and the two are taken out
// again. In the second call g2 finds G2 in spite of its case, and the channels stand in the order
// requested, G3 before G2.
TEST_F(StoredChannels, LoadingSeveralIsAllOrNothing) {
  tStatus2 missing;
  loaded->data.loadGlobalChannels({u"G2"_n, u"G3"_n, u"G9"_n}, missing);
  EXPECT_EQ(missing.code, -200488);
  EXPECT_TRUE(loaded->channels().empty());
  loaded->data.loadGlobalChannels({u"G3"_n, u"g2"_n}, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(loaded->channels(), (tNameList{u"G3"_n, u"G2"_n}));
  EXPECT_EQ(loaded->data.isChannelGlobal(u"G2"_n, status), 1u);
}

TEST_F(StoredChannels, ASecondaryChannelLoadedAgainBecomesOneOfTheTasks) {
  loaded->add(u"Own", u"ai0", status);
  // G2 is in the task for the sake of Own only, so it does not show in the list. Loading it by
  // name then makes it a listed channel instead of failing as a duplicate; the load after that
  // does fail, with -200489.
  loaded->data.loadGlobalSecondaryChannel(u"G2"_n, u"Own"_n, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(loaded->channels(), (tNameList{u"Own"_n}));
  loaded->data.loadGlobalChannel(u"G2"_n, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(loaded->channels(), (tNameList{u"Own"_n, u"G2"_n}));
  tStatus2 again;
  loaded->data.loadGlobalChannel(u"G2"_n, again);
  EXPECT_EQ(again.code, -200489);
  // A failed list gives the channel back its former flags, and keeps it for the channel that needs it.
  tStatus2 failed;
  // Removing G2 takes it off the list, but Own still depends on it and it remains as a secondary
  // channel. The failing call lists it once more, meets the missing G9 and has to return G2 to
  // that state. Dropping it altogether would leave Own without a channel it needs.
  loaded->data.removeChannel(u"G2"_n, status);
  loaded->data.loadGlobalChannels({u"G2"_n, u"G9"_n}, failed);
  EXPECT_EQ(failed.code, -200488);
  EXPECT_EQ(loaded->channels(), (tNameList{u"Own"_n}));
  EXPECT_EQ(loaded->data.isChannelInTask(u"G2"_n, status), 1u);
}

TEST_F(StoredChannels, AnAssistantTaskSkipsMissingChannelsWithAWarning) {
  loaded->data.setAssistantTask(1);
  tStatus2 warned;
  // In an assistant task a missing channel gives 200488, the positive form of the -200488 that
  // other tasks report. The second load is given the same status and still goes ahead, as a
  // warning does not stop later calls.
  loaded->data.loadGlobalChannels({u"G8"_n}, warned);
  loaded->data.loadGlobalChannel(u"G9"_n, warned);
  EXPECT_EQ(warned.code, 200488);
  EXPECT_TRUE(loaded->channels().empty());
  // Undoing a failed list passes over the channel that was left out.
  tStatus2 failed;
  // G8 is missing and skipped, G2 is loaded, and g2 is the same channel again, so the call ends in
  // the duplicate error. The undo then has to remove G2 and cope with G8, which never entered the
  // task.
  loaded->data.loadGlobalChannels({u"G8"_n, u"G2"_n, u"g2"_n}, failed);
  EXPECT_EQ(failed.code, -200489);
  EXPECT_EQ(loaded->data.isChannelInTask(u"G2"_n, status), 0u);
  // Its last channel gone before any verification, the task is still an assistant task.
  EXPECT_EQ(loaded->data.isAssistantTask(status), 1u);
  // A task of nothing but missing channels is missing.
  nQWMS100::tChannelTaskSpecification task(status);
  task.setName(u"Assisted"_n, status);
  task.getChannelDataListRef(status).push_back({u"G8"_n, 1});
  tMapChannelSpecificationLoader none(status);
  tStatus2 restored;
  loaded->data.restoreFromSpecification(none, task, restored);
  // The leniency towards missing channels has a limit: when none of the saved channels can be
  // found, the restore reports an error even for an assistant task.
  EXPECT_EQ(restored.code, -200488);
}

TEST_F(StoredChannels, AScaleThatChannelsShareInAnyCaseIsSavedOnce) {
  nQWMS100::tScaleSpecification scale;
  scale.setName(u"Shared"_n, status);
  scale.setScaleType(10447, status);
  {
    // The scale is put in the store before the task is built, since this build is given the
    // session where other tests pass null. The writer's block ends first, so its lock is not held
    // during the build.
    nQWMS100::tStorageSessionSpecWriterWithLock writer(session, status);
    writer.addScale(scale, status);
    writer.save(status);
  }
  source->expert(u"Voltage")
      .scale.setUserDesiredValue(nQWMEL200::kValueStateUserDesired, u"Shared"_n, status);
  source->expert(u"Third").scale.setUserDesiredValue(nQWMEL200::kValueStateUserDesired, u"SHARED"_n, status);
  nQWMS100::tChannelTaskSpecification task(status);
  task.setName(u"Scaled"_n, status);
  std::vector<nQWMS100::tChannelSpecification> channels;
  std::vector<nQWMS100::tScaleSpecification> scales;
  source->data.buildTaskSpecification(session, task, channels, scales, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(channels.size(), 3u);
  // Shared and SHARED compare equal, so the two channels lead to one scale specification.
  // Comparing names by exact spelling would give two.
  ASSERT_EQ(scales.size(), 1u);
  EXPECT_EQ(scales.front().getNameRef(status), u"Shared"_n);
}

TEST_F(StoredChannels, ARestoreInAnotherSessionKeepsTheSessionOnFailure) {
  nQWMS100::tInMemoryStorageURL url(tSSGUID{0x0E1, 0, 0, {}}, u"127.0.0.1", status);
  nQWMS100::iStorageSession* other = tBroker::getSession(url, status);
  nQWMS100::iStorageSession* previous = loaded->data.getStorageSession();
  nQWMS100::tChannelTaskSpecification task(status);
  task.getChannelDataListRef(status).push_back({u"Nowhere"_n, 1});
  tMapChannelSpecificationLoader none(status);
  tStatus2 failed;
  // The channel Nowhere is in no loader, so the restore fails after it was asked to change
  // sessions. Both the expert data and the facade its strategies use have to be back on the former
  // session; if one kept the other session, the two would work on different stores.
  loaded->data.restoreFromSpecificationInSession(task, other, none, failed);
  EXPECT_EQ(failed.code, -200488);
  EXPECT_EQ(loaded->data.getStorageSession(), previous);
  EXPECT_EQ(loaded->data.getStrategyTaskFacade().getStorageSession(), previous);
  // A task restored into it works on the session it was given, and so do its strategies.
  nQWMS100::tChannelTaskSpecification saved(status);
  saved.setName(u"Copied"_n, status);
  std::vector<nQWMS100::tChannelSpecification> channels;
  std::vector<nQWMS100::tScaleSpecification> scales;
  source->data.buildTaskSpecification(nullptr, saved, channels, scales, status);
  tMapChannelSpecificationLoader loader(status);
  for (const nQWMS100::tChannelSpecification& channel : channels)
    loader.addChannelSpecification(channel, status);
  // Needed for the second restore, which creates experts. The failed one above had no channel
  // specification to create an expert from.
  gOwner = &loaded->facade;
  loaded->data.restoreFromSpecificationInSession(saved, other, loader, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(loaded->channels(), (tNameList{u"Voltage"_n, u"Second"_n, u"Third"_n}));
  // The session must have changed, and the next check makes sure that the strategies follow the
  // data to the same one.
  EXPECT_NE(loaded->data.getStorageSession(), previous);
  EXPECT_EQ(loaded->data.getStrategyTaskFacade().getStorageSession(), loaded->data.getStorageSession());
  tStatus2 own;
  tBroker::releaseSession(other, own);
}

}  // namespace

namespace {

TEST_F(SavedTask, AChannelLoadedEarlyAsADependencyTakesItsSavedPlace) {
  buildSource(false);
  nQWMS100::tChannelTaskSpecification task(status);
  task.setName(u"Ordered"_n, status);
  std::vector<nQWMS100::tChannelSpecification> channels;
  std::vector<nQWMS100::tScaleSpecification> scales;
  source->data.buildTaskSpecification(nullptr, task, channels, scales, status);
  // Voltage needs Third, which its load brings in before Second.
  channels[0].getChannelDependencyListRef(status).push_back(u"Third"_n);
  tMapChannelSpecificationLoader loader(status);
  for (const nQWMS100::tChannelSpecification& channel : channels)
    loader.addChannelSpecification(channel, status);
  loaded = std::make_unique<tTask>(session, status);
  gOwner = &loaded->facade;
  loaded->data.restoreFromSpecification(loader, task, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(loaded->channels(), (tNameList{u"Voltage"_n, u"Second"_n, u"Third"_n}));
  EXPECT_EQ(loaded->expert(u"Second").gain.getUserDesiredValue(), 2.5);
}

}  // namespace

namespace {

TEST_F(SavedTask, AScaleOfATaskOrChannelStaysOutOfTheStore) {
  buildSource(false);
  // The scale's name marks it as belonging to a channel of a task and not as a scale of the store.
  // Saving the channel as global and saving the task are both refused with -50256 because of it.
  source->expert(u"Second").scale.setUserDesiredValue(nQWMEL200::kValueStateUserDesired,
                                                      u"Saved/Second/Own"_n, status);
  ASSERT_EQ(status.code, 0);
  tStatus2 global;
  source->data.saveChannel(u"Second"_n, u"G2"_n, global, 0, 0);
  EXPECT_EQ(global.code, -50256);
  tStatus2 task;
  source->data.saveTask(u"Saved"_n, task, 0, 0);
  EXPECT_EQ(task.code, -50256);
  nQWMS100::tStorageSessionSpecReaderWithLock reader(session, status);
  nQWMS100::tChannelSpecification channel;
  // The refusal has to come before anything is written, so G2 must not be found in the store.
  EXPECT_EQ(reader.getChannelSpecification(u"G2"_n, channel, status), 0u);
}

TEST_F(SavedTask, AFailedVerificationFailsTheSaveOnlyWhenReported) {
  buildSource(false);
  // Without a stream expert the task cannot verify.
  tStatus2 reported;
  // The last argument decides whether a failed verification is reported. With 1 the save fails and
  // stores nothing; with 0 the same task is stored and the status stays at 0. The failure goes
  // into a status of its own, as the fixture's is checked for 0 afterwards.
  source->data.saveTask(u"Reported"_n, reported, 0, 1);
  EXPECT_EQ(reported.code, -50004);
  source->data.saveTask(u"Recorded"_n, status, 0, 0);
  EXPECT_EQ(status.code, 0);
  nQWMS100::tStorageSessionSpecReaderWithLock reader(session, status);
  nQWMS100::tChannelTaskSpecification task;
  EXPECT_EQ(reader.getTaskSpecification(u"Reported"_n, task, status), 0u);
  EXPECT_EQ(reader.getTaskSpecification(u"Recorded"_n, task, status), 1u);
}

}  // namespace

namespace {

/// A global channel of this device: its name, physical channel and attribute block.
nQWMS100::tChannelSpecification globalChannel(const char16_t* name, const char16_t* physical,
                                              std::vector<unsigned char> block, tStatus2& status) {
  nQWMS100::tChannelSpecification channel(status);
  // The parameter called name hides the helper function of that name, so the string type is
  // constructed directly.
  channel.setName(tCaseInsensitiveWString(name), status);
  channel.setGlobal(1, status);
  channel.setChannelType(10100, status);
  channel.setEndpointDeviceIdentifier(u"SaveDev"_n, status);
  channel.getPhysicalChannelNameVtrRef(status).push_back(tCaseInsensitiveWString(physical));
  channel.getChannelAttributeDataBlockRef(status) = std::move(block);
  return channel;
}

TEST_F(SavedTask, AGlobalChannelLoadedWhileAnotherRestoresLeavesTheOuterOnesNames) {
  // Outer: its loader record, then its scale as the index 0 of its own scale field. Inner: a gain.
  nQWMS100::tChannelSpecification outer =
      globalChannel(u"Outer", u"ai0",
                    {0,    4,   0, 0, 0, 12, 0, 0, 0x30, 0x02, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0,  // loader 1.0
                     0,    13,  0, 0, 0, 8,  0, 0, 0x17, 0xE0, 0,    0,    0, 0,              // scale 0
                     0xFF, 0xFF},
                    status);
  // This is the name that index 0 in Outer's block stands for. It belongs to Outer's own
  // specification, so it must still be at hand when the restore continues after Inner has been
  // loaded.
  outer.setCustomScaleName(u"OuterScale"_n, status);
  const nQWMS100::tChannelSpecification inner =
      globalChannel(u"Inner", u"ai1",
                    {0, 4, 0, 0, 0, 12, 0, 0, 0x12, 0x34, 0x40, 0x04, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, status);
  tMapChannelSpecificationLoader loader(status);
  loader.addChannelSpecification(outer, status);
  loader.addChannelSpecification(inner, status);
  loaded = std::make_unique<tTask>(session, status);
  gOwner = &loaded->facade;
  // Outer's expert brings Inner in, as a secondary channel, while it restores.
  gOnImport = [&] {
    tStatus2 own;
    loaded->data.loadChannel(loader, {u"Inner"_n, tCaseInsensitiveWString(), 0, 0, 1}, own);
    loaded->data.addSecondaryChannelDependency(u"Inner"_n, u"Outer"_n, own);
    EXPECT_EQ(own.code, 0);
  };
  loaded->data.loadChannel(loader, {u"Outer"_n, tCaseInsensitiveWString(), 1, 1, 0}, status);
  // The hook refers to local variables of this test, so it has to be cleared before they go out of
  // scope; otherwise a later import would use a loader that no longer exists.
  gOnImport = nullptr;
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // This is the heart of the test. If the nested load replaced or cleared the names in use, index
  // 0 would no longer lead to OuterScale when the outer restore reached the scale.
  EXPECT_EQ(loaded->expert(u"Outer").scale.getUserDesiredValue(), u"OuterScale"_n);
  EXPECT_EQ(loaded->expert(u"Inner").gain.getUserDesiredValue(), 2.5);
  EXPECT_EQ(loaded->channels(), (tNameList{u"Outer"_n}));
}

}  // namespace
