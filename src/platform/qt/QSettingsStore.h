// SettingsStore on QSettings in the native format: the registry of the
// current user on Windows, an INI file in the user's config folder
// elsewhere, with the same key paths and value names.
#pragma once

#include <QString>

#include "platform/SettingsStore.h"

namespace chartlog {

class QSettingsStore : public SettingsStore {
public:
    // `root`: where the keys live; by default the current user's branch
    // ("HKEY_CURRENT_USER" on Windows, the user's config folder elsewhere).
    QSettingsStore();
    explicit QSettingsStore(QString iniFile);

    std::unique_ptr<SettingsKey> OpenRead(const std::string& keyPath) override;
    std::unique_ptr<SettingsKey> OpenWrite(const std::string& keyPath) override;

private:
    QString iniFile_;  // empty: the native store
};

}  // namespace chartlog
