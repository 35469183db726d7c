// The objects of the demo whose history is simulated, as the control
// program names them in the history file, and the planned or simulated
// changes of their values.
#pragma once

#include <array>
#include <numbers>

#include "demogen/WallClock.h"

namespace chartlog::gen::demo {

// The simulated series, in the order of kSeries.
enum Sid {
    kOut,
    kSetWz,
    kIstWz,
    kSollWz,
    kSetBad,
    kIstBad,
    kHumBad,
    kSetKi,
    kIstKi,
    kSetKu,
    kIstKu,
    kValveWz,
    kValveBad,
    kValveKi,
    kValveKu,
    kVorlauf,
    kRuecklauf,
    kBrenner,
    kPump,
    kPower,
    kMeter,
    kShutterWz,
    kShutterSz,
    kFan,
    kWinWz,
    kWinBad,
    kWinSz,
    kWinKu,
    kWinKi,
    kDoor,
    kLightFlur,
    kLightKu,
    kMotion,
    kBell,
    kPresence,
    kMode,
    kRain,
    kDimmer,
    kSeriesCount
};

struct SeriesInfo {
    const char* Name;  // as the control program writes it (UTF-8 here)
    int Decimals;
    bool State;
};

inline constexpr std::array<SeriesInfo, kSeriesCount> kSeries = {{
    {"Außentemperatur", 1, false},
    {"Thermostat Wohnzimmer", 1, false},
    {"Thermostat Wohnzimmer.Istwert", 1, false},
    {"Thermostat Wohnzimmer.Sollwert", 1, false},
    {"Thermostat Bad", 1, false},
    {"Thermostat Bad.Istwert", 1, false},
    {"Thermostat Bad.Luftfeuchte", 0, false},
    {"Thermostat Kinderzimmer", 1, false},
    {"Thermostat Kinderzimmer.Istwert", 1, false},
    {"Thermostat Küche", 1, false},
    {"Thermostat Küche.Istwert", 1, false},
    {"Ventil Wohnzimmer", 0, false},
    {"Ventil Bad", 0, false},
    {"Ventil Kinderzimmer", 0, false},
    {"Ventil Küche", 0, false},
    {"Heizung Vorlauf", 1, false},
    {"Heizung Rücklauf", 1, false},
    {"Brenner", 0, true},
    {"Zirkulationspumpe", 0, true},
    {"Stromzähler Leistung", 0, false},
    {"Stromzähler Zählerstand", 1, false},
    {"Rollladen Wohnzimmer", 0, false},
    {"Rollladen Schlafzimmer", 0, false},
    {"Lüftung Stufe", 0, true},
    {"Fenster Wohnzimmer", 0, true},
    {"Fenster Bad", 0, true},
    {"Fenster Schlafzimmer", 0, true},
    {"Fenster Küche", 0, true},
    {"Fenster Kinderzimmer", 0, true},
    {"Tür Terrasse", 0, true},
    {"Licht Flur", 0, true},
    {"Licht Küche", 0, true},
    {"Bewegungsmelder Flur", 0, true},
    {"Türklingel", 0, true},
    {"Anwesenheit", 0, true},
    {"Betriebsart Heizung", 0, true},
    {"Regenmenge", 1, false},
    {"Dimmer Esstisch", 0, false},
}};

inline constexpr Seconds kMinute = 60;
inline constexpr Seconds kHour = 3600;
inline constexpr Seconds kDay = 86400;
inline constexpr double kPi = std::numbers::pi;

struct Event {
    Seconds Utc;
    int Sid;
    double Value;
};

// Mode values of "Betriebsart Heizung".
inline constexpr int kModeOff = 0, kModeAuto = 1, kModeHoliday = 3;

}  // namespace chartlog::gen::demo
