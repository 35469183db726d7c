/*
 * Turns ProjectObject records into the text of a project file. SectionLines emits one object's
 * keys in a fixed order and leaves out optional keys that are zero or empty. ProjectText writes
 * the head lines and then every section, each line ending in CR LF. ScrambledProjectText writes
 * the same head, adds a marker line, and passes each section line through ScrambleLine.
 */
#include "demogen/ProjectWriter.h"

#include "model/ProjectReader.h"

namespace chartlog::gen {

namespace {

std::vector<std::string> SectionLines(const ProjectObject& o) {
    std::vector<std::string> lines;
    lines.push_back("@Object " + o.Name);
    lines.push_back("OD=" + o.Descr);
    lines.push_back(std::string("OK=") + o.Kind);
    lines.push_back("OT=" + o.TypeText);
    lines.push_back("ON=" + std::to_string(o.Number));
    lines.push_back("OF=" + std::to_string(o.Decimals));
    for (const auto& extra : o.ExtraLines) lines.push_back(extra);
    // ODC is written either here, before OVC, or after OSV, depending on DataClassAfterSubVars,
    // never in both places.
    if (!o.DataClassAfterSubVars) lines.push_back("ODC=" + std::to_string(o.DataClass));
    lines.push_back("OVC=" + std::to_string(o.ValueClass));
    lines.push_back("MIV=" + std::to_string(o.MinVal));
    lines.push_back("MAV=" + std::to_string(o.MaxVal));
    // ALLV and BI appear only when non-zero, so a zero value and a missing key read the same to
    // whatever parses the file.
    if (o.Allv != 0) lines.push_back("ALLV=" + std::to_string(o.Allv));
    if (o.Bi != 0) lines.push_back("BI=" + std::to_string(o.Bi));
    if (!o.States.empty()) {
        std::string oti = "OTI=";
        for (size_t i = 0; i < o.States.size(); ++i)
            oti += std::to_string(i + 1) + "Z:" + o.States[i] + ";";
        lines.push_back(oti);
    }
    lines.push_back(std::string("HIS=") + (o.Hist ? "1" : "0"));
    if (!o.SubVars.empty()) {
        std::string osv = "OSV=";
        for (const auto& s : o.SubVars)
            osv += s.Name + "&0&&" + std::to_string(s.Flags) + "&" + std::to_string(s.ValueClass) +
                   ";";
        lines.push_back(osv);
    }
    if (o.DataClassAfterSubVars) lines.push_back("ODC=" + std::to_string(o.DataClass));
    return lines;
}

void AppendLine(std::string& out, const std::string& line) {
    out += line;
    out += "\r\n";
}

}  // namespace

std::string ProjectText(const std::vector<std::string>& head,
                        const std::vector<ProjectObject>& objects) {
    std::string out;
    for (const auto& line : head) AppendLine(out, line);
    for (const auto& o : objects)
        for (const auto& line : SectionLines(o)) AppendLine(out, line);
    return out;
}

std::string ScrambledProjectText(const std::vector<std::string>& head,
                                 const std::vector<ProjectObject>& objects, int key) {
    std::string out;
    for (const auto& line : head) AppendLine(out, line);
    // The marker's second-to-last character carries the key.
    const int marker = (key + kDefaultScrambleOffset) % 256;
    AppendLine(out, std::string("@KTV317-") + static_cast<char>(marker) + "-");
    for (const auto& o : objects)
        for (const auto& line : SectionLines(o)) AppendLine(out, ScrambleLine(line, key));
    return out;
}

}  // namespace chartlog::gen
