#pragma once

#include <memory>

#include "qwdpcx/interfaces.h"
#include "qwms/sandbox/tStorageSandbox.h"

namespace nQWMS100 {
class tStorageSession;
}

namespace nQWDPCX100 {

/// The source's in-memory copy seen through the explorer's identifiers: the items work on the copy, and
/// the translator turns copy GUIDs into the identifiers of the source objects and back. It holds the
/// source's read locks for its whole life.
class tSourceStorageSandbox final : public iQWIMTranslator {
 public:
  tSourceStorageSandbox(nQWMS100::iStorageSession* source, const std::vector<tStorageClass>& classes,
                        iQWIMTranslator* callerTranslator, tStatus2& status);
  ~tSourceStorageSandbox() override;

  void getGUIDForItem(tStorageSessionReaderWithLock& reader, const QWIM& item, tSSGUID& object,
                      tStatus2& status) override;
  void getItemForGUID(tStorageSessionReaderWithLock& reader, const tSSGUID& object, QWIM& item,
                      tStatus2& status) override;

  nQWMS100::tStorageSandbox& sandbox() { return *_sandbox; }
  tStorageSessionReaderWithLock& sourceReader() { return *_sourceReader; }

 private:
  std::unique_ptr<nQWMS100::tStorageSandbox> _sandbox;
  std::unique_ptr<tStorageSessionReaderWithLock> _sourceReader;
  iQWIMTranslator* _callerTranslator;
};

class tMovraPCExpert final : public iMovraPCExpert {
 public:
  tMovraPCExpert(nQWMS100::iStorageSession* source, iIconProvider* icons, iQWIMTranslator* translator,
                 tObjectSelection selection, std::int32_t flags);
  ~tMovraPCExpert() override;

  void noOperation() override {}
  void clearDestinationSession() override { _destinationSession = nullptr; }
  void setDestinationSession(nQWMS100::iStorageSession* session, tStatus2& status) override;
  void openSourceSandbox(tStatus2& status) override;
  void releaseSourceSandbox(tStatus2& status) override;
  void openDestinationWriter(tStatus2& status) override;
  void releaseDestinationWriter(tStatus2& status) override;
  void enumerateItems(IEnumQWIM** items, tStatus2& status) override;
  void describeItemEx(const QWIM* item, std::uint32_t mode, iItemDescriptionSink* sink,
                      tStatus2& status) override;
  void describeItem(const QWIM* item, iItemDescriptionSink* sink, tStatus2& status) override;
  void getConflicts(const QWIM* item, tConflictList& conflicts, tStatus2& status) override;
  bool getGUIBlobItemIdentifier(const QWIM* item, QWIM& blob, tStatus2& status) override;
  void makeItemIdentifier(tStorageSessionReaderWithLock* reader, const tSSGUID* object, QWIM& item,
                          tStatus2& status) override;
  void applyItems(IEnumQWIM* items, iResolvedConflictEnumerator* resolved, void* reserved,
                  iCopiedItemSink* sink, std::uint32_t reservedWord, tStatus2& status) override;
  void saveDestination(std::uint32_t, std::uint32_t, tStatus2& status) override;
  void revertDestination(std::uint32_t, std::uint32_t, tStatus2& status) override;

 private:
  /// The sandbox's writer; -50004 and null without a usable sandbox.
  tStorageSessionWriterWithLock* _sandboxWriter(tStatus2& status);
  tStorageSessionWriterWithLock* _writer(tStatus2& status);
  /// The configuration-store object of a source GUID, for identifiers of the configuration store.
  bool _fillFromConfigurationStore(const tSSGUID& object, QWIM& item, tStatus2& status);

  tObjectSelection _selection;
  iIconProvider* _icons;
  iQWIMTranslator* _callerTranslator;
  iQWIMTranslator* _sourceTranslator = nullptr;
  std::int32_t _flags;
  nQWMS100::tStorageSession* _sourceSession;
  nQWMS100::tStorageSession* _destinationSession = nullptr;
  std::unique_ptr<tSourceStorageSandbox> _sourceSandbox;
  /// Set only when the sandbox was built without an error.
  bool _sandboxUsable = false;
  std::unique_ptr<nQWMS100::tStorageSessionWriterWithLockInternal> _destinationWriter;
  bool _writerUsable = false;
};

}  // namespace nQWDPCX100
