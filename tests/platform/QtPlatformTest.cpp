/*
 * Checks the Qt platform layer in two parts. FormatSettingsFromLocale should turn the German and
 * US locales into their own separators, date order and clock, and should give the C locale German
 * conventions. QSettingsStore, backed by an INI file in a temporary folder, should open a key for
 * reading only after it was written, round-trip integers and UTF-8 text, and report an absent
 * value as missing and as 0.
 */
#include <gtest/gtest.h>

#include "platform/qt/QSettingsStore.h"
#include "platform/qt/QtFormatSettings.h"
#include "support/TempDir.h"

using namespace chartlog;

TEST(QtFormatSettingsTest, ReadsTheLocaleAndTakesGermanForTheNeutralOne) {
    FormatSettings de = FormatSettingsFromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.DecimalSeparator, ',');
    EXPECT_EQ(de.DateSeparator, '.');
    EXPECT_EQ(de.Order, DateOrder::DMY);
    FormatSettings en = FormatSettingsFromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(en.DecimalSeparator, '.');
    EXPECT_EQ(en.Order, DateOrder::MDY);
    EXPECT_TRUE(en.TwelveHour);
    // The C locale's own decimal mark is a point, so the comma expected here has to come from
    // FormatSettingsFromLocale choosing German conventions.
    FormatSettings c = FormatSettingsFromLocale(QLocale::c());
    EXPECT_EQ(c.DecimalSeparator, ',');
    EXPECT_EQ(c.Order, DateOrder::DMY);
}

TEST(QSettingsStoreTest, KeysAreCreatedOnlyForWriting) {
    test::TempDir dir;
    QSettingsStore store(QString::fromStdString(dir.File("settings.ini")));
    const std::string key = "Software\\merovantix\\Chartlog\\";
    // Reading must not create the key; a later OpenRead would succeed if this call made it.
    EXPECT_EQ(store.OpenRead(key), nullptr);
    {
        auto w = store.OpenWrite(key);
        ASSERT_NE(w, nullptr);
        w->WriteInteger("TOP", 17);
        // Texts are UTF-8: a path keeps letters Windows-1252 lacks.
        w->WriteString("HISTFILE", "C:\\Daten\\Häuser\\Dvořák 日本.hst");
    }
    auto r = store.OpenRead(key);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ReadInteger("TOP"), 17);
    EXPECT_EQ(r->ReadString("HISTFILE"), "C:\\Daten\\Häuser\\Dvořák 日本.hst");
    EXPECT_FALSE(r->ValueExists("LEFT"));
    EXPECT_EQ(r->ReadInteger("LEFT"), 0);
    EXPECT_EQ(store.OpenRead("Software\\merovantix\\domovisorQZ\\INITALL\\"), nullptr);
}
