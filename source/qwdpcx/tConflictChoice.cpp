/*
 * Keeps an ordered list of choices and at most one selection, and serves them through two sets of
 * methods: one answers with tResult, the other, apart from two plain getters, reports through
 * tStatus2. Both sets work on the same vector, so a choice added by one is visible to the other.
 * Choices are appended and not removed or reordered here, which keeps an index good once it is
 * handed out.
 */
#include "qwdpcx/tConflictChoice.h"

#include <new>

#include "qwkvra/status/general.h"

namespace nQWDPCX100 {

using nQWKVRF100::raise;

// The object has two interface bases whose pointers may differ in address, so each cast must name
// the interface asked for before it becomes a void pointer.
void* tConflictChoice::_answerOwn(const tSSGUID& interfaceID) {
  if (interfaceID == kIIDConflictChoice) return static_cast<IpcConflictChoice*>(this);
  if (interfaceID == kIIDMovraConflictChoice) return static_cast<iMovraConflictChoice*>(this);
  return nullptr;
}

// A fatal status on entry does not block the lookup: a valid index still gets its choice, and a
// bad one leaves the earlier error in place. With 3 choices, 0 to 2 pass while -1 and 3 fail.
tConflictChoice::tChoice* tConflictChoice::_at(std::int32_t index, tStatus2& status) {
  if (index >= 0 && static_cast<std::size_t>(index) < _choices.size()) return &_choices[index];
  if (status.isNotFatal()) raise(status, kErrorInvalidArgument);
  return nullptr;
}

tResult tConflictChoice::GetChoiceCount(std::uint32_t* count) {
  return _put(count, static_cast<std::uint32_t>(_choices.size()));
}

// Each output pointer may be null to skip that value. A bad index returns before anything is
// written.
tResult tConflictChoice::GetChoice(std::int32_t index, QWIM* item, tAutomationString* name,
                                   std::uint64_t* icon, std::uint32_t* firstCode) {
  if (index < 0 || static_cast<std::size_t>(index) >= _choices.size()) return kResultInvalidArgument;
  const tChoice& choice = _choices[index];
  if (item) QWIMCopy(*item, choice.item.record);
  if (name) *name = choice.name.empty() ? nullptr : movraSysAllocString(choice.name.c_str());
  if (icon) *icon = choice.icon;
  if (firstCode) *firstCode = choice.firstCode;
  return kResultOK;
}

tResult tConflictChoice::GetSelectedChoice(std::uint32_t* index, QWIM* item, tAutomationString* name,
                                           std::uint64_t* icon, std::uint32_t* firstCode) {
  // Having no selection is a success: only the index is written, so the caller must compare it
  // with kNoSelection before reading the other outputs.
  if (!_hasSelection) {
    if (index) *index = kNoSelection;
    return kResultOK;
  }
  if (index) *index = _selectedIndex;
  return GetChoice(static_cast<std::int32_t>(_selectedIndex), item, name, icon, firstCode);
}

tResult tConflictChoice::SelectChoice(const QWIM* item, std::uint64_t reserved) {
  if (reserved != 0) return kResultInvalidArgument;
  // Dropped before the search, so a null item clears the selection and an identifier that matches
  // no choice leaves none, both with kResultOK.
  _hasSelection = 0;
  if (!item) return kResultOK;
  for (std::size_t at = 0; at < _choices.size(); ++at) {
    if (QWIMCompare(_choices[at].item.record, *item) != 0) continue;
    _hasSelection = 1;
    _selectedIndex = static_cast<std::uint32_t>(at);
    // The first match wins: if choices 1 and 3 hold equal identifiers, 1 is selected.
    break;
  }
  return kResultOK;
}

tResult tConflictChoice::AddChoice(const QWIM* item, const char16_t* name, std::uint64_t icon,
                                   std::uint32_t firstCode) {
  if (!item) return kResultNullPointer;
  try {
    tChoice& choice = _choices.emplace_back();
    QWIMCopy(choice.item.record, *item);
    // A null name is stored as an empty one, which GetChoice turns back into null.
    choice.name = name ? name : u"";
    choice.icon = icon;
    choice.firstCode = firstCode;
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  return kResultOK;
}

std::uint32_t tConflictChoice::getChoiceCount() { return static_cast<std::uint32_t>(_choices.size()); }

void tConflictChoice::addChoice(const QWIM* item, const std::u16string& name, std::uint64_t icon,
                                std::uint32_t firstCode, std::uint32_t secondCode, const tStatus2& kept,
                                tStatus2& status) {
  if (!item) return raise(status, kErrorInvalidArgument);
  try {
    tChoice& choice = _choices.emplace_back();
    QWIMCopy(choice.item.record, *item);
    choice.name = name;
    choice.icon = icon;
    choice.firstCode = firstCode;
    choice.secondCode = secondCode;
    // The kept status is stored with the choice; the status argument reports on this call alone.
    nQWKVRF100::merge(choice.status, kept);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tConflictChoice::getChoiceStatus(std::int32_t index, tStatus2& out, tStatus2& status) {
  if (tChoice* choice = _at(index, status)) nQWKVRF100::merge(out, choice->status);
}

void tConflictChoice::setChoiceStatus(std::int32_t index, const tStatus2& kept, tStatus2& status) {
  if (tChoice* choice = _at(index, status)) nQWKVRF100::merge(choice->status, kept);
}

void tConflictChoice::getChoiceName(std::int32_t index, std::u16string& name, tStatus2& status) {
  if (tChoice* choice = _at(index, status)) name = choice->name;
}

void tConflictChoice::setChoiceName(std::int32_t index, const std::u16string& name, tStatus2& status) {
  if (tChoice* choice = _at(index, status)) choice->name = name;
}

void tConflictChoice::setChoiceSecondCode(std::int32_t index, std::uint32_t code, tStatus2& status) {
  if (tChoice* choice = _at(index, status)) choice->secondCode = code;
}

void tConflictChoice::getChoiceSecondCode(std::int32_t index, std::uint32_t& code, tStatus2& status) {
  if (tChoice* choice = _at(index, status)) code = choice->secondCode;
}

std::uint32_t tConflictChoice::getSelectedIndex() { return _hasSelection ? _selectedIndex : kNoSelection; }

// The selection is held by index, so it stays on this choice even when the identifier changes.
void tConflictChoice::setChoiceItem(std::int32_t index, const QWIM& item, tStatus2& status) {
  if (tChoice* choice = _at(index, status)) QWIMCopy(choice->item.record, item);
}

void tConflictChoice::getChoiceItem(std::int32_t index, QWIM& item, tStatus2& status) {
  if (tChoice* choice = _at(index, status)) QWIMCopy(item, choice->item.record);
}

}  // namespace nQWDPCX100
