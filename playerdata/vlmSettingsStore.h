#pragma once
// The per-user settings tree: keys named by paths, holding named values of
// three kinds (32-bit numbers, texts, raw bytes). Players and games are keys
// named with their names, and those names may hold any character, so a key is
// a list of segments rather than one string with separators in it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using vlmSettingsKey = std::vector<std::string>;

class vlmSettingsStore {
public:
    virtual ~vlmSettingsStore() = default;

    virtual bool KeyExists(const vlmSettingsKey& key) const = 0;
    // An existing key is fine. False when the key cannot be made.
    virtual bool CreateKey(const vlmSettingsKey& key) = 0;
    // Removes the key with all its subkeys and values.
    virtual bool DeleteKey(const vlmSettingsKey& key) = 0;
    // Names of the direct subkeys, in the store's enumeration order.
    virtual std::vector<std::string> SubKeys(const vlmSettingsKey& key) const = 0;

    // Nothing when the value is missing or of another kind. A text or byte
    // value longer than `maxSize` is not read at all (texts count their
    // terminating zero, as the fields that receive them do).
    virtual std::optional<std::uint32_t> ReadNumber(const vlmSettingsKey& key,
                                                    const std::string& name) const = 0;
    virtual std::optional<std::string> ReadText(const vlmSettingsKey& key, const std::string& name,
                                                std::size_t maxSize) const = 0;
    virtual std::optional<std::vector<unsigned char>>
    ReadBytes(const vlmSettingsKey& key, const std::string& name, std::size_t maxSize) const = 0;

    // Writing creates the key when needed. False when the store refuses.
    virtual bool WriteNumber(const vlmSettingsKey& key, const std::string& name,
                             std::uint32_t value) = 0;
    virtual bool WriteText(const vlmSettingsKey& key, const std::string& name,
                           const std::string& value) = 0;
    virtual bool WriteBytes(const vlmSettingsKey& key, const std::string& name,
                            const std::vector<unsigned char>& value) = 0;

    // Makes the writes so far last (a store kept in a file writes it now).
    // False when they could not be kept, with the place and the system's
    // reason in `why`.
    virtual bool Commit(std::string* why = nullptr) {
        (void)why;
        return true;
    }
};
