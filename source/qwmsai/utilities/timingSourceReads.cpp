#include "qwmsai/utilities/timingSourceReads.h"

#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/tasks/timingSources.h"

namespace nQWMSAI100 {

namespace {

/// Every read is for the whole task: all its master devices, all its channels.
class tTimingSourceReads final : public iTimingSourceAttributeReader {
 public:
  void getMasterTimingF64(tTask* task, std::int32_t id, double& value, tStatus2& status) override {
    if (isUsableTask(task, status)) getMasterTimingAttributeF64(*task, {}, id, value, status);
  }
  void getMasterTimingI32(tTask* task, std::int32_t id, std::int32_t& value, tStatus2& status) override {
    if (isUsableTask(task, status)) getMasterTimingAttributeI32(*task, {}, id, value, status);
  }
  void getMasterTimingString(tTask* task, std::int32_t id, std::u16string& value, tStatus2& status) override {
    if (!isUsableTask(task, status)) return;
    tCaseInsensitiveWString read;
    getMasterTimingAttributeString(*task, {}, id, read, status);
    if (status.isNotFatal()) guardClientCall(status, [&] { value = read.str(); });
  }
  void getMasterTimingStringList(tTask* task, std::int32_t id, std::list<std::u16string>& value,
                                 tStatus2& status) override {
    if (!isUsableTask(task, status)) return;
    tNameVector read;
    getMasterTimingAttributeStringVector(*task, {}, id, read, status);
    if (status.isFatal()) return;
    guardClientCall(status, [&] {
      std::list<std::u16string> names;
      for (const tCaseInsensitiveWString& name : read) names.push_back(name.str());
      value.swap(names);
    });
  }
  void getChannelF64(tTask* task, std::int32_t id, double& value, tStatus2& status) override {
    if (isUsableTask(task, status)) getChannelAttributeF64(*task, {}, id, value, status);
  }
  void getChannelI32(tTask* task, std::int32_t id, std::int32_t& value, tStatus2& status) override {
    if (isUsableTask(task, status)) getChannelAttributeI32(*task, {}, id, value, status);
  }
  void getChannelString(tTask* task, std::int32_t id, std::u16string& value, tStatus2& status) override {
    if (!isUsableTask(task, status)) return;
    tCaseInsensitiveWString read;
    getChannelAttributeString(*task, {}, id, read, status);
    if (status.isNotFatal()) guardClientCall(status, [&] { value = read.str(); });
  }
  void getPhysicalChannels(tTask* task, std::u16string& value, tStatus2& status) override {
    tCaseInsensitiveWString read;
    get18F5(task, {}, read, status);
    if (status.isNotFatal()) guardClientCall(status, [&] { value = read.str(); });
  }
};

constinit tTimingSourceReads timingSourceReads;

}  // namespace

[[gnu::section(".text.startup")]] void startUpTimingSourceReads() {
  plugTimingSourceAttributeReader(&timingSourceReads);
}

void shutDownTimingSourceReads() { plugTimingSourceAttributeReader(nullptr); }

}  // namespace nQWMSAI100
