#pragma once

/// The component-object interfaces between the portable-configuration expert and a configuration
/// explorer. The explorer's side (identifiers, conflicts, enumerators) reports through result words; the
/// expert's own side takes a status. Slots are declaration order.

#include <cstdint>
#include <string>
#include <vector>

#include "qwdpcx/QWIM.h"
#include "qwkvra/interfaceResults.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"

namespace nQWDPCX100 {

using tResult = tInterfaceResult;
using nQWMS100::tStorageSessionReaderWithLock;
using nQWMS100::tStorageSessionWriterWithLock;

class IUnknown {
 public:
  virtual tResult QueryInterface(const tSSGUID& interfaceID, void** out) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

/// Identifiers one at a time; a result of 1 means that nothing more came.
class IEnumQWIM : public IUnknown {
 public:
  virtual tResult Next(std::uint32_t count, QWIM* records, std::uint32_t* fetched) = 0;
  virtual tResult Skip(std::uint32_t count) = 0;
  virtual tResult Reset() = 0;
  virtual tResult Clone(IEnumQWIM** out) = 0;
  virtual ~IEnumQWIM() = default;
};

/// A problem that an item meets in the destination, as the explorer shows it.
class IpcConflict : public IUnknown {
 public:
  virtual tResult GetItem(QWIM* item) = 0;
  virtual tResult GetCategory(std::uint32_t* category) = 0;
  /// 1 while no choice is selected (a plain value).
  virtual std::uint32_t IsUnresolved() = 0;
  virtual tResult GetText(tAutomationString* text) = 0;
  virtual tResult GetContextValue(std::uint64_t* value) = 0;
  virtual tResult GetKindGUID(tSSGUID* kind) = 0;
  virtual tResult SetKindGUID(const tSSGUID* kind) = 0;
  virtual tResult GetStateValue(std::uint32_t* value) = 0;
  virtual tResult GetUserValue(std::uint32_t* value) = 0;
  virtual tResult SetUserValue(std::uint32_t value) = 0;
  virtual ~IpcConflict() = default;
};

/// A conflict that the user resolves by picking one of its choices.
class IpcConflictChoice : public IpcConflict {
 public:
  /// The selected index of a conflict without a selection.
  static constexpr std::uint32_t kNoSelection = 0xFFFFFFFF;

  virtual tResult GetChoiceCount(std::uint32_t* count) = 0;
  virtual tResult GetChoice(std::int32_t index, QWIM* item, tAutomationString* name, std::uint64_t* icon,
                            std::uint32_t* firstCode) = 0;
  /// Without a selection the index is 0xFFFFFFFF and the other outputs stay untouched.
  virtual tResult GetSelectedChoice(std::uint32_t* index, QWIM* item, tAutomationString* name,
                                    std::uint64_t* icon, std::uint32_t* firstCode) = 0;
  /// The first choice whose identifier equals the given one becomes the selection; none clears it.
  virtual tResult SelectChoice(const QWIM* item, std::uint64_t reserved) = 0;
  virtual tResult AddChoice(const QWIM* item, const char16_t* name, std::uint64_t icon,
                            std::uint32_t firstCode) = 0;
};

/// The expert's view of a conflict.
class iMovraConflict : public IUnknown {
 public:
  virtual void getStatus(tStatus2& out) = 0;
  virtual void getText(std::u16string& text, tStatus2& status) = 0;
  virtual void setText(const std::u16string& text, tStatus2& status) = 0;
  virtual void setConflictKind(std::uint32_t kind, tStatus2& status) = 0;
  virtual void getConflictKind(std::uint32_t& kind, tStatus2& status) = 0;

 protected:
  ~iMovraConflict() = default;
};

/// An index outside the choices raises -50150 and changes nothing.
class iMovraConflictChoice : public iMovraConflict {
 public:
  virtual std::uint32_t getChoiceCount() = 0;
  virtual void addChoice(const QWIM* item, const std::u16string& name, std::uint64_t icon,
                         std::uint32_t firstCode, std::uint32_t secondCode, const tStatus2& kept,
                         tStatus2& status) = 0;
  virtual void getChoiceStatus(std::int32_t index, tStatus2& out, tStatus2& status) = 0;
  virtual void setChoiceStatus(std::int32_t index, const tStatus2& kept, tStatus2& status) = 0;
  virtual void getChoiceName(std::int32_t index, std::u16string& name, tStatus2& status) = 0;
  virtual void setChoiceName(std::int32_t index, const std::u16string& name, tStatus2& status) = 0;
  virtual void setChoiceSecondCode(std::int32_t index, std::uint32_t code, tStatus2& status) = 0;
  virtual void getChoiceSecondCode(std::int32_t index, std::uint32_t& code, tStatus2& status) = 0;
  /// 0xFFFFFFFF without a selection.
  virtual std::uint32_t getSelectedIndex() = 0;
  virtual void setChoiceItem(std::int32_t index, const QWIM& item, tStatus2& status) = 0;
  virtual void getChoiceItem(std::int32_t index, QWIM& item, tStatus2& status) = 0;
};

class iMovraConflictMissingDependency : public iMovraConflict {
 public:
  virtual void getMissingStorageClass(std::uint32_t& storageClass, tStatus2& status) = 0;
  virtual void setMissingStorageClass(std::uint32_t storageClass, tStatus2& status) = 0;
};

/// The explorer's icons; the expert only passes the handles on.
class iIconProvider {
 public:
  virtual ~iIconProvider() = default;
  virtual std::uint64_t getIcon(std::uint32_t index, tStatus2& status) = 0;
};

/// Translates between the explorer's identifiers and the GUIDs of objects in a storage.
class iQWIMTranslator {
 public:
  virtual ~iQWIMTranslator() = default;
  virtual void getGUIDForItem(tStorageSessionReaderWithLock& reader, const QWIM& item, tSSGUID& object,
                              tStatus2& status) = 0;
  virtual void getItemForGUID(tStorageSessionReaderWithLock& reader, const tSSGUID& object, QWIM& item,
                              tStatus2& status) = 0;
};

/// Takes the description of one item and its related items.
class iItemDescriptionSink : public IUnknown {
 public:
  /// `parent` is null for an item without a parent.
  virtual tResult describe(const std::u16string& displayText, std::uint64_t icon, const QWIM* parent,
                           const std::u16string& text, std::uint32_t flag) = 0;
  virtual tResult addRelatedItem(std::uint32_t relation, const QWIM& item) = 0;
};

/// The conflicts as the user resolved them.
class iResolvedConflictEnumerator : public IUnknown {
 public:
  virtual tResult reset() = 0;
  /// Returns 1 at the end; the conflict comes with one reference.
  virtual tResult next(std::uint32_t count, IpcConflict** conflict, std::uint32_t* fetched) = 0;
};

/// Takes one copied pair (source identifier, destination identifier).
class iCopiedItemSink : public IUnknown {
 public:
  virtual tResult copied(const QWIM& source, const QWIM& destination) = 0;
};

using tConflictList = std::vector<IpcConflict*>;

/// Moves configuration items from a source storage into a destination through an in-memory copy of the
/// source. Used from one thread at a time; every operation with a status does nothing when it holds an
/// error.
class iMovraPCExpert {
 public:
  enum tObjectSelection : std::int32_t { kAllItems = 0, kSoftwareItems = 1, kHardwareItems = 2 };
  /// Bit 3: the destination writer is unrestricted. Bit 20: the destination is cleared when its writer opens.
  static constexpr std::int32_t kFlagInternalDestination = 0x8;
  static constexpr std::int32_t kFlagClearDestination = 0x100000;

  virtual ~iMovraPCExpert() = default;
  virtual void noOperation() = 0;
  virtual void clearDestinationSession() = 0;
  virtual void setDestinationSession(nQWMS100::iStorageSession* session, tStatus2& status) = 0;
  virtual void openSourceSandbox(tStatus2& status) = 0;
  virtual void releaseSourceSandbox(tStatus2& status) = 0;
  virtual void openDestinationWriter(tStatus2& status) = 0;
  virtual void releaseDestinationWriter(tStatus2& status) = 0;
  /// The caller receives one reference.
  virtual void enumerateItems(IEnumQWIM** items, tStatus2& status) = 0;
  virtual void describeItemEx(const QWIM* item, std::uint32_t mode, iItemDescriptionSink* sink,
                              tStatus2& status) = 0;
  virtual void describeItem(const QWIM* item, iItemDescriptionSink* sink, tStatus2& status) = 0;
  /// The list holds one reference of each conflict; the caller releases them.
  virtual void getConflicts(const QWIM* item, tConflictList& conflicts, tStatus2& status) = 0;
  virtual bool getGUIBlobItemIdentifier(const QWIM* item, QWIM& blob, tStatus2& status) = 0;
  virtual void makeItemIdentifier(tStorageSessionReaderWithLock* reader, const tSSGUID* object, QWIM& item,
                                  tStatus2& status) = 0;
  virtual void applyItems(IEnumQWIM* items, iResolvedConflictEnumerator* resolved, void* reserved,
                          iCopiedItemSink* sink, std::uint32_t reservedWord, tStatus2& status) = 0;
  virtual void saveDestination(std::uint32_t reserved1, std::uint32_t reserved2, tStatus2& status) = 0;
  virtual void revertDestination(std::uint32_t reserved1, std::uint32_t reserved2, tStatus2& status) = 0;
};

class tMovraPCExpertFactory {
 public:
  static iMovraPCExpert* createMovraPCExpert(nQWMS100::iStorageSession* source, iIconProvider* icons,
                                             iQWIMTranslator* translator,
                                             iMovraPCExpert::tObjectSelection selection, int flags,
                                             tStatus2& status);
  static void destroyMovraPCExpert(iMovraPCExpert* expert, tStatus2& status);
};

/// The store-result mapping of the expert: 0 stays, 0x80040309 becomes -50401, other results their own code.
void mergeInterfaceResult(tResult result, tStatus2& status);

}  // namespace nQWDPCX100
