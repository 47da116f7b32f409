// Item identifiers, their enumerator and the conflict objects, as the explorer uses them.

#include "explorer.h"
#include "qwdpcx/tConflictChoice.h"
#include "qwdpcx/tConflictInfo.h"

namespace {

using namespace nTest;

// The two numbers fill only the first field of their GUIDs and the rest stays zero. A null
// location stays null while u"" becomes an allocated empty text, a difference that the comparison
// and copy tests rely on.
tQWIM identifier(std::uint32_t kind, std::uint32_t object, const char16_t* location = nullptr,
                 std::int32_t qualifier = 0) {
  tQWIM made;
  made.record.providerID = tSSGUID{kind};
  made.record.objectID = tSSGUID{object};
  made.record.location = location ? movraSysAllocString(location) : nullptr;
  made.record.qualifier = qualifier;
  return made;
}

// The expected values are exactly -1, 0 and 1. Kind outranks object: (1, 9) sorts before (2, 0)
// although 9 is greater than 0. Texts compare by character before length, so "b" follows "abc",
// and the qualifier is signed, so -5 precedes 3.
TEST(Identifiers, CompareByKindObjectLocationAndQualifier) {
  const struct {
    tQWIM a, b;
    std::int32_t order;
  } cases[] = {
      {tQWIM(), tQWIM(), 0},
      {identifier(1, 9), identifier(2, 0), -1},
      {identifier(1, 2), identifier(1, 1), 1},
      {identifier(1, 1), identifier(1, 1, u"host"), -1},  // no text sorts before a text
      {identifier(1, 1, u""), identifier(1, 1), 0},
      {identifier(1, 1, u"ab"), identifier(1, 1, u"abc"), -1},
      {identifier(1, 1, u"b"), identifier(1, 1, u"abc"), 1},
      {identifier(1, 1, nullptr, -5), identifier(1, 1, nullptr, 3), -1},
  };
  // Each pair is also compared the other way round, which must give the negated order.
  for (const auto& [a, b, order] : cases) {
    EXPECT_EQ(QWIMCompare(a.record, b.record), order);
    EXPECT_EQ(QWIMCompare(b.record, a.record), -order);
  }
}

TEST(Identifiers, CopiesOwnTheirTextsAndChildrenAndACopyOntoItselfChangesNothing) {
  tQWIM source = identifier(1, 2, u"remote");
  source.record.childCount = 2;
  source.record.children = static_cast<tSSGUID*>(movraTaskMemAlloc(2 * sizeof(tSSGUID)));
  source.record.children[0] = tSSGUID{7};
  source.record.children[1] = tSSGUID{8};
  tQWIM copy(source);
  // Different pointers show that the text was duplicated and not shared between two records.
  EXPECT_NE(copy.record.location, source.record.location);
  EXPECT_EQ(std::u16string(copy.record.location), u"remote");
  // The length is asked of the string itself, so the copy must be a counted string like its
  // source, not just characters up to a terminator.
  EXPECT_EQ(movraSysStringLen(copy.record.location), 6u);
  ASSERT_EQ(copy.record.childCount, 2u);
  EXPECT_EQ(copy.record.children[1], tSSGUID{8});
  // A copy that cleared its target before reading the source would lose the text and children
  // here.
  QWIMCopy(copy.record, copy.record);
  EXPECT_EQ(std::u16string(copy.record.location), u"remote");
  EXPECT_EQ(copy.record.children[0], tSSGUID{7});
  // An empty text is no location.
  tQWIM empty = identifier(1, 2, u"");
  // The target still holds a text and two children, so this also shows that a copy replaces old
  // contents instead of merging with them.
  QWIMCopy(copy.record, empty.record);
  EXPECT_EQ(copy.record.location, nullptr);
  EXPECT_EQ(copy.record.children, nullptr);
  EXPECT_EQ(copy.record.size, 72u);
}

TEST(Identifiers, TheEnumeratorHandsOutSkipsResetsAndClones) {
  tEnumQWIM* enumerator = tEnumQWIM::createInstance({identifier(1, 1), identifier(1, 2), identifier(1, 3)});
  QWIM records[3];
  // These are plain records and not tQWIM objects, so they are initialised by hand before Next
  // writes into them and cleaned up by hand at the end.
  for (QWIM& record : records) QWIMInit(record);
  std::uint32_t fetched = 9;
  EXPECT_EQ(enumerator->Next(2, records, &fetched), 0);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(records[1].objectID, tSSGUID{2});
  IEnumQWIM* clone = nullptr;
  // Two of three items have been handed out, so the clone starts with only the third ahead of it.
  ASSERT_EQ(enumerator->Clone(&clone), 0);
  EXPECT_EQ(enumerator->Next(3, records, &fetched), 0);  // fewer than asked is still a success
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(enumerator->Next(1, records, &fetched), 1);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(enumerator->Reset(), 0);
  // Skipping 5 of 3 items reports 1 and leaves the position at the end, so the next call finds
  // nothing.
  EXPECT_EQ(enumerator->Skip(5), 1);
  EXPECT_EQ(enumerator->Next(1, records, &fetched), 1);
  // The clone went on from where it was made, and enumQWIMToVtr leaves it at its start.
  std::vector<tQWIM> rest;
  enumQWIMToVtr(clone, rest);
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].record.objectID, tSSGUID{3});
  // Object 1 and not 3 comes out: the clone holds the whole list, not just the part that was ahead
  // of it.
  EXPECT_EQ(clone->Next(1, records, &fetched), 0);
  EXPECT_EQ(records[0].objectID, tSSGUID{1});
  // The pointer starts out non-null, so the check below proves that a refused query writes null.
  void* asked = &asked;
  EXPECT_EQ(clone->QueryInterface(kIIDConflict, &asked), static_cast<tResult>(0x80004002));
  EXPECT_EQ(asked, nullptr);
  for (QWIM& record : records) QWIMCleanup(record);
  EXPECT_EQ(clone->Release(), 0u);
  EXPECT_EQ(enumerator->Release(), 0u);
}

TEST(Conflicts, AChoiceIsSelectedByItsIdentifierAndIndexesOutsideTheListAreRefused) {
  const tQWIM item = identifier(1, 1);
  auto* conflict = new tConflictChoice(tConflictFields{item.record, 1, {}, {}, 1, {}});
  IpcConflictChoice* choice = nullptr;
  ASSERT_EQ(conflict->QueryInterface(kIIDConflictChoice, reinterpret_cast<void**>(&choice)), 0);
  const tQWIM first = identifier(2, 5), second = identifier(2, 6);
  EXPECT_EQ(choice->AddChoice(&first.record, nullptr, 11, 3), 0);
  EXPECT_EQ(choice->AddChoice(&second.record, u"Rack", 12, 1), 0);
  // The refused entry is not added either: the list keeps two entries, and index 2 counts as
  // outside below.
  EXPECT_EQ(choice->AddChoice(nullptr, u"none", 0, 0), static_cast<tResult>(0x80004003));
  std::uint32_t index = 0;
  // Having no selection is a success with an index of all ones, and outputs that the caller does
  // not want may be null.
  EXPECT_EQ(choice->GetSelectedChoice(&index, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(index, 0xFFFFFFFFu);
  EXPECT_EQ(choice->IsUnresolved(), 1u);
  EXPECT_EQ(choice->SelectChoice(&second.record, 0), 0);
  tAutomationString name = nullptr;
  std::uint64_t icon = 0;
  EXPECT_EQ(choice->GetSelectedChoice(&index, nullptr, &name, &icon, nullptr), 0);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(std::u16string(name), u"Rack");
  EXPECT_EQ(icon, 12u);
  // The returned name belongs to the caller and is freed before the variable is reused for the
  // next call.
  movraSysFreeString(name);
  EXPECT_EQ(choice->GetChoice(0, nullptr, &name, nullptr, nullptr), 0);
  EXPECT_EQ(name, nullptr);  // an empty name is no text
  // With two entries the valid indexes are 0 and 1, so these are the nearest values on either
  // side.
  for (const std::int32_t outside : {-1, 2})
    EXPECT_EQ(choice->GetChoice(outside, nullptr, nullptr, nullptr, nullptr),
              static_cast<tResult>(0x80070057));
  EXPECT_EQ(choice->SelectChoice(&second.record, 1), static_cast<tResult>(0x80070057));
  const tQWIM unknown = identifier(2, 7);
  EXPECT_EQ(choice->SelectChoice(&unknown.record, 0), 0);
  EXPECT_EQ(choice->IsUnresolved(), 1u);  // a choice that names no entry clears the selection

  iMovraConflictChoice* inside = nullptr;
  ASSERT_EQ(choice->QueryInterface(kIIDMovraConflictChoice, reinterpret_cast<void**>(&inside)), 0);
  tStatus2 status;
  std::uint32_t code = 9;
  inside->getChoiceSecondCode(0, code, status);
  EXPECT_EQ(code, 0u);
  // The inner interface reports an index outside the list through the status, where GetChoice
  // returns an error.
  inside->getChoiceSecondCode(2, code, status);
  EXPECT_EQ(status.code, -50150);
  // Both interfaces share one reference count, so this release is needed for the last one to reach
  // 0.
  inside->Release();
  EXPECT_EQ(choice->Release(), 0u);  // the creator's one reference came with the first query
}

TEST(Conflicts, AnInformationAnswersOnlyTheSharedInterfaces) {
  const tQWIM item = identifier(1, 1);
  tStatus2 reason;
  nQWKVRF100::raise(reason, -201160);
  auto* info = new tConflictInfo(tConflictFields{item.record, 2, {}, {}, 5, reason});
  void* asked = &asked;
  EXPECT_EQ(info->QueryInterface(kIIDConflictChoice, &asked), static_cast<tResult>(0x80004002));
  EXPECT_EQ(asked, nullptr);
  EXPECT_EQ(info->QueryInterface(kIIDConflict, nullptr), static_cast<tResult>(0x80004003));
  iMovraConflict* inside = nullptr;
  ASSERT_EQ(info->QueryInterface(kIIDMovraConflict, reinterpret_cast<void**>(&inside)), 0);
  tStatus2 kept;
  inside->getStatus(kept);
  EXPECT_EQ(kept.code, -201160);
  // The two refused queries above took no reference, so releasing the single successful one brings
  // the count to 0.
  EXPECT_EQ(inside->Release(), 0u);
}

}  // namespace
