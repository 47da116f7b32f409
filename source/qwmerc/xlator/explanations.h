#pragma once

/// The built-in translator "qwxlator_default": the static description of a status code from the status
/// explanation files in the shared folder's "errors" folder, one sub-folder per language, in the tag format
/// of the error-text files. A language that lacks the code, or fails, falls back to English. Every look-up
/// reads the files anew.

#include <cstdint>
#include <string>

#include "qwjlt/TextBuffer.h"
#include "qwmerc/xlator/Xlator.h"

namespace nQWKVRF100::nQWAOSK000 {
struct tDirectoryEntry;
}

namespace nQWKVRF100::qwxlator {

/// The getStaticDesc of "qwxlator_default": the explanation in UTF-8 from `allocator`, or null; -52006 when
/// no file defines the code, in the language or in English.
char* defaultGetStaticDesc(Xlator* table, std::int32_t code, tLanguageWord language, tAllocator allocator,
                           void* context, tErrorTextRecord* record);

/// The shared folder followed by "\errors".
void getExplanationFolder(TextBuffer& folder, tErrorTextRecord& record);
/// Replaces `text` with the explanation of `code` in its code page, when a file of the language folder or
/// of the explanation folder defines it.
void findExplanation(const TextBuffer& explanationFolder, std::int32_t code, std::uint32_t languageIndex,
                     TextBuffer& text, tErrorTextRecord& record);
void searchExplanationFolder(const char* folder, std::int32_t code, TextBuffer& text,
                             tErrorTextRecord& record);
void readExplanationFile(const nQWAOSK000::tDirectoryEntry& entry, std::int32_t code, TextBuffer& text,
                         tErrorTextRecord& record);

/// "English" to "ChineseS"; "" and -52005 for an index above 5.
const char* getLanguageFolderName(std::uint32_t languageIndex, tErrorTextRecord& record);
/// The code-page selector of the language (1 to 6); 1 and -52005 for an index above 5.
std::uint32_t getCodePageSelector(std::uint32_t languageIndex, tErrorTextRecord& record);

/// 0, -52027 when the text is not valid in the selector's code page, or -52000 without memory. ASCII text
/// is copied as it is.
std::int32_t convertMultiByteToUTF8(const TextBuffer& text, std::uint32_t selector, TextBuffer& output);
/// The same, raising a failure into the record.
void convertToUTF8(const TextBuffer& text, std::uint32_t selector, TextBuffer& output,
                   tErrorTextRecord& record);

/// Appends "internal_error" {"api": "errno", "code", "string"} and returns the position behind it.
char* appendErrnoError(char* position, int error, const nQWJLT100::tJSONGrowContext& grow);

}  // namespace nQWKVRF100::qwxlator
