// Copies the configuration between the local configuration store and an INI file through the
// portable-configuration expert: every device, chassis, module, scale, channel and task.
//
//   copyConfiguration export FILE     the local configuration store into FILE (created or added to)
//   copyConfiguration import FILE     FILE into the local configuration store
//
// Before copying, the program asks for each item's conflicts in the destination and prints each one and
// how it resolved it: a choice conflict keeps the choice the expert proposes (or takes the first one), and
// an item with any other conflict is left out. Once the destination is saved, it prints every copied
// item; a copy that cannot be saved copies nothing, and prints none. Any failure prints the error report
// and ends with exit code 1, and so does an import from a file that does not exist.

#include <cstring>
#include <filesystem>

#include "exampleSupport.h"
#include "qwdpcx/tEnumQWIM.h"
#include "qwdpcx/tMovraPCExpert.h"
#include "qwdpcx/tPortableItem.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"

using namespace example;
using namespace nQWDPCX100;
using nQWMS100::tStorageSessionBuilderAndBroker;

namespace {

constexpr const char* kUsage =
    "usage: copyConfiguration export FILE | copyConfiguration import FILE\n"
    "Copies the local configuration store into the INI file FILE, or FILE into the local configuration\n"
    "store, printing each conflict met in the destination, how it was resolved, and each copied item.";

/// The explorer's identifiers: an object's GUID and the kind of its storage class.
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

/// A program without icons hands out their indices.
struct tIcons final : iIconProvider {
  std::uint64_t getIcon(std::uint32_t index, tStatus2&) override { return index; }
};

/// The explorer's own objects live on the stack of main: they count no references.
template <class T>
struct tLocal : T {
  tResult QueryInterface(const tSSGUID&, void** out) override {
    if (out) *out = nullptr;
    return kResultNoInterface;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
};

/// The resolved conflicts, one reference at a time.
struct tResolvedConflicts final : tLocal<iResolvedConflictEnumerator> {
  tResult reset() override {
    position = 0;
    return kResultOK;
  }
  tResult next(std::uint32_t, IpcConflict** conflict, std::uint32_t* fetched) override {
    if (fetched) *fetched = 0;
    if (position == conflicts.size()) return kResultFalse;
    *conflict = conflicts[position++];
    (*conflict)->AddRef();
    if (fetched) *fetched = 1;
    return kResultOK;
  }
  std::vector<IpcConflict*> conflicts;
  std::size_t position = 0;
};

struct tPrintedPairs final : tLocal<iCopiedItemSink> {
  explicit tPrintedPairs(nQWMS100::iStorageSession* from) : source(from) {}
  tResult copied(const QWIM& item, const QWIM&) override {
    names.push_back(nameOf(source, item));
    return kResultOK;
  }
  static std::u16string nameOf(nQWMS100::iStorageSession* store, const QWIM& item) {
    tStatus2 status;
    nQWMS100::tStorageSessionReaderWithLock reader(store, status);
    tCaseInsensitiveWString name;
    reader.getName(item.objectID, name, status);
    return name.str();
  }
  nQWMS100::iStorageSession* source;
  /// The items copied into the destination, printed once it is saved.
  std::vector<std::u16string> names;
};

/// Picks how a choice conflict is resolved and says so; false for a conflict that offers no choice.
bool resolve(IpcConflict* conflict, const std::u16string& item) {
  IpcConflictChoice* choice = nullptr;
  if (conflict->QueryInterface(kIIDConflictChoice, reinterpret_cast<void**>(&choice)) != kResultOK) {
    iMovraConflict* inside = nullptr;
    tStatus2 reason;
    if (conflict->QueryInterface(kIIDMovraConflict, reinterpret_cast<void**>(&inside)) == kResultOK) {
      inside->getStatus(reason);
      inside->Release();
    }
    std::printf("conflict: %s is not copied on its own (%d)\n", narrow(item).c_str(), reason.code);
    return false;
  }
  if (choice->IsUnresolved()) {
    tQWIM first;
    choice->GetChoice(0, &first.record, nullptr, nullptr, nullptr);
    choice->SelectChoice(&first.record, 0);
  }
  std::uint32_t index = 0;
  tQWIM selected;
  tAutomationString name = nullptr;
  choice->GetSelectedChoice(&index, &selected.record, &name, nullptr, nullptr);
  if (selected.record.objectID == kNewSimulatedChoiceGUID)
    std::printf("conflict: %s is copied as a new simulated object\n", narrow(item).c_str());
  else if (selected.record.objectID == kNewRealChoiceGUID)
    std::printf("conflict: %s is copied as a new object\n", narrow(item).c_str());
  else
    std::printf("conflict: %s replaces %s\n", narrow(item).c_str(), name ? narrow(name).c_str() : "?");
  movraSysFreeString(name);
  choice->Release();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::puts(kUsage);
      return 0;
    }
  }
  const bool accepted = argc < 2 ? refuseArgument("the command line", "needs export or import, and a FILE")
                        : std::strcmp(argv[1], "export") != 0 && std::strcmp(argv[1], "import") != 0
                            ? refuseArgument(argv[1], "is neither export nor import")
                        : argc < 3 ? refuseArgument(argv[1], "needs a FILE")
                        : argc > 3 ? refuseArgument(argv[3], "is one argument too many")
                                   : true;
  if (!accepted) return 2;
  const bool exporting = std::strcmp(argv[1], "export") == 0;
  const std::string path = argv[2];
  // The store's report of a file that cannot be written does not name it.
  std::error_code checking;
  const std::filesystem::path folder = std::filesystem::absolute(path, checking).parent_path();
  if (exporting && !std::filesystem::is_directory(folder, checking)) {
    std::fprintf(stderr, "copyConfiguration failed:\n%s cannot be written: its folder %s does not exist\n",
                 path.c_str(), folder.string().c_str());
    return 1;
  }
  tStatus2 status;
  nQWMS100::tFileStorageURL fileURL(std::u16string(path.begin(), path.end()), nQWMS100::tURL::kIni, status);
  nQWMS100::iStorageSession* file = tStorageSessionBuilderAndBroker::getSession(fileURL, status);
  nQWMS100::iStorageSession* store = tStorageSessionBuilderAndBroker::getSession(nQWMS100::tURL(), status);
  exitOnError(status);
  nQWMS100::iStorageSession* source = exporting ? store : file;
  nQWMS100::iStorageSession* destination = exporting ? file : store;

  tTranslator translator;
  tIcons icons;
  iMovraPCExpert* expert = tMovraPCExpertFactory::createMovraPCExpert(source, &icons, &translator,
                                                                      iMovraPCExpert::kAllItems, 0, status);
  exitOnError(status);
  expert->setDestinationSession(destination, status);
  expert->openSourceSandbox(status);
  expert->openDestinationWriter(status);
  IEnumQWIM* offered = nullptr;
  expert->enumerateItems(&offered, status);
  exitOnError(status);
  std::vector<tQWIM> items;
  enumQWIMToVtr(offered, items);
  offered->Release();

  // Every item with a conflict that offers no choice stays behind; its children go with their parent.
  tResolvedConflicts resolved;
  tEnumQWIM* chosen = tEnumQWIM::createInstance();
  for (const tQWIM& item : items) {
    tConflictList conflicts;
    expert->getConflicts(&item.record, conflicts, status);
    exitOnError(status);
    bool copied = true;
    for (IpcConflict* conflict : conflicts) {
      if (resolve(conflict, tPrintedPairs::nameOf(source, item.record)))
        resolved.conflicts.push_back(conflict);
      else
        copied = false, conflict->Release();
    }
    if (copied) chosen->add(item.record);
  }

  tPrintedPairs printed(source);
  expert->applyItems(chosen, &resolved, nullptr, &printed, 0, status);
  expert->saveDestination(0, 0, status);
  chosen->Release();
  for (IpcConflict* conflict : resolved.conflicts) conflict->Release();
  exitOnError(status);
  for (const std::u16string& name : printed.names) std::printf("copied %s\n", narrow(name).c_str());
  tMovraPCExpertFactory::destroyMovraPCExpert(expert, status);
  tStorageSessionBuilderAndBroker::releaseSession(file, status);
  tStorageSessionBuilderAndBroker::releaseSession(store, status);
  exitOnError(status);
  std::printf("%s %s\n", exporting ? "exported to" : "imported from", path.c_str());
  return 0;
}
