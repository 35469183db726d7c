// The text dialog ("Textanzeige"): the entries of a chart row as lines of
// text, the first one after the chart's left edge selected.
#pragma once

#include <QDialog>

#include "model/Listing.h"

class QListWidget;
class QPushButton;

namespace chartlog {

class TextDialog : public QDialog {
    Q_OBJECT

public:
    explicit TextDialog(QWidget* parent = nullptr);

    // Fills the list from `listing` (caption, lines, selection).
    void SetListing(const Listing& listing);
    // Fills and shows modally; keeps its size and place between showings.
    void Execute(const Listing& listing);

    QListWidget* ListBox = nullptr;
    QPushButton* OKBt = nullptr;

private:
    // Widens the dialog until its longest line fits (within the screen).
    void FitWidth(const QStringList& lines);
};

}  // namespace chartlog
