#pragma once

/// What the three kinds of conflict share: one reference count behind the explorer's interface (the
/// object's primary one) and the expert's, the item, the texts and values shown, and the status that
/// caused the conflict. Only the reference count is safe across threads.

#include <string>

#include "qwdpcx/interfaces.h"
#include "qwmarlet/raise.h"
#include "qwosku/sync.h"

namespace nQWDPCX100 {

/// The fields of a new conflict; the expert's conflicts leave state and user value at 0.
struct tConflictFields {
  const QWIM& item;
  std::uint32_t category = 0;
  tSSGUID kindGUID{};
  std::u16string text;
  std::uint32_t conflictKind = 0;
  tStatus2 kept;
};

template <class Outside, class Inside>
class tConflictBase : public Outside, public Inside {
 public:
  explicit tConflictBase(const tConflictFields& fields)
      : _category(fields.category),
        _text(fields.text),
        _kindGUID(fields.kindGUID),
        _conflictKind(fields.conflictKind) {
    QWIMCopy(_item.record, fields.item);
    nQWKVRF100::merge(_status, fields.kept);
  }
  tConflictBase(const tConflictBase&) = delete;
  tConflictBase& operator=(const tConflictBase&) = delete;

  tResult QueryInterface(const tSSGUID& interfaceID, void** out) override {
    if (!out) return kResultNullPointer;
    *out = nullptr;
    if (interfaceID == kIIDUnknown || interfaceID == kIIDConflict)
      *out = static_cast<IpcConflict*>(this);
    else if (interfaceID == kIIDMovraConflict)
      *out = static_cast<Inside*>(this);
    else
      *out = _answerOwn(interfaceID);
    if (!*out) return kResultNoInterface;
    AddRef();
    return kResultOK;
  }
  std::uint32_t AddRef() override { return _references.increment(); }
  std::uint32_t Release() override {
    const std::uint32_t left = _references.decrement();
    if (left == 0) delete static_cast<IpcConflict*>(this);
    return left;
  }

  tResult GetItem(QWIM* item) override {
    if (!item) return kResultNullPointer;
    QWIMCopy(*item, _item.record);
    return kResultOK;
  }
  tResult GetCategory(std::uint32_t* category) override { return _put(category, _category); }
  std::uint32_t IsUnresolved() override { return _hasSelection ? 0 : 1; }
  tResult GetText(tAutomationString* text) override {
    if (!text) return kResultNullPointer;
    *text = movraSysAllocString(_text.c_str());
    return kResultOK;
  }
  tResult GetContextValue(std::uint64_t* value) override { return _put(value, std::uint64_t{0}); }
  tResult GetKindGUID(tSSGUID* kind) override { return _put(kind, _kindGUID); }
  tResult SetKindGUID(const tSSGUID* kind) override {
    if (!kind) return kResultNullPointer;
    _kindGUID = *kind;
    return kResultOK;
  }
  tResult GetStateValue(std::uint32_t* value) override { return _put(value, std::uint32_t{0}); }
  tResult GetUserValue(std::uint32_t* value) override { return _put(value, _userValue); }
  tResult SetUserValue(std::uint32_t value) override {
    _userValue = value;
    return kResultOK;
  }

  void getStatus(tStatus2& out) override { nQWKVRF100::merge(out, _status); }
  void getText(std::u16string& text, tStatus2& status) override {
    if (status.isNotFatal()) text = _text;
  }
  void setText(const std::u16string& text, tStatus2& status) override {
    if (status.isNotFatal()) _text = text;
  }
  void setConflictKind(std::uint32_t kind, tStatus2& status) override {
    if (status.isNotFatal()) _conflictKind = kind;
  }
  void getConflictKind(std::uint32_t& kind, tStatus2& status) override {
    if (status.isNotFatal()) kind = _conflictKind;
  }

 protected:
  virtual ~tConflictBase() = default;
  /// The interfaces of the derived kind beyond the shared ones; null for none.
  virtual void* _answerOwn(const tSSGUID&) { return nullptr; }
  template <class T>
  static tResult _put(T* out, const T& value) {
    if (!out) return kResultNullPointer;
    *out = value;
    return kResultOK;
  }

  tQWIM _item;
  std::uint32_t _category = 0;
  std::uint32_t _hasSelection = 0;
  std::u16string _text;
  tSSGUID _kindGUID{};
  std::uint32_t _userValue = 0;
  std::uint32_t _conflictKind = 0;
  tStatus2 _status;

 private:
  nQWOSK100::tSyncAtomicU32 _references{0};
};

}  // namespace nQWDPCX100
