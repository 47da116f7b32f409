#pragma once

/// The registry stand-in: read-only keys of typed values. It is read from the file "registry" under
/// homeFolder() when there is one, else from the one installed in dataFolder(), anew on every read, so that
/// a change shows at once. Key paths and value names ignore case; a leading "HKEY_LOCAL_MACHINE\" is
/// optional and "/" may stand for "\".

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nOS {

enum class tRegistryType { string, dword, other };

struct tRegistryValue {
  tRegistryType type = tRegistryType::other;
  std::u16string text;              ///< a string
  std::uint32_t dword = 0;          ///< a DWORD
  std::vector<std::uint8_t> bytes;  ///< the stored form: UTF-16 units with a terminator, 4 bytes, or raw
};

enum class tRegistryRead { found, noKey, noValue };

tRegistryRead readRegistryValue(std::string_view key, std::string_view name, tRegistryValue& value);

/// The file that readRegistryValue reads now.
std::filesystem::path registryFile();

}  // namespace nOS
