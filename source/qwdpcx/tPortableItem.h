#pragma once

/// A portable item stands for one object of the source's in-memory copy while the expert describes it,
/// checks it against the destination or applies it. The shared algorithms live in tPortableItem; each
/// storage class that can be carried has a kind, a row of numbers (icons, name-conflict kind, whether the
/// simulation check runs) and, where its rules differ, a subclass. Items live inside one expert call.

#include <map>
#include <memory>
#include <vector>

#include "qwdpcx/interfaces.h"
#include "qwkvrs/tCaseInsensitiveWString.h"

namespace nQWDPCX100 {

using nQWKVRS100::tCaseInsensitiveWString;

/// The choices that create an item anew instead of merging it into a destination object.
inline constexpr tSSGUID kNewSimulatedChoiceGUID{
    0xA7F6F353, 0x814B, 0x4B6F, {0x99, 0x9A, 0x78, 0xF2, 0x29, 0xE7, 0xA6, 0xC3}};
inline constexpr tSSGUID kNewRealChoiceGUID{
    0xF7C5072D, 0x79B5, 0x4952, {0x80, 0x87, 0xE4, 0x9A, 0x61, 0xB6, 0xD2, 0x2E}};

/// The copied pairs of one apply, handed to the caller's sink in name order.
class tSortableCopiedItemBag {
 public:
  void add(const tCaseInsensitiveWString& name, const QWIM& source, const QWIM& destination);
  /// Sorts by slash-separated name order and gives every record to the sink; -50352 when an add failed.
  void reportTo(iCopiedItemSink* sink, tStatus2& status);

 private:
  struct tRecord {
    tCaseInsensitiveWString name;
    tQWIM source, destination;
  };
  std::vector<tRecord> _records;
  bool _allocationFailed = false;
};

/// The resolved conflicts of one apply, read once and looked up by the sandbox object of their item, so
/// that each item finds its own without going through the list. It hands the conflicts out again as an
/// enumerator in their order. Lives on the stack of the apply.
class tResolvedConflictIndex final : public iResolvedConflictEnumerator {
 public:
  /// A failing enumerator or identifier ends the reading and is the status (0x80040309 as -50401).
  tResolvedConflictIndex(iResolvedConflictEnumerator* resolved, iQWIMTranslator& translator,
                         tStorageSessionReaderWithLock& sandbox, tStatus2& status);
  ~tResolvedConflictIndex();
  tResolvedConflictIndex(const tResolvedConflictIndex&) = delete;
  tResolvedConflictIndex& operator=(const tResolvedConflictIndex&) = delete;
  /// The first conflict of the object, still held by the index; null for none.
  IpcConflict* find(const tSSGUID& object) const;

  tResult QueryInterface(const tSSGUID& interfaceID, void** out) override;
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  tResult reset() override;
  tResult next(std::uint32_t count, IpcConflict** conflict, std::uint32_t* fetched) override;

 private:
  std::vector<IpcConflict*> _conflicts;
  std::map<tSSGUID, IpcConflict*> _byObject;
  std::size_t _position = 0;
};

class iPortableItem {
 public:
  virtual ~iPortableItem() = default;
  virtual void describeEx(std::uint32_t mode, iItemDescriptionSink* sink, tStatus2& status) = 0;
  virtual void describe(iItemDescriptionSink* sink, tStatus2& status) = 0;
  virtual void getConflicts(tStorageSessionWriterWithLock* destination, iQWIMTranslator* callerTranslator,
                            tConflictList& conflicts, tStatus2& status) = 0;
  virtual void resolve(tStorageSessionWriterWithLock* destination, iQWIMTranslator* callerTranslator,
                       iResolvedConflictEnumerator* resolved, std::uint32_t reserved, tStatus2& status) = 0;
  virtual void copy(tStorageSessionWriterWithLock* destination, iQWIMTranslator* callerTranslator,
                    iResolvedConflictEnumerator* resolved, tSortableCopiedItemBag& copied,
                    std::uint32_t reserved, tStatus2& status) = 0;
  virtual void getIdentifier(QWIM& identifier, tStatus2& status) = 0;
};

/// The numbers of one kind of item.
struct tPortableKind {
  tStorageClass storageClass;
  /// Description icons: present, simulated, missing.
  std::uint32_t presentIcon, simulatedIcon, missingIcon;
  /// The description flag: 1 when the object has a parent.
  bool flagIsParent;
  tSSGUID nameConflictKind;
  std::uint32_t realIcon, simulatedChoiceIcon;
  bool simulationCheck;
  /// Channels, physical channels, scales and tasks are copied as they are, without a first pass.
  bool resolves;
  /// The identifier is asked for even with an error in the status.
  bool identifierWithoutStatusCheck;
};

class tPortableItem : public virtual iPortableItem {
 public:
  tPortableItem(const tPortableKind& kind, tStorageSessionWriterWithLock* sandbox, const tSSGUID& object,
                iQWIMTranslator* translator, iIconProvider* icons, std::int32_t flags, tStatus2& status);

  void describeEx(std::uint32_t mode, iItemDescriptionSink* sink, tStatus2& status) override;
  void describe(iItemDescriptionSink* sink, tStatus2& status) final;
  void getConflicts(tStorageSessionWriterWithLock* destination, iQWIMTranslator* callerTranslator,
                    tConflictList& conflicts, tStatus2& status) override;
  void resolve(tStorageSessionWriterWithLock* destination, iQWIMTranslator* callerTranslator,
               iResolvedConflictEnumerator* resolved, std::uint32_t reserved, tStatus2& status) override;
  void copy(tStorageSessionWriterWithLock* destination, iQWIMTranslator* callerTranslator,
            iResolvedConflictEnumerator* resolved, tSortableCopiedItemBag& copied, std::uint32_t reserved,
            tStatus2& status) override;
  void getIdentifier(QWIM& identifier, tStatus2& status) override;

  virtual void getDisplayName(std::u16string& text, tStatus2& status);
  virtual std::uint32_t shouldCopyChild(const tSSGUID& child, tStatus2& status);
  virtual void prepareAsNewObject(const tSSGUID& object, tStorageSessionWriterWithLock& destination,
                                  std::uint32_t simulated, tStatus2& status);
  virtual void mergeIntoDestinationObject(const tSSGUID& object, tStorageSessionWriterWithLock& destination,
                                          const tSSGUID& destinationObject, std::uint32_t simulated,
                                          tStatus2& status);
  virtual std::uint32_t getSimulationForDestination(tStorageSessionWriterWithLock& destination,
                                                    const tSSGUID& destinationObject, tStatus2& status);

 protected:
  void describeWithRelatedObjects(std::uint32_t present, std::uint32_t simulated, std::uint32_t missing,
                                  std::uint32_t flag, iItemDescriptionSink* sink, tStatus2& status);
  void describeObject(const std::vector<tSSGUID>& related, std::uint32_t present, std::uint32_t simulated,
                      std::uint32_t missing, std::uint32_t flag, iItemDescriptionSink* sink,
                      tStatus2& status);
  void makeIllegalStateConflict(const tStatus2& illegal, tConflictList& conflicts, tStatus2& status);
  void getSimulationConflict(tStorageSessionWriterWithLock& destination, tConflictList& conflicts,
                             tStatus2& status);
  void getNameConflict(tStorageSessionWriterWithLock& destination, iQWIMTranslator* callerTranslator,
                       const tSSGUID& kindGUID, std::uint32_t realIcon, std::uint32_t simulatedIcon,
                       tConflictList& conflicts, tStatus2& status);
  /// The description flag of the kind's row.
  std::uint32_t descriptionFlag(tStatus2& status);
  /// Whether the object is a device of a class on TCP/IP, by its class's bus type.
  bool isNetworkDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status);
  /// The children of the object in the sandbox.
  std::vector<tSSGUID> children(const tSSGUID& object, tStatus2& status);

  const tPortableKind& _kind;
  tStorageSessionWriterWithLock* _sandbox;
  tSSGUID _object;
  iQWIMTranslator* _translator;
  iIconProvider* _icons;
  std::int32_t _flags;

 private:
  bool _offersNewSimulatedChoice(tStorageSessionWriterWithLock& destination,
                                 const std::vector<tSSGUID>& matches, tStatus2& status);
  bool _offersNewRealChoice(tStorageSessionWriterWithLock& destination, const std::vector<tSSGUID>& matches,
                            tStatus2& status);
  /// The selected choice of the item's conflict in the resolved list; false when it has none.
  bool _findSelection(iResolvedConflictEnumerator* resolved, bool& hasConflict, tQWIM& selection,
                      tStatus2& status);
  /// The selected choice of the item's own conflict: -50150 when none is selected.
  bool _selectionOf(IpcConflict* conflict, tQWIM& selection, tStatus2& status);
  void _prepareChildrenAsNew(const tSSGUID& object, tStorageSessionWriterWithLock& destination,
                             std::uint32_t simulated, tStatus2& status);
  void _reconcileDestinationChildren(const tSSGUID& object, tStorageSessionWriterWithLock& destination,
                                     const tSSGUID& destinationObject, tStatus2& status);
  void _setSimulationRecursively(const tSSGUID& object, std::uint32_t simulated, tStatus2& status);
  /// Deletes the destination task's own channels that the item's task does not have: the task that
  /// replaces it would not list them, and no save would take them.
  void _dropUnmatchedTaskChannels(tStorageSessionWriterWithLock& destination, const tSSGUID& destinationTask,
                                  tStatus2& status);
  void _copyChildren(const tSSGUID& object, tStorageSessionWriterWithLock& destination,
                     iQWIMTranslator* callerTranslator, const tSSGUID& destinationParent,
                     tSortableCopiedItemBag& copied, tStatus2& status);
  void _record(tStorageSessionWriterWithLock& destination, iQWIMTranslator* callerTranslator,
               const tSSGUID& source, const tSSGUID& copiedObject, const QWIM* destinationItem,
               tSortableCopiedItemBag& copied, tStatus2& status);
};

/// The item of the identifier's object in the sandbox; null (-50150) for a class without a kind. The
/// caller destroys it.
iPortableItem* createPortableItem(tStorageSessionWriterWithLock* sandbox, const QWIM* item,
                                  iQWIMTranslator* translator, iIconProvider* icons, std::int32_t flags,
                                  tStatus2& status);

/// The item manager's queries that do not need an item.
namespace tPortableItemMgr {
/// The GUIDs of the offered items of the selection, in offer order.
void appendItemGUIDs(tStorageSessionReaderWithLock& sandbox, iMovraPCExpert::tObjectSelection selection,
                     std::vector<tSSGUID>& objects, tStatus2& status);
/// The identifier kind of a stored object: its class's type GUID (a scale's by its scale type).
void makeTypedItemIdentifier(tStorageSessionReaderWithLock& reader, const tSSGUID& object, QWIM& item,
                             tStatus2& status);
tSSGUID getScaleTypeGUID(tStorageSessionReaderWithLock& reader, const tSSGUID& scale, tStatus2& status);
}  // namespace tPortableItemMgr

}  // namespace nQWDPCX100
