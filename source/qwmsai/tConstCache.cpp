#include "qwmsai/tConstCache.h"

#include "qwmsai/chassisSync/zMODSyncSessions.h"
#include "qwmsai/devices/tFilterPreferences.h"
#include "qwmsai/events/startUp.h"
#include "qwmsai/signals/exportedSignals.h"
#include "qwmsai/tStatusStringTable.h"
#include "qwmsai/tasks/startUp.h"
#include "qwmsai/teds/tedsConfiguration.h"
#include "qwmsai/triggers/triggers.h"
#include "qwmsai/utilities/processRegistries.h"
#include "qwmsai/utilities/timingSourceReads.h"

#include <array>
#include <memory>
#include <new>
#include <source_location>

#include "qwkvra/status/all.h"
#include "qwmarlet/raise.h"

namespace nQWMSAI100 {

namespace {

struct tTexts {
  std::string emptyStrMB;
  tCaseInsensitiveWString emptyStrW;
  tCaseInsensitiveWString fwdSlashW;
  std::string fwdSlashMB;
  tCaseInsensitiveWString numericsW;
  std::string numericsMB;
  tCaseInsensitiveWString underScoreW;
  tCaseInsensitiveWString whiteSpaceW;
  std::string whiteSpaceMB;
  tCaseInsensitiveWString commaW;
  std::string commaMB;
  tCaseInsensitiveWString commaSpaceW;
  std::string commaSpaceMB;
  tCaseInsensitiveWString colonW;
  tCaseInsensitiveWString portW;
  tCaseInsensitiveWString lineW;
  tCaseInsensitiveWString unnamedTaskW;
  tCaseInsensitiveWString greaterThanW;
};

/// Storage that start-up constructs in place: neither the texts nor the list have a constant
/// initialisation with every compiler. The texts stay constructed (and empty) after the shut-down step.
template <class T>
union tBuiltAtStartUp {
  constexpr tBuiltAtStartUp() : none() {}
  ~tBuiltAtStartUp() {}
  char none;
  T value;
};
constinit tBuiltAtStartUp<tTexts> textStorage;
bool textsBuilt = false;
constinit tBuiltAtStartUp<std::list<tCaseInsensitiveWString>> emptyListStorage;
bool emptyListBuilt = false;

/// Where each member that could not be built was built, in the order verifyCacheCreation tests them.
struct tBuildFailure {
  bool failed = false;
  std::source_location where;
};
constexpr std::size_t kMemberCount = 19;
std::array<tBuildFailure, kMemberCount> failures;

template <class Text, class Value>
void build(std::size_t member, Text& text, const Value& value,
           std::source_location where = std::source_location::current()) {
  try {
    text = Text(value);
    failures[member] = {};
  } catch (const std::bad_alloc&) {
    text = Text();
    failures[member] = {true, where};
  }
}

}  // namespace

constinit std::string& tConstCache::emptyStrMB = textStorage.value.emptyStrMB;
constinit tCaseInsensitiveWString& tConstCache::emptyStrW = textStorage.value.emptyStrW;
constinit tCaseInsensitiveWString& tConstCache::fwdSlashW = textStorage.value.fwdSlashW;
constinit std::string& tConstCache::fwdSlashMB = textStorage.value.fwdSlashMB;
constinit tCaseInsensitiveWString& tConstCache::numericsW = textStorage.value.numericsW;
constinit std::string& tConstCache::numericsMB = textStorage.value.numericsMB;
constinit tCaseInsensitiveWString& tConstCache::underScoreW = textStorage.value.underScoreW;
constinit tCaseInsensitiveWString& tConstCache::whiteSpaceW = textStorage.value.whiteSpaceW;
constinit std::string& tConstCache::whiteSpaceMB = textStorage.value.whiteSpaceMB;
constinit tCaseInsensitiveWString& tConstCache::commaW = textStorage.value.commaW;
constinit std::string& tConstCache::commaMB = textStorage.value.commaMB;
constinit tCaseInsensitiveWString& tConstCache::commaSpaceW = textStorage.value.commaSpaceW;
constinit std::string& tConstCache::commaSpaceMB = textStorage.value.commaSpaceMB;
constinit tCaseInsensitiveWString& tConstCache::colonW = textStorage.value.colonW;
constinit tCaseInsensitiveWString& tConstCache::portW = textStorage.value.portW;
constinit tCaseInsensitiveWString& tConstCache::lineW = textStorage.value.lineW;
constinit tCaseInsensitiveWString& tConstCache::unnamedTaskW = textStorage.value.unnamedTaskW;
constinit tCaseInsensitiveWString& tConstCache::greaterThanW = textStorage.value.greaterThanW;
constinit std::list<tCaseInsensitiveWString>& tConstCache::emptyListW = emptyListStorage.value;

void tConstCache::verifyCacheCreation(nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return;
  for (const tBuildFailure& failure : failures)
    if (failure.failed) return nQWKVRF100::raise(status, kErrorOutOfMemory, failure.where);
}

[[gnu::section(".text.startup")]] void startUp() {
  tStatusStringTable::initialize();
  startUpProcessRegistries();
  startUpTasks();
  startUpEvents();
  startUpTimingSourceReads();
  initializeChassisSyncSessionRegistry();
  startUpTeds();
  tExportHWSignalAttrMap::initialize();
  tSendSoftwareTriggerAttrMap::initialize();
  if (!textsBuilt) std::construct_at(&textStorage.value);
  textsBuilt = true;
  std::size_t member = 0;
  build(member++, tConstCache::emptyStrMB, "");
  build(member++, tConstCache::emptyStrW, u"");
  build(member++, tConstCache::fwdSlashW, u"/");
  build(member++, tConstCache::fwdSlashMB, "/");
  build(member++, tConstCache::numericsW, u"0123456789");
  build(member++, tConstCache::numericsMB, "0123456789");
  build(member++, tConstCache::underScoreW, u"_");
  build(member++, tConstCache::whiteSpaceW, u" \t\n");
  build(member++, tConstCache::whiteSpaceMB, " \t\n");
  build(member++, tConstCache::commaW, u",");
  build(member++, tConstCache::commaMB, ",");
  build(member++, tConstCache::commaSpaceW, u", ");
  build(member++, tConstCache::commaSpaceMB, ", ");
  build(member++, tConstCache::colonW, u":");
  build(member++, tConstCache::portW, u"port");
  build(member++, tConstCache::lineW, u"line");
  build(member++, tConstCache::unnamedTaskW, u"_unnamedTask<");
  build(member++, tConstCache::greaterThanW, u">");
  if (!emptyListBuilt) std::construct_at(&emptyListStorage.value);
  emptyListBuilt = true;
  failures[member++] = {};
}

void shutDown() {
  tSendSoftwareTriggerAttrMap::destroy();
  tExportHWSignalAttrMap::destroy();
  shutDownChassisSync();
  shutDownTeds();
  tFilterPreferences::clearInstance();
  shutDownTimingSourceReads();
  shutDownEvents();
  shutDownTasks();
  shutDownProcessRegistries();
  tStatusStringTable::destroy();
  // Destroyed, so that every text gives its memory back, and built again empty.
  if (textsBuilt) {
    std::destroy_at(&textStorage.value);
    std::construct_at(&textStorage.value);
  }
  if (emptyListBuilt) std::destroy_at(&emptyListStorage.value);
  emptyListBuilt = false;
  failures = {};
}

}  // namespace nQWMSAI100
