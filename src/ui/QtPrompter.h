// The Prompter on Qt's standard dialogs, modal over the main window, with
// German button texts and captions.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Prompter.h"

namespace chartlog {

class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }

    ModalResult MessageBox(MsgType type, const std::string& text, int buttons) override;
    bool InputBox(const std::string& caption, const std::string& prompt,
                  std::string& value) override;
    bool OpenFileDialog(const std::string& filter, const std::string& initialDir,
                        std::string& path) override;
    bool SaveFileDialog(const std::string& filter, const std::string& initialDir,
                        std::string& path) override;
    bool SaveDialogAsksToReplace() const override { return true; }
    bool ColorDialog(TColor& color) override;
    bool FontDialog(TFont& font) override;

    // "Caption (*.EXT)|*.EXT" as a Qt file dialog filter.
    static QString QtFilter(const std::string& filter);

private:
    QPointer<QWidget> owner_;
};

}  // namespace chartlog
