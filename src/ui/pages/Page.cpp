/*
 * Creates the page's FocusExits on the first OnExit call and runs a focused field's exit handler
 * only when that field lies inside this page.
 */
#include "ui/pages/Page.h"

#include <QApplication>

#include "ui/widgets/FocusExits.h"

namespace chartlog {

void Page::OnExit(QWidget* field, std::function<void()> handler) {
    if (!exits_) exits_ = new FocusExits(ctx_.Prompt, this);
    exits_->Add(field, std::move(handler));
}

void Page::RunFocusedExit() {
    if (!exits_) return;
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) exits_->RunFor(f);
}

}  // namespace chartlog
