// Project files (*.SPG) as the control program writes them: a head of
// project lines, then one section per object. The scrambled form keeps the
// head plain and scrambles every line after the "@KTV317" marker.
#pragma once

#include <string>
#include <vector>

namespace chartlog::gen {

struct SubVariable {
    std::string Name;  // as written, e.g. "Istwert"
    int Flags = 2;     // bit of value 2: written to the history
    int ValueClass = 0;
};

struct ProjectObject {
    std::string Name;  // as written after "@Object " (Windows-1252)
    std::string Descr;
    std::string TypeText;
    char Kind = 'N';
    int Number = 0;
    int Decimals = 0;
    int DataClass = 0;
    int ValueClass = 0;
    int MinVal = 0;
    int MaxVal = 100;
    bool Hist = true;
    int Allv = 0;
    int Bi = 0;
    std::vector<std::string> States;  // "OTI=1Z:...;2Z:...;"
    std::vector<SubVariable> SubVars;
    bool DataClassAfterSubVars = false;   // "ODC=" written after "OSV="
    std::vector<std::string> ExtraLines;  // keys the program does not read
};

// The whole plain file; lines end with CR LF.
std::string ProjectText(const std::vector<std::string>& head,
                        const std::vector<ProjectObject>& objects);

// The same content with the object sections scrambled under `key` (1..255).
std::string ScrambledProjectText(const std::vector<std::string>& head,
                                 const std::vector<ProjectObject>& objects, int key);

}  // namespace chartlog::gen
