#pragma once

/// The software resources of one configuration store: global channels, the channels saved inside tasks,
/// tasks and custom scales, each a store object. Channels and tasks carry their whole specification as a
/// byte stream; scales are spread over single properties. Every task and global channel has a GUI blob
/// object that keeps an assistant's saved state and points back at it. The first modification of each
/// transaction raises the store's change number, by which other processes notice it.
///
/// Belongs to one configuration-store accessor and has no lock of its own: every caller holds that
/// accessor's sync object. Every operation takes a status last and does nothing (returning the null GUID,
/// false or an empty result) when it already holds an error. Store failures become the status code
/// (0x80040309 as -50401); an absent store interface raises -50004.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/accessors/iStorageAccessor.h"
#include "qwms/specifications/tChannelSpecification.h"
#include "qwms/specifications/tChannelTaskSpecification.h"
#include "qwms/specifications/tScaleSpecification.h"
#include "qwms/zys/tZYSPointer.h"

namespace nQWMS100 {

/// Store classes of the software resources.
inline constexpr tSSGUID kZYSChannelClass{
    0x4861B1BE, 0xBFA3, 0x3A27, {0xBB, 0x54, 0xC9, 0xFA, 0xA2, 0xC2, 0x8C, 0x12}};
inline constexpr tSSGUID kZYSTaskClass{
    0xFAD58BD6, 0x7C81, 0x3FA5, {0x89, 0x2D, 0xF5, 0x7D, 0x8D, 0x08, 0xE7, 0x6C}};
inline constexpr tSSGUID kZYSScaleClass{
    0x6DE678D3, 0x3FAF, 0x3CB6, {0xAB, 0xFB, 0xBE, 0x59, 0x63, 0xD4, 0x28, 0x09}};
inline constexpr tSSGUID kZYSCoefficientScaleClass{
    0x21D1E663, 0x560A, 0x3C9B, {0xBA, 0x68, 0xB3, 0x3D, 0x24, 0x53, 0x17, 0x45}};
inline constexpr tSSGUID kZYSValueScaleClass{
    0x25D990C9, 0x4082, 0x3F71, {0x29, 0x22, 0xB7, 0xDC, 0x89, 0xBF, 0x01, 0xCC}};
inline constexpr tSSGUID kZYSChannelGUIBlobClass{
    0xB5F05770, 0x7C71, 0x3A03, {0xC9, 0xFB, 0xF7, 0x3F, 0x35, 0x62, 0x9F, 0xC1}};
inline constexpr tSSGUID kZYSTaskGUIBlobClass{
    0x0A806145, 0x1BF3, 0x3A50, {0x0B, 0x5E, 0xF9, 0x69, 0xF5, 0x6C, 0x8E, 0x2A}};
inline constexpr tSSGUID kZYSGUIBlobClass{
    0xF302768F, 0x260E, 0x3855, {0x1F, 0x72, 0xE7, 0x0E, 0x07, 0xDF, 0xBD, 0xBD}};
/// Type GUIDs written into GUI blob objects.
inline constexpr tSSGUID kZYSChannelGUIBlobType{
    0xB3DE8520, 0xC4FF, 0x4A92, {0xA0, 0x54, 0x4A, 0x05, 0xC7, 0x2B, 0x33, 0xE5}};
inline constexpr tSSGUID kZYSTaskGUIBlobType{
    0x4F4910A5, 0x76B4, 0x46AA, {0x96, 0xE2, 0x77, 0x41, 0xF5, 0xC5, 0x4D, 0x92}};

/// The format words of the specification streams; a newer word is refused.
inline constexpr std::uint32_t kZYSChannelStreamVersion = 0x0100C000;
inline constexpr std::uint32_t kZYSTaskStreamVersion = 0x0100C000;

class tSoftwareResourceStorageZYS {
 public:
  /// A channel object and its GUI blob object (global channels only); either may be empty.
  struct tChannelObjects {
    IzysObjectEZPtr channel;
    IzysObjectEZPtr guiBlob;
  };

  /// Takes a reference on the store; a null store raises -50004.
  tSoftwareResourceStorageZYS(nZYS::IzysStorage* store, tStatus2& status);
  /// The store of the provider; a null provider raises -50004.
  tSoftwareResourceStorageZYS(nZYS::IzysStoreProvider* provider, tStatus2& status);
  ~tSoftwareResourceStorageZYS();
  tSoftwareResourceStorageZYS(const tSoftwareResourceStorageZYS&) = delete;
  tSoftwareResourceStorageZYS& operator=(const tSoftwareResourceStorageZYS&) = delete;

  nZYS::IzysStorage* getStore() const { return _store.get(); }

  // Transactions and the store's state.
  /// Saves the store; the next modification raises the change number again. A failed save drops both
  /// name caches.
  void commit(tStatus2& status);
  /// Drops the store's pending changes and both name caches.
  void revert(tStatus2& status);
  /// Waits while another client is inside the store's write section; holds none afterwards. Never reports.
  void passStoreWriteSection(tStatus2& status);
  /// The store's change number; 0 without a root object.
  std::uint64_t getChangeNumber(tStatus2& status);
  /// Raises the change number on the first modification of a transaction; returns the number.
  std::uint64_t bumpChangeNumber(tStatus2& status);
  /// Whether a modification of the open transaction has raised the change number already.
  bool hasRaisedChangeNumber() const { return _bumpPending == 0; }
  /// Whether the GUI blob object of that ID holds an assistant blob of two bytes or more; false without an
  /// error for an unknown ID.
  bool hasAssistantBlob(const tSSGUID& guiBlob, tStatus2& status);

  // The storage lock's bookkeeping (changed only under the accessor's sync object).
  std::uint32_t& lockNestingCount() { return _lockNesting; }
  std::uint64_t& lastChangeNumber() { return _lastChangeNumber; }
  /// The store's reads between the first storage lock and the last release share one snapshot (one read
  /// transaction); refreshing lets the next read see what other clients saved meanwhile. A store without
  /// read sections reads each value anew.
  void enterReadSection();
  void leaveReadSection();
  void refreshReadSection();
  /// Empties both name caches and marks the scale cache not loaded.
  void clearNameCaches();
  void clearChannelCache();
  void clearScaleCache();
  bool isScaleCacheLoaded() const { return _scalesLoaded != 0; }

  // Channels: a global channel has an empty parent task name.
  /// Creates or overwrites the channel of the specification's identity; `guiBlob` receives the GUI blob
  /// ID of a global channel (the null GUID otherwise). -201028 for a global channel named like a task.
  tSSGUID addChannel(const tChannelSpecification& channel, tSSGUID& guiBlob, tStatus2& status);
  tSSGUID addChannel(const tChannelSpecification& channel, tStatus2& status) {
    tSSGUID guiBlob;
    return addChannel(channel, guiBlob, status);
  }
  /// Replaces a stored channel, renaming or moving it first; -201233 when the GUID holds no channel.
  tSSGUID setChannelSpecification(const tSSGUID& object, const tChannelSpecification& channel,
                                  tStatus2& status);
  void renameChannel(const tCaseInsensitiveWString& oldParent, const tCaseInsensitiveWString& newParent,
                     const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                     tStatus2& status);
  /// -201233 for an object that is no channel.
  bool getChannelSpecification(const tSSGUID& object, tChannelSpecification& channel, tStatus2& status);
  /// False without an error when the cache holds no such channel.
  bool readChannelSpecificationFromCache(const tCaseInsensitiveWString& name,
                                         const tCaseInsensitiveWString& parent,
                                         tChannelSpecification& channel, tStatus2& status);
  /// -201233 and the null GUID when there is none.
  tSSGUID findChannelIDForName(const tCaseInsensitiveWString& name, const tCaseInsensitiveWString& parent,
                               tStatus2& status);
  /// Takes a channel object or the GUI blob ID of a global channel whose channel object is gone.
  bool deleteChannel(const tSSGUID& object, tStatus2& status);
  bool deleteChannelForName(const tCaseInsensitiveWString& name, const tCaseInsensitiveWString& parent,
                            tStatus2& status);
  /// Every stored channel, a channel of a task named "task/channel".
  void appendChannels(tObjectIDNamePairAdder& adder, tStatus2& status);
  /// The names of the channels stored under the parent task name (empty: the global channels).
  void lookUpNameCache(const tCaseInsensitiveWString& parent, std::vector<tCaseInsensitiveWString>& names,
                       tStatus2& status);

  // Tasks: found by a store query each time.
  /// -201028 when a task of the name exists.
  tSSGUID addTask(const tChannelTaskSpecification& task, tStatus2& status);
  /// Writes the task of the specification's name, making its objects when missing; -201028 for the name of
  /// a global channel.
  void storeTaskSpecification(const tChannelTaskSpecification& task, tSSGUID& object, tSSGUID& guiBlob,
                              tStatus2& status);
  /// Replaces a stored task, renaming it first (which gives it a new object GUID); -201233 when the GUID
  /// holds no task.
  tSSGUID setTaskSpecification(const tSSGUID& object, const tChannelTaskSpecification& task,
                               tStatus2& status);
  void renameTask(const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                  tStatus2& status);
  /// -201233 for an object that is no task.
  bool getTaskSpecification(const tSSGUID& object, tChannelTaskSpecification& task, tStatus2& status);
  /// -201233 and the null GUID when there is none.
  tSSGUID findTaskIDForName(const tCaseInsensitiveWString& name, tStatus2& status);
  /// Takes a task object or the GUI blob ID of a task whose task object is gone.
  bool deleteTask(const tSSGUID& object, tStatus2& status);
  bool deleteTaskForName(const tCaseInsensitiveWString& name, tStatus2& status);
  void appendTasks(tObjectIDNamePairAdder& adder, tStatus2& status);

  // Custom scales: found through the scale name cache.
  /// -201028 when a scale of the name exists.
  tSSGUID addScale(const tScaleSpecification& scale, tStatus2& status);
  /// -50150 for a scale type other than linear, map ranges, polynomial or table.
  tSSGUID storeScaleSpecification(const tScaleSpecification& scale, tStatus2& status);
  /// Replaces a stored scale, renaming it first; -201233 when the GUID holds no scale.
  tSSGUID setScaleSpecification(const tSSGUID& object, const tScaleSpecification& scale, tStatus2& status);
  void renameScale(const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                   tStatus2& status);
  bool getScaleSpecification(const tSSGUID& object, tScaleSpecification& scale, tStatus2& status);
  bool readScaleSpecificationForName(const tCaseInsensitiveWString& name, tScaleSpecification& scale,
                                     tStatus2& status);
  /// -201233 and the null GUID when there is none.
  tSSGUID findScaleIDForName(const tCaseInsensitiveWString& name, tStatus2& status);
  /// Deletes only a scale object; false for any other.
  bool deleteScale(const tSSGUID& object, tStatus2& status);
  bool deleteScaleForName(const tCaseInsensitiveWString& name, tStatus2& status);
  void appendScales(tObjectIDNamePairAdder& adder, tStatus2& status);

  // The building blocks, for the operations above and their tests.
  tChannelObjects lookUpChannelCache(const tCaseInsensitiveWString& name,
                                     const tCaseInsensitiveWString& parent, tStatus2& status);
  void insertChannelCacheEntry(const tCaseInsensitiveWString& name, const tCaseInsensitiveWString& parent,
                               const tChannelObjects& objects, bool replace);
  void removeChannelCacheEntry(const tCaseInsensitiveWString& name, const tCaseInsensitiveWString& parent,
                               tStatus2& status);
  /// Reads every channel of the parent; the parent enters the cache only after a complete read.
  void fillChannelCache(const tCaseInsensitiveWString& parent, tStatus2& status);
  IzysObjectEZPtr lookUpScaleCache(const tCaseInsensitiveWString& name, tStatus2& status);
  void insertScaleCacheEntry(const tCaseInsensitiveWString& name, const IzysObjectEZPtr& scale,
                             tStatus2& status);
  void removeScaleCacheEntry(const tCaseInsensitiveWString& name, tStatus2& status);
  void fillScaleCache(tStatus2& status);
  IzysObjectEZPtr findTaskObjectForName(const tCaseInsensitiveWString& name, tStatus2& status);
  IzysObjectEZPtr findGUIBlobObjectForName(const tSSGUID& classID, const tCaseInsensitiveWString& name,
                                           tStatus2& status);
  IzysObjectEZPtr createGUIBlobObject(const tSSGUID& classID, const tSSGUID& type,
                                      const tCaseInsensitiveWString& name, tStatus2& status);
  void updateGUIBlobObject(IzysObjectEZPtr& guiBlob, nZYS::IzysObject* resource, const tSSGUID& classID,
                           const tSSGUID& type, const tCaseInsensitiveWString& name,
                           std::uint32_t savedFromAPI, tStatus2& status);
  void resetAssistantBlob(nZYS::IzysObject* object, tStatus2& status);
  /// Every property of the scale onto its object, stamped with the change number.
  void writeScaleProperties(const tScaleSpecification& scale, nZYS::IzysObject* object, tStatus2& status);
  /// -200469 with the object's name for a newer stream; -50150 for an empty or cut stream.
  bool readChannelSpecificationFromObject(nZYS::IzysObject* object, tChannelSpecification& channel,
                                          tStatus2& status);
  /// -200470 for a newer stream; -50150 for an empty or cut stream.
  bool readTaskSpecificationFromObject(nZYS::IzysObject* object, tChannelTaskSpecification& task,
                                       tStatus2& status);

 private:
  using tChannelMap = std::unordered_map<tCaseInsensitiveWString, tChannelObjects>;
  using tChannelCache = std::unordered_map<tCaseInsensitiveWString, tChannelMap>;
  using tScaleCache = std::unordered_map<tCaseInsensitiveWString, IzysObjectEZPtr>;

  IzysObjectEZPtr _openObject(const tSSGUID& object, tStatus2& status);
  IzysObjectEZPtr _createObject(const tSSGUID& classID, tStatus2& status);
  tSSGUID _classOf(nZYS::IzysObject* object, tStatus2& status);
  void _readScaleProperties(nZYS::IzysObject* object, tScaleSpecification& scale, tStatus2& status);
  /// Whether a readable global channel (task) holds `name`; `held` is then its name as stored.
  bool _isReadableGlobalChannel(const tCaseInsensitiveWString& name, std::u16string& held, tStatus2& status);
  bool _isReadableTask(const tCaseInsensitiveWString& name, std::u16string& held, tStatus2& status);

  void _findReadSection();

  IzysStorageEZPtr _store;
  tZYSPointer<nZYS::IzysReadSection> _readSection;
  tChannelCache _channels;
  tScaleCache _scales;
  std::uint32_t _scalesLoaded = 0;
  std::uint32_t _lockNesting = 0;
  std::uint64_t _lastChangeNumber = 0;
  std::uint32_t _bumpPending = 1;
};

}  // namespace nQWMS100
