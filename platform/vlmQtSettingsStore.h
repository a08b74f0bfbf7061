#pragma once
// The per-user settings store on QSettings in INI format: key paths become
// groups, each segment written with every byte other than ASCII letters,
// digits, '-', '_' and '.' as "%XX", so names holding '/', '\' or '%' stay
// one segment. Numbers, texts and bytes keep the value names of the store.

#include "playerdata/vlmSettingsStore.h"

#include <memory>
#include <string>

class QSettings;

class vlmQtSettingsStore : public vlmSettingsStore {
public:
    // The INI file, created (with its folder) on the first write. A file
    // that cannot be read whole (vlmIniFile.h) is set aside as damaged and
    // the store starts empty; one that cannot be read at all, or be set
    // aside, is never written over: the store then keeps its values in
    // memory only. Problem() says what happened.
    explicit vlmQtSettingsStore(const std::string& iniFile);
    ~vlmQtSettingsStore() override; // writes what is pending

    // What the player must be told about the file as it was found; empty
    // when it was read whole (or was not there).
    const std::string& Problem() const { return problem_; }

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

    // Writes pending changes to the file; false when it cannot be written.
    bool Sync();
    bool Commit(std::string* why = nullptr) override;

private:
    void Open();

    std::string file_;
    std::unique_ptr<QSettings> settings_;
    std::string problem_;
    bool keepOff_ = false; // the file is not to be written over
};
