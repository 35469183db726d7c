/*
 * Asks for a first and last day on two date pickers. Execute loads `DateFrom` and `DateTo` into
 * the pickers and runs the dialog modally. OKBtClick writes the picked days back, while Cancel
 * leaves them unchanged. An event filter on both pickers turns Tab into a move to the next control
 * and selects the day section when a picker gains focus.
 */
#include "ui/dialogs/PeriodDialog.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/ControlNames.h"
#include "ui/Guard.h"
#include "ui/dialogs/DateConvert.h"

namespace chartlog {

namespace {

QDateEdit* MakePicker(QWidget* parent) {
    auto* p = new QDateEdit(parent);
    p->setCalendarPopup(true);
    p->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return p;
}

}  // namespace

PeriodDialog::PeriodDialog(Prompter& prompter, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SelectDurationF"));
    setWindowTitle(QStringLiteral("Zeitraum wählen"));
    DateFromTP = MakePicker(this);
    DateToTP = MakePicker(this);
    auto* from = BuddyLabel(QStringLiteral("von"), DateFromTP, "DateFromTP");
    auto* to = BuddyLabel(QStringLiteral("bis"), DateToTP, "DateToTP");
    OKBt = new QPushButton(QStringLiteral("OK"), this);
    NameControl(OKBt, "OKBt", OKBt->text());
    OKBt->setDefault(true);
    // OK goes through the guarded connection because it writes the dates. Cancel only rejects.
    ConnectGuarded(prompter, OKBt, &QPushButton::clicked, this, [this] { OKBtClick(); });
    CancelBt = new QPushButton(QStringLiteral("Abbrechen"), this);
    NameControl(CancelBt, "CancelBt", CancelBt->text());
    connect(CancelBt, &QPushButton::clicked, this, &QDialog::reject);
    // Without this the event filter would never see the pickers' keys and focus changes.
    for (QDateEdit* picker : {DateFromTP, DateToTP}) picker->installEventFilter(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(from, 0, 0);
    grid->addWidget(DateFromTP, 0, 1);
    grid->addWidget(to, 1, 0);
    grid->addWidget(DateToTP, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBt);
    buttons->addWidget(CancelBt);
    grid->addLayout(buttons, 2, 0, 1, 2);
    setFixedSize(225, 112);
}

bool PeriodDialog::Execute(QPoint topLeft) {
    DateFromTP->setDate(ToQDate(DateFrom));
    DateToTP->setDate(ToQDate(DateTo));
    // `shown_` is set only after this check, so the first Execute keeps the designed place and
    // every later one moves to `topLeft`.
    if (shown_) move(topLeft);
    shown_ = true;
    return exec() == QDialog::Accepted;
}

bool PeriodDialog::eventFilter(QObject* watched, QEvent* event) {
    // Tab leaves the picker for the next control, as on every other
    // control, instead of walking through its day, month and year.
    if (event->type() == QEvent::KeyPress && qobject_cast<QDateEdit*>(watched)) {
        // Shift+Tab arrives as Key_Backtab. Ctrl- and Alt-Tab are left to the picker.
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            focusNextPrevChild(key->key() == Qt::Key_Tab);
            return true;
        }
    }
    // Focus coming back from the calendar popup is excluded, so the section the user was editing
    // stays selected.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // The zero-delay shot runs after Qt has finished its own focus handling. Using the picker
        // as context drops the shot if the picker is destroyed, and `hasFocus` skips it if focus
        // has already moved on.
        if (auto* picker = qobject_cast<QDateEdit*>(watched)) {
            // After Qt has placed its own selection.
            QTimer::singleShot(0, picker, [picker] {
                if (picker->hasFocus()) picker->setSelectedSection(QDateTimeEdit::DaySection);
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PeriodDialog::OKBtClick() {
    // ToQDate floors and FromQDate gives whole days, so a start of 45000.75 is shown as day 45000
    // and written back as 45000.0 after OK, losing the time of day.
    DateFrom = FromQDate(DateFromTP->date());
    DateTo = FromQDate(DateToTP->date());
    accept();
}

}  // namespace chartlog
