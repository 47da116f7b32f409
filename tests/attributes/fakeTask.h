#pragma once

// A task facade whose runtime state the test sets, with the name tables of a channel task, and strategies
// and an observer that record their calls.

#include <cstdint>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/iAttribute.h"
#include "qwmel/interfaces/iChannelTaskFacade.h"

namespace nTest {

using namespace nQWMEL200;

/// Runtime states as the task model counts them: 0 none, 1 reserved, 2 committed, 3 running.
class tFakeTask : public virtual iChannelTaskFacade, public virtual iAttributeChangeReapplier {
  QW_CLASS(tFakeTask, iChannelTaskFacade, iAttributeChangeReapplier)
 public:
  std::uint32_t runtimeState = 0;
  bool verifying = false;
  int reapplied = 0;
  std::vector<tCaseInsensitiveWString> tables[2];

  bool isRuntimeReserved() override { return runtimeState >= 1; }
  bool isRuntimeCommitted() override { return runtimeState >= 2; }
  bool isRuntimeRunning() override { return runtimeState >= 3; }
  bool isVerifying() override { return verifying; }
  void reapplyAttributeChanges(tStatus2&) override { ++reapplied; }

  std::uint32_t translateFromNameToTableIndex(const tCaseInsensitiveWString& name, tTable table,
                                              tStatus2& status) override {
    if (status.isFatal()) return 0;
    auto& names = tables[table];
    for (std::uint32_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return i;
    names.push_back(name);
    return static_cast<std::uint32_t>(names.size() - 1);
  }
  const tCaseInsensitiveWString& translateFromTableIndexToName(std::uint32_t index, tTable table,
                                                               tStatus2& status) override {
    static const tCaseInsensitiveWString empty;
    if (status.isFatal()) return empty;
    if (index >= tables[table].size()) {
      nQWKVRF100::raise(status, kErrorInvalidArgument);
      return empty;
    }
    return tables[table][index];
  }

  // Not used by attributes.
  std::uint32_t allocatePrimitiveID(tStatus2&) override { return 0; }
  void releasePrimitiveID(std::uint32_t, tStatus2&) override {}
  void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings&, const std::string&,
                            const nQWHXT100::tEnvironmentID&, tStatus2&) override {}
  void removePrimitiveSettings(std::uint32_t&, const nQWHXT100::tEnvironmentID&, tStatus2&) override {}
  void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings&, const nQWHXT100::tEnvironmentID&,
                               std::uint32_t, tStatus2&) override {}
  void executeControl(const void*, nQWHXT100::iControlParameterBlock*, nQWHXT100::iControlParameterBlock*,
                      tStatus2&) override {}
  std::uint32_t createSoftwareEvent(tStatus2&) override { return 0; }
  void destroySoftwareEvent(std::uint32_t, tStatus2&) override {}
  tSoftwareEventDescriptor* enableSoftwareEvent(std::uint32_t, tStatus2&) override { return nullptr; }
  tSoftwareEventDescriptor* disableSoftwareEvent(std::uint32_t, tStatus2&) override { return nullptr; }
  void addCalibrationStep(nQWOBK100::tObject*, tStatus2&) override {}
  void removeCalibrationStep(nQWOBK100::tObject*, tStatus2&) override {}
  void markRuntimeSpecificationChanged(tStatus2&) override {}
  bool isRuntimeStarted(tStatus2&) override { return runtimeState >= 3; }
  iChannelExpert* getChannelExpertPtr(const tCaseInsensitiveWString&, tStatus2&) override { return nullptr; }
  void createLocalSecondaryChannel(const tLocalChannelSpecification&, const tCaseInsensitiveWString&,
                                   tStatus2&) override {}
  void loadGlobalSecondaryChannel(const tCaseInsensitiveWString&, const tCaseInsensitiveWString&,
                                  tStatus2&) override {}
  std::uint32_t isChannelInTask(const tCaseInsensitiveWString&, tStatus2&) override { return 0; }
  void addSecondaryChannelDependency(const tCaseInsensitiveWString&, const tCaseInsensitiveWString&,
                                     tStatus2&) override {}
  void releaseSecondaryChannelDependency(const tCaseInsensitiveWString&, const tCaseInsensitiveWString&,
                                         tStatus2&) override {}
  void reclassifyChannelIfLocal(const tCaseInsensitiveWString&, std::uint32_t, tStatus2&) override {}
};

/// Answers `result`, or fails with `failure` when it is not 0.
struct tCommittalStrategy : iAttributeCommittalStrategy {
  std::uint32_t result = 0;
  std::int32_t failure = 0;
  int calls = 0;
  std::uint32_t commit(iAttribute&, tStatus2& status) override {
    ++calls;
    if (failure) nQWKVRF100::raise(status, failure);
    return result;
  }
};

struct tRetrievalStrategy : iAttributeRetrievalStrategy {
  int calls = 0;
  void retrieve(iAttribute&, tStatus2&) override { ++calls; }
};

}  // namespace nTest
