// The settings file can hold anything a user, another program or a broken
// disk put there: the check of its lines must answer for any bytes.
#include "platform/vlmIniFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)vlmIniFileDamage(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
