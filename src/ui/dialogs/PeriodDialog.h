// The period dialog ("Zeitraum wählen"): the first and last day of the
// chart's period, picked on two date pickers.
#pragma once

#include <QDialog>

#include "platform/DateTime.h"

class QDateEdit;
class QPushButton;

namespace chartlog {

class Prompter;

class PeriodDialog : public QDialog {
    Q_OBJECT

public:
    // What a handler throws is shown by `prompter`.
    explicit PeriodDialog(Prompter& prompter, QWidget* parent = nullptr);

    // In: the dates the pickers show. Out: the picked days after OK,
    // unchanged otherwise.
    TDateTime DateFrom = 0;
    TDateTime DateTo = 0;

    // Shows the dialog modally with its top-left at `topLeft` (global); the
    // first showing keeps the designed place, centred over the window.
    bool Execute(QPoint topLeft);

    QDateEdit* DateFromTP = nullptr;
    QDateEdit* DateToTP = nullptr;
    QPushButton* OKBt = nullptr;
    QPushButton* CancelBt = nullptr;

protected:
    // Tab moves from a picker to the next control, and a picker that gets
    // the focus starts at the day, so a typed date goes in whole.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OKBtClick();
    bool shown_ = false;
};

}  // namespace chartlog
