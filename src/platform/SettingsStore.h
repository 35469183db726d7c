// Per-user settings: keys (paths like "Software\\merovantix\\Chartlog\\")
// holding named integer and text values. Texts are UTF-8, as the store
// keeps them in Unicode: a path keeps every letter of its name.
#pragma once

#include <memory>
#include <string>

namespace chartlog {

class SettingsKey {
public:
    virtual ~SettingsKey() = default;
    virtual bool ValueExists(const std::string& name) const = 0;
    // A missing value reads as 0 / empty.
    virtual int ReadInteger(const std::string& name) const = 0;
    virtual std::string ReadString(const std::string& name) const = 0;
    virtual void WriteInteger(const std::string& name, int value) = 0;
    virtual void WriteString(const std::string& name, const std::string& value) = 0;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // nullptr when the key does not exist; never creates it.
    virtual std::unique_ptr<SettingsKey> OpenRead(const std::string& keyPath) = 0;
    // Creates the key when absent; nullptr when it cannot be opened.
    virtual std::unique_ptr<SettingsKey> OpenWrite(const std::string& keyPath) = 0;
};

}  // namespace chartlog
