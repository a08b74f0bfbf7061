/*
 * Keeps settings as a tree of nodes in memory, each holding named child keys and typed values, so
 * they last no longer than the object. Lookups go through Walk, which creates nothing and gives
 * null for a key that is not there. Writes go through Make, which adds each missing level on the
 * way, so a value can be written without creating its key first. The typed readers return copies,
 * or nothing when the value is absent, of another type or too large.
 */
#include "playerdata/vlmMemorySettingsStore.h"

vlmMemorySettingsStore::vlmMemorySettingsStore() = default;
vlmMemorySettingsStore::~vlmMemorySettingsStore() = default;

// An empty key gives the root. The pointer leads into the tree and must not be used after that key
// or one above it is deleted.
const vlmMemorySettingsStore::Node* vlmMemorySettingsStore::Walk(const vlmSettingsKey& key) const {
    const Node* node = &root_;
    for (const std::string& segment : key) {
        auto it = node->keys.find(segment);
        if (it == node->keys.end()) return nullptr;
        node = it->second.get();
    }
    return node;
}

vlmMemorySettingsStore::Node* vlmMemorySettingsStore::Make(const vlmSettingsKey& key) {
    Node* node = &root_;
    for (const std::string& segment : key) {
        auto& child = node->keys[segment];
        // Looking up a new segment has just added an empty pointer for it; a node that exists is
        // kept with its values.
        if (!child) child = std::make_unique<Node>();
        node = child.get();
    }
    return node;
}

bool vlmMemorySettingsStore::KeyExists(const vlmSettingsKey& key) const {
    return Walk(key) != nullptr;
}

// Also succeeds for a key that exists, leaving its contents alone.
bool vlmMemorySettingsStore::CreateKey(const vlmSettingsKey& key) {
    return Make(key) != nullptr;
}

bool vlmMemorySettingsStore::DeleteKey(const vlmSettingsKey& key) {
    // The root cannot be deleted, and the iterator arithmetic and back() below need at least one
    // segment.
    if (key.empty()) return false;
    vlmSettingsKey parentKey(key.begin(), key.end() - 1);
    // Walk is used rather than Make so that a missing parent is not created. The cast only removes
    // the const that Walk adds, as this method may change the tree.
    Node* parent = const_cast<Node*>(Walk(parentKey));
    return parent && parent->keys.erase(key.back()) > 0;
}

// A missing key and one without subkeys both give an empty list; KeyExists tells them apart.
std::vector<std::string> vlmMemorySettingsStore::SubKeys(const vlmSettingsKey& key) const {
    std::vector<std::string> names;
    if (const Node* node = Walk(key))
        for (const auto& [name, child] : node->keys) names.push_back(name);
    return names;
}

const vlmMemorySettingsStore::Value* vlmMemorySettingsStore::Find(const vlmSettingsKey& key,
                                                                  const std::string& name) const {
    const Node* node = Walk(key);
    if (!node) return nullptr;
    auto it = node->values.find(name);
    return it == node->values.end() ? nullptr : &it->second;
}

std::vector<std::string> vlmMemorySettingsStore::ValueNames(const vlmSettingsKey& key) const {
    std::vector<std::string> names;
    if (const Node* node = Walk(key))
        for (const auto& [name, value] : node->values) names.push_back(name);
    return names;
}

std::optional<std::uint32_t> vlmMemorySettingsStore::ReadNumber(const vlmSettingsKey& key,
                                                                const std::string& name) const {
    const Value* v = Find(key, name);
    // Nothing is converted between types: "5" written as text is not found as a number.
    if (!v || !std::holds_alternative<std::uint32_t>(*v)) return std::nullopt;
    return std::get<std::uint32_t>(*v);
}

std::optional<std::string> vlmMemorySettingsStore::ReadText(const vlmSettingsKey& key,
                                                            const std::string& name,
                                                            std::size_t maxSize) const {
    const Value* v = Find(key, name);
    if (!v || !std::holds_alternative<std::string>(*v)) return std::nullopt;
    const std::string& text = std::get<std::string>(*v);
    // The size counts one more than the characters, as for a terminating null: with a maxSize of
    // 4, "abc" fits and "abcd" does not.
    if (text.size() + 1 > maxSize) return std::nullopt;
    return text;
}

std::optional<std::vector<unsigned char>>
vlmMemorySettingsStore::ReadBytes(const vlmSettingsKey& key, const std::string& name,
                                  std::size_t maxSize) const {
    const Value* v = Find(key, name);
    if (!v || !std::holds_alternative<std::vector<unsigned char>>(*v)) return std::nullopt;
    const auto& bytes = std::get<std::vector<unsigned char>>(*v);
    // Bytes have no terminator to count, so exactly maxSize of them still fit.
    if (bytes.size() > maxSize) return std::nullopt;
    return bytes;
}

bool vlmMemorySettingsStore::WriteNumber(const vlmSettingsKey& key, const std::string& name,
                                         std::uint32_t value) {
    // Replaces a value of the same name whatever its type was; the type assigned is what the
    // readers later check.
    Make(key)->values[name] = value;
    return true;
}

bool vlmMemorySettingsStore::WriteText(const vlmSettingsKey& key, const std::string& name,
                                       const std::string& value) {
    Make(key)->values[name] = value;
    return true;
}

bool vlmMemorySettingsStore::WriteBytes(const vlmSettingsKey& key, const std::string& name,
                                        const std::vector<unsigned char>& value) {
    Make(key)->values[name] = value;
    return true;
}
