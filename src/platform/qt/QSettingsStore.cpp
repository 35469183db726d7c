/*
 * Maps backslash key paths onto QSettings groups. Each OpenRead or OpenWrite opens a fresh
 * QSettings, either on the INI file given to the constructor or on the platform default. It hands
 * that QSettings to a QtKey, which keeps the group open for the key's life. Names are read and
 * written within that group, and writes are synced when the key is destroyed. OpenRead returns
 * null for a key with no values and no sub-keys; OpenWrite returns null when the store cannot be
 * written.
 */
#include "platform/qt/QSettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace chartlog {

namespace {

QString ToQ(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
std::string FromQ(const QString& s) {
    return s.toStdString();
}

// "Software\merovantix\Chartlog\" -> group "Software/merovantix/Chartlog".
QString GroupOf(const std::string& keyPath) {
    QString g = ToQ(keyPath);
    g.replace('\\', '/');
    while (g.endsWith('/')) g.chop(1);
    return g;
}

// Owns its QSettings with the key's group already entered, so every name it reads or writes is
// relative to that group.
class QtKey : public SettingsKey {
public:
    QtKey(std::unique_ptr<QSettings> s, QString group) : s_(std::move(s)) { s_->beginGroup(group); }
    // Ending the group and syncing here makes writes reach the file or registry as soon as the key
    // is released.
    ~QtKey() override {
        s_->endGroup();
        s_->sync();
    }
    bool ValueExists(const std::string& name) const override { return s_->contains(ToQ(name)); }
    // A value that is missing or is not a number reads as 0.
    int ReadInteger(const std::string& name) const override {
        bool ok = false;
        int v = s_->value(ToQ(name)).toInt(&ok);
        return ok ? v : 0;
    }
    std::string ReadString(const std::string& name) const override {
        return FromQ(s_->value(ToQ(name)).toString());
    }
    void WriteInteger(const std::string& name, int value) override {
        s_->setValue(ToQ(name), value);
    }
    void WriteString(const std::string& name, const std::string& value) override {
        s_->setValue(ToQ(name), ToQ(value));
    }

private:
    std::unique_ptr<QSettings> s_;
};

}  // namespace

QSettingsStore::QSettingsStore() = default;
QSettingsStore::QSettingsStore(QString iniFile) : iniFile_(std::move(iniFile)) {}

// A non-empty INI path wins over the platform default on every system.
static std::unique_ptr<QSettings> OpenStore(const QString& iniFile) {
    if (!iniFile.isEmpty()) return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
#ifdef _WIN32
    return std::make_unique<QSettings>("HKEY_CURRENT_USER", QSettings::NativeFormat);
#else
    // One INI file for all keys of the current user, beside other programs'
    // settings.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(dir + "/merovantix/registry.ini", QSettings::IniFormat);
#endif
}

std::unique_ptr<SettingsKey> QSettingsStore::OpenRead(const std::string& keyPath) {
    auto s = OpenStore(iniFile_);
    QString group = GroupOf(keyPath);
    // A key exists when it holds a value or a sub-key.
    s->beginGroup(group);
    bool exists = !s->childKeys().isEmpty() || !s->childGroups().isEmpty();
    s->endGroup();
    if (!exists) return nullptr;
    return std::make_unique<QtKey>(std::move(s), group);
}

std::unique_ptr<SettingsKey> QSettingsStore::OpenWrite(const std::string& keyPath) {
    auto s = OpenStore(iniFile_);
    // A store that cannot be written gives no key rather than a key that cannot keep its writes.
    if (!s->isWritable()) return nullptr;
    return std::make_unique<QtKey>(std::move(s), GroupOf(keyPath));
}

}  // namespace chartlog
