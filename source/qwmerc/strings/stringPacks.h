#pragma once

/// The string packs by name and language code, their creation, and the small look-ups that every
/// report shares: auxiliary terms, the registry switches, the device name of a GUID, and the conversions
/// between wide text and UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

#include "qwmel/interfaces/iItemAdder.h"
#include "qwmerc/strings/iStringResource.h"
#include "qwobku/tGUID.h"

namespace nQWMERC100 {

/// The broker class name of the pack for a language code. The C and .NET flavours have English packs
/// only; the graphical flavour (and flavours 0 and 4 to 15) has one per language, English for a language
/// byte that names none.
std::string getStringPackClassName(tLanguageCode code);
/// The language code of a pack's class name, exactly as written; 6 for any other name.
tLanguageCode getLanguageCodeForStringPack(std::string_view className);

/// The broker's class of a pack's name. The packs are another library's classes: when the broker does not
/// know the name, that library is loaded (once in the process, and kept) and the name looked up again.
nQWOBK100::tClass findStringPackClass(std::string_view className, nQWOBK100::tLongStatus& status);
/// A new pack of the class, or null: -89000 when the object is not a string resource (it is deleted),
/// the broker's code when the class makes no object. The caller deletes the pack through its class.
iStringResource* createStringResource(const nQWOBK100::tClass& type, nQWOBK100::tLongStatus& status);
/// Deletes a pack through its own class; failures are ignored.
void deleteStringResource(iStringResource* resource);

/// Hands the text of term `term` (empty when the pack has none) to the adder, once. Nothing at all with a
/// null resource or a status that holds an error.
void getAuxiliaryTermStringFromStringResource(const iStringResource* resource, tAuxiliaryTerm term,
                                              nQWDPAI100::iItemAdder<const char16_t*>& adder,
                                              tStatus2& status);

/// Collects the texts that it is handed, one after the other.
class tTextCollector : public nQWDPAI100::iItemAdder<const char16_t*> {
 public:
  void add(const char16_t* const& item, tStatus2& status) override;
  std::u16string text;
};

/// 1 when the value `name` of the machine key `key` exists and its data fits 1023 bytes, else 0. The
/// status is not touched.
std::uint32_t isRegistryValuePresent(const char* key, const char* name, const tStatus2& status);

/// Appends the configured name of the device with `guid`, or term 9 when no device can be named; a
/// failed look-up shows only as that term.
void appendDeviceNameForGUID(const nQWOBK100::tGUID& guid, const iStringResource* resource, tStatus2& status,
                             std::u16string& output);

/// Replace `output`; a failure merges its code, component, file and line into the status.
void convertWideStringToUTF8(std::u16string_view input, std::string& output, tStatus2& status);
void convertUTF8ToWideString(std::string_view input, std::u16string& output, tStatus2& status);

}  // namespace nQWMERC100
