#pragma once
// A settings store held in memory: the tests' store, and the one quillon-cli
// falls back on when it is built without the platform layer.

#include "playerdata/vlmSettingsStore.h"

#include <map>
#include <memory>
#include <variant>

class vlmMemorySettingsStore : public vlmSettingsStore {
public:
    using Value = std::variant<std::uint32_t, std::string, std::vector<unsigned char>>;

    vlmMemorySettingsStore();
    ~vlmMemorySettingsStore() override;

    bool KeyExists(const vlmSettingsKey& key) const override;
    bool CreateKey(const vlmSettingsKey& key) override;
    bool DeleteKey(const vlmSettingsKey& key) override;
    std::vector<std::string> SubKeys(const vlmSettingsKey& key) const override;
    std::optional<std::uint32_t> ReadNumber(const vlmSettingsKey& key,
                                            const std::string& name) const override;
    std::optional<std::string> ReadText(const vlmSettingsKey& key, const std::string& name,
                                        std::size_t maxSize) const override;
    std::optional<std::vector<unsigned char>> ReadBytes(const vlmSettingsKey& key,
                                                        const std::string& name,
                                                        std::size_t maxSize) const override;
    bool WriteNumber(const vlmSettingsKey& key, const std::string& name,
                     std::uint32_t value) override;
    bool WriteText(const vlmSettingsKey& key, const std::string& name,
                   const std::string& value) override;
    bool WriteBytes(const vlmSettingsKey& key, const std::string& name,
                    const std::vector<unsigned char>& value) override;

    // The raw value, for tests that look at what was stored.
    const Value* Find(const vlmSettingsKey& key, const std::string& name) const;
    // Every value name of a key.
    std::vector<std::string> ValueNames(const vlmSettingsKey& key) const;

private:
    struct Node {
        std::map<std::string, std::unique_ptr<Node>> keys;
        std::map<std::string, Value> values;
    };
    const Node* Walk(const vlmSettingsKey& key) const;
    Node* Make(const vlmSettingsKey& key);

    Node root_;
};
