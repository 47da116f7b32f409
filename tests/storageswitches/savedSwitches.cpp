// What a save of switches on this machine's configuration store runs: the carrier's synchronizer from the
// simulated switch library, the library's storage-state check of switch devices and the readers' rules.

#include "switchFixture.h"

namespace {

using namespace nTest;
using tStrings = std::vector<tString>;

// An empty result alone does not tell an empty list from a failed read, so the tests go on to
// check the status. Writers can be passed too, since they also read.
tStrings cardListOf(const tStorageSessionReaderWithLock& reader, const tSSGUID& carrier, tStatus2& status) {
  tStrings cards;
  reader.getAttributeStringVtr(carrier, 12119, cards, status);
  return cards;
}

// The second card moves from slot 2 to slot 4. During the save the synchronizer writes the
// carrier's card list, and that edit has to be stored together with the move, not by a later save.
TEST_F(SwitchStore, SavingAMovedCardRunsTheCarriersSynchronizerWhoseEditIsStoredInTheSameSave) {
  tStatus2 status;
  const tSwitchNames names = buildAndSave(status);
  ASSERT_EQ(status.code, 0);
  {
    tStorageSessionWriterWithLock writer(session, status);
    const tSwitchObjects stored = names.find(writer, status);
    // A new carrier is not yet known to the hardware configuration, so the first save synchronized none.
    EXPECT_EQ(cardListOf(writer, stored.carrier, status), tStrings());
    writer.setAttributeU32(stored.secondCard, 12122, 4, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.code;
  }
  // The checks go through a reopened session, so that they see what was stored and not what the
  // saving session still held.
  reopen(status);
  tStorageSessionReaderWithLock reader(session, status);
  // A card is named after its carrier and slot: the moved card now answers to the new name.
  const std::u16string carrier = names.carrier.str();
  // The name kept from the set-up ends in /2 and would find nothing now, so the look-up is given
  // the name for slot 4.
  const tSwitchObjects stored =
      tSwitchNames{names.carrier, names.device, names.firstCard, tString(carrier + u"/4")}.find(reader,
                                                                                                status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(cardListOf(reader, stored.carrier, status),
            (tStrings{tString(carrier + u"/1"), tString(carrier + u"/4")}));
  EXPECT_EQ(reader.getAttributeU32(stored.secondCard, 12122, status), 4u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(SwitchStore, ASynchronizerThatRaisesFailsTheSaveAndNothingIsWritten) {
  tStatus2 status;
  const tSwitchNames names = buildAndSave(status);
  ASSERT_EQ(status.code, 0);
  {
    tStorageSessionWriterWithLock writer(session, status);
    const tSwitchObjects stored = names.find(writer, status);
    // This move is valid by itself. It is there to show that one refused card keeps the whole save
    // from being written.
    writer.setAttributeU32(stored.firstCard, 12122, 3, status);
    // The carrier has four slots: the synchronizer refuses the ninth before the card's own check runs.
    writer.setAttributeU32(stored.secondCard, 12122, 9, status);
    // Starts as a copy, so an error of the edits above would surface in the check, while the
    // original stays usable for reopening and reading.
    tStatus2 saving = status;
    writer.save(saving);
    EXPECT_EQ(saving.code, -201363);
  }
  reopen(status);
  tStorageSessionReaderWithLock reader(session, status);
  const tSwitchObjects stored = names.find(reader, status);
  // Both cards are back at slots 1 and 2: neither the valid 3 nor the refused 9 was stored.
  EXPECT_EQ(reader.getAttributeU32(stored.firstCard, 12122, status), 1u);
  EXPECT_EQ(reader.getAttributeU32(stored.secondCard, 12122, status), 2u);
  EXPECT_EQ(cardListOf(reader, stored.carrier, status), tStrings());
  EXPECT_EQ(status.code, 0);
}

TEST_F(SwitchStore, TheStorageStateCheckNamedByTheSwitchClassFailsTheSaveWithItsFinding) {
  tStatus2 saving;
  buildAndSave(saving, u"2-Wire 8x1");
  EXPECT_EQ(saving.code, -201362);
  tStatus2 status;
  reopen(status);
  tStorageSessionReaderWithLock reader(session, status);
  // All three classes are collected into one list. Its being empty shows that the carrier and the
  // cards were held back too, not just the device that failed its check.
  std::vector<tSSGUID> stored;
  for (tStorageClass storageClass :
       {tStorageClass::TrellixCarrier, tStorageClass::TrellixDevice, tStorageClass::TrellixCard})
    reader.appendObjectsForStorageClass(storageClass, stored, status);
  EXPECT_TRUE(stored.empty());
  EXPECT_EQ(status.code, 0);
}

TEST_F(SwitchStore, ACardsRulesRefuseTheSaveWithTheirFindings) {
  // A case with a text sets a string attribute and ignores the number; a null text means that the
  // number is set. Valid slots run from 1 to 4, so 0 and 5 give -201360, while 1 is valid but held
  // by the first card and gives -201033.
  const struct {
    const char* rule;
    tAttributeID attribute;
    std::uint32_t value;
    const char16_t* text;
    tStatusCode expected;
  } cases[] = {
      {"topology not offered by the card's class", 6461, 0, u"3-Wire 4x1", -201356},
      {"slot 0", 12122, 0, nullptr, -201360},
      {"slot beyond the carrier's four", 12122, 5, nullptr, -201360},
      {"slot taken by the other card", 12122, 1, nullptr, -201033},
      {"no carrier of that name", 12121, 0, u"Nowhere", -201235},
  };
  // Each round builds the same switches under the same names and never gets them stored, so the
  // rounds do not clash with each other.
  for (const auto& each : cases) {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(session, status);
    const tSwitchObjects made = build(writer, status);
    if (each.text) {
      writer.setAttributeString(made.secondCard, each.attribute, tString(each.text), status);
      // The switch device wants its cards to share its topology and its carrier.
      writer.setAttributeString(made.firstCard, each.attribute, tString(each.text), status);
      // The device holds a topology of its own. All three objects have to agree, or the finding
      // could be about the mismatch instead of the card's class.
      if (each.attribute == 6461) writer.setAttributeString(made.device, 6461, tString(each.text), status);
    } else {
      writer.setAttributeU32(made.secondCard, each.attribute, each.value, status);
    }
    ASSERT_EQ(status.code, 0) << each.rule;
    writer.save(status);
    EXPECT_EQ(status.code, each.expected) << each.rule;
    writer.revert(status);
  }
}

TEST_F(SwitchStore, AnUnknownSwitchProductFailsTheSaveWithTheReasonOfTheClassLookUp) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session, status);
  const tSwitchObjects made = build(writer, status);
  writer.setAttributeString(made.device, 12124, tString(u"SW-0000"), status);
  ASSERT_EQ(status.code, 0);
  // The reason is a finding of the check, which itself did not fail.
  tStatus2 reason;
  EXPECT_EQ(writer.isInIllegalState(made.device, reason, status), 1u);
  EXPECT_EQ(reason.code, -201057);
  EXPECT_EQ(status.code, 0);
  // The save turns the reason found by the check into its own failure, with the same code.
  writer.save(status);
  EXPECT_EQ(status.code, -201057);
}

TEST_F(SwitchStore, ACardOrDeviceSimulatedOtherwiseThanWhatItBelongsToIsIllegal) {
  const struct {
    const char* object;
    // A pointer to a member, because the objects are built anew in each round and their GUIDs are
    // not known when the table is made.
    tSSGUID tSwitchObjects::*member;
  } cases[] = {{"device against its carrier", &tSwitchObjects::device},
               {"card against its device", &tSwitchObjects::secondCard}};
  for (const auto& each : cases) {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(session, status);
    const tSwitchObjects made = build(writer, status);
    const tSSGUID& object = made.*each.member;
    // Checked once before the change, so that the finding below can only come from the one
    // attribute edited in between.
    tStatus2 reason;
    EXPECT_EQ(writer.isInIllegalState(object, reason, status), 0u) << each.object;
    // The carrier is simulated; the object alone now says it is not.
    writer.setAttributeU32(object, 12126, 0, status);
    EXPECT_EQ(writer.isInIllegalState(object, reason, status), 1u) << each.object;
    EXPECT_EQ(reason.code, -201358) << each.object;
    EXPECT_EQ(status.code, 0) << each.object;
    writer.save(status);
    EXPECT_EQ(status.code, -201358) << each.object;
    writer.revert(status);
  }
}

// A carrier's children are its switch devices, not the cards. The first card now belongs to no
// device, but the device is still listed, once, and keeps its parent.
TEST_F(SwitchStore, ACardThatNamesNoDeviceLeavesOnlyItselfOutOfTheCarriersChildren) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session, status);
  const tSwitchObjects made = build(writer, status);
  writer.setAttributeString(made.firstCard, 12120, tString(u"Nobody"), status);
  std::vector<tSSGUID> children;
  writer.getChildren(made.carrier, children, status);
  EXPECT_EQ(children, std::vector<tSSGUID>{made.device});
  tSSGUID parent;
  writer.getParent(made.firstCard, parent, status);
  // A device name that leads nowhere gives a null parent and no error.
  EXPECT_TRUE(parent.isNull());
  writer.getParent(made.device, parent, status);
  EXPECT_EQ(parent, made.carrier);
  EXPECT_EQ(status.code, 0);
}

}  // namespace

namespace {

using namespace nTest;

/// A bag of attribute IDs and values.
template <class... Values>
tPropertyBag bagOf(std::pair<tAttributeID, Values>... entries) {
  // The C++ type of each entry decides the kind of value stored, so a slot has to be an unsigned
  // 32-bit number and a name a tString. One test below passes a number for a list of strings to
  // get the wrong kind on purpose.
  tStatus2 status;
  tPropertyBag bag;
  (bag.setValue(entries.first, nQWAVL100::tValue<Values>(entries.second), status), ...);
  return bag;
}

TEST(SwitchMatching, ACardThatCannotBeReadLeavesOnlyItselfOutOfItsCarriersSlots) {
  tStatus2 status;
  // Two stores in memory under different GUIDs, so that source and destination are separate
  // sessions and a writer can be open on each at the same time.
  tInMemoryStorageURL sourceURL(tSSGUID{81}, u"127.0.0.1", status),
      destinationURL(tSSGUID{82}, u"127.0.0.1", status);
  iStorageSession* source = tBroker::getSession(sourceURL, status);
  iStorageSession* destination = tBroker::getSession(destinationURL, status);
  ASSERT_EQ(status.code, 0);
  const auto carrier = [](const char16_t* name) {
    return bagOf(std::pair{9553, tString(name)}, std::pair{1585, tString(u"PXI-2800")},
                 std::pair{10688, kCarrierProduct});
  };
  // The slot becomes one digit of the name, so 2 on Frame1 gives Frame1/2. This works for slots 0
  // to 9 only.
  const auto card = [](const char16_t* carrierName, std::uint32_t slot) {
    return bagOf(std::pair{12128, tString(std::u16string(carrierName) + u"/" + char16_t(u'0' + slot))},
                 std::pair{12121, tString(carrierName)}, std::pair{12122, slot},
                 std::pair{12124, tString(u"PXI-2810")});
  };
  {
    tStorageSessionWriterWithLock from(source, status);
    tStorageSessionWriterWithLock into(destination, status);
    const tSSGUID own = from.addObject(tStorageClass::TrellixCarrier, carrier(u"Frame1"), status);
    from.addObject(tStorageClass::TrellixCard, card(u"Frame1", 2), status);
    from.addObject(tStorageClass::TrellixCard, card(u"Frame1", 4), status);
    // Cards without a product type are skipped, wherever they are listed, and the others still count.
    for (std::uint32_t slot : {1u, 3u})
      from.addObject(tStorageClass::TrellixCard,
                     bagOf(std::pair{12128, tString(u"Frame1/" + std::u16string(1, char16_t(u'0' + slot)))},
                           std::pair{12121, tString(u"Frame1")}, std::pair{12122, slot}),
                     status);
    // Frame9 has another name but the same products in slots 2 and 4, which is enough to match. If
    // the unreadable cards in slots 1 and 3 counted, the source would fill four slots and nothing
    // would match.
    const tSSGUID theirs = into.addObject(tStorageClass::TrellixCarrier, carrier(u"Frame9"), status);
    into.addObject(tStorageClass::TrellixCard, card(u"Frame9", 2), status);
    into.addObject(tStorageClass::TrellixCard, card(u"Frame9", 4), status);
    // A carrier whose cards fill other slots does not match.
    into.addObject(tStorageClass::TrellixCarrier, carrier(u"Frame8"), status);
    into.addObject(tStorageClass::TrellixCard, card(u"Frame8", 2), status);
    ASSERT_EQ(status.code, 0);
    tGUIDList matches;
    tSSGUID chosen;
    from.getMatchingObjectsInDestination(own, tDefaultMatchSelectionContext{0}, into, matches, chosen,
                                         status);
    EXPECT_EQ(matches, tGUIDList{theirs});
    EXPECT_EQ(chosen, theirs);
    EXPECT_EQ(status.code, 0);
  }
  // Both writers ended with the block above; the sessions may be released only after that.
  tBroker::releaseSession(source, status);
  tBroker::releaseSession(destination, status);
}

// The carrier's card list is stored as the number 3. Adding accepts it, and only the check that
// reads it as a list of strings finds the trouble.
TEST(SwitchMatching, ACardListOfTheWrongKindMakesTheCarrierIllegalWithTheReadsCode) {
  tStatus2 status;
  tInMemoryStorageURL url(tSSGUID{83}, u"127.0.0.1", status);
  iStorageSession* session = tBroker::getSession(url, status);
  {
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID carrier =
        writer.addObject(tStorageClass::TrellixCarrier,
                         bagOf(std::pair{9553, tString(u"Frame1")}, std::pair{1585, tString(u"PXI-2800")},
                               std::pair{10688, kCarrierProduct}, std::pair{12119, std::uint32_t{3}}),
                         status);
    ASSERT_EQ(status.code, 0);
    tStatus2 reading;
    std::vector<tString> cards;
    writer.getAttributeStringVtr(carrier, 12119, cards, reading);
    // Code -201266 would mean that the attribute is absent, which is a different case. Ruling it
    // out makes sure that the check below reports the wrong kind.
    ASSERT_TRUE(reading.isFatal());
    ASSERT_NE(reading.code, -201266);
    tStatus2 reason;
    EXPECT_EQ(writer.isInIllegalStateForDestination(carrier, writer, reason, status), 1u);
    // Compared with the code of the direct read, not with a fixed number: the check has to pass on
    // the reason as it got it.
    EXPECT_EQ(reason.code, reading.code);
    EXPECT_EQ(status.code, 0);
  }
  tBroker::releaseSession(session, status);
}

}  // namespace
