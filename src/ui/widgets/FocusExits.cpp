/*
 * Keeps one exit handler per registered control and watches each control and its children through
 * this object's event filter. A focus-out is checked against every registered control around the
 * widget losing focus. Only when the new focus lies outside all of them is the nearest registered
 * ancestor's handler run, through Guarded with the prompter.
 */
#include "ui/widgets/FocusExits.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

#include "ui/Guard.h"

namespace chartlog {

void FocusExits::Add(QWidget* control, std::function<void()> handler) {
    // Adding a control again replaces its handler; children created after this call get no filter.
    handlers_[control] = std::move(handler);
    control->installEventFilter(this);
    // Editable combo boxes and spin boxes hold the focus in a child editor.
    for (QWidget* child : control->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool FocusExits::RunFor(QWidget* focused) {
    // Walking up the parents, the nearest registered ancestor wins.
    for (QObject* o = focused; o; o = o->parent()) {
        auto it = handlers_.find(o);
        if (it != handlers_.end()) {
            it->second();
            return true;
        }
    }
    return false;
}

bool FocusExits::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            QWidget* w = qobject_cast<QWidget*>(watched);
            QWidget* now = QApplication::focusWidget();
            // Focus passing between a control and its own editor is no exit.
            bool inside = false;
            // Every registered ancestor is checked, so focus moving anywhere inside an outer
            // registered control also counts as staying inside.
            for (QObject* o = watched; o && !inside; o = o->parent())
                if (handlers_.count(o)) {
                    QWidget* ctl = static_cast<QWidget*>(o);
                    inside = now && (now == ctl || ctl->isAncestorOf(now));
                }
            if (w && !inside) Guarded(prompter_, [this, w] { RunFor(w); });
        }
    }
    // The event is never swallowed here; the control still gets its own focus-out.
    return QObject::eventFilter(watched, event);
}

}  // namespace chartlog
