/*
 * Backs SettingsKey with the in-memory maps of MemorySettingsStore. OpenRead gives a view onto an
 * existing key or nullptr, OpenWrite creates the key on first use, and each MemoryKey writes
 * straight through to Keys.
 */
#include "support/MemorySettingsStore.h"

namespace chartlog::test {

namespace {

class MemoryKey : public SettingsKey {
public:
    explicit MemoryKey(MemorySettingsStore::Key& key) : key_(key) {}
    bool ValueExists(const std::string& name) const override { return key_.count(name) > 0; }
    int ReadInteger(const std::string& name) const override {
        auto it = key_.find(name);
        if (it == key_.end()) return 0;
        // A value stored as text reads as 0 here, the same as an absent one.
        if (auto* i = std::get_if<int>(&it->second)) return *i;
        return 0;
    }
    std::string ReadString(const std::string& name) const override {
        auto it = key_.find(name);
        if (it == key_.end()) return {};
        if (auto* s = std::get_if<std::string>(&it->second)) return *s;
        return {};
    }
    void WriteInteger(const std::string& name, int value) override { key_[name] = value; }
    void WriteString(const std::string& name, const std::string& value) override {
        key_[name] = value;
    }

private:
    // Refers into the store's map, so it must not outlive the store or the erasing of its entry.
    MemorySettingsStore::Key& key_;
};

}  // namespace

std::unique_ptr<SettingsKey> MemorySettingsStore::OpenRead(const std::string& keyPath) {
    auto it = Keys.find(keyPath);
    if (it == Keys.end()) return nullptr;
    return std::make_unique<MemoryKey>(it->second);
}

std::unique_ptr<SettingsKey> MemorySettingsStore::OpenWrite(const std::string& keyPath) {
    // operator[] inserts an empty key, so OpenRead of this path succeeds afterwards even if
    // nothing is written.
    return std::make_unique<MemoryKey>(Keys[keyPath]);
}

}  // namespace chartlog::test
