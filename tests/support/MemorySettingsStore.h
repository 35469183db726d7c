// Test double for SettingsStore: keys and values in memory.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/SettingsStore.h"

namespace chartlog::test {

class MemorySettingsStore : public SettingsStore {
public:
    using Value = std::variant<int, std::string>;
    using Key = std::map<std::string, Value>;
    std::map<std::string, Key> Keys;

    std::unique_ptr<SettingsKey> OpenRead(const std::string& keyPath) override;
    std::unique_ptr<SettingsKey> OpenWrite(const std::string& keyPath) override;
};

}  // namespace chartlog::test
