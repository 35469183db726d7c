// What the central unit link shows on the window: the "Letzter Download"
// labels of the "Dateien" page and the message panel MsgPn of the chart
// page. The window implements it; the command line and tests have their own.
#pragma once

#include <string>

namespace chartlog {

class CentralDisplay {
public:
    virtual ~CentralDisplay() = default;
    // A transfer ended with `bytes` (> 0) received; `when` is the local time
    // as "DD.MM.YY - hh:mm:ss".
    virtual void ShowLastDownload(long long bytes, const std::string& when) = 0;
    // The caption of MsgPn (UTF-8); it stays until the next one.
    virtual void ShowMsgPn(const std::string& text) = 0;
    // The outcome of a refresh for the user (UTF-8, German; empty: nothing
    // to say). The window shows it on MsgPn; the command line reports
    // outcomes its own way.
    virtual void ShowStatus(const std::string&) {}
};

// Shows nothing.
class NullCentralDisplay : public CentralDisplay {
public:
    void ShowLastDownload(long long, const std::string&) override {}
    void ShowMsgPn(const std::string&) override {}
};

}  // namespace chartlog
