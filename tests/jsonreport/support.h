#pragma once

#include <memory>
#include <string>

#include "qwjlt/tErrorTextRecord.h"
#include "qwmerc/strings/stringPacks.h"

namespace nJsonReport {

/// A string pack of the broker class, deleted with the pointer.
using tPack = std::unique_ptr<nQWMERC100::iStringResource, void (*)(nQWMERC100::iStringResource*)>;
tPack pack(const char* className);

std::string utf8(const std::u16string& text);
/// The record's text, or "" without one.
std::string textOf(const nQWJLT100::tErrorTextRecord& record);
/// Writes the registry stand-in of the test: the shared folder and, after it, `more` lines.
void writeRegistry(const std::string& sharedFolder, const std::string& more = "");

}  // namespace nJsonReport
