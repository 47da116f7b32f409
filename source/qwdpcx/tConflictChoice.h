/*
 * Declares a conflict whose choices can be read and filled through two interfaces at once, with
 * one private list behind both. Methods with a capital first letter return a tResult and take raw
 * pointers; those with a small one use C++ strings and, where they can fail, a tStatus2. Callers
 * refer to a choice by its index or its identifier, and do not receive a pointer into the list.
 */
#pragma once

#include <vector>

#include "qwdpcx/conflictBase.h"

namespace nQWDPCX100 {

/// A conflict that the user resolves by selecting one of its choices.
class tConflictChoice final : public tConflictBase<IpcConflictChoice, iMovraConflictChoice> {
 public:
  using tConflictBase::tConflictBase;

  tResult GetChoiceCount(std::uint32_t* count) override;
  tResult GetChoice(std::int32_t index, QWIM* item, tAutomationString* name, std::uint64_t* icon,
                    std::uint32_t* firstCode) override;
  tResult GetSelectedChoice(std::uint32_t* index, QWIM* item, tAutomationString* name, std::uint64_t* icon,
                            std::uint32_t* firstCode) override;
  tResult SelectChoice(const QWIM* item, std::uint64_t reserved) override;
  tResult AddChoice(const QWIM* item, const char16_t* name, std::uint64_t icon,
                    std::uint32_t firstCode) override;

  std::uint32_t getChoiceCount() override;
  void addChoice(const QWIM* item, const std::u16string& name, std::uint64_t icon, std::uint32_t firstCode,
                 std::uint32_t secondCode, const tStatus2& kept, tStatus2& status) override;
  void getChoiceStatus(std::int32_t index, tStatus2& out, tStatus2& status) override;
  void setChoiceStatus(std::int32_t index, const tStatus2& kept, tStatus2& status) override;
  void getChoiceName(std::int32_t index, std::u16string& name, tStatus2& status) override;
  void setChoiceName(std::int32_t index, const std::u16string& name, tStatus2& status) override;
  void setChoiceSecondCode(std::int32_t index, std::uint32_t code, tStatus2& status) override;
  void getChoiceSecondCode(std::int32_t index, std::uint32_t& code, tStatus2& status) override;
  std::uint32_t getSelectedIndex() override;
  void setChoiceItem(std::int32_t index, const QWIM& item, tStatus2& status) override;
  void getChoiceItem(std::int32_t index, QWIM& item, tStatus2& status) override;

 private:
  struct tChoice {
    tQWIM item;
    std::u16string name;
    std::uint64_t icon = 0;
    std::uint32_t firstCode = 0;
    // Reached through the tStatus2 methods only; AddChoice leaves it 0.
    std::uint32_t secondCode = 0;
    tStatus2 status;
  };
  void* _answerOwn(const tSSGUID& interfaceID) override;
  /// The choice of the index; null and -50150 (for a clean status) outside the list.
  tChoice* _at(std::int32_t index, tStatus2& status);

  // Adding a choice may move the elements, so a pointer from _at must not be kept across an add.
  std::vector<tChoice> _choices;
  // Has a meaning only while _hasSelection is nonzero. The initial 0 does not say that the first
  // choice is selected, and SelectChoice leaves the old number here when it clears the flag.
  std::uint32_t _selectedIndex = 0;
};

}  // namespace nQWDPCX100
