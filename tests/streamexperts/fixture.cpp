/*
 * Stands in for the task around the stream experts: the facade owns a runtime and a change list,
 * collects primitive settings in the list and hands them to the runtime only on reserve. Starting
 * and stopping gather control operations from an expert's two providers and run them on that
 * runtime. The channel offers just the provider interfaces that its flags switch on, and the two
 * sinks move samples through the experts' scalers, one recording what is read and the other
 * supplying what is written.
 */
#include "fixture.h"

#include <algorithm>

#include "package/startUp.h"
#include "qwkvra/attributes/all.h"
#include "qwmel/interfaces/capabilities.h"

QW_DEFINE_CLASS(streamexperts::tFacade);
QW_DEFINE_CLASS(streamexperts::tChannel);
QW_DEFINE_CLASS(streamexperts::tAttributesSeen);

namespace streamexperts {
namespace {

class tEnvironment : public testing::Environment {
 public:
  void SetUp() override { nQWKVRF100::startComponents(); }
};
// Initializing this variable registers the environment before main, so the components are started
// before the first test runs. GoogleTest takes ownership of the object, and the pointer itself is
// not needed.
[[maybe_unused]] const auto* environment = testing::AddGlobalTestEnvironment(new tEnvironment);

class tOperations final : public nQWMEL200::tControlOperationAdder {
 public:
  // The list stores copies, so the operations can be run after the provider has returned.
  void add(const nQWHXT100::tControlOperation& operation, tStatus2&) override { list.push_back(operation); }
  std::vector<nQWHXT100::tControlOperation> list;
};

}  // namespace

tFacade::tFacade() {
  tStatus2 status;
  runtime = nQWHXT110::tRuntimeFactory::createRuntime(status);
  changes = nQWHXT100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
}

// Teardown runs in the reverse order of construction, the change list before the runtime.
tFacade::~tFacade() {
  tStatus2 ending;
  nQWHXT100::tRuntimeSpecificationChangeListFactory::destroyChangeList(changes, ending);
  nQWHXT110::tRuntimeFactory::destroyRuntime(runtime, ending);
}

std::uint32_t tFacade::allocatePrimitiveID(tStatus2& status) {
  // The id starts as kNoPrimitiveID, so that is what the caller gets if the runtime does not
  // assign one.
  std::uint32_t id = nQWHXT100::kNoPrimitiveID;
  std::int32_t code = 0;
  runtime->allocatePrimitiveID(nQWHXT100::tEnvironmentID(1, &code), id, status);
  return id;
}

void tFacade::releasePrimitiveID(std::uint32_t id, tStatus2& status) {
  std::int32_t code = 0;
  // Ids are allocated in environment 1, so they have to be released there as well.
  runtime->releasePrimitiveID(nQWHXT100::tEnvironmentID(1, &code), id, status);
}

void tFacade::addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings, const std::string& name,
                                   const nQWHXT100::tEnvironmentID& environment, tStatus2& status) {
  // Adding, removing and changing settings only queues the change here; the runtime learns of it
  // when reserve applies the list.
  changes->add(settings, name, environment, status);
}

void tFacade::removePrimitiveSettings(std::uint32_t& id, const nQWHXT100::tEnvironmentID& environment,
                                      tStatus2& status) {
  changes->remove(id, environment, status);
}

void tFacade::changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                                      const nQWHXT100::tEnvironmentID& environment, std::uint32_t relink,
                                      tStatus2& status) {
  changes->change(settings, environment, relink, status);
}

void tFacade::executeControl(const void* request, nQWHXT100::iControlParameterBlock* input,
                             nQWHXT100::iControlParameterBlock* output, tStatus2& status) {
  // The request is an untyped pointer and must point to a tControlOperation, as the cast cannot
  // check it. The operation runs at once, without passing through the change list.
  runtime->execute(*static_cast<const nQWHXT100::tControlOperation*>(request), input, output, status);
}

void tFacade::unregisterObserver(std::uint32_t event, nQWMAS100::iTaskStateObserver* observer, tStatus2&) {
  auto& list = observers[event];
  auto found = std::find(list.begin(), list.end(), observer);
  // An observer that was not registered for the event is ignored, and one registered twice loses
  // only its first entry.
  if (found != list.end()) list.erase(found);
}

void tFacade::reserve(tStatus2& status) {
  runtime->applyChangeList(*changes, status);
  // Emptying the list after it is applied keeps the next reserve from applying the same changes
  // again.
  changes->clear(status);
  runtime->reserve(status);
  // Only a fatal status counts as failure, so a warning still leaves the task reserved.
  reserved = !status.isFatal();
  for (auto* observer : observers[nQWMAS100::kEventReserved])
    observer->taskStateChanged(nQWMAS100::kEventReserved, status);
}

void tFacade::unreserve(tStatus2& status) {
  runtime->unreserve(status);
  // The flag drops whatever the runtime reports, and it does so before the observers are told.
  reserved = false;
  for (auto* observer : observers[nQWMAS100::kEventUnreserved])
    observer->taskStateChanged(nQWMAS100::kEventUnreserved, status);
}

// Both providers must exist. Their operations are gathered before anything runs, so the commits of
// both come before prepareStart and the starts of both come after it.
void tFacade::start(nQWMSEL200::iStreamExpert& expert, tStatus2& status) {
  tOperations commit, start;
  for (auto* provider : {expert.getFirstControlProvider(status), expert.getSecondControlProvider(status)}) {
    provider->getCommitControlOperations(commit, status);
    provider->getStartControlOperations(start, status);
  }
  runtime->executeAll(commit.list, status);
  runtime->prepareStart(status);
  runtime->executeAll(start.list, status);
}

void tFacade::stop(nQWMSEL200::iStreamExpert& expert, tStatus2& status) {
  tOperations stop;
  for (auto* provider : {expert.getFirstControlProvider(status), expert.getSecondControlProvider(status)})
    provider->getStopControlOperations(stop, status);
  runtime->executeAll(stop.list, status);
}

tChannel::tChannel(std::int32_t channelType, std::u16string unit)
    : _type(kAttrChannelType, *std::make_unique<tStatus2>()),
      _unit(kAttrUnitDescription, *std::make_unique<tStatus2>()) {
  tStatus2 status;
  _type.setDefaultValue(channelType, status);
  _unit.setDefaultValue(nQWKVRS100::tCaseInsensitiveWString(unit), status);
}

nQWMEL200::iAttribute* tChannel::getAttribute(tAttributeID id, tStatus2&) {
  if (id == kAttrChannelType) return &_type;
  if (id == kAttrUnitDescription) return &_unit;
  // Other attributes are reported as absent by a null pointer, with the status left alone.
  return nullptr;
}

nQWOBK100::tObject* tChannel::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  // Converting this to the requested interface first fixes the path by which the result becomes a
  // tObject pointer. A flag that is off makes the channel answer null, as if it did not have that
  // interface.
  nQWMSEL200::iInputProviderExpert* inputSide = this;
  nQWMSEL200::iInputProviderExpert2* replacingSide = this;
  nQWMSEL200::iOutputProviderExpert* outputSide = this;
  if (input && type == nQWMSEL200::iInputProviderExpert::staticGetClass(status.code)) return inputSide;
  if (replacement && type == nQWMSEL200::iInputProviderExpert2::staticGetClass(status.code))
    return replacingSide;
  if (output && type == nQWMSEL200::iOutputProviderExpert::staticGetClass(status.code)) return outputSide;
  return nullptr;
}

void tRecordingSink::scale(std::uint64_t, std::uint64_t, std::uint64_t count,
                           const std::vector<std::uint8_t*>& rawData,
                           const std::vector<std::uint32_t>& bytesPerSample, tStatus2& status) {
  const auto& ids = *_channelIDs;
  values.resize(ids.size());
  // Scalers are looked up by channel ID but results are stored by position: with IDs {2, 5}, the
  // samples of channel 5 go to values[1].
  for (std::size_t position = 0; position < ids.size(); ++position) {
    std::vector<double> block(count);
    (*_scalers)[ids[position]]->scale(block.data(), sizeof(double), rawData.data(), bytesPerSample.data(), 0,
                                      count, nQWMSRL100::kFormatF64, status);
    // Blocks are appended, so successive calls build up one continuous record per channel.
    values[position].insert(values[position].end(), block.begin(), block.end());
  }
  // Only the first buffer is kept in raw form, so there has to be at least one.
  raw.insert(raw.end(), rawData[0], rawData[0] + count * bytesPerSample[0]);
}

void tSourceSink::scale(std::uint64_t, std::uint64_t start, std::uint64_t count,
                        const std::vector<std::uint8_t*>& rawData,
                        const std::vector<std::uint32_t>& bytesPerSample, tStatus2& status) {
  const auto& ids = *_channelIDs;
  // Data flows the other way here: the scalers read values and fill the raw buffers from their
  // beginning. A call with start 100 and count 50 takes values 100 to 149, so the list at each
  // position must hold at least start + count entries.
  for (std::size_t position = 0; position < ids.size(); ++position)
    (*_scalers)[ids[position]]->scale(values[position].data() + start, sizeof(double), rawData.data(),
                                      bytesPerSample.data(), 0, count, nQWMSRL100::kFormatF64, status);
}

}  // namespace streamexperts
