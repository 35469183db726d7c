#include "LinkFixture.h"

#include "central/CentralTypes.h"
#include "model/HistoryReader.h"

namespace chartlog::test {

LinkFixture::LinkFixture() {
    ws.FmtSettings = FormatSettings::German();
    ws.HistObjs.Add(std::make_unique<THistObj>("A"));
    ws.HistObjs.Add(std::make_unique<THistObj>("B"));
    ws.IPAdrEd = server.Address();
    CentralTypeCBClick(ws, 0);
    ws.DataDir = pc.Path().string() + "/";
    ws.HistFile = pc.File("history.hst");
    ws.TempCentFile = ws.DataDir + kTempCentName;
    ws.RefreshMode = 2;
    link.Refresher().TimeoutMs = kTestTimeoutMs;
}

void LinkFixture::WriteCentral(const std::string& text) const {
    WriteFile(server.CentralFile(), text);
}

std::string LinkFixture::Central() const {
    return ReadFile(server.CentralFile());
}

void LinkFixture::WritePc(const std::string& text) const {
    WriteFile(ws.HistFile, text);
}

std::string LinkFixture::Pc() const {
    return ReadFile(ws.HistFile);
}

void LinkFixture::LoadPc() {
    LoadHistory(ws, prompter);
    // Clearing drops the load's own notes, so a test sees only what the refresh itself shows.
    prompter.Messages.clear();
}

}  // namespace chartlog::test
