#pragma once

// The configuration explorer's side of the portable-configuration expert, as small as a client needs:
// identifiers that carry the object's GUID and its kind, icons numbered by index, the resolved conflicts
// and a sink that records the copied pairs.

#include <gtest/gtest.h>

#include <vector>

#include "qwdpcx/tEnumQWIM.h"
#include "qwdpcx/tMovraPCExpert.h"
#include "qwdpcx/tPortableItem.h"

namespace nTest {

using namespace nQWDPCX100;

struct tTranslator final : iQWIMTranslator {
  void getGUIDForItem(tStorageSessionReaderWithLock&, const QWIM& item, tSSGUID& object,
                      tStatus2& status) override {
    if (status.isNotFatal()) object = item.objectID;
  }
  void getItemForGUID(tStorageSessionReaderWithLock& reader, const tSSGUID& object, QWIM& item,
                      tStatus2& status) override {
    QWIMCleanup(item);
    tPortableItemMgr::makeTypedItemIdentifier(reader, object, item, status);
  }
};

struct tIcons final : iIconProvider {
  std::uint64_t getIcon(std::uint32_t index, tStatus2&) override { return 1000 + index; }
};

/// Answers IUnknown for the explorer's own objects; they live on the test's stack.
template <class T>
struct tStackObject : T {
  tResult QueryInterface(const tSSGUID&, void** out) override {
    if (out) *out = nullptr;
    return kResultNoInterface;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
};

/// The conflicts that getConflicts gave, handed back one reference at a time.
struct tResolved final : tStackObject<iResolvedConflictEnumerator> {
  ~tResolved() {
    for (IpcConflict* conflict : conflicts) conflict->Release();
  }
  tResult reset() override {
    position = 0;
    return kResultOK;
  }
  tResult next(std::uint32_t, IpcConflict** conflict, std::uint32_t* fetched) override {
    if (failWith) return failWith;
    if (position == conflicts.size()) {
      if (fetched) *fetched = 0;
      return kResultFalse;
    }
    *conflict = conflicts[position++];
    (*conflict)->AddRef();
    if (fetched) *fetched = 1;
    return kResultOK;
  }
  std::vector<IpcConflict*> conflicts;
  std::size_t position = 0;
  tResult failWith = kResultOK;
};

struct tCopiedPairs final : tStackObject<iCopiedItemSink> {
  tResult copied(const QWIM& source, const QWIM& destination) override {
    pairs.emplace_back(tQWIM(source), tQWIM(destination));
    return kResultOK;
  }
  std::vector<std::pair<tQWIM, tQWIM>> pairs;
};

/// An expert over the source whose destination writer is open on the destination.
struct tExpert {
  tExpert(nQWMS100::iStorageSession* source, nQWMS100::iStorageSession* destination,
          iMovraPCExpert::tObjectSelection selection, tStatus2& status, int flags = 0) {
    expert =
        tMovraPCExpertFactory::createMovraPCExpert(source, &icons, &translator, selection, flags, status);
    if (!expert) return;
    expert->setDestinationSession(destination, status);
    expert->openSourceSandbox(status);
    expert->openDestinationWriter(status);
  }
  ~tExpert() {
    tStatus2 status;
    tMovraPCExpertFactory::destroyMovraPCExpert(expert, status);
  }
  std::vector<tQWIM> items(tStatus2& status) {
    IEnumQWIM* enumerator = nullptr;
    expert->enumerateItems(&enumerator, status);
    std::vector<tQWIM> identifiers;
    enumQWIMToVtr(enumerator, identifiers);
    if (enumerator) enumerator->Release();
    return identifiers;
  }
  /// The conflicts of every item, all in the resolved list.
  void collectConflicts(const std::vector<tQWIM>& identifiers, tResolved& resolved, tStatus2& status) {
    for (const tQWIM& identifier : identifiers) {
      tConflictList conflicts;
      expert->getConflicts(&identifier.record, conflicts, status);
      resolved.conflicts.insert(resolved.conflicts.end(), conflicts.begin(), conflicts.end());
    }
  }
  void apply(const std::vector<tQWIM>& identifiers, tResolved& resolved, tCopiedPairs& sink,
             tStatus2& status) {
    tEnumQWIM* enumerator = tEnumQWIM::createInstance(identifiers);
    expert->applyItems(enumerator, &resolved, nullptr, &sink, 0, status);
    enumerator->Release();
  }

  tTranslator translator;
  tIcons icons;
  iMovraPCExpert* expert = nullptr;
};

}  // namespace nTest
