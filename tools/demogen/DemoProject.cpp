/*
 * Builds the demo project: DemoHead gives the fixed lines before the objects, and DemoObjects
 * builds the object list through small factory helpers that convert each text from UTF-8 and give
 * each object the next running number. ObjectsAsRead then turns that list into the objects the
 * program holds after reading the file. It upper-cases names, leaves out the B, M and S kinds, and
 * adds one object for each sub-variable whose flags have bit 2 set. Object numbers follow creation
 * order, so reordering the calls in DemoObjects renumbers every object that follows.
 */
#include "demogen/Demo.h"
#include "platform/Ansi.h"

namespace chartlog::gen {

namespace {

// Texts are authored in UTF-8 and written as the files hold them.
std::string A(const char* utf8) {
    return Utf8ToAnsi(utf8);
}

// Running object number shared by all factories. DemoObjects resets it to 100, so the first object
// gets 101 on every call. Dropped objects also take a number.
int g_number = 0;

// Every object made here has kind 'N'. Its decimals, value class and whole-number range are stored
// as given, and DataClass is left at its default unless the caller sets it.
ProjectObject Numeric(const char* name, const char* descr, const char* type, int decimals,
                      int valueClass, int minVal, int maxVal) {
    ProjectObject o;
    o.Name = A(name);
    o.Descr = A(descr);
    o.TypeText = A(type);
    o.Kind = 'N';
    o.Number = ++g_number;
    o.Decimals = decimals;
    o.ValueClass = valueClass;
    o.MinVal = minVal;
    o.MaxVal = maxVal;
    return o;
}

// MaxVal is the count of states, so a window with zu, gekippt and offen gets 3. The kind defaults
// to 'U', and only the heating mode passes 'W'.
ProjectObject StateObject(const char* name, const char* descr, const char* type,
                          std::vector<const char*> states, char kind = 'U') {
    ProjectObject o;
    o.Name = A(name);
    o.Descr = A(descr);
    o.TypeText = A(type);
    o.Kind = kind;
    o.Number = ++g_number;
    o.MaxVal = static_cast<int>(states.size());
    for (const char* s : states) o.States.push_back(A(s));
    return o;
}

// Both name and description are "Thermostat <room>", with one decimal, value class 51 and range 6
// to 30. The room and the heating group go into the extra lines.
ProjectObject Thermostat(const char* room, int dataClass, std::vector<SubVariable> subVars) {
    const std::string name = std::string("Thermostat ") + room;
    ProjectObject o = Numeric(name.c_str(), name.c_str(), "Raumthermostat", 1, 51, 6, 30);
    o.DataClass = dataClass;
    o.SubVars = std::move(subVars);
    o.ExtraLines = {A("OR=") + A(room), "OG=Heizung"};
    return o;
}

// Valves get data class 1200 and a range of 0 to 100 with no decimals.
ProjectObject Valve(const char* room) {
    const std::string name = std::string("Ventil ") + room;
    const std::string descr = std::string("Heizungsventil ") + room;
    ProjectObject o = Numeric(name.c_str(), descr.c_str(), "Stellantrieb", 0, 0, 0, 100);
    o.DataClass = 1200;
    o.ExtraLines = {A("OR=") + A(room), "OG=Heizung"};
    return o;
}

ProjectObject Window(const char* room) {
    const std::string name = std::string("Fenster ") + room;
    ProjectObject o =
        StateObject(name.c_str(), name.c_str(), "Fensterkontakt", {"zu", "gekippt", "offen"});
    o.ExtraLines = {A("OR=") + A(room), "OG=Sicherheit"};
    return o;
}

ProjectObject Switch(const char* name, const char* descr, const char* type = "Schaltaktor",
                     std::vector<const char*> states = {"aus", "ein"}) {
    return StateObject(name, descr, type, std::move(states));
}

// Objects of kind B, M or S with history off. ObjectsAsRead skips them, but they still use up
// object numbers.
ProjectObject Dropped(const char* name, const char* descr, char kind) {
    ProjectObject o;
    o.Name = A(name);
    o.Descr = A(descr);
    o.Kind = kind;
    o.TypeText = kind == 'S' ? "Szene" : kind == 'M' ? "Meldung" : "Systemvariable";
    o.Number = ++g_number;
    o.Hist = false;
    return o;
}

}  // namespace

std::vector<std::string> DemoHead() {
    return {
        "@Projekt",
        A("PN=Demohaus Familie Körner"),
        "PV=4.21",
        "PA=Chartlog Demo",
        "@Zentrale",
        "ZT=CCU3 - USB-Stick",
        A("ZB=Hauptverteilung Keller"),
        "@Raeume",
        A("R=Wohnzimmer;Küche;Bad;Kinderzimmer;Schlafzimmer;Flur;Keller;Garten"),
    };
}

std::vector<ProjectObject> DemoObjects() {
    // Resetting here keeps the numbers the same when the list is built more than once.
    g_number = 100;
    std::vector<ProjectObject> v;

    ProjectObject outside =
        Numeric("Außentemperatur", "Außentemperatur Garten", "Temperatursensor", 1, 51, -20, 40);
    outside.ExtraLines = {"OR=Garten", "OG=Wetter"};
    v.push_back(outside);

    // Sub-variables: flags with the bit of value 2 are written to the
    // history; the others (Modus, Batterie) are not made into objects.
    v.push_back(Thermostat("Wohnzimmer", 10010,
                           {{"Istwert", 2, 51}, {"Sollwert", 3, 51}, {"Modus", 1, 0}}));
    v.push_back(
        Thermostat("Bad", 10020, {{"Istwert", 6, 51}, {"Luftfeuchte", 2, 53}, {"Batterie", 4, 0}}));
    // Here "ODC=" follows "OSV=", so the measured value gets the wide range.
    ProjectObject kids = Thermostat("Kinderzimmer", 10010, {{"Istwert", 7, 51}});
    kids.DataClassAfterSubVars = true;
    v.push_back(kids);
    v.push_back(Thermostat("Küche", 10010, {{"Istwert", 2, 51}}));

    for (const char* room : {"Wohnzimmer", "Bad", "Kinderzimmer", "Küche"})
        v.push_back(Valve(room));

    v.push_back(Numeric("Heizung Vorlauf", "Vorlauftemperatur Heizkreis", "Temperatursensor", 1, 51,
                        0, 90));
    v.push_back(Numeric("Heizung Rücklauf", "Rücklauftemperatur Heizkreis", "Temperatursensor", 1,
                        51, 0, 90));
    v.push_back(Switch("Brenner", "Brenner Gastherme"));
    ProjectObject pump = Switch("Zirkulationspumpe", "Zirkulationspumpe Warmwasser");
    // The bell object below is the only one that also gets a Bi value.
    pump.Allv = 30;
    v.push_back(pump);

    v.push_back(Numeric("Stromzähler Leistung", "Leistung Hausanschluss (W)", "Energiezähler", 0,
                        180, 0, 6000));
    v.push_back(Numeric("Stromzähler Zählerstand", "Zählerstand Hausanschluss (kWh)",
                        "Energiezähler", 1, 0, 0, 100000));

    ProjectObject shutter = Numeric("Rollladen Wohnzimmer", "Rollladen Wohnzimmer (% zu)",
                                    "Rollladenaktor", 0, 0, 0, 100);
    shutter.DataClass = 1300;
    v.push_back(shutter);
    ProjectObject shutter2 = Numeric("Rollladen Schlafzimmer", "Rollladen Schlafzimmer (% zu)",
                                     "Rollladenaktor", 0, 0, 0, 100);
    shutter2.DataClass = 1300;
    v.push_back(shutter2);
    ProjectObject fan = StateObject("Lüftung Stufe", "Lüftungsanlage Stufe", "Lüftungsanlage",
                                    {"Aus", "Stufe 1", "Stufe 2", "Stufe 3"});
    fan.DataClass = 1300;
    v.push_back(fan);

    for (const char* room : {"Wohnzimmer", "Bad", "Schlafzimmer", "Küche", "Kinderzimmer"})
        v.push_back(Window(room));
    v.push_back(StateObject("Tür Terrasse", "Terrassentür", "Türkontakt", {"zu", "offen"}));

    v.push_back(Switch("Licht Flur", "Deckenlicht Flur"));
    v.push_back(Switch("Licht Küche", "Arbeitslicht Küche"));
    v.push_back(Switch("Bewegungsmelder Flur", "Bewegung Flur", "Bewegungsmelder",
                       {"keine Bewegung", "Bewegung"}));
    ProjectObject bell = Switch("Türklingel", "Türklingel Haustür", "Taster", {"Ruhe", "Klingeln"});
    bell.Allv = 3;
    bell.Bi = 1;
    v.push_back(bell);
    v.push_back(
        Switch("Anwesenheit", "Jemand zu Hause", "Systemvariable", {"abwesend", "anwesend"}));
    v.push_back(StateObject("Betriebsart Heizung", "Betriebsart Heizung", "Betriebsartwahl",
                            {"Aus", "Automatik", "Manuell", "Urlaub"}, 'W'));

    v.push_back(Numeric("Regenmenge", "Regenmenge letzte Stunde (mm)", "Regensensor", 1, 0, 0, 10));
    ProjectObject dimmer =
        Numeric("Dimmer Esstisch", "Leuchte Esstisch", "Dimmaktor", 0, 0, 0, 100);
    // The dimmer and the wind sensor are marked without history, but ObjectsAsRead still returns
    // them, with HistEnabled false.
    dimmer.Hist = false;
    v.push_back(dimmer);
    ProjectObject wind =
        Numeric("Wind Geschwindigkeit", "Windgeschwindigkeit (km/h)", "Windsensor", 1, 0, 0, 120);
    wind.Hist = false;
    v.push_back(wind);

    v.push_back(Dropped("Systemstart", "Zeit des letzten Systemstarts", 'B'));
    v.push_back(Dropped("Meldung Batterie leer", "Batteriemeldung", 'M'));
    v.push_back(Dropped("Szene Gute Nacht", "Alles aus, Rollläden zu", 'S'));

    // "OP=0" is appended last, after any extra lines an object already has.
    for (auto& o : v) o.ExtraLines.push_back("OP=0");
    return v;
}

// Copies each kept object field by field and joins its states with a trailing separator:
// "zu;gekippt;offen;". Each sub-variable object follows its owner directly in the output.
std::vector<TObj> ObjectsAsRead(const std::vector<ProjectObject>& objects) {
    std::vector<TObj> out;
    for (const auto& o : objects) {
        if (o.Kind == 'B' || o.Kind == 'M' || o.Kind == 'S') continue;
        TObj t(AnsiUpperCase(o.Name));
        t.Descr = o.Descr;
        t.Kind = ObjKind{o.Kind};
        t.TypeText = o.TypeText;
        t.Decimals = o.Decimals;
        t.Number = o.Number;
        t.Allv = o.Allv;
        t.Bi = o.Bi;
        for (const auto& s : o.States) t.States += s + ";";
        t.ValueClass = o.ValueClass;
        // 10020 counts as 10010 from here on, including in the range choice below.
        t.DataClass = o.DataClass == 10020 ? 10010 : o.DataClass;
        t.MinVal = o.MinVal;
        t.MaxVal = o.MaxVal;
        t.HistEnabled = o.Hist;
        out.push_back(t);
        // The thermostats of Wohnzimmer, Bad and Küche give their value-class-51 sub-variables the
        // range 6 to 30. Kinderzimmer, whose data class follows the sub-variables, gets -10 to 50.
        const bool thermostatClass = !o.DataClassAfterSubVars && t.DataClass == 10010;
        for (const auto& s : o.SubVars) {
            if ((s.Flags & 2) == 0) continue;
            // For example "THERMOSTAT WOHNZIMMER.ISTWERT", described as "Istwert Thermostat
            // Wohnzimmer".
            TObj sub(t.Name + "." + AnsiUpperCase(s.Name));
            sub.Descr = s.Name + " " + o.Descr;
            sub.Kind = ObjKind::Numeric;
            sub.TypeText = "VAR";
            sub.ValueClass = s.ValueClass;
            sub.HistEnabled = true;
            if (s.ValueClass == 51) {
                sub.Decimals = 1;
                sub.MinVal = thermostatClass ? 6.0 : -10.0;
                sub.MaxVal = thermostatClass ? 30.0 : 50.0;
            } else if (s.ValueClass == 53) {
                sub.MinVal = 15.0;
                sub.MaxVal = 90.0;
            }
            out.push_back(sub);
        }
    }
    return out;
}

}  // namespace chartlog::gen
